#pragma once

#include <vector>

#include "engine/core/ref.h"
#include "foundation/game_text.h"

namespace tamwick {

class UIPSysFloatTips;
class UIPageCore;

// One-line notices that stack up over everything and go by themselves: UISystem::pFloatTips().Show_GT("Common.T3", 5).
// An empty text shows nothing.
class UIFloatTips {
public:
    static constexpr std::string_view FLOAT_TIPS_DLG_PAGENAME = "UIPSysFloatTips";
    static constexpr size_t FLOAT_TIPS_MAX = 3;
    static constexpr float FLOAT_TIPS_LIFT_TIME = 4;

    void Show(std::string_view text) { Push(text, false); }
    // Stays until newer tips push it out.
    void ShowDoNotHide(std::string_view text) { Push(text, true); }
    // These two remove all other tips first.
    void ShowFixedLine(std::string_view text);
    void ShowFixedLineDoNotHide(std::string_view text);

    // The same four by a text's key and arguments.
    void Show_GT(std::string_view key, const auto&... args) { Show(GameConfig::GetString(key, args...)); }
    void ShowDoNotHide_GT(std::string_view key, const auto&... args) {
        ShowDoNotHide(GameConfig::GetString(key, args...));
    }
    void ShowFixedLine_GT(std::string_view key, const auto&... args) {
        ShowFixedLine(GameConfig::GetString(key, args...));
    }
    void ShowFixedLineDoNotHide_GT(std::string_view key, const auto&... args) {
        ShowFixedLineDoNotHide(GameConfig::GetString(key, args...));
    }
    // A fixed line about what the player has just done in the dialog on top, such as thanks: it stands inside that
    // dialog, with the rest of what the player reads there, wherever some place in it hides nothing, even where a
    // wide screen has room beside it; else where any other notice would.
    void ShowFixedLineInDialog_GT(std::string_view key, const auto&... args) {
        PopAllTips();
        Push(GameConfig::GetString(key, args...), false, true);
    }

    // The oldest, with its animation.
    void PopTips();
    // All, at once.
    void PopAllTips();
    void DoUpdate(float deltaTime);

private:
    struct TipInfo {
        Ref<UIPSysFloatTips> mPage;
        bool mDoNotHide = false;
        float mElapseTime = 0;
        // The dialog on top once the tip is up, and how much the tip hid of it then: the tip spoke of what it showed.
        Ref<UIPageCore> mUnder;
        float mHidden = 0;
        bool mLooked = false;
        float mSinceLook = 0;
    };

    void Push(std::string_view text, bool doNotHide, bool inDialog = false);
    void DoMoveAllTips();

    // Oldest first.
    std::vector<TipInfo> mFloatTipsList;
};

}  // namespace tamwick
