/*
 * Runs the page that lies over a visited town: the owner's card, the bottom buttons, the help
 * button and the taps on all of them. ShowWithData stores the visit answer in m_Data and starts
 * the page, OnShow then looks up the friend entry and fills in what depends on it, and
 * OnDecompressPlayerData takes the name and the help requests again once the save is decoded.
 * RefreshHelpBtnFlag gathers those requests into the bit mask m_IsHelp, which the button, its
 * icons, the camera tour and the flags on the buildings follow. KeptOverTheTown tells the camera
 * framing which parts of the screen the page covers.
 */
#include "features/social/visit/visit_menu.h"

#include "engine/base/time.h"
#include "engine/canvas/canvas.h"
#include "engine/tween/tween.h"
#include "features/expedition/pages/science_load_page.h"
#include "features/expedition/science_station_building.h"
#include "features/guild/cooperative_building.h"
#include "features/guild/pages/guild_badge.h"
#include "features/house/house_mgr.h"
#include "features/hud/dialogs/briefs.h"
#include "features/hud/dialogs/lock_page.h"
#include "features/hud/parts/hud_motion.h"
#include "features/hud/uip_main_game_menu.h"
#include "features/orders/boat/boat_order_building.h"
#include "features/orders/boat/boat_order_mgr.h"
#include "features/orders/train/train_mgr.h"
#include "features/orders/train/train_page_other.h"
#include "features/orders/train/train_station_building.h"
#include "features/social/friends/friend_page.h"
#include "features/social/help/help_tree_grow_mgr.h"
#include "features/social/visit/visit_data.h"
#include "features/social/visit/visit_mgr.h"
#include "foundation/game_config.h"
#include "foundation/ids.h"
#include "guide_state/feature_guides.h"
#include "net/net_code_mgr.h"
#include "player/player_mgr.h"
#include "town/building/building_config.h"
#include "town/building/cant_move_building.h"
#include "town/camera/camera_ctrl.h"
#include "ui/page/block_op.h"
#include "ui/text/localize.h"
#include "ui/tools.h"
#include "ui/tween/tweener_base.h"
#include "ui/tween/tweens.h"
#include "ui/ui.h"
#include "ui/widgets/labels.h"

namespace tamwick {
namespace {

using State = FriendUnitData::EState;

constexpr float kCameraMoveTime = 0.6f;
constexpr float kNoHelpTipInterval = 2;
constexpr float kAddOrDelBlock = 0.5f;
constexpr Vec2 kBriefOffset{0, -15};
// This array and kHelpBuilding below are read with the bit number of the help mask, so entry i
// belongs to the flag 1 << i. A change in the order of the flags needs the same change in both
// arrays.
constexpr std::array<Vec3, 3> kHelpCameraOffset{Vec3(3, 0, 4), Vec3(3, 0, 3), Vec3(3.5f, 0, 3.5f)};
constexpr std::array<int, 3> kHelpBuilding{CantMoveBuilding::TRAIN_STATION, CantMoveBuilding::BOAT_ORDER,
                                           CantMoveBuilding::SCIENCE_STATION};

// Takes a single flag, not a mask: two flags joined match no case and get the default icon.
const char* HelpIcon(int kind) {
    switch (kind) {
        case UIPVisitOtherMenu::TRAIN_HELP_FLAG: return "icon_train";
        case UIPVisitOtherMenu::BOAT_HELP_FLAG: return "icon_big_boat";
        case UIPVisitOtherMenu::HUNT_HELP_FLAG: return "icon_explore";
        default: return "icon_haoyou";
    }
}

}  // namespace

// The exchange sets visible and gives back its old value, so a slide starts only when the state
// changes. Callers can therefore ask for Show again and again, as ShowAllBottomBtn does, without
// restarting the motion.
void UIPVisitOtherMenu::BottomButton::Show() {
    if (!node || std::exchange(visible, true)) return;
    Slide(node, true);
}

// The mirror of Show: a button that is already hidden returns before Slide. The visible flag drops
// at once, while the slide may still be running, and KeptOverTheTown uses that to leave out a
// button on its way off the screen.
void UIPVisitOtherMenu::BottomButton::Hide(bool animate) {
    if (!node || !std::exchange(visible, false)) return;
    Slide(node, false, !animate);
}

void UIPVisitOtherMenu::OnCreateChild() {
    m_TxtName = Child<Text>("Image/TxtName");
    m_TxtLvl = Child<Text>("Image/LvlIcon/TxtNum");
    m_ImgHeadIcon = Child<Image>("Image/ImgHead");
    m_BtnLike = Clickable("Image/BtnLike");
    m_ImgLike = Clickable("Image/ImgLike");
    m_TxtLikeNum = Child<Text>("Image/ImgLike/TxtLikeNum");
    m_ImgHelpNum = Child("Image/ImgHelpNum");
    m_TxtHelpNum = Child<Text>("Image/ImgHelpNum/Text");
    // The words open above the badge, from its top edge; the card keeps its name and its guild badge out of their way.
    UITextBrief::Init(m_ImgHelpNum, GameConfig::GetString("Common.T94"), ETextBriefDir::UP, kBriefOffset);
    m_BtnHome = Clickable("BtnHome");
    m_BtnHouse = Clickable("BtnHouse");
    // Each of these two nodes is held twice: OnClick compares with m_BtnHome and m_BtnHouse, while
    // the sliding goes through m_Home and m_House.
    m_Home.node = m_BtnHome;
    m_House.node = m_BtnHouse;
    m_FriendEntry.node = Clickable("BtnFriendEntry");
    m_AddOrDelFriend.node = Clickable("BtnAddOrDelFriend");
    m_InviteCoo.node = Clickable("BtnInviteCoo");
    m_ImgAddFriendBtnIcon = Child("BtnAddOrDelFriend/ImgAdd");
    m_ImgDelFriendBtnIcon = Child("BtnAddOrDelFriend/ImgDel");
    m_RectAddOrDelFriendTipPos = Child("ClickBtnAddOrDelFriendTipPos");
    m_BtnHelp = Clickable("BtnHelp");
    m_ImgHelpIcon = Child<Image>("BtnHelp/Image");
    m_TxtLoadingTip = Child<Text>("TxtLoadingTip");
    // The bottom buttons start below the screen and slide in as the page shows.
    for (BottomButton* button : {&m_Home, &m_FriendEntry, &m_AddOrDelFriend, &m_House}) button->visible = false;
    // Hidden from the start like the others, so the first Show slides it in, and Hide does nothing
    // for a player who may not invite.
    m_InviteCoo.visible = false;
}

// The data must not be null, and it has to be stored before AnimationShow, because OnShow reads
// m_Data without a check. For anyone but the system friend the name may still be empty here;
// OnDecompressPlayerData sets it again.
void UIPVisitOtherMenu::ShowWithData(std::shared_ptr<VisitOtherData> data) {
    m_Data = std::move(data);
    ShowName();
    m_TxtLvl->SetText(std::to_string(m_Data->m_Level));
    m_ImgHeadIcon->SetSprite(GameConfig::GetPlayerHeadIconSprite(m_Data->m_HeadIcon));
    m_BtnLike->SetActive(!m_Data->m_IsLike);
    m_ImgLike->SetActive(m_Data->m_IsLike);
    m_TxtLikeNum->SetText(std::to_string(m_Data->m_LikeNum));
    m_TxtLoadingTip->NodeRef()->SetActive(true);
    AnimationShow();
}

// The mask has to be refreshed before it is copied into the friend entry, or the entry would get
// the state of an earlier visit. A visited player without an entry leaves m_FriendData null, which
// the steps below treat as a stranger.
void UIPVisitOtherMenu::OnShow() {
    UIPageCore::OnShow();
    m_FriendData = FriendMgr::instance().GetFriendUnit(m_Data->m_OtherPlayerId);
    RefreshHelpBtnFlag();
    if (m_FriendData) m_FriendData->m_IsHelp = m_IsHelp > 0;
    RefreshHelpNumUI();
    ShowFriendFace();
    ShowGuildBadge();
    ShowAllBottomBtn();
}

// Gives back the answer of SetTxtWithEllipsis, which OnDecompressPlayerData takes to mean that the
// name was cut. A text without that component gets the name as it is and answers false.
bool UIPVisitOtherMenu::ShowName() {
    if (const Ref<TextWithEllipsis> cut = m_TxtName->NodeRef()->Get<TextWithEllipsis>()) {
        return cut->SetTxtWithEllipsis(m_Data->GetVillageName());
    }
    m_TxtName->SetText(m_Data->GetVillageName());
    return false;
}

// The help count is grey unless the visited player is a friend or the system friend. The system
// friend can be neither added nor removed, so that button is switched off altogether; for the rest
// a missing entry counts as Stranger.
void UIPVisitOtherMenu::ShowFriendFace() {
    const bool systemFriend = m_Data->m_OtherPlayerId == wire::kSystemFriendId;
    const bool friends = m_FriendData && m_FriendData->m_State == State::Friend;
    Tools::SetGrey(m_ImgHelpNum, !friends && !systemFriend, true);
    if (systemFriend) {
        m_AddOrDelFriend.Hide(false);
        m_AddOrDelFriend.node->SetActive(false);
        return;
    }
    ShowAddOrDelFace(m_FriendData ? m_FriendData->m_State : State::Stranger);
}

// Asked and Friend show the remove icon, since a tap takes something back; Asking and Stranger
// show the add icon. Asking shares the AddFriend caption, though its tap accepts a request where a
// stranger's tap sends one.
void UIPVisitOtherMenu::ShowAddOrDelFace(int state) {
    const bool remove = state == State::Asked || state == State::Friend;
    m_ImgDelFriendBtnIcon->SetActive(remove);
    m_ImgAddFriendBtnIcon->SetActive(!remove);
    // The caption says what a tap does, as the face shows it.
    const Ref<Node> caption = m_AddOrDelFriend.node->Find("Caption");
    if (const Ref<Localize> words = caption ? caption->Get<Localize>() : nullptr) {
        words->pKey = state == State::Friend  ? "UIPVisitOtherMenu.Unfriend"
                      : state == State::Asked ? "UIPVisitOtherMenu.Withdraw"
                                              : "UIPVisitOtherMenu.AddFriend";
        words->OnLocalize();
    }
}

void UIPVisitOtherMenu::OnDecompressPlayerData() {
    if (!m_Data) return;
    // A name too long for its field shows whole while a finger rests on it.
    if (ShowName()) {
        UITextBrief::Init(m_TxtName->NodeRef(), m_Data->GetVillageName(), ETextBriefDir::UP, kBriefOffset);
    }
    RefreshHelpBtnFlag();
    if (m_FriendData) m_FriendData->m_IsHelp = m_IsHelp > 0;
}

void UIPVisitOtherMenu::HideLoadingTip() { m_TxtLoadingTip->NodeRef()->SetActive(false); }

// Gives the screen boxes of the page's direct children as they will be when their slides have
// ended. The camera may be framed while the page is still sliding in, and boxes measured in
// mid-slide would leave the name board under a piece that arrives later.
std::vector<Rect> UIPVisitOtherMenu::KeptOverTheTown() const {
    // The page slides in as a whole, and its bottom buttons each on their own.
    constexpr int kPageShowGroup = 1, kButtonSlideGroup = 3;
    const Ref<Node> page = NodeRef();
    const auto atRest = [&page](const Ref<Node>& piece) {
        Rect box = Canvases::ScreenRect(piece);
        // Walks from the piece up to the page and includes the page itself, because a button's own
        // slide and the slide of the whole page both move it. After the page, part becomes null
        // and the walk ends.
        for (Ref<Node> part = piece; part && part->Parent() && part->HasRect();
             part = part == page ? nullptr : part->Parent()) {
            for (const int group : {kPageShowGroup, kButtonSlideGroup}) {
                for (const Ref<UITweenPosition>& slide : UITweenerBase::GetTweens<UITweenPosition>(part, group)) {
                    // What is left of the slide, from the present place to its end. With the part
                    // at y -40 on its way to y 20 that is 60 units, or 120 pixels on a canvas
                    // drawn at scale 2. A slide that has reached its end adds nothing.
                    const Vec2 way = Vec2(slide->to) - part->Rect().AnchoredPosition();
                    // Taking the parent's origin off leaves only the length of the move in pixels,
                    // without the parent's own place on screen.
                    const Vec2 shift =
                        Canvases::LocalToScreen(part->Parent(), way) - Canvases::LocalToScreen(part->Parent());
                    box.x += shift.x;
                    box.y += shift.y;
                }
            }
        }
        return box;
    };
    std::vector<Rect> kept;
    for (const Ref<Node>& piece : page->Children()) {
        // A bottom button on its way out keeps nothing, nor do the places that tips are put, nor the loading words,
        // which go as soon as the town stands.
        const bool leaving = std::ranges::any_of(
            std::array{&m_Home, &m_FriendEntry, &m_AddOrDelFriend, &m_InviteCoo, &m_House},
            [&piece](const BottomButton* button) { return button->node == piece && !button->visible; });
        if (!piece->ActiveSelf() || leaving || !piece->HasRect() || piece == m_TxtLoadingTip->NodeRef()) continue;
        const Rect box = atRest(piece);
        if (box.width > 0 && box.height > 0) kept.push_back(box);
    }
    return kept;
}

// Builds the mask anew from the visit data, so a request that is gone also clears its bit, and
// passes the same answer to the three buildings. Without data the mask becomes 0 and the function
// ends there, leaving the button and the buildings as they were.
void UIPVisitOtherMenu::RefreshHelpBtnFlag() {
    m_IsHelp = 0;
    if (!m_Data) return;
    if (m_Data->IsTrainHelp()) m_IsHelp |= TRAIN_HELP_FLAG;
    if (m_Data->IsBoatHelp()) m_IsHelp |= BOAT_HELP_FLAG;
    if (m_Data->GetHelpIsland()) m_IsHelp |= HUNT_HELP_FLAG;
    if (const Ref<CantMoveBuilding> station = CantMoveBuilding::Find(CantMoveBuilding::TRAIN_STATION)) {
        const Ref<TrainStationBuilding> trains = station.As<TrainStationBuilding>();
        if (trains) (m_IsHelp & TRAIN_HELP_FLAG) ? trains->ShowHelpFlag() : trains->HideHelpFlag();
    }
    if (const Ref<BoatOrderBuilding> dock = BoatOrderBuilding::instance) {
        (m_IsHelp & BOAT_HELP_FLAG) ? dock->ShowHelpFlag() : dock->HideHelpFlag();
    }
    if (const Ref<ScienceStationBuilding> station = ScienceStationBuilding::instance) {
        (m_IsHelp & HUNT_HELP_FLAG) ? station->ShowHelpFlag() : station->HideHelpFlag();
    }
    // Being in a house hides only the button. The mask keeps its bits, so the button can come back
    // on the way out.
    const bool outside = !GameConfig::m_IsInHouse;
    m_BtnHelp->SetActive(m_IsHelp > 0 && outside);
    if (m_IsHelp > 0) CalHelpIconShow();
}

// Lays out one to three icons on the help button. The first kind asked for goes on the main icon
// and the others on clones of it: with boat and hunt set, the clone shows hunt at Icon2-1 and the
// main icon shows boat at Icon2-2.
void UIPVisitOtherMenu::CalHelpIconShow() {
    // The clones of the last layout go first; otherwise each refresh would leave more of them on
    // the button.
    for (Ref<Node>& copy : m_HelpIcons) {
        if (copy) copy->Destroy();
        copy = {};
    }
    std::vector<int> kinds;
    for (const int kind : {TRAIN_HELP_FLAG, BOAT_HELP_FLAG, HUNT_HELP_FLAG}) {
        if (m_IsHelp & kind) kinds.push_back(kind);
    }
    // The anchor nodes, the main icon and its clones are all children of the help button, so the
    // rectangle values can be copied as they are. The offsets are measured from the anchors and
    // therefore come last.
    const auto place = [this](const Ref<Node>& icon, std::string_view anchor, int kind) {
        const Ref<Node> at = m_BtnHelp->Child(anchor);
        RectTransform& to = icon->Rect();
        const RectTransform& from = at->Rect();
        to.SetAnchors(from.AnchorMin(), from.AnchorMax());
        to.SetPivot(from.Pivot());
        to.SetOffsets(from.OffsetMin(), from.OffsetMax());
        icon->Get<Image>()->SetSprite(GameConfig::GetSprite(HelpIcon(kind)));
    };
    const Ref<Node> main = m_ImgHelpIcon->NodeRef();
    const auto copy = [&](size_t i) {
        m_HelpIcons[i] = main->Clone(main->Parent());
        return m_HelpIcons[i];
    };
    if (kinds.size() == 1) {
        place(main, "Icon1", kinds[0]);
    } else if (kinds.size() == 2) {
        place(copy(0), "Icon2-1", kinds[1]);
        place(main, "Icon2-2", kinds[0]);
    } else if (kinds.size() == 3) {
        place(copy(0), "Icon3-1", kinds[1]);
        place(copy(1), "Icon3-2", kinds[2]);
        place(main, "Icon3-3", kinds[0]);
    }
}

// Takes the camera to the next building that asks for help, in turn. The first pass looks from
// m_NextToHelpFlag to the end, the second from the start. With bits 0 and 2 set and the next flag
// at 1, a tap picks 2 and the next flag wraps to 0; the following tap picks 0 and sets it to 1.
void UIPVisitOtherMenu::ToNextHelpBuilding() {
    if (!GuideFriendsHelp::m_IsCanClickUIP) return;
    int chosen = -1;
    for (int pass = 0; pass < 2 && chosen < 0; ++pass) {
        for (int i = pass == 0 ? m_NextToHelpFlag : 0; i < 3; ++i) {
            if (m_IsHelp & (1 << i)) {
                chosen = i;
                break;
            }
        }
    }
    if (chosen >= 0) {
        m_NextToHelpFlag = chosen == 2 ? 0 : chosen + 1;
        if (const Ref<CantMoveBuilding> place = CantMoveBuilding::Find(kHelpBuilding[chosen])) {
            // Where the glide ends, the town's name board is not under the card.
            const Vec3 target = VisitMgr::instance().FramedClearOfTheMenu(
                place->NodeRef()->Position() + kHelpCameraOffset[chosen], place->NodeRef());
            CameraCtrl::instance().MoveTo(target, ECamMoveMethod::Ease, CameraCtrl::kKeepZoom, kCameraMoveTime);
        }
    }
    // The guide is told of the tap even when no building was chosen; the flag it reads is then 0.
    GuideFriendsHelp::m_ClickConfirm = true;
    GuideFriendsHelp::m_CurHelpBulidingFlag = chosen >= 0 ? 1 << chosen : 0;
}

// With several bits set the order is train, boat, hunt, so boat and hunt together give boat. An
// empty mask gives 0.
int UIPVisitOtherMenu::GetOneHelpFlag(int flags) {
    for (const int kind : {TRAIN_HELP_FLAG, BOAT_HELP_FLAG, HUNT_HELP_FLAG}) {
        if (flags & kind) return kind;
    }
    return 0;
}

void UIPVisitOtherMenu::RefreshHelpNumUI() {
    if (!m_Data) return;
    // The count is held at 0 from below, so the badge never shows a negative number.
    const int left = std::max(0, HelpTreeGrowMgr::instance().GetToHelpTreeGrowLeftCnt(m_Data->m_OtherPlayerId));
    m_TxtHelpNum->SetText(std::to_string(left));
}

// Grows to 1.2 in a quarter of a second and then shrinks back in 0.2. The second scale is the
// fixed value 1, so repeated breaths do not add up.
void UIPVisitOtherMenu::BreathHelpNum() {
    Tween::Scale(m_ImgHelpNum, Vec3(1.2f), 0.25f).Append(Tween::Scale(m_ImgHelpNum, Vec3(1), 0.2f));
}

void UIPVisitOtherMenu::Tip(std::string_view text) {
    Hud().CreateTipsTextUI(text)->SetPosition(m_RectAddOrDelFriendTipPos->Position());
}

void UIPVisitOtherMenu::OnClick(PointerEvent&, Ref<Node> clicked) {
    if (!pVisible() || !m_Data) return;
    const uint32_t visited = m_Data->m_OtherPlayerId;
    if (clicked == m_BtnHome) {
        UISystem::pUIBlockOP().Begin(0.2f);
        VisitMgr::instance().BeginGoHome();
    } else if (clicked == m_BtnHelp) {
        ToNextHelpBuilding();
    } else if (clicked == m_BtnLike) {
        // The like shows at once, without waiting for an answer: the count goes from 12 to 13,
        // say, and the liked picture takes the button's place. Later taps land on that picture,
        // which only shows a tip, so one visit counts one like.
        if (!GameConfig::CheckIfOnline()) return;
        m_TxtLikeNum->SetText(std::to_string(++m_Data->m_LikeNum));
        m_Data->m_IsLike = true;
        m_BtnLike->SetActive(false);
        m_ImgLike->SetActive(true);
        NetCodeMgr::instance().BeginUploadLikePlayer(visited);
        Hud()
            .CreateTipsTextUI(GameConfig::GetString("Common.T44"))
            ->SetPosition(m_ImgLike->Child("TipPos")->Position());
        GuideFriends::m_ClickLikeBtnConfirm = true;
        // A like for the system friend is also noted on the player, besides the upload.
        if (visited == wire::kSystemFriendId) {
            PlayerMgr::instance().pIsLikeSysFriend = true;
            ++PlayerMgr::instance().pSysFriendLikeNum;
        }
    } else if (clicked == m_ImgLike) {
        Hud()
            .CreateTipsTextUI(GameConfig::GetString("Common.T45"))
            ->SetPosition(m_ImgLike->Child("TipPos")->Position());
    } else if (clicked == m_InviteCoo.node) {
        // Asked again at the tap, since the right to invite may have changed after the button slid
        // in. It also makes sure that the guild building exists, which the lines below use without
        // a check.
        if (!CanInviteToGuild()) return;
        const CooperativeRow& guild = CooperativeBuilding::instance->pMyCooperativeUnit();
        const std::string text = GameConfig::GetString("coo.invite.text", PlayerMgr::instance().pVillageName(),
                                                       guild ? guild->m_Name : std::string());
        if (CooperativeBuilding::instance->InviteCooperative(visited, text)) {
            Hud()
                .CreateTipsTextUI(GameConfig::GetString("coo.invite.sent"))
                ->SetPosition(m_InviteCoo.node->Child("TipPos")->Position());
        }
    } else if (clicked == m_FriendEntry.node) {
        UIPFriend::Open();
    } else if (clicked == m_BtnHouse) {
        HouseMgr::instance().HomeToHouse(false, true);
    } else if (clicked == m_AddOrDelFriend.node) {
        UISystem::pUIBlockOP().Begin(kAddOrDelBlock);
        FriendMgr& friends = FriendMgr::instance();
        // Read afresh, because the other player may have asked, accepted or left since the face
        // was drawn. The state found here decides what the tap does.
        m_FriendData = friends.GetFriendUnit(visited);
        const int state = m_FriendData ? m_FriendData->m_State : State::Stranger;
        // Each answer needs the server: offline it would be a success that no one hears of.
        if (!GameConfig::CheckIfOnline()) return;
        if (state == State::Asked) {
            NetCodeMgr::instance().BeginCancelAskBeFriend(visited);
            // m_FriendData still points to the removed entry after this; OnFriendStateChange at
            // the end of the branch looks it up again.
            friends.RemoveLocally(visited);
            Tip(GameConfig::GetString("Common.T12"));
        } else if (state == State::Asking) {
            // Asking can only have come from an entry, so m_FriendData is not null in this branch.
            if (!friends.CheckAndTipCanAddFriend(FriendMgr::EAddKind::Accept)) return;
            NetCodeMgr::instance().BeginReplyBeFriend(visited);
            m_FriendData->m_State = State::Friend;
            Tip(GameConfig::GetString("Common.T13"));
        } else if (state == State::Friend) {
            // Nothing is removed yet: OnDeleteFriendYes does that if the player agrees, so this
            // branch leaves without redrawing the face.
            const auto dialog = UISystem::CreateAndGetUIPage<UIPDeleteFriend>();
            dialog->SetInfo({this, &UIPVisitOtherMenu::OnDeleteFriendYes}, m_FriendData->GetVillageName());
            dialog->AnimationShow();
            return;
        } else {
            // Both checks have to pass. The second is not made when the first fails, so a refusal
            // gives the tip of one check and not of two.
            if (!friends.CheckAndTipCanAddFriend(FriendMgr::EAddKind::Ask) ||
                !friends.CheckAndTipCanAddFriend(FriendMgr::EAddKind::OpenRequests)) {
                return;
            }
            NetCodeMgr::instance().BeginAskBeFriend(visited);
            if (m_FriendData) m_FriendData->m_State = State::Asked;
            Tip(GameConfig::GetString("Common.T23"));
            // A stranger may have no entry to carry the new state. The face is therefore drawn as
            // Asked directly, and the return skips OnFriendStateChange, which would find no entry
            // and draw the stranger's face again.
            ShowAddOrDelFace(State::Asked);
            return;
        }
        OnFriendStateChange();
    }
}

void UIPVisitOtherMenu::OnDeleteFriendYes() {
    if (!m_Data) return;
    const uint32_t visited = m_Data->m_OtherPlayerId;
    NetCodeMgr::instance().BeginDelFriend(visited);
    FriendMgr::instance().RemoveLocally(visited);
    Tip(GameConfig::GetString("Common.T14"));
    OnFriendStateChange();
}

void UIPVisitOtherMenu::OnFriendStateChange() {
    if (!m_Data) return;
    m_FriendData = FriendMgr::instance().GetFriendUnit(m_Data->m_OtherPlayerId);
    ShowFriendFace();
}

// A building that asks for help opens its page or tip; one that does not gets a short tip. The
// index only picks the building's own tip timer, and its order, boat before train, is not that of
// the help bits. Other building types are ignored.
void UIPVisitOtherMenu::OnClickHelpBuilding(int buildingType) {
    if (!m_Data) return;
    int index = -1;
    float height = 3;
    bool asked = false;
    if (buildingType == CantMoveBuilding::BOAT_ORDER) {
        index = 0;
        asked = m_Data->IsBoatHelp();
        if (asked && VisitMgr::instance().pVisitedBoat()) {
            BoatOrderMgr::instance().OpenOtherMainPage(VisitMgr::instance().pVisitedBoat());
        }
    } else if (buildingType == CantMoveBuilding::TRAIN_STATION) {
        index = 1;
        height = 1;
        asked = m_Data->IsTrainHelp();
        if (asked) UIPTrainOther::ShowWithData(TrainMgr::instance().pVisitData());
    } else if (buildingType == CantMoveBuilding::SCIENCE_STATION) {
        index = 2;
        asked = m_Data->GetHelpIsland() != nullptr;
        if (asked) OnClickHelpedStation();
    } else {
        return;
    }
    if (asked) return;
    const float now = Time::SinceStartup();
    // Each building waits for itself: after a tip at second 10, taps up to and including second 12
    // stay silent, while a tap on another building can still show its tip.
    if (now - m_ShowNoHelpTipLastTime[index] <= kNoHelpTipInterval) return;
    m_ShowNoHelpTipLastTime[index] = now;
    if (const Ref<CantMoveBuilding> place = CantMoveBuilding::Find(buildingType)) {
        Hud().CreateTipsTextUI(place->NodeRef(), GameConfig::GetString("Common.T99"), height);
    }
}

void UIPVisitOtherMenu::OnClickHelpedStation() {
    const Ref<ScienceStationBuilding>& station = ScienceStationBuilding::instance;
    if (!station) return;
    const ExpeditionUnit* exp = station->pExpeditionData();
    // Without expedition data, or with its boat in state NONE, the lock page opens with the level
    // needed for the station's first level, or 0 if the table has no such row.
    if (!exp || exp->m_Boat.State() == ExpeditionState::NONE) {
        const BuildingConfigUnit* row = BuildingConfigMgr::GetBuildingConfigUnit(BuildingId::ScienceStation, 1);
        UIPLockPage::ShowWithData(BuildingId::ScienceStation, GameConfig::GetString("expislandlock.name"),
                                  row ? row->m_Level_Need : 0);
        return;
    }
    constexpr float kTipHeight = 3;
    const char* tip = nullptr;
    // From here the help boat decides. Only HOME opens the loading page and leaves; each other
    // state picks a tip that is shown over the station.
    switch (exp->m_HelpBoat.State()) {
        case ExpeditionState::NONE: tip = "Exp.Help.Tip2"; break;
        case ExpeditionState::HOME: UIPScienceLoad::ShowWithData(false); return;
        case ExpeditionState::OUT: tip = "Exp.Help.Tip"; break;
        default: tip = "Exp.Help.Tip1"; break;
    }
    Hud().CreateTipsTextUI(station->NodeRef(), GameConfig::GetString(tip), kTipHeight);
}

void UIPVisitOtherMenu::HideAllBottomBtn() {
    for (BottomButton* button : {&m_FriendEntry, &m_Home, &m_AddOrDelFriend, &m_InviteCoo, &m_House}) button->Hide();
    // The help button does not slide, so it is simply switched off. It returns through
    // RefreshHelpBtnFlag, which ShowAllBottomBtn calls.
    m_BtnHelp->SetActive(false);
}

void UIPVisitOtherMenu::OnModalPageHide() {
    // With one dialog closed over another, the buttons stay away until the last is gone. The page
    // must already be out of the count when this is called.
    if (UISystem::pPageController().GetModalPageCnt() == 0) ShowAllBottomBtn();
}

// Inside a house the town's own buttons are left alone, while the friend and invite buttons, which
// concern the player and not the town, can still come in.
void UIPVisitOtherMenu::ShowAllBottomBtn() {
    if (!GameConfig::m_IsInHouse) {
        m_FriendEntry.Show();
        m_Home.Show();
        HouseMgr::IsHouseUnlock() ? m_House.Show() : m_House.Hide(false);
        RefreshHelpBtnFlag();
    }
    if (m_Data && m_Data->m_OtherPlayerId != wire::kSystemFriendId) m_AddOrDelFriend.Show();
    CanInviteToGuild() ? m_InviteCoo.Show() : m_InviteCoo.Hide(false);
}

// A member who may invite can ask the visited player in; never the system friend, and never while guilds are hidden.
bool UIPVisitOtherMenu::CanInviteToGuild() const {
    const Ref<CooperativeBuilding>& hall = CooperativeBuilding::instance;
    if (CooperativeBuilding::LOCK || !hall || !m_Data || m_Data->m_OtherPlayerId == wire::kSystemFriendId) return false;
    const CooperativeMember* me = hall->GetMyCooMember(PlayerMgr::instance().pPlayerId);
    return me && CooperativeBuilding::CanInviteCoo(me->m_MemberRight);
}

void UIPVisitOtherMenu::ShowGuildBadge() {
    const Ref<Node> badge = GetChildCtrl<Node>("Image/CooIcon");
    if (!badge) return;
    // A guild id of 0 means that the visited player has no guild, and the badge is then neither
    // shown nor drawn.
    const bool shown = !CooperativeBuilding::LOCK && m_Data && m_Data->m_CooId != 0;
    badge->SetActive(shown);
    if (!shown) return;
    DrawGuildBadge(badge, m_Data->m_CooBadge);
}

// Does nothing when the page is not visible. The friend and invite buttons stay, in line with what
// ShowAllBottomBtn shows inside a house.
void UIPVisitOtherMenu::OnEnterOtherHouse() {
    const Ref<UIPVisitOtherMenu> menu = UISystem::GetVisibleUIPage<UIPVisitOtherMenu>();
    if (!menu) return;
    for (BottomButton* button : {&menu->m_Home, &menu->m_FriendEntry, &menu->m_House}) button->Hide();
    menu->m_BtnHelp->SetActive(false);
}

void UIPVisitOtherMenu::OnExitOtherHouse() {
    const Ref<UIPVisitOtherMenu> menu = UISystem::GetVisibleUIPage<UIPVisitOtherMenu>();
    if (!menu) return;
    for (BottomButton* button : {&menu->m_Home, &menu->m_FriendEntry, &menu->m_House}) button->Show();
    // RefreshHelpBtnFlag reads GameConfig::m_IsInHouse, so that has to be cleared before this call
    // or the help button stays hidden.
    menu->RefreshHelpBtnFlag();
}

}  // namespace tamwick
