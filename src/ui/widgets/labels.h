#pragma once

#include <string_view>

#include "engine/scene/component.h"

namespace tamwick {

class Image;
class Text;

// Sits beside a one-line Text, such as a name, and cuts what is too wide for it.
class TextWithEllipsis final : public Component {
public:
    // True when the text had to be shortened.
    bool SetTxtWithEllipsis(std::string_view text);
};

// The countdown and progress bar over something that is being built or is under way.
//     <ScheduleLabel time="Time" title="Title" progress="Bar/Fill"/>
class ScheduleLabel final : public Component {
public:
    void SetProgress(float progress);
    // The time.
    void SetTitle1(std::string_view text);
    void SetTitle2(std::string_view text);
    void HideTile2();

    void Describe(Settings& s) override;

private:
    Ref<Text> m_TxtTime;
    Ref<Text> m_TxtTile;
    Ref<Image> m_Progress;
};

}  // namespace tamwick
