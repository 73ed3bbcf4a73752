/*
 * Edits one line of text held as UTF-8, with all positions counted in decoded characters. Each
 * frame with the focus, OnUpdate passes typed text to Insert and keys to Press; their edits meet
 * in Replace, which applies the limit, moves the caret, redraws and reports a change. Show then
 * picks the stretch of text that fits the label and places the caret node. While m_AllSelected is
 * set the caret stands at the end of the text, because MoveCaret, which every later move goes
 * through, clears the flag.
 */
#include "engine/canvas/input_field.h"

#include "engine/base/time.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/event_system.h"
#include "engine/canvas/text.h"
#include "engine/input/input.h"
#include "engine/platform/platform.h"
#include "engine/scene/settings.h"
#include "engine/text/utf8.h"

namespace tamwick {
namespace {

constexpr float CaretWidth = 2;
constexpr float BlinkPeriod = 1;
constexpr Color SelectionColor = Color::FromBytes(79, 195, 247, 100);

}  // namespace

TAMWICK_COMPONENT(InputField);

void InputField::Describe(Settings& s) {
    Selectable::Describe(s);
    s("text", m_Label);
    s("placeholder", m_Placeholder);
    s("limit", m_CharacterLimit);
    s("password", m_Password);
    s("digitsOnly", m_DigitsOnly);
    s("value", m_Value);
}

// Goes straight to Replace, so the character limit applies but Insert's filter does not. A
// different text raises onValueChanged, as typing does.
void InputField::SetText(std::string_view text) {
    m_AllSelected = false;
    Replace(0, std::u32string::npos, Utf8::Decode(text));
}

void InputField::Activate() {
    if (!ActiveAndEnabled() || !IsInteractable()) {
        // An interactable field that is not active yet remembers the request, and OnEnable carries
        // it out once.
        m_FocusWhenEnabled = IsInteractable();
        return;
    }
    EventSystem::Select(NodeRef());
    OnSelect();
}

void InputField::Deactivate() {
    m_FocusWhenEnabled = false;
    // Gives up the focus only if this node holds it, so disabling one field does not take it from
    // another. OnDeselect does nothing on a second call, so onEndEdit is raised once for each time
    // the field was focused.
    if (EventSystem::Selected() == &node()) EventSystem::Select(nullptr);
    OnDeselect();
}

void InputField::OnEnable() {
    Show();
    if (std::exchange(m_FocusWhenEnabled, false)) Activate();
}

void InputField::OnSelect() {
    m_Focused = true;
    MoveCaret(std::u32string::npos);
    // Must follow MoveCaret, which clears the flag.
    m_AllSelected = !m_Value.empty();
    Platform::SetTextInput(true);
    Show();
}

void InputField::OnDeselect() {
    if (!std::exchange(m_Focused, false)) return;
    m_Composition.clear();
    Platform::SetTextInput(false);
    Show();
    // Raised last, when the field already counts as unfocused, and with a copy, so a handler may
    // call SetText without changing the string it was given.
    onEndEdit.Raise(std::string(m_Value));
}

void InputField::OnPointerDown(PointerEvent& event) {
    if (!m_Focused) return Selectable::OnPointerDown(event);
    const std::u32string characters = ShownCharacters();
    float x = Canvases::ScreenToLocal(m_Label->NodeRef(), event.position).x - TextStart();
    // Steps over a character while the press is past its middle. With advances of 10 and a press
    // 24 in, x goes 24, 14, 4 and the caret lands after the second character shown.
    size_t position = m_FirstShown;
    while (position < characters.size() && x > m_Label->GlyphAdvance(characters[position]) / 2) {
        x -= m_Label->GlyphAdvance(characters[position++]);
    }
    MoveCaret(position);
}

void InputField::OnUpdate() {
    if (!m_Focused) return;
    m_BlinkTime += Time::UnscaledDelta();
    m_Composition = Input::Composition();
    if (!Input::TypedText().empty()) Insert(Input::TypedText());
    for (const Key key : Input::Keys()) {
        // Checked for each key, since Enter or Escape ends the focus midway through the list.
        // While a composition is open, keys are not applied to the text.
        if (m_Focused && m_Composition.empty()) Press(key);
    }
    Show();
}

void InputField::Press(Key key) {
    // Stops at 0, as the unsigned position would wrap round. Backspace at the start then replaces
    // an empty range.
    const size_t before = m_Caret > 0 ? m_Caret - 1 : 0;
    switch (key) {
        case Key::Backspace: return m_AllSelected ? Insert("") : Replace(before, m_Caret, U"");
        case Key::Delete: return m_AllSelected ? Insert("") : Replace(m_Caret, m_Caret + 1, U"");
        case Key::Left: return MoveCaret(m_AllSelected ? 0 : before);
        case Key::Right: return MoveCaret(m_Caret + 1);
        case Key::Home: return MoveCaret(0);
        case Key::End: return MoveCaret(std::u32string::npos);
        case Key::Paste: return Insert(Platform::Clipboard());
        case Key::Enter:
        case Key::Escape: return Deactivate();
    }
}

void InputField::Insert(std::string_view typed) {
    std::u32string characters = Utf8::Decode(typed);
    // Drops control characters, so pasted line breaks and tabs do not get into the single line.
    std::erase_if(characters, [this](char32_t c) { return c < ' ' || (m_DigitsOnly && (c < '0' || c > '9')); });
    Replace(m_AllSelected ? 0 : m_Caret, m_Caret, characters);
}

// `first` must not lie beyond the text, or erase throws; callers pass 0 or a position derived from
// the caret. `end` may lie beyond it.
void InputField::Replace(size_t first, size_t end, std::u32string_view with) {
    std::u32string characters = Utf8::Decode(m_Value);
    characters.erase(first, end - first);
    // Room is counted after the erasure, and what does not fit is cut from the end: with a limit
    // of 5, pasting "xyz" after "abcd" adds only "x". The signed maximum stops a text already over
    // the limit from giving a huge count.
    if (m_CharacterLimit > 0) with = with.substr(0, std::max<ptrdiff_t>(0, m_CharacterLimit - std::ssize(characters)));
    characters.insert(first, with);

    const std::string before = std::exchange(m_Value, Utf8::Encode(characters));
    // Clamps against m_Value, so the new text has to be stored first.
    MoveCaret(first + with.size());
    Show();
    if (m_Value != before) onValueChanged.Raise(std::string(m_Value));
}

// Any position past the end, such as npos, means the end. Restarting the blink shows the caret at
// once after a move.
void InputField::MoveCaret(size_t position) {
    m_Caret = std::min(position, Utf8::Decode(m_Value).size());
    m_AllSelected = false;
    m_BlinkTime = 0;
}

std::u32string InputField::ShownCharacters() const {
    std::u32string characters = Utf8::Decode(m_Value);
    // The composition is shown at the caret but is not part of m_Value.
    characters.insert(m_Caret, Utf8::Decode(m_Composition));
    if (m_Password) std::ranges::fill(characters, U'•');
    return characters;
}

float InputField::WidthOf(std::u32string_view characters) const {
    float width = 0;
    for (const char32_t character : characters) width += m_Label->GlyphAdvance(character);
    return width;
}

float InputField::TextStart() const {
    const Rect box = m_Label->node().Rect().LocalRect();
    return box.x + (box.width - m_Label->Lines().size.x) * SpareRoomShare(m_Label->GetAlignment()).x;
}

// Shows as much of the text as fits, round the caret.
void InputField::Show() {
    if (!m_Label) return;
    const std::u32string all = ShownCharacters();
    const std::u32string_view characters = all;
    const float room = m_Label->node().Rect().Width();
    // Without the focus the caret counts as 0, which scrolls the text back to its start.
    const size_t caret = m_Focused ? m_Caret + Utf8::Decode(m_Composition).size() : 0;
    // The window first moves left to the caret, then further left while the whole tail fits, so
    // deleting leaves no needless gap. Next it moves right until the text before the caret fits: 8
    // characters of width 10 in a room of 50, with the caret at the end, start at the fourth.
    // Last, the tail is trimmed.
    m_FirstShown = std::min(m_FirstShown, caret);
    while (m_FirstShown > 0 && WidthOf(characters.substr(m_FirstShown - 1)) <= room) --m_FirstShown;
    const auto beforeCaret = [&] { return characters.substr(m_FirstShown, caret - m_FirstShown); };
    while (m_FirstShown < caret && WidthOf(beforeCaret()) > room) ++m_FirstShown;
    std::u32string_view shown = characters.substr(m_FirstShown);
    while (!shown.empty() && WidthOf(shown) > room) shown.remove_suffix(1);

    m_Label->SetRichText(false);
    m_Label->SetWrap(false);
    // Set before TextStart is called below, which measures the label's own lines.
    m_Label->SetText(Utf8::Encode(shown));
    if (m_Placeholder) m_Placeholder->SetEnabled(all.empty());
    if (m_CaretNode) m_CaretNode->SetActive(m_Focused);
    if (!m_Focused) return;
    if (m_AllSelected) return ShowCaret(TextStart(), WidthOf(shown), SelectionColor);
    const bool lit = std::fmod(m_BlinkTime, BlinkPeriod) < BlinkPeriod / 2;
    ShowCaret(TextStart() + WidthOf(beforeCaret()), CaretWidth, lit ? m_Label->GetColor() : Color::Clear());
}

void InputField::ShowCaret(float x, float width, Color color) {
    if (!m_CaretNode) {
        m_CaretNode = Node::Create("Caret", m_Label->NodeRef());
        // Keeps the caret from taking presses meant for the field.
        m_CaretNode->Add<Graphic>()->SetRaycastTarget(false);
    }
    // `x` is in the label's own space, while the anchored position counts from its left edge: -40
    // in a box starting at -100 becomes 60.
    const float fromLeft = x - m_Label->node().Rect().LocalRect().x;
    const Vec2 leftMiddle(0, 0.5f);
    m_CaretNode->Rect().SetLayout(
        {leftMiddle, leftMiddle, leftMiddle, {fromLeft, 0}, {width, m_Label->FontSize() * 1.2f}});
    m_CaretNode->Get<Graphic>()->SetColor(color);
}

}  // namespace tamwick
