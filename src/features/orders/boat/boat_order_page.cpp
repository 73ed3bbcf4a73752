/*
 * Draws the player's own boat in its two states: in port with boxes to load, or away with a
 * countdown and a price for the next one. BoatOrderMgr owns the record and raises signals; the
 * handlers connected in OnCreateChild update single labels or redraw everything through
 * InitWithData. In port that ends in RefreshNumNeedUI, which counts the loaded boxes, colours the
 * award flags or sends stars to them, and hands the number of complete groups back to the manager
 * for the send. The boxes point straight into the manager's record.
 */
#include "features/orders/boat/boat_order_page.h"

#include "engine/base/time.h"
#include "engine/canvas/canvas_tween.h"
#include "engine/tween/tween.h"
#include "features/hud/dialogs/briefs.h"
#include "features/orders/boat/boat_order_config.h"
#include "features/orders/boat/boat_order_mgr.h"
#include "foundation/game_constants.h"
#include "foundation/time_helper.h"
#include "guide_state/feature_guides.h"
#include "items/item_config.h"
#include "items/item_info.h"
#include "items/item_mgr.h"
#include "player/player_mgr.h"
#include "town/camera/town_jumps.h"
#include "ui/tween/button_effects.h"
#include "ui/ui.h"

// What the page's buttons do, loading and asking for help, is in boat_order_page_actions.cpp.
namespace tamwick {
namespace {

BoatOrderMgr& Mgr() { return BoatOrderMgr::instance(); }

// Times are in seconds. The spin of 1080 degrees is three full turns within the one-second flight,
// and the pulse swells the star by at most 15 percent.
constexpr float kStarDelay = 1.5f, kStarFlight = 1, kStarSpin = 1080, kPulseTime = 0.4f, kPulse = 0.15f;

}  // namespace

Ref<Node> UIPBoatOrderList::pTxtTime() const { return m_TxtTime->NodeRef(); }

void UIPBoatOrderList::OnCreateChild() {
    m_ImgBg = Clickable("ImgBg");
    m_ImgTileBg = Clickable("ImgTitleBg");
    m_ImgClose = Clickable("ImgTitleBg/ImgClose");
    m_ImgHelp = Clickable("ImgTitleBg/ImgHelp");
    m_BtnRank = Clickable("ImgBg/ImgPoint/BtnRank");
    m_TxtPoint = Child<Text>("ImgBg/ImgPoint/Text");
    UITextBrief::Init(Child("ImgBg/ImgPoint/ImgIcon"), GameConfig::GetString("Common.T80"), ETextBriefDir::UP, {0, 40});
    m_ImgBoatSailShadow = Child("ImgBg/ImgSailShadow");
    m_BtnSend = Clickable("ImgBg/BtnSend");
    m_Light = Child("ImgBg/BtnSend/LightMask");
    m_BtnRefresh = Clickable("ImgBg/BtnRefresh");
    m_TxtRefreshDiamondNum = Child<Text>("ImgBg/BtnRefresh/TxtNum");
    m_TxtTimeTile = Child<Text>("ImgBg/ImgTimeBg/TxtTile");
    m_TxtOrderTip = Child<Text>("ImgBg/ImgTimeBg/TxtTile2");
    m_TxtTime = Child<Text>("ImgBg/ImgTimeBg/TxtTime");
    m_NextNeedRow = Child("ImgBg/ImgTimeBg/NextNeed");
    for (int i = 0; i < 3; ++i) {
        m_ImgNextNeed[i] = Child<Image>(fmt::format("ImgBg/ImgTimeBg/NextNeed/Img{}", i + 1));
        const std::string scene = fmt::format("ImgBg/ImgScene{}", i + 1);
        m_TxtLoadedNum[i] = Child<Text>(scene + "/ImgLoaded/Text");
        for (int b = 0; b < 3; ++b) {
            BoxUI& box = (*m_BoxUIArrs[i])[b];
            box.m_RectTransform = Child(fmt::format("{}/Box{}", scene, b + 1));
            const Ref<Node> picture = Clickable(fmt::format("{}/Box{}/ImgBox", scene, b + 1));
            box.m_Box = picture->GetOrAdd<BoatOrderBoxEffect>();
        }
        for (int k = 0; k < 5; ++k) m_BoxUIPosArr[i][k] = Child(fmt::format("{}/Box{}Pos", scene, k + 1));

        GroupAwardUI& tier = m_GroupAwardUIArr[i];
        const std::string flag = fmt::format("ImgBg/ImgTimeBg/ImgAward{}", i + 1);
        tier.m_ImgAwardFlag = Child<Image>(flag);
        // Two slots per tier, coin first and point second; InitWithData replaces the pictures with
        // those of the actual awards.
        tier.m_ImgAwardIcon = {Child<Image>(flag + "/ImgCoin"), Child<Image>(flag + "/ImgPoint")};
        tier.m_TxtAwardNum = {Child<Text>(flag + "/ImgCoin/TxtNum"), Child<Text>(flag + "/ImgPoint/TxtNum")};
    }

    m_LoadPanel.Bind(*this, {.heightWithCoupon = 380,
                             .height = 323,
                             .shiftWithCoupon = {0, 27},
                             .shiftWithCouponTurned = {0, 42},
                             .turnedDir = LoadPanelDir::DOWN});
    // The page's click handling has to hear these buttons too, so they are registered like its own
    // nodes.
    for (const Ref<Node>& button : {m_LoadPanel.m_BtnAsk, m_LoadPanel.m_BtnSupply, m_LoadPanel.m_BtnCoupon}) {
        Clickable(button);
    }

    BoatOrderMgr& mgr = Mgr();
    // Both flags false means a change while the page is open, which InitWithData treats as a new
    // boat if one is in port. A hidden page can skip this, since OnShow redraws it.
    mgr.Refreshed.Connect(this, [this] {
        if (pVisible()) InitWithData(false, false);
    });
    mgr.StayTicked.Connect(this, [this](float left) { ShowTime(left); });
    // The boat is gone, so no box can be loaded any more and a panel left open would offer a load
    // that has no boat.
    mgr.LeftByTimeOut.Connect(this, [this] {
        ShowTime(0);
        HideLoadPanel();
    });
    mgr.AwayTicked.Connect(this, &UIPBoatOrderList::OnAwayTick);
    mgr.Arrived.Connect(this, [this] {
        ShowTime(0);
        m_BtnRefresh->SetActive(false);
    });
    // Once the return is paid for, the old countdown no longer holds, so dashes replace it, and
    // the button goes so that the same return is not bought twice.
    mgr.ReturnPaid.Connect(this, [this] {
        m_TxtTime->SetText("--");
        m_BtnRefresh->SetActive(false);
    });
    mgr.Sending.Connect(this, [this] {
        if (pVisible()) CheckAndTryThankHelp();
    });
    mgr.Sailed.Connect(this, &UIPBoatOrderList::OnSailed);
    mgr.AwardsShown.Connect(this, [this] { ClosePage(); });
}

void UIPBoatOrderList::OnClick(PointerEvent&, Ref<Node> go) {
    if (pVisible()) OnPointerClick(go);
}

void UIPBoatOrderList::OnShow() {
    InitWithData(true, false);
    HideLoadPanel();
    GameConfig::PlayGameSound(GameConfig::GetOrderCenterOpenSound());
    Mgr().m_PageVisible = true;
    // InitWithData sets neither the time nor the price; without these two lines the page would
    // show old texts until the next tick.
    m_TxtTime->SetText(Mgr().GetTimeTxtString());
    m_TxtRefreshDiamondNum->SetText(std::to_string(Mgr().GetRefreshDiamondNum()));
    UIModalPage::OnShow();
    // Comes after InitWithData, because for a boat in port that is what brings pCurrGroupLoadedNum
    // up to date.
    CheckGuide();
}

void UIPBoatOrderList::CheckGuide() {
    // More than 2 means that all three groups are complete, the state in which the send button is
    // highlighted.
    if (Mgr().pCurrGroupLoadedNum() > 2 && PlayerMgr::instance().pFinishGuideByBoatOrder == 1) {
        GuideBoatOrderMgr::BeginGuideWanted.Raise();
    }
}

void UIPBoatOrderList::OnBeginAnimationHide() { UIModalPage::OnBeginAnimationHide(); }

void UIPBoatOrderList::OnHide() {
    // The shadow's tween loops without end, so it has to be killed here or it would run on behind
    // a closed page.
    m_BoatSailTween.Kill();
    Mgr().m_PageVisible = false;
    Mgr().RefreshEntryBtnState();
    for (BoxUIArr* group : m_BoxUIArrs) {
        for (BoxUI& box : *group) box.m_Box->DoDestroy();
    }
    UIModalPage::OnHide();
}

void UIPBoatOrderList::OnClickModalBackground() { UIModalPage::OnClickModalBackground(); }

// Negative values are raised to 0, so a countdown that overshoots to -0.4 shows zero.
void UIPBoatOrderList::ShowTime(float seconds) {
    m_TxtTime->SetText(TimeHelper::GetMatchTimeStringEx(std::max(0.0f, seconds), PlayerMgr::instance().pLanguage()));
}

void UIPBoatOrderList::OnAwayTick(float left, int price) {
    ShowTime(left);
    m_TxtRefreshDiamondNum->SetText(std::to_string(price));
}

void UIPBoatOrderList::OnSailed(bool closePage) {
    if (!pVisible()) return;
    // Swaps the send button for the refresh button at once, as the boat counts as away from now
    // on.
    StopCanSendEffect(true, true);
    FadeOutAllBox();
    if (closePage) ClosePage();
}

// The flags tell three cases apart. fromOnShow draws the state without animation;
// refreshByOtherHelp is a friend's load on the same boat and lets stars fly; both false is a boat
// that has just come in, whose boxes fade in. A boat that is away takes the early return and binds
// no boxes.
void UIPBoatOrderList::InitWithData(bool fromOnShow, bool refreshByOtherHelp) {
    BoatOrderUnit* boat = Mgr().pData();
    if (!boat) return;
    m_TxtPoint->SetText(std::to_string(boat->m_Point));

    if (boat->m_IsSetOut) {
        // Boxes vanish at once only when the page opens on an absent boat. If it sails while the
        // page is open, OnSailed fades them out, and scaling them to zero here would cut that
        // short.
        if (fromOnShow) {
            for (BoxUIArr* group : m_BoxUIArrs) {
                for (BoxUI& box : *group) box.m_Box->NodeRef()->SetLocalScale(Vec3(0));
            }
        }
        for (GroupAwardUI& tier : m_GroupAwardUIArr) tier.m_ImgAwardFlag->NodeRef()->SetActive(false);
        m_TxtTimeTile->SetText(GameConfig::GetString("Common.T67"));
        m_TxtOrderTip->SetText(GameConfig::GetString("Common.T69"));
        m_NextNeedRow->SetActive(true);
        ShowSailShadow();
        for (int i = 0; i < 3; ++i) {
            const int itemId = Mgr().pNextNeedItemId()[i];
            const Ref<Node> icon = m_ImgNextNeed[i]->NodeRef();
            icon->SetActive(itemId != 0);
            // Id 0 marks an unused place in the forecast: its icon is hidden and no item is looked
            // up.
            if (itemId == 0) continue;
            m_ImgNextNeed[i]->SetSprite(ItemConfigMgr::GetIcon(itemId));
            UIItemInfo::Init(icon, ItemConfigMgr::GetItemConfigUnit(itemId), 0, 50,
                             [this](int id) { return OnLongPressItemInfo(id); });
        }
        for (const Ref<Text>& label : m_TxtLoadedNum) label->SetText("");
        m_BtnSend->SetActive(false);
        m_BtnRefresh->SetActive(true);
        return;
    }

    m_TxtTimeTile->SetText(GameConfig::GetString("Common.T68"));
    m_TxtOrderTip->SetText(GameConfig::GetString("Common.T70"));
    m_NextNeedRow->SetActive(false);
    m_BtnSend->SetActive(true);
    m_BtnRefresh->SetActive(false);
    m_ImgBoatSailShadow->SetActive(false);
    m_BoatSailTween.Kill();
    for (GroupAwardUI& tier : m_GroupAwardUIArr) tier.m_ImgAwardFlag->NodeRef()->SetActive(true);

    for (int g = 0; g < 3; ++g) {
        for (int b = 0; b < 3; ++b) {
            BoxUI& ui = (*m_BoxUIArrs[g])[b];
            BoatBoxUnit& unit = boat->m_GroupData[g].m_BoxUnit[b];
            ui.m_Box->ShowState(unit, /*thankBadge=*/true);
            // Points into the manager's record, so a replaced record needs this loop again before
            // a box is used.
            ui.m_BoxUnit = &unit;
        }
    }

    const BoatOrderFill& fill = Mgr().pFill();
    for (int n = 0; n < 3; ++n) {
        GroupAwardUI& tier = m_GroupAwardUIArr[n];
        // The last tier shows one award, in its second slot; its first is the template's, the full boat's chest.
        for (size_t i = n == 2 ? 1 : 0; i < tier.m_ImgAwardIcon.size(); ++i) {
            tier.m_ImgAwardIcon[i]->NodeRef()->SetActive(false);
        }
        int slot = n == 2 ? 1 : 0;
        for (const ItemIDAndNumUnit& award : fill.m_GroupBonus[n].m_Award) {
            // An empty award takes no slot, and awards beyond the second slot are dropped: empty,
            // A, B puts A in slot 0 and B in slot 1, while A, B, C shows A and B. The last tier
            // starts at slot 1 and stops after one award.
            if (award.m_ItemId < 1 || slot > 1) continue;
            tier.m_ImgAwardIcon[slot]->NodeRef()->SetActive(true);
            tier.m_ImgAwardIcon[slot]->SetSprite(ItemConfigMgr::GetIcon(award.m_ItemId));
            tier.m_TxtAwardNum[slot]->SetText(std::to_string(award.m_ItemNum));
            if (n == 2) break;
            ++slot;
        }
    }

    // A boat that has just come in starts with grey flags, whatever the last one earned.
    const bool newBoat = !fromOnShow && !refreshByOtherHelp;
    if (newBoat) FadeInAllBox();
    // A new boat counts as initial too, so its flags are set outright and no star flies for a
    // difference from the last boat's count.
    RefreshNumNeedUI(fromOnShow || newBoat, refreshByOtherHelp);
    // The friend may have loaded the very box that the panel or the missing-items question is open
    // for, so both are closed.
    if (refreshByOtherHelp) {
        HideLoadPanel();
        Mgr().CloseItemLack();
    }
}

// fromInit paints the flags from the count; otherwise the count is compared with the one kept in
// the manager, and new groups send a star to the next flag. The manager's old count must therefore
// be read before it is overwritten near the end.
void UIPBoatOrderList::RefreshNumNeedUI(bool fromInit, bool refreshByOtherHelp) {
    BoatOrderUnit* boat = Mgr().pData();
    if (!boat) return;
    const BoxCount count = CountAndLayOutBoxes(m_BoxUIArrs, Mgr().pFill().m_BoxNeedAndAward, *boat, m_BoxUIPosArr);
    const auto& loaded = count.loaded;
    const int used = count.used;

    std::array<std::string, 3> before;
    for (int g = 0; g < 3; ++g) {
        // Kept before the label is overwritten; after a friend's help, a changed text is the sign
        // of which group was loaded.
        before[g] = m_TxtLoadedNum[g]->GetText();
        m_TxtLoadedNum[g]->SetText(fmt::format("{}/{}", loaded[g], used));
    }
    // Loaded counts of 3, 1 and 3 with 3 boxes used give 2 complete groups.
    const int complete = static_cast<int>(std::ranges::count_if(loaded, [used](int n) { return n >= used; }));

    if (fromInit) {
        // Flags stand for how many groups are complete, not for which ones: with 2 complete, the
        // first two are coloured and the third is grey, whichever groups they were.
        for (int n = 0; n < 3; ++n) m_GroupAwardUIArr[n].m_ImgAwardFlag->SetGrey(n >= complete);
    } else {
        int old = Mgr().pCurrGroupLoadedNum();
        // Takes the star from the group's own label to the first flag not yet won. With old at 1
        // it flies to the second flag and old becomes 2, so another star in the same call goes to
        // the third. At 3 no flag is left to index.
        const auto fly = [&](int group) {
            if (old >= 3) return;
            Start(CorPlayGroupFinishStarFly(Child(fmt::format("ImgBg/ImgScene{}/ImgLoaded", group + 1)),
                                            m_GroupAwardUIArr[old].m_ImgAwardFlag->NodeRef(), kStarDelay));
            ++old;
        };
        if (old < complete) {
            if (refreshByOtherHelp) {
                for (int g = 0; g < 3; ++g) {
                    if (before[g] != m_TxtLoadedNum[g]->GetText()) fly(g);
                }
            } else if (m_SelectGroupIdx >= 1 && m_SelectGroupIdx <= 3) {
                // The player's own load can finish just the selected group, whose index counts
                // from 1.
                fly(m_SelectGroupIdx - 1);
            }
        }
    }
    // Written after the comparison above; the send and the next refresh both read it.
    Mgr().pCurrGroupLoadedNum(complete);

    complete > 2 ? PlayCanSendEffect() : StopCanSendEffect(false, false);
}

void UIPBoatOrderList::PlayCanSendEffect() {
    m_Light->SetActive(true);
    if (m_BtnSend->ActiveInHierarchy()) m_BtnSend->GetOrAdd<UITweenBreath>()->Play();
}

void UIPBoatOrderList::StopCanSendEffect(bool hideSendBtn, bool showRefreshBtn) {
    m_Light->SetActive(false);
    // The breath is stopped before the button is hidden below, because on an inactive button this
    // check would skip it. Get is used so that no effect is added merely to be stopped.
    if (m_BtnSend->ActiveInHierarchy()) {
        if (const Ref<UITweenBreath> breath = UITweenBreath::Get(m_BtnSend)) breath->Stop();
    }
    if (hideSendBtn) m_BtnSend->SetActive(false);
    if (showRefreshBtn) m_BtnRefresh->SetActive(true);
}

void UIPBoatOrderList::FadeInAllBox() {
    for (BoxUIArr* group : m_BoxUIArrs) {
        for (BoxUI& box : *group) box.m_Box->FadeIn();
    }
}

void UIPBoatOrderList::FadeOutAllBox() {
    for (BoxUIArr* group : m_BoxUIArrs) {
        for (BoxUI& box : *group) box.m_Box->FadeOut();
    }
}

// Kept hidden, as a ripple that the template may show one day.
void UIPBoatOrderList::ShowSailShadow() {
    // This runs on each redraw of an absent boat, and a second endless tween on the same node
    // would fight the first.
    m_BoatSailTween.Kill();
    const Ref<Node> shadow = m_ImgBoatSailShadow;
    shadow->SetLocalEuler({0, 0, -1});
    const Ref<Graphic> picture = shadow->Get<Graphic>();
    if (picture) picture->SetAlpha(0.4f);
    // One loop takes 4 seconds, from -1 to 1 degree and back, and the fade returns from 0.8 to 0.4
    // within it. Both end where they began, so the repeat does not jump. Without a picture only
    // the rotation runs.
    Tween turn = Tween::Timeline(shadow)
                     .Append(Tween::LocalRotate(shadow, {0, 0, 1}, 2))
                     .Append(Tween::LocalRotate(shadow, {0, 0, -1}, 2));
    if (picture) {
        turn = turn.Insert(0, CanvasTween::Fade(picture, 0.8f, 1.5f)).Insert(2, CanvasTween::Fade(picture, 0.4f, 1.5f));
    }
    m_BoatSailTween = turn.SetLoops(-1);
}

// The nodes are taken by value because the coroutine outlives the call that starts it, and
// references to the caller's temporaries would dangle after the first wait.
Sequence UIPBoatOrderList::CorPlayGroupFinishStarFly(Ref<Node> imgFrom, Ref<Node> imgTo, float delay) {
    co_await Seconds{delay};
    const Ref<Node> star = imgFrom->Clone(NodeRef());
    // The clone brings the label's children, the count text among them; they go at once so that
    // just the picture flies.
    for (const Ref<Node>& child : star->Children()) child->DestroyNow();
    star->SetLocalScale(imgFrom->LocalScale());
    star->SetPosition(imgFrom->Position());
    const float fromScale = star->LocalScale().x;
    const float fromWidth = imgFrom->Rect().Width();
    // Scales the star to the flag's width: from 40 wide at scale 1 to a flag 60 wide gives 1.5. A
    // width of 0 keeps the old scale and avoids dividing by it.
    const float toScale = fromWidth > 0 ? imgTo->Rect().Width() / fromWidth * fromScale : fromScale;
    const Vec3 fromEuler = star->LocalEuler();
    const float fromRot = fromEuler.z, toRot = fromRot + kStarSpin;
    const Vec3 from = star->Position(), to = imgTo->Position();

    // Unscaled time keeps the flight at one second even when the game's time is slowed or paused.
    for (float t = 0; t < kStarFlight; t += Time::UnscaledDelta()) {
        const float u = t / kStarFlight;
        // The sine adds a swing past the target's height. For a rise of 100, the star is at 150
        // halfway and comes back to 100 at the end.
        const float y = from.y + u * (to.y - from.y) + std::sin(std::numbers::pi_v<float> * u) * (to.y - from.y);
        star->SetPosition({from.x + u * (to.x - from.x), y, from.z});
        star->SetLocalScale(Vec3(fromScale + u * (toScale - fromScale)));
        star->SetLocalEuler({fromEuler.x, fromEuler.y, fromRot + u * (toRot - fromRot)});
        co_await NextFrame{};
    }
    const Ref<Graphic> target = imgTo->Get<Graphic>();
    // The flag is made transparent while the star, turned grey like it, takes its place for the
    // pulse.
    target->SetAlpha(0);
    // The loop ends before drawing its last point, so the exact end position, angle and scale are
    // set here.
    star->SetPosition(to);
    star->SetLocalEuler(fromEuler);
    star->SetLocalScale(Vec3(toScale));
    if (const Ref<Graphic> picture = star->Get<Graphic>()) picture->SetGrey(true);
    for (float t = 0; t < kPulseTime; t += Time::UnscaledDelta()) {
        // Half a sine wave: the scale factor is 1 at the start, 1.15 after 0.2 seconds and 1 again
        // at 0.4.
        star->SetLocalScale(Vec3(toScale * (1 + kPulse * std::sin(std::numbers::pi_v<float> * t / kPulseTime))));
        co_await NextFrame{};
    }
    imgTo->SetLocalScale(Vec3(1));
    target->SetGrey(false);
    // White also brings back the opacity taken away before the pulse. The coloured flag is visible
    // before the star is destroyed, so no gap shows between them.
    target->SetColor(Color::White());
    star->Destroy();
}

bool UIPBoatOrderList::OnLongPressItemInfo(int itemId) {
    return TownJumps::JumpToBuildingWhereItemFrom(itemId, this, 0.3f);
}

}  // namespace tamwick
