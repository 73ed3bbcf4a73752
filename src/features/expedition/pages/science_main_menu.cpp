/*
 * Shows the selected island's panel over the sea and turns its buttons into calls on the station,
 * the load page or the finish-now purchase. OnClickIsland fills the whole panel and slides it in;
 * OnClickGround takes it away again along with the dialogs opened from it. For an island under
 * exploration the panel also lends two of its labels to the voyage timer through static members,
 * which have to be cleared whenever the labels stop belonging to that voyage. Finishing early goes
 * from RefreshExpeditionFinishNow, which fixes the price, to OnConfirmFinishNowYes, which charges
 * it.
 */
#include "features/expedition/pages/science_main_menu.h"

#include <cmath>

#include "engine/base/random.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/tween/tween.h"
#include "features/expedition/expedition_config.h"
#include "features/expedition/pages/award_pages.h"
#include "features/expedition/pages/item_odds.h"
#include "features/expedition/pages/science_load_page.h"
#include "features/expedition/science_station_building.h"
#include "features/hud/dialogs/confirm_dialog.h"
#include "features/hud/dialogs/lack_of_currency.h"
#include "features/progression/tech/tech_rules.h"
#include "foundation/game_config.h"
#include "foundation/game_text.h"
#include "foundation/speedup_config.h"
#include "foundation/time_helper.h"
#include "fx/audio/game_sounds.h"
#include "fx/audio/sound_names.h"
#include "guide_state/feature_guides.h"
#include "items/item_config.h"
#include "net/net_code_mgr.h"
#include "player/player_mgr.h"
#include "protocol/records/pastime_requests.h"
#include "town/map/tilemap_mgr.h"
#include "ui/sprites.h"
#include "ui/tween/play_tween.h"
#include "ui/ui_system.h"

namespace tamwick {
namespace {

// Can be null, so each use in this page is guarded by a test of its own or by one at the top of
// the method.
ScienceStationBuilding* Station() { return ScienceStationBuilding::instance.Get(); }

}  // namespace

void UIPScienceMainMenu::OnCreateChild() {
    m_BtnHome = Clickable("BtnHome");
    m_ImgPanel = Child("ImgPanel");
    m_BeastAtkRoot = Child("ImgPanel/BeastAtk");
    m_ImgAtkProgress = Child<Image>("ImgPanel/BeastAtk/mask");
    m_TxtAtkProgress = Child<Text>("ImgPanel/BeastAtk/Text");
    m_ImgDefeatBonusIcon = Clickable("ImgPanel/BeastAtk/ImgIcon");
    m_BeastRoot = Child("BeastPanel");
    m_TxtBeastName = Child<Text>("BeastPanel/TxtName");
    m_TxtBeastLeaveTime = Child<Text>("BeastPanel/TxtLevelTime");
    m_TxtBeastLeaveTime->SetText("");
    m_RectPanelRight = Child("ImgConvene");
    m_ImgPanelRightClose = Clickable("ImgConvene/ImgClose");
    m_BtnToConvene = Clickable("ImgConvene/BtnToConvene");
    m_BtnAtkFinishNow = Clickable("ImgConvene/BtnAtkFinishNow");
    m_TxtFinishDiamond = Child<Text>("ImgConvene/BtnAtkFinishNow/ImgIcon/Text");
    m_ImgIsland = Child<Image>("ImgConvene/ImgBg/ImgIsland");
    for (int n = 0; n < 3; ++n) {
        m_ItemOdds[n] = Child(fmt::format("ImgConvene/ImgBg/Item{}", n + 1))->GetOrAdd<UIItemOdds>();
    }
    m_TxtHuntTime = Child<Text>("ImgConvene/ImgBg/ImgTime/Text");
    m_ImgSendHelp = Clickable("ImgConvene/ImgBg/ImgSendHelp");
    // The label takes clicks too, so that touching the words toggles the box just like touching
    // the box itself.
    m_TxtSendHelp = Clickable("ImgConvene/ImgBg/ImgSendHelp/Text");
    m_ImgSendHelpCheck = Child("ImgConvene/ImgBg/ImgSendHelp/Image");
    m_TxtAtkNumEffect = Child("ImgPanel/TxtAtkNumEffect");
    m_RectAtkNumEffectPos = Child("ImgPanel/AtkNumPos");
}

void UIPScienceMainMenu::OnShow() {
    UIPageCore::OnShow();
    // This node is just the template that PlayAtkNumEffect clones, so it stays hidden.
    m_TxtAtkNumEffect->SetActive(false);
    // Set by hand because the tween is played directly here; ShowBtnHome would return early if the
    // flag were already true.
    m_BtnHomeVisible = true;
    PlayTween::Play(m_BtnHome, "Show", true);
    RefreshByData();
}

void UIPScienceMainMenu::OnHide() {
    UIPageCore::OnHide();
    // Static references outlive the page's visit, so they are dropped here to stop the voyage
    // timer writing into hidden labels.
    m_TxtExpTime = {};
    m_TxtDiamond = {};
}

// Starts with no island shown; OnClickIsland turns both parts on again.
void UIPScienceMainMenu::RefreshByData() {
    m_BeastRoot->SetActive(false);
    m_ImgPanel->SetActive(false);
}

// The check mark's active state is the only record of the choice, so there is no separate flag to
// keep in step.
bool UIPScienceMainMenu::pSendHelp() const { return m_ImgSendHelpCheck->ActiveSelf(); }

void UIPScienceMainMenu::OnClickIsland(const IslandPtr& island) {
    if (!island || !island->m_Config) return;
    // The island that the own boat explores shows the voyage under way: its time and price as the voyage timer
    // writes them, the finish-now button, and the lucky slots raised by the bar on board.
    const ExpeditionUnit* exp = Station() ? Station()->pExpeditionData() : nullptr;
    const bool exploring = exp && Station()->IsIslandExploring(*island);
    // Stays null unless the boat is exploring this very island with a bar on board, so other
    // islands show their plain odds.
    const ItemConfigUnit* metal = exploring && exp->m_Boat.m_MetalItemId >= 1
                                      ? ItemConfigMgr::GetItemConfigUnit(exp->m_Boat.m_MetalItemId)
                                      : nullptr;
    // The first slot gets no bonus. A second slot shown at 0.3 with a bar bonus of 0.1 comes to
    // 0.4. This panel has three slots, so the special fourth one of the load page is absent.
    const std::array<float, 3> bonus{0, metal ? metal->m_IncreaseHuntBonus1 : 0,
                                     metal ? metal->m_IncreaseHuntBonus2 : 0};
    for (int n = 0; n < 3; ++n) {
        m_ItemOdds[n]->SetItem(island->m_ShowingExpAwardItemId[n]);
        m_ItemOdds[n]->ToOdds(island->m_ShowingExpAwardOdds[n] + bonus[n]);
    }
    // Cleared first for every island, then set again only for the explored one. Otherwise the
    // timer would overwrite the voyage time of another island picked afterwards.
    m_TxtExpTime = {};
    m_TxtDiamond = {};
    if (exploring) {
        // Left blank until the timer writes its first value, so that the figures of the island
        // shown before do not linger.
        m_TxtHuntTime->SetText("");
        m_TxtFinishDiamond->SetText("");
        m_TxtExpTime = m_TxtHuntTime;
        m_TxtDiamond = m_TxtFinishDiamond;
    } else {
        // Not under way yet, so the full voyage time is shown, after the player's tech has been
        // applied to the configured one.
        const int seconds = TechRules::GetExpeditionTimeByTech(island->m_Config->m_ExpeditionTime);
        m_TxtHuntTime->SetText(
            TimeHelper::GetMatchTimeStringEx(static_cast<float>(seconds), PlayerMgr::instance().pLanguage()));
    }
    // The two buttons exclude each other: a voyage under way can be finished, any other island can
    // be set out for.
    m_BtnAtkFinishNow->SetActive(exploring);
    m_BtnToConvene->SetActive(!exploring);
    m_BeastRoot->SetActive(true);
    m_TxtBeastName->SetText(island->m_Config->pName());
    m_TxtBeastLeaveTime->SetText(island->m_TimeString);
    m_ImgPanel->SetActive(true);
    // Hands the label over to the island; the line above fills it with the island's current text
    // in the meantime.
    island->m_TxtShowTime = m_TxtBeastLeaveTime;
    const int total = island->m_TotalExpPoint;
    // Capped so that the bar and the text never pass the goal: 120 points of 100 read 100/100 and
    // fill the bar. A total of 0 gives an empty bar instead of a division by zero.
    const int points = std::min(island->m_CurrExpPoint, total);
    m_ImgAtkProgress->SetFillAmount(total > 0 ? static_cast<float>(points) / static_cast<float>(total) : 0);
    m_TxtAtkProgress->SetText(fmt::format("{}/{}", points, total));
    m_ImgIsland->SetSprite(GameConfig::GetSprite(island->m_Config->m_Image));
    // Does nothing if the panel is already out, so moving from one island to another swaps the
    // content without replaying the slide and its sound.
    ShowPanelRight();
}

void UIPScienceMainMenu::OnClickGround(Vec2i) {
    // The panel parts are put away only while an island is selected; the dialogs below are closed
    // either way.
    if (Station() && Station()->pIslandSelect()) {
        HidePanelRight(false);
        m_BeastRoot->SetActive(false);
        m_ImgPanel->SetActive(false);
    }
    m_TxtExpTime = {};
    // The price in this dialog belongs to the island being left, so the dialog may not outlive the
    // panel.
    if (m_PageDiamondConfirm) m_PageDiamondConfirm->AnimationHide();
    m_PageDiamondConfirm = {};
    if (m_PageShowBigAward) m_PageShowBigAward->AnimationHide();
}

void UIPScienceMainMenu::ShowPanelRight() {
    if (m_PanelRightVisible) return;
    m_PanelRightVisible = true;
    m_RectPanelRight->SetActive(true);
    PlayTween::Play(m_RectPanelRight, "Show", true);
    GameConfig::PlayGameSound(GameConfig::GetModalPageShowSound());
}

void UIPScienceMainMenu::HidePanelRight(bool dontAnima) {
    if (!m_PanelRightVisible) return;
    // Changed before the tween runs, so a second call during the slide is ignored.
    m_PanelRightVisible = false;
    if (const Ref<PlayTween> tween = PlayTween::GetPlayTween(m_RectPanelRight, "Show")) {
        if (dontAnima) {
            tween->ResetToBeginning(true);
        } else {
            // Plays the "Show" tween backwards, so there is no separate hide animation for the
            // panel. With dontAnima the tween jumps to its beginning instead.
            tween->Play(false);
        }
    }
    // An icon may still be held while the panel goes, and its bubble would otherwise stay on
    // screen.
    for (const Ref<UIItemOdds>& odds : m_ItemOdds) odds->OnRootHide();
}

void UIPScienceMainMenu::ShowBtnHome() {
    if (m_BtnHomeVisible) return;
    m_BtnHomeVisible = true;
    PlayTween::Play(m_BtnHome, "Show", true);
}

void UIPScienceMainMenu::HideBtnHome(bool dontAnima) {
    if (!m_BtnHomeVisible) return;
    m_BtnHomeVisible = false;
    const Ref<PlayTween> tween = PlayTween::Play(m_BtnHome, "Hide", true);
    if (tween && dontAnima) tween->ResetToBeginning(false);
}

void UIPScienceMainMenu::OnModalPageHide() {
    // With two modal pages open, closing one leaves a count of 1 and the button stays hidden until
    // the other has gone as well.
    if (UISystem::pPageController().GetModalPageCnt() == 0) ShowBtnHome();
}

void UIPScienceMainMenu::OnClick(PointerEvent&, Ref<Node> go) {
    if (!pVisible() || !Station()) return;
    if (go == m_BtnHome) {
        if (!TilemapMgr::instance().pIsMarkShow()) Station()->IslandsToHome();
    } else if (go == m_ImgPanelRightClose) {
        // Goes through the station's own ground click instead of calling HidePanelRight here, so
        // closing by button and by touching the ground take the same route.
        Station()->OnClickGround();
    } else if (go == m_BtnToConvene) {
        // The help choice is read at this moment and handed to the load page, which keeps its own
        // copy.
        UIPScienceLoad::ShowWithData(pSendHelp());
        GuideScienceStation::m_ClickConfirm = true;
    } else if (go == m_ImgDefeatBonusIcon) {
        // The second test keeps repeated clicks from opening several tips on top of each other.
        if (Station()->pIslandSelect() && !m_PageShowBigAward) {
            m_PageShowBigAward = UIPHuntDefeatBonusNPCTips::ShowWithData(Station()->pIslandSelect()->m_BigAward);
        }
    } else if (go == m_BtnAtkFinishNow) {
        RefreshExpeditionFinishNow();
    } else if (go == m_ImgSendHelp || go == m_TxtSendHelp) {
        OnClickSendHelpCheck();
    }
}

void UIPScienceMainMenu::OnClickSendHelpCheck() { m_ImgSendHelpCheck->SetActive(!m_ImgSendHelpCheck->ActiveSelf()); }

// Fixes the time and the price at the moment of the click. The time is rounded up, so 12.3 seconds
// left are priced as 13, and the dialog and the later charge use the same stored figures even
// though the voyage goes on meanwhile.
void UIPScienceMainMenu::RefreshExpeditionFinishNow() {
    m_RefreshLeftTime = static_cast<int>(std::ceil(m_CurrExpeditionLeftTime));
    m_RefreshDiamond = SpeedupConfigMgr::GetDiamondNumByTime(m_RefreshLeftTime);
    // Players who have turned the confirmation off go straight to the purchase, with the figures
    // just stored.
    if (!PlayerMgr::instance().pShowDiamondConfirm()) {
        OnConfirmFinishNowYes();
        return;
    }
    m_PageDiamondConfirm =
        UIPConfirmDialog::ShowWithSpeedUp(m_RefreshDiamond, {this, &UIPScienceMainMenu::OnConfirmFinishNowYes});
}

void UIPScienceMainMenu::OnConfirmFinishNowYes() {
    ScienceStationBuilding* station = Station();
    // Checked here and not when the dialog opens, because diamonds can change while it is up.
    if (PlayerMgr::instance().pDiamond() < static_cast<uint32_t>(m_RefreshDiamond)) {
        UIPLackOfCurrency::ShowWithDiamond();
    } else if (station && station->pExpeditionData() &&
               station->pExpeditionData()->m_Boat.State() == ExpeditionState::OUT && station->FinishMyBoat(true)) {
        PlayerMgr::instance().AddDiamond(-m_RefreshDiamond, true);
        NetCodeMgr::instance().BeginUploadExpFinishByDiamond(m_RefreshDiamond, m_RefreshLeftTime, false);
        GameConfig::PlayGameSound(GameConfig::GetSpeedUpSound());
        station->OnClickGround();
    }
    // Reached on every outcome, including too few diamonds. The reference is empty when the
    // confirmation was skipped.
    if (m_PageDiamondConfirm) m_PageDiamondConfirm->AnimationHide();
    m_PageDiamondConfirm = {};
}

// Shows the attack as a number that rises for half a second, flies to the progress text for one
// second and is then destroyed.
void UIPScienceMainMenu::PlayAtkNumEffect(int atk) {
    // A fresh copy per call lets several numbers be in the air at once without disturbing the
    // template.
    const Ref<Node> number = m_TxtAtkNumEffect->Clone(m_TxtAtkNumEffect->Parent());
    number->SetActive(true);
    number->Get<Text>()->SetText(fmt::format("+{}", atk));
    // Scattered by up to 60 units each way so that numbers shown in quick succession do not cover
    // each other. An offset of (30, -20) from the marker starts there and rises to (30, 30).
    const Vec2 start = m_RectAtkNumEffectPos->Rect().AnchoredPosition() +
                       Vec2(Random::Range(-60.0f, 60.0f), Random::Range(-60.0f, 60.0f));
    number->Rect().SetAnchoredPosition(start);
    // The rise uses anchored coordinates, but the progress text has a different parent, so the
    // second move aims at its Position instead.
    const Vec3 target = m_TxtAtkProgress->NodeRef()->Position();
    Tween::AnchoredMove(number, start + Vec2(0, 50), 0.5f)
        .OnComplete({number, [number, target] {
                         Tween::Move(number, target, 1).SetEase(Ease::InCubic).OnComplete({number, [number] {
                                                                                               number->Destroy();
                                                                                           }});
                     }});
}

}  // namespace tamwick
