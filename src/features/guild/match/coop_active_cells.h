#pragma once

#include <functional>
#include <span>
#include <string>

#include <fmt/format.h>

#include "engine/base/math.h"
#include "engine/scene/templates.h"
#include "features/guild/tasks/coop_task_data.h"
#include "protocol/records/common.h"
#include "ui/page/ui_component.h"

namespace tamwick {

class Image;
class Text;
class UIPConfirmDialog;

// One open or cooling-down task of the board.
class UICoopActItemCell final : public UIComponent {
public:
    static constexpr std::string_view TEMPLATE = "UIRes/UICell/UICoopActItemCell";

    const CoopTaskRef& pTask() const { return m_Task; }
    void DoInit(const CoopTaskRef& task);
    void InitUI();
    void OnMemberQuit();
    void OnSelect();
    void OnDeselect();
    void ShowMyRelayTime(const std::string& text);
    Ref<Image> pIcon() const { return m_ImgIcon; }

private:
    void RefreshBookFlag();

    CoopTaskRef m_Task;
    Ref<Node> m_Normal, m_Relayable, m_ImgSelectEffect;
    Ref<Image> m_ImgBG, m_ImgIcon, m_ImgIconRelay, m_ImgCoopCoin, m_ImgTip, m_ImgRelayHead;
    Ref<Text> m_TxtCooPoint, m_TxtCooCoin, m_TxtNeedLvl, m_TxtRelayName, m_TxtRelayLvl;
    Ref<Text> m_TxtMyRelayTime;
    Vec2 m_IconPos{}, m_CooCoinPos{};
};

// A task that a member is running.
class UICoopActMemberCell final : public UIComponent {
public:
    static constexpr std::string_view TEMPLATE = "UIRes/UICell/UICoopActMemberCell";

    const CoopTaskRef& pTask() const { return m_Task; }
    void DoInit(const CoopTaskRef& task);
    // A run's newer record, as an update brings it, to draw from now on.
    void Retake(const CoopTaskRef& task) { m_Task = task; }
    void InitUI();
    void OnSelect();
    void OnDeselect();
    void ShowTime(const std::string& text);

private:
    CoopTaskRef m_Task;
    Ref<Node> m_SelfRoot, m_OtherRoot, m_ImgSelectEffect;
    Ref<Image> m_ImgTaskIcon, m_ImgHeadIcon;
    Ref<Text> m_TxtCooPoint, m_TxtCooCoin, m_TxtTaskTime, m_TxtOtherLvl, m_TxtOtherName;
};

// One task of the player's own record: running, finished or failed.
class UICoopActTotalCell final : public UIComponent {
public:
    static constexpr std::string_view TEMPLATE = "UIRes/UICell/UICoopActTotalCell";

    const CoopTaskRef& pTask() const { return m_Task; }
    void DoInit(const CoopTaskRef& task);
    void InitUI();

private:
    CoopTaskRef m_Task;
};

// Makes a guild's badge or row open a small popup with its name and a button to look at it.
class UIGoToCoopCell final : public Component {
public:
    static constexpr std::string_view TEMPLATE = "UIRes/UICell/UIGoToCoopCell";

    static Ref<UIGoToCoopCell> Init(const Ref<Node>& icon, uint32_t visitId, std::string name, Vec2 offset);
    // The icon's cell, or none.
    static Ref<UIGoToCoopCell> Get(const Ref<Node>& icon);
    // Takes the cell off the icon; what was there, or none.
    static Ref<UIGoToCoopCell> Clear(const Ref<Node>& icon);
    void DoInit(uint32_t visitId, std::string name, Vec2 offset);
    // The popup opened last goes with the next touch elsewhere on the page.
    static inline Ref<UIGoToCoopCell> m_GotoCoopCell;
    static void HideOpen();
    void Hide();

private:
    void OnOpen();
    void OnDisable() override;
    static void SetOnDown(bool down);

    Ref<Node> m_GoUICell;
    Vec2 m_OffSet{};
    std::string m_Name;
    uint32_t m_CurCoopId = 0;
};

// A guild's badge on its three images: the symbol and the image tinted by the badge's colour.
void DrawCoopBadge(const Ref<Image>& symbol, const Ref<Image>& image, const Ref<Image>& frame,
                   const wire::GuildBadge& badge);

// Seconds left until `seconds` after a server moment; 0 once past.
// A guild's or player's name as they typed it: markup in it shows as text, and a label that cuts long
// lines with "..." cuts it.
void ShowCoopName(const Ref<Text>& label, std::string_view name);

float CoopTimeLeft(uint64_t serverBegin, int seconds);
std::string CoopTimeText(float seconds);

// "1.5" for 150 hundredths, "2" for 200.
std::string CoopAmount(int hundredths);

// The match pages' tab buttons, tab counted from 1: the chosen one bright and at full size, the others dimmed and
// a little squashed.
void ChooseCoopTab(std::span<const Ref<Node>> buttons, int tab);

// Spends the player's diamonds on a guild request: at once, under a short input block, where the player asked for no
// questions or a guide runs; else `ask` opens the confirmation, which closes once `spend` has run on its OK.
void SpendDiamondsOrAsk(Component& page, Ref<UIPConfirmDialog>& confirm,
                        const std::function<Ref<UIPConfirmDialog>(Action)>& ask, std::function<void()> spend);

// A list cell from its template, named by its place in the list.
template <class Cell>
Ref<Cell> NewCoopCell(std::string_view path, const Ref<Node>& parent, int k, std::string_view name) {
    const Ref<Node> node = Templates::Instantiate(path, parent);
    node->SetName(fmt::format("{}_{}", name, k));
    return node->GetOrAdd<Cell>();
}

}  // namespace tamwick
