#pragma once

#include <string>

#include "engine/canvas/selectable.h"

namespace tamwick {

class Text;
enum class Key;

// One line of typed text. It writes into the Text "text", and shows the Text "placeholder" while it is empty.
class InputField : public Selectable, public SelectHandler, public DeselectHandler {
public:
    Signal<const std::string&> onValueChanged;
    // Enter was pressed, or the focus went elsewhere.
    Signal<const std::string&> onEndEdit;

    void Describe(Settings& s) override;

    const std::string& GetText() const { return m_Value; }
    void SetText(std::string_view text);
    Ref<Text> TextLabel() const { return m_Label; }
    Ref<Text> Placeholder() const { return m_Placeholder; }
    // In characters; 0 is no limit.
    void SetCharacterLimit(int limit) { m_CharacterLimit = limit; }

    // Takes the focus, with the whole text selected so that typing replaces it.
    void Activate();
    void Deactivate();
    bool IsFocused() const { return m_Focused; }

    void OnPointerDown(PointerEvent& event) override;
    void OnSelect() override;
    void OnDeselect() override;

protected:
    void OnEnable() override;
    void OnDisable() override { Deactivate(); }
    void OnUpdate() override;

private:
    void Press(Key key);
    void Replace(size_t first, size_t end, std::u32string_view with);
    void Insert(std::string_view typed);
    void MoveCaret(size_t position);
    std::u32string ShownCharacters() const;
    float WidthOf(std::u32string_view characters) const;
    float TextStart() const;
    void Show();
    void ShowCaret(float x, float width, Color color);

    Ref<Text> m_Label;
    Ref<Text> m_Placeholder;
    int m_CharacterLimit = 0;
    bool m_Password = false;
    bool m_DigitsOnly = false;

    std::string m_Value;
    std::string m_Composition;  // what an input method is still putting together
    bool m_Focused = false;
    bool m_FocusWhenEnabled = false;
    bool m_AllSelected = false;
    size_t m_Caret = 0;
    size_t m_FirstShown = 0;
    float m_BlinkTime = 0;
    Ref<Node> m_CaretNode;
};

}  // namespace tamwick
