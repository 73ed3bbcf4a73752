#pragma once

#include "features/progression/profile/town_hall_toast.h"
#include "ui/page/modal_page.h"

namespace tamwick {

class RecyclingList;
struct HeadIconConfigUnit;

// Lets the player choose a head icon, and says how the locked ones are earned.
class UIPHeadIcon final : public UIModalPage {
public:
    static void Open();
    void OnCreateChild() override;
    void ClosePage() override;

    void OnSelectHeadIcon(int id);
    int pSelectHeadIcon() const { return m_SelectHeadIcon; }

private:
    void OnShow() override;
    void OnOk();
    void OnToggleShowHeadIcon();

    Ref<RecyclingList> m_List;
    Ref<Node> m_BtnOk, m_ImgHeadIcon, m_ImgCurrentHeadIcon, m_Hook;
    int m_SelectHeadIcon = -1;
};

// Announces an icon that has just been unlocked.
class UIPNewBigHeadIconTip final : public UITownHallToast {
public:
    static void ShowWithData(const HeadIconConfigUnit& row);
};

}  // namespace tamwick
