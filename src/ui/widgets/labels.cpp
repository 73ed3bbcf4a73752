#include "ui/widgets/labels.h"

#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/scene/settings.h"
#include "engine/text/utf8.h"

namespace tamwick {
namespace {

// How many characters stay in front of the dots; none when the text is shown whole.
std::optional<size_t> CountBeforeEllipsis(const Text& label, std::u32string_view characters) {
    float room = std::trunc(label.node().Rect().Width());
    size_t overflowing = 0;
    for (; overflowing < characters.size(); ++overflowing) {
        room -= label.GlyphAdvance(characters[overflowing]);
        if (room <= 0) break;
    }
    if (overflowing == characters.size()) return std::nullopt;

    float dots = 3 * label.GlyphAdvance('.');
    for (size_t kept = overflowing; kept > 0; --kept) {
        dots -= label.GlyphAdvance(characters[kept]);
        if (dots <= 0) return kept;
    }
    return std::nullopt;
}

}  // namespace

TAMWICK_COMPONENT(TextWithEllipsis);
TAMWICK_COMPONENT(ScheduleLabel);

bool TextWithEllipsis::SetTxtWithEllipsis(std::string_view text) {
    const auto label = node().Get<Text>();
    const std::u32string characters = Utf8::Decode(text);
    const auto kept = CountBeforeEllipsis(*label, characters);
    label->SetText(kept ? Utf8::Encode(characters.substr(0, *kept)) + "..." : std::string(text));
    return kept.has_value();
}

void ScheduleLabel::Describe(Settings& s) {
    s("time", m_TxtTime);
    s("title", m_TxtTile);
    s("progress", m_Progress);
}

void ScheduleLabel::SetProgress(float progress) { m_Progress->SetFillAmount(Math::Clamp01(progress)); }

void ScheduleLabel::SetTitle1(std::string_view text) { m_TxtTime->SetText(text); }

void ScheduleLabel::SetTitle2(std::string_view text) { m_TxtTile->SetText(text); }

void ScheduleLabel::HideTile2() { m_TxtTile->node().SetActive(false); }

}  // namespace tamwick
