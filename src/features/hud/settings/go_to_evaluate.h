#pragma once

#include <string>

#include "ui/page/modal_page.h"

namespace tamwick {

// Asks for a rating in the store.
class UIPGoToEvaluate final : public UIModalPage {
public:
    static constexpr int kFromSettings = 0;
    static constexpr int kFromIdleCheck = 1;  // a tap beside the page does not close it

    static inline int SHOW_CNT = 0;         // in this run
    static inline bool WAS_RATING = false;  // saved
    // The game's page in the store; empty when it has none.
    static inline std::string storeAddress;

    static void ShowWith(int code);
    // For the idle check: whether the player may be asked unprompted now.
    static bool IsDue();

    void OnCreateChild() override;
    void OnClickModalBackground() override;

private:
    void OnShow() override;
    void OnYes();
    void OnNo();

    int m_ShowWithCode = kFromSettings;
};

}  // namespace tamwick
