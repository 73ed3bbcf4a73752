/*
 * Shows the thank mails as a stack of up to three cards, of which only the front one is filled in.
 * A tap on the background turns the stack to the next mail, and the collect button takes the
 * hearts of the whole list at once. ShowMailList is the common redraw: it brings the index back
 * into range before ShowNextMail reads the mail there. Redraws asked for by new mail or by the end
 * of the collect fade first wait until a turning card is still.
 */
#include "features/social/mail/thank_mail_page.h"

#include "engine/canvas/canvas_tween.h"
#include "engine/canvas/graphic.h"
#include "engine/tween/tween.h"
#include "features/progression/profile/town_hall.h"
#include "features/social/mail/thank_mail_mgr.h"
#include "foundation/game_config.h"
#include "foundation/ids.h"
#include "items/item_mgr.h"
#include "player/player_mgr.h"
#include "town/building_mgr.h"
#include "town/camera/camera_ctrl.h"
#include "ui/ui.h"
#include "ui/widgets/labels.h"

namespace tamwick {
namespace {

// A turn takes 0.8 seconds: the front card spends 0.4 sliding out by 380 and 0.4 coming back.
constexpr float kTurnTime = 0.8f, kSlideOut = 380;
constexpr float kFadeTime = 0.8f;
const Vec3 kTreeCameraOffset{6, 0, 6};

}  // namespace

void UIPThankMail::OnCreateChild() {
    m_ImgBg = Clickable("ImgRoot");
    m_BtnClose = Clickable("ImgRoot/BtnClose");
    m_ImgNoneMail = Child("ImgRoot/ImgNone");
    m_BtnCollect = Clickable("ImgRoot/BtnCollect");
    m_BtnShow = Clickable("ImgRoot/BtnShow");
    m_TxtHeartNum = Child<Text>("ImgRoot/ImgTip/TxtHeartNum");
    m_MailList = Child("ImgRoot/MailList");
    // Slot 0 is the front card. The slots follow the stack, not the node names: after a turn
    // ImgMail2 stands in slot 0.
    for (int i = 0; i < 3; ++i) m_RectMail[i] = Child(fmt::format("ImgRoot/MailList/ImgMail{}", i + 1));
    ThankMailMgr::instance().MailListUpdated.Connect(this, [this] {
        // A hidden page can ignore new mail, because OnShow reads the list afresh.
        if (pVisible()) OnMailListUpdate();
    });
}

void UIPThankMail::OnShow() {
    RefreshHeartNumUI();
    ShowMailList();
    UIModalPage::OnShow();
}

void UIPThankMail::OnHide() {
    Tween::KillAll(*m_MailList);
    for (const Ref<Node>& card : m_RectMail) Tween::KillAll(*card);
    UIModalPage::OnHide();
}

void UIPThankMail::RefreshHeartNumUI() { m_TxtHeartNum->SetText(std::to_string(PlayerMgr::instance().pHeartNum)); }

void UIPThankMail::ShowMailList() {
    const auto& mails = ThankMailMgr::instance().pThankMailList();
    const int count = static_cast<int>(mails.size());
    if (count == 0) {
        m_MailList->SetActive(false);
        if (const Ref<TownHall> hall = TownHall::Find()) hall->HideThankMailTip();
        m_BtnCollect->SetActive(false);
        m_ImgNoneMail->SetActive(true);
        m_ShownCards = 0;
        return;
    }
    // New mail may have come after a collect, with the stack faded and the index past the list.
    if (const Ref<CanvasGroup> group = m_MailList->Get<CanvasGroup>()) group->SetAlpha(1);
    if (m_CurrMailIdx >= count) m_CurrMailIdx = 0;
    // Five mails show three cards, two mails show two; the spare cards are hidden.
    m_ShownCards = std::min(count, 3);
    for (int i = 0; i < 3; ++i) m_RectMail[i]->SetActive(i < m_ShownCards);
    m_ImgNoneMail->SetActive(false);
    ShowNextMail();
}

void UIPThankMail::ShowNextMail() {
    const auto& mails = ThankMailMgr::instance().pThankMailList();
    if (mails.empty()) return;
    // Relies on the index being below the list size, which ShowMailList makes sure of just before.
    const ThankMailUnit& mail = mails[m_CurrMailIdx];
    m_MailList->SetActive(true);
    const Ref<Node> card = m_RectMail[0];
    card->Child("ImgHead")->Get<Image>()->SetSprite(GameConfig::GetPlayerHeadIconSprite(mail.m_FromHeadResIcon));
    const Ref<Node> from = card->Child("TxtFrom");
    from->Get<TextWithEllipsis>()->SetTxtWithEllipsis(ThankMailMgr::GetFromVillageName(mail));
    // The number shown is the size of the whole list, not the place of this mail in it.
    card->Child("TxtNum")->Get<Text>()->SetText(GameConfig::GetString("Common.T55", mails.size()));
    // The cards behind peek out at the bottom; their count would show there.
    for (size_t i = 1; i < m_RectMail.size(); ++i) m_RectMail[i]->Child("TxtNum")->Get<Text>()->SetText("");
    m_BtnCollect->SetActive(true);
}

void UIPThankMail::OnClick(PointerEvent&, Ref<Node> clicked) {
    if (!pVisible()) return;
    ThankMailMgr& mails = ThankMailMgr::instance();
    if (clicked == m_BtnClose) return ClosePage();
    if (clicked == m_ImgBg) {
        // One mail has nothing to turn to, and a tap during a turn is ignored, since a second turn
        // would start from cards still between their places.
        if (mails.pThankMailList().size() >= 2 && !m_MailMoving) TurnCard();
    } else if (clicked == m_BtnCollect) {
        if (mails.pThankMailList().empty()) return;
        // Read before the collect and the redraw, while the front card still shows the mail.
        const Vec3 from = m_RectMail[0]->Child("ImgHeart")->Position();
        const int hearts = mails.CollectAll();
        // Credited at once; the flight only shows it.
        ItemMgr::instance().AddItemAndPlayUIEffect(ItemId::Heart, hearts, {.from = FlyFrom::Icon(from)});
        RefreshHeartNumUI();
        m_BtnCollect->SetActive(false);
        if (const Ref<CanvasGroup> group = m_MailList->Get<CanvasGroup>()) {
            // CollectAll raises no signal, so the page redraws itself. The old cards fade first,
            // and the redraw then finds the list empty and shows the empty picture.
            CanvasTween::Fade(group, 0, kFadeTime).OnComplete({this, [this] { Start(CorRedrawWhenStill()); }});
        } else {
            ShowMailList();
        }
    } else if (clicked == m_BtnShow) {
        const Ref<Building> tree = BuildingMgr::instance().GetBuildingByConfigId(BuildingId::GivingTree);
        // Without the giving tree there is nowhere to look, and the page stays open.
        if (!tree) return;
        CameraCtrl::instance().MoveTo(tree->pTransform()->Position() + kTreeCameraOffset, ECamMoveMethod::Linear,
                                      CameraCtrl::kKeepZoom, kTurnTime);
        AnimationHide();
    }
}

// Needs at least two mails, which OnClick checks; an empty list would divide by zero in the index
// step.
void UIPThankMail::TurnCard() {
    const int count = static_cast<int>(ThankMailMgr::instance().pThankMailList().size());
    m_MailMoving = true;
    // Wraps at the end: with three mails, index 2 is followed by 0.
    m_CurrMailIdx = (m_CurrMailIdx + 1) % count;
    const int last = m_ShownCards - 1;
    const Ref<Node> front = m_RectMail[0];
    // Both places are taken before the moves begin, as the front card ends where the last one
    // stands now.
    const Vec3 frontAt = front->LocalPosition();
    const Vec3 lastAt = m_RectMail[last]->LocalPosition();
    // The front card slides out to the right and comes back behind the others; each other card moves one up.
    Tween::LocalMove(front, Axis::X, frontAt.x + kSlideOut, kTurnTime / 2)
        .Append(Tween::LocalMove(front, Axis::X, lastAt.x, kTurnTime / 2))
        .InsertCallback(kTurnTime / 2, {this, [front] { front->SetAsFirstSibling(); }});
    // This move lasts as long as both sideways halves together, so its end marks the end of the
    // turn and allows the next one.
    Tween::LocalMove(front, Axis::Y, lastAt.y, kTurnTime).OnComplete({this, [this] { m_MailMoving = false; }});
    for (int i = 1; i <= last; ++i) {
        Tween::LocalMove(m_RectMail[i], m_RectMail[i - 1]->LocalPosition(), kTurnTime);
    }
    // Done after the moves are set up, because they use the old order. Cards A, B, C become B, C,
    // A; with two shown, A and B swap and the hidden C keeps its slot.
    std::rotate(m_RectMail.begin(), m_RectMail.begin() + 1, m_RectMail.begin() + m_ShownCards);
    // Fills in the new front card at once, while the cards are still moving.
    ShowMailList();
}

void UIPThankMail::OnMailListUpdate() { Start(CorRedrawWhenStill()); }

// Goes on as soon as no card is turning. Redrawing in the middle of a turn could change which
// cards are shown while they move.
Sequence UIPThankMail::CorRedrawWhenStill() {
    co_await Until{[this] { return !m_MailMoving; }};
    if (m_MailList) ShowMailList();
}

}  // namespace tamwick
