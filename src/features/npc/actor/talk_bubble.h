#pragma once

#include <string_view>

#include "engine/tween/tween.h"

namespace tamwick {

// The side of its speaker towards which a speech bubble opens.
enum class DIALOG_TYPE { LEFT_TOP, RIGHT_TOP, LEFT_BOTTOM, RIGHT_BOTTOM };

// A speech bubble on the HUD that follows a figure. It is kept, hidden, for the next line.
class TalkBubble final : public Object {
public:
    // `offset` is in world units from the speaker's feet.
    void Show(Ref<Node> speaker, std::string_view talk, DIALOG_TYPE type, Vec3 offset, std::string_view strColor);
    void Hide();
    void Destroy();
    void UpdateTalkDialogPos();

private:
    void Create();

    Ref<Node> m_Speaker;
    Ref<Node> m_TalkDialog;
    bool m_TalkDialogVisible = false;
    bool m_TalkDialogHiding = false;
    DIALOG_TYPE m_TalkDialogType = DIALOG_TYPE::LEFT_TOP;
    Vec3 m_TalkDialogOffset{0};
};

}  // namespace tamwick
