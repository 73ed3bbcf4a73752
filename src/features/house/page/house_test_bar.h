#pragma once

#include "ui/page/ui_component.h"

namespace tamwick {

class InputField;
struct RenderTextureUnit;

// A developer's way to look at furniture by its row id and to place it for nothing. Its template keeps it hidden.
class HouseTestBar final : public UIComponent {
public:
    // Its button was clicked; carries the row id in the field.
    Signal<int> PieceWanted;

    void RefreshPreview();

private:
    void OnComponentInit() override;
    void OnComponentDestroy() override { DestroyPreview(); }
    int TypedId() const;
    void Step(int by);
    void DestroyPreview();

    Ref<InputField> m_Input;
    std::shared_ptr<RenderTextureUnit> m_RTU;
};

}  // namespace tamwick
