#include "features/social/gifts/gift_mgr.h"

#include <limits>
#include <optional>
#include <ranges>
#include <span>

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/base/time.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/text.h"
#include "engine/platform/screen.h"
#include "engine/world/camera.h"
#include "features/hud/dialogs/chest_is_lock.h"
#include "features/hud/dialogs/items_in_chest.h"
#include "features/hud/parts/keep_on_screen.h"
#include "features/hud/ui_root_mgr.h"
#include "features/hud/uip_main_game_menu.h"
#include "features/social/friends/friend_mgr.h"
#include "features/social/gifts/airballoon.h"
#include "foundation/basic_config.h"
#include "foundation/game_config.h"
#include "foundation/ids.h"
#include "foundation/time_helper.h"
#include "items/fly/flight.h"
#include "items/fly/fly_item_root.h"
#include "items/item_config.h"
#include "items/item_mgr.h"
#include "net/net_code_mgr.h"
#include "player/player_mgr.h"
#include "save/player_data.h"
#include "town/camera/clear_view.h"
#include "town/map/tilemap_mgr.h"
#include "town/town_helpers.h"
#include "ui/tween/tweens.h"
#include "ui/ui_system.h"

namespace tamwick {
namespace {

constexpr int kLuckyChestItem = 1261;
// Gifts and chests taken are kept by the next save, soon.
constexpr float kSaveDelay = 1;

uint64_t Now() { return NetCodeMgr::instance().GetServerTimeByClient(Time::SinceStartup()); }

bool HiddenBalloons() { return GameConfig::m_IsVisitingOther; }

// While the player looks at the own town, a gift comes into sight rather than somewhere over it. The house, a visit,
// the fishing island and the islands of the science station show something else.
bool LooksAtOwnTown() { return GameConfig::IS_ENTER_GAME && GameConfig::IsOnHomeScene(); }

// Where a balloon at that place stands on the screen, in the viewport's units: the box that takes its taps, as the
// camera sees it, with room for its bobbing. None while it stands behind the camera.
std::optional<Rect> OnScreen(Vec3 at) {
    const Ref<Camera> camera = Camera::Main();
    if (!camera) return std::nullopt;
    // The gift balloon's click box (2.1 by 3.6, its foot at the basket) at the model's scale of 0.9.
    constexpr float kHalfWidth = 0.95f + 0.1f, kBelow = 0.15f, kAbove = 3.24f + 0.15f;
    Vec2 low{std::numeric_limits<float>::max()}, high{std::numeric_limits<float>::lowest()};
    for (const float dx : {-kHalfWidth, kHalfWidth}) {
        for (const float dy : {-kBelow, kAbove}) {
            for (const float dz : {-kHalfWidth, kHalfWidth}) {
                const Vec3 corner = camera->WorldToViewportPoint(at + Vec3{dx, dy, dz});
                if (corner.z <= 0) return std::nullopt;
                low = glm::min(low, Vec2{corner});
                high = glm::max(high, Vec2{corner});
            }
        }
    }
    return Rect::FromCorners(low, high);
}

float Overlap(const Rect& a, const Rect& b) {
    const Vec2 size = glm::min(a.Max(), b.Max()) - glm::max(a.Min(), b.Min());
    return size.x > 0 && size.y > 0 ? size.x * size.y : 0;
}

float CoveredBy(const std::optional<Rect>& here, const std::vector<Rect>& taken) {
    float covered = 0;
    for (const Rect& other : taken) covered += here ? Overlap(*here, other) : 1;
    return covered;
}

// The part of the view that the HUD leaves open, in the viewport's units.
Rect OpenView() {
    const Vec2 screen(Screen::Size());
    if (!ClearView::Open || screen.x <= 0 || screen.y <= 0) return {0, 0, 1, 1};
    const Rect open = ClearView::Open();
    return Rect::FromCorners(open.Min() / screen, open.Max() / screen);
}

// The balloon at that place stands wholly in the part of the view that the HUD leaves open.
bool WhollyInOpenView(Vec3 at) {
    const std::optional<Rect> here = OnScreen(at);
    const Rect open = OpenView();
    return here && here->x >= open.x && here->y >= open.y && here->Max().x <= open.Max().x &&
           here->Max().y <= open.Max().y;
}

// Places at the balloons' height over a grid across the view, for a view that shows few of the places over the town,
// as at its edges: there a balloon would come up mostly out of the window, or under the HUD's buttons. Those that
// leave it wholly on the screen and least of it out of the open view; zoomed in, a balloon can be taller than that.
std::vector<Vec3> PlacesAcrossTheView() {
    const Vec2 screen(Screen::Size());
    const Rect open = OpenView();
    const float height = TilemapMgr::GetAirballoonRandomPos().y;
    constexpr int kSteps = 16;
    // The share of a balloon that may stand out of the open view beyond the least, so that several gifts still find
    // places apart.
    constexpr float kLeeway = 0.1f;
    struct Weighed {
        Vec3 at;
        float out, area;
    };
    std::vector<Weighed> weighed;
    for (int across = 1; across < kSteps; ++across) {
        for (int up = 0; up < kSteps; ++up) {
            const Vec2 point = screen * Vec2(across, up) / static_cast<float>(kSteps);
            const Vec3 at = GameConfig::GetWorldGroundPosByClickPosition(point, height);
            const std::optional<Rect> here = OnScreen(at);
            if (!here || here->x < 0 || here->y < 0 || here->Max().x > 1 || here->Max().y > 1) continue;
            const float area = here->width * here->height;
            weighed.push_back({at, area - Overlap(*here, open), area});
        }
    }
    if (weighed.empty()) return {};
    const float least = std::ranges::min(weighed | std::views::transform(&Weighed::out));
    std::vector<Vec3> places;
    for (const Weighed& place : weighed) {
        if (place.out <= least + kLeeway * place.area) places.push_back(place.at);
    }
    return places;
}

// A place in view where the balloon stands clear of every one already there, while the view has one: a gift behind
// another is easily missed, and its taps go to the one in front. Where the view has no room left, the place that the
// others cover least. A view that shows no place of the range clear of the HUD's edges (the fishing hut stands
// beyond it) takes those that show most of a balloon clear of those edges.
Vec3 FreeSpotInView(const std::vector<Rect>& taken) {
    const std::vector<Vec3> all = TilemapMgr::GetAirballoonPositions();
    std::vector<Vec3> spots;
    std::ranges::copy_if(all, std::back_inserter(spots),
                         [](const Vec3& at) { return TilemapMgr::IsAirballoonInView(at) && WhollyInOpenView(at); });
    if (spots.empty()) spots = PlacesAcrossTheView();
    if (spots.empty()) {
        // The screen but for its edges, where the HUD's buttons stand: the places that show at least half as much of
        // a balloon there as the best one does.
        constexpr Rect kClear{0.12f, 0.22f, 0.76f, 0.58f};
        const auto shown = [&](const Vec3& at) {
            const std::optional<Rect> here = OnScreen(at);
            return here ? Overlap(*here, kClear) : 0.f;
        };
        const float most = std::ranges::max(all | std::views::transform(shown));
        std::ranges::copy_if(all, std::back_inserter(spots), [&](const Vec3& at) { return shown(at) >= most / 2; });
    }
    std::vector<Vec3> best;
    float least = std::numeric_limits<float>::max();
    for (const Vec3& spot : spots) {
        const float covered = CoveredBy(OnScreen(spot), taken);
        if (covered < least) {
            least = covered;
            best.clear();
        }
        if (covered == least) best.push_back(spot);
    }
    return best[Random::Range(0, static_cast<int>(best.size()))];
}

// Where the visible balloons stand on the screen: the gifts settled so far and the own town's chest.
std::vector<Rect> BalloonsOnScreen(const std::vector<Ref<Airballoon>>& gifts, const Ref<Airballoon>& chest) {
    std::vector<Rect> shown;
    const auto add = [&](const Ref<Airballoon>& balloon) {
        if (!balloon || !balloon->pVisible()) return;
        if (const std::optional<Rect> at = OnScreen(balloon->NodeRef()->Position())) shown.push_back(*at);
    };
    for (const Ref<Airballoon>& gift : gifts) add(gift);
    add(chest);
    return shown;
}

// Gifts to send are counted by the server's day, as the server counts them.
bool SameGiftDay(uint64_t a, uint64_t b) { return wire::GiftDayOf(a) == wire::GiftDayOf(b); }

}  // namespace

void GiftMgr::OnLoginClear() {
    ClearGiftList();
    DestroyChestAirballoons();
    m_IsInitFriendGiftFromData = false;
    m_CurrFriendGiftSerialId = 0;
    m_RecvGiftDataCache.clear();
    m_SendGiftPlayerList.clear();
    m_SendGiftLastRefreshTime = 0;
    m_TotalSendGiftNum = kDefaultSendGiftNum;
    m_LuckyChestAwardList.clear();
    m_LuckyChestLastRefreshTime = 0;
    m_OpenChestHomePlayerIdList.clear();
}

void GiftMgr::OnRecvNotifyGift(const wire::G2C_NotifyGift& notice) {
    if (!m_IsInitFriendGiftFromData) {
        m_RecvGiftDataCache.push_back(notice);
        return;
    }
    if (notice.m_GiftList.empty()) return;
    const int before = m_CurrFriendGiftSerialId;
    int highest = before;
    bool took = false;
    for (const wire::GiftUnit& delivered : notice.m_GiftList) {
        if (delivered.m_SerialId > before) {
            GiftUnit gift{.m_SerialId = delivered.m_SerialId,
                          .m_FromPlayerId = delivered.m_FromPlayerId,
                          .m_FromHeadResIcon = delivered.m_FromHeadResIcon,
                          .m_FromVillageName = delivered.m_FromVillageName};
            gift.m_Item = {
                static_cast<uint16_t>(ItemId::Coin),
                static_cast<uint32_t>(Random::Between(BasicConfigMgr::MIN_GIFT_GOLD, BasicConfigMgr::MAX_GIFT_GOLD))};
            TakeGift(std::move(gift));
            highest = std::max(highest, delivered.m_SerialId);
            took = true;
        }
        // Every gift is acknowledged, a repeated one too.
        NetCodeMgr::instance().BeginUploadCollectGift(delivered.m_SerialId, delivered.m_FromPlayerId);
    }
    m_CurrFriendGiftSerialId = highest;
    if (took) NetCodeMgr::instance().BeginUploadGameDataDelay(kSaveDelay);
}

void GiftMgr::TakeGift(GiftUnit gift) {
    m_GiftList.push_back(gift);
    const Vec3 at = LooksAtOwnTown() ? FreeSpotInView(BalloonsOnScreen(m_GiftAirballoonList, m_SelfHomeAirballoon))
                                     : TilemapMgr::GetAirballoonRandomPos();
    const Ref<Airballoon> balloon = Airballoon::Make(Airballoon::EKind::Gift, at);
    balloon->SetGift(gift);
    if (HiddenBalloons()) balloon->HideSelf();
    m_GiftAirballoonList.push_back(balloon);
}

void GiftMgr::InitFriendGiftFromData(const PlayerDataFromLocal& data) {
    // A restore starts from empty, so a second login in one run does not double the balloons.
    ClearGiftList();
    m_IsInitFriendGiftFromData = true;
    m_CurrFriendGiftSerialId = data.currFriendGiftSearialId;
    for (const GiftUnit& gift : data.giftList) TakeGift(gift);
    for (const wire::G2C_NotifyGift& held : std::exchange(m_RecvGiftDataCache, {})) OnRecvNotifyGift(held);
}

void GiftMgr::BringGiftAirballoonsIntoView() {
    if (!LooksAtOwnTown()) return;
    // Those already in view and clear of the ones before them stay; the others come to a free place in view.
    std::vector<Ref<Airballoon>> settled;
    for (const Ref<Airballoon>& balloon : m_GiftAirballoonList) {
        if (!balloon || !balloon->pVisible()) continue;
        const std::vector<Rect> taken = BalloonsOnScreen(settled, m_SelfHomeAirballoon);
        const Vec3 at = balloon->NodeRef()->Position();
        const std::optional<Rect> here = OnScreen(at);
        const bool clear =
            here && std::ranges::none_of(taken, [&](const Rect& other) { return here->Overlaps(other); });
        if (!TilemapMgr::IsAirballoonInView(at) || !WhollyInOpenView(at) || !clear)
            balloon->NodeRef()->SetPosition(FreeSpotInView(taken));
        settled.push_back(balloon);
    }
}

void GiftMgr::BringGiftAirballoonsIntoViewSoon() {
    // The camera takes its new place at the end of the frame.
    GameConfig::DelayFramesDo(1, {Forever, [] { GiftMgr::instance().BringGiftAirballoonsIntoView(); }});
}

namespace {

void PayGift(const GiftUnit& gift, const Ref<Airballoon>& balloon) {
    const Vec3 from = balloon->NodeRef()->Position() + Airballoon::GIFT_OFFSET;
    ItemMgr::instance().AddItemAndPlayUIEffect(gift.m_Item.m_Id, static_cast<int>(gift.m_Item.m_Cnt),
                                               {.from = FlyFrom::World(from), .ignoreCapacity = true});
}

// The pieces that fly from the town to the counters.
Ref<Node> Flights() {
    const Ref<UIPBarnIconAndFlyItemRoot> overlay = UIRootMgr::PAGE_BARN_ICON;
    return overlay ? overlay->NodeRef()->Child("TitleUIRoot") : Ref<Node>();
}

// Where an amount stands on the screen once it has come up to its full size: its icon and the figures beside it.
Rect AmountAtRest(const Ref<Node>& amount) {
    const Rect icon = amount->Rect().LocalRect();
    Vec2 high = icon.Max();
    if (const Ref<Text> figures = amount->GetInChildren<Text>()) {
        const Rect box = figures->node().Rect().LocalRect();
        high.x = std::max(high.x, figures->node().LocalPosition().x + box.x + figures->Lines().size.x);
    }
    const Vec2 at(amount->LocalPosition());
    const Vec2 a = Canvases::LocalToScreen(amount->Parent(), at + icon.Min());
    const Vec2 b = Canvases::LocalToScreen(amount->Parent(), at + high);
    return Rect::FromCorners(glm::min(a, b), glm::max(a, b));
}

// All that the coins pass over on the screen, from where they come up to the counter. Their way bends, so it is
// kept as the boxes round each short stretch of it: each stretch moves one way along both axes, so its box holds it.
std::vector<Rect> WayOfTheCoins(std::span<const Ref<Node>> amounts) {
    constexpr int kPlaces = 33;
    std::vector<Rect> way;
    const Ref<Node> counter = UIPBarnIconAndFlyItemRoot::pCoinAddIconDst();
    for (const Ref<Node>& amount : amounts) {
        if (!amount || !counter) continue;
        const Rect atRest = AmountAtRest(amount);
        const Ref<Node> parent = amount->Parent();
        const Vec2 start = Canvases::LocalToScreen(parent, Vec2(amount->LocalPosition()));
        std::optional<Rect> last;
        for (const Vec3& place : Flight::WayToHud(amount, counter, kPlaces)) {
            const Vec2 shift = Canvases::LocalToScreen(parent, Vec2(place)) - start;
            const Rect here = Rect::FromCorners(atRest.Min() + shift, atRest.Max() + shift);
            way.push_back(last ? Rect::FromCorners(glm::min(last->Min(), here.Min()), glm::max(last->Max(), here.Max()))
                               : here);
            last = here;
        }
    }
    return way;
}

// The sender's name over the balloon, moved to the nearest place where neither the coins nor their ways up to the
// counter cover it, from its pop to its fade: beside them, under them, or over them where they turn away.
void NameTheSender(const Ref<Node>& balloon, std::string_view name, std::span<const Ref<Node>> amounts) {
    Hud().CreateTipsTextUIClearOf(balloon, name, 1.f, WayOfTheCoins(amounts));
}

}  // namespace

void GiftMgr::CollectGift(const GiftUnit& gift, const Ref<Airballoon>& balloon) {
    // Taking a friend's gift takes every gift of that friend. Each pays its own coins now, from its own balloon,
    // since none of them is kept any longer; the others' balloons go with this one.
    const auto sameSender = [&](const GiftUnit& other) { return other.m_FromPlayerId == gift.m_FromPlayerId; };
    std::vector<GiftUnit> taken;
    std::ranges::copy_if(m_GiftList, std::back_inserter(taken), sameSender);
    std::erase_if(m_GiftList, sameSender);
    const Ref<Node> flights = Flights();
    const int before = flights ? flights->ChildCount() : 0;
    PayGift(gift, balloon);
    for (const GiftUnit& other : taken) {
        if (other == gift) continue;
        const auto under = std::ranges::find_if(m_GiftAirballoonList, [&](const Ref<Airballoon>& each) {
            return each && each != balloon && each->pGift() == other;
        });
        const Ref<Airballoon> otherBalloon = under != m_GiftAirballoonList.end() ? *under : Ref<Airballoon>();
        PayGift(other, otherBalloon ? otherBalloon : balloon);
        if (otherBalloon) otherBalloon->FadeOutDestroy();
    }
    // The name leaves all these coins and their ways in view.
    std::vector<Ref<Node>> amounts;
    for (int i = before; flights && i < flights->ChildCount(); ++i) amounts.push_back(flights->Child(i));
    const FriendRow sender = FriendMgr::instance().GetFriendUnit(gift.m_FromPlayerId);
    const std::string name = sender ? sender->GetVillageName() : gift.m_FromVillageName;
    NameTheSender(balloon->NodeRef(), name, amounts);
    NetCodeMgr::instance().BeginUploadGameDataDelay(kSaveDelay);
}

void GiftMgr::ClearGiftList() {
    for (const Ref<Airballoon>& balloon : std::exchange(m_GiftAirballoonList, {})) {
        if (balloon) balloon->NodeRef()->Destroy();
    }
    m_GiftList.clear();
}

void GiftMgr::InitSendGiftFromData(const PlayerDataFromLocal& data) {
    m_SendGiftPlayerList.clear();
    m_SendGiftLastRefreshTime = data.sendGiftLastRefreshTime;
    if (SameGiftDay(m_SendGiftLastRefreshTime, Now())) {
        m_SendGiftPlayerList = data.sendGiftPlayerList;
    } else {
        m_SendGiftLastRefreshTime = Now();
    }
}

void GiftMgr::CheckSendGiftNumRunTime() {
    const uint64_t now = Now();
    if (SameGiftDay(m_SendGiftLastRefreshTime, now)) return;
    m_SendGiftLastRefreshTime = now;
    m_SendGiftPlayerList.clear();
    SendDayTurned.Raise();
}

bool GiftMgr::HasSendGiftTo(uint32_t playerId) const {
    return std::ranges::find(m_SendGiftPlayerList, playerId) != m_SendGiftPlayerList.end();
}

int GiftMgr::GetLeftGiftNumToSend() const {
    return std::max(0, m_TotalSendGiftNum - static_cast<int>(m_SendGiftPlayerList.size()));
}

bool GiftMgr::SendGiftTo(uint32_t playerId) {
    if (IsNoGiftNum()) return false;
    m_SendGiftPlayerList.push_back(playerId);
    NetCodeMgr::instance().BeginUploadSendGiftTo(playerId);
    NetCodeMgr::instance().BeginUploadGameDataDelay(kSaveDelay);
    return true;
}

void GiftMgr::TakeBackGiftTo(uint32_t playerId) {
    const auto sent = std::ranges::find(m_SendGiftPlayerList, playerId);
    if (sent == m_SendGiftPlayerList.end()) return;
    m_SendGiftPlayerList.erase(sent);
    NetCodeMgr::instance().BeginUploadGameDataDelay(kSaveDelay);
    SendDayTurned.Raise();
}

void GiftMgr::OnRecvLuckyChestListNew(const PlayerDataFromLocal& data) {
    const uint64_t now = Now();
    m_LuckyChestLastRefreshTime = data.luckChestLastRefreshTime;
    m_LuckyChestAwardList = data.luckChestAwardList;
    if (!TimeHelper::IsSameDay(m_LuckyChestLastRefreshTime, now)) {
        Log::Warning("refresh lucky air chest!");
        m_LuckyChestLastRefreshTime = now;
        m_LuckyChestAwardList.clear();
        const ItemConfigUnit* chest = ItemConfigMgr::GetItemConfigUnit(kLuckyChestItem);
        for (int i = 0; i < BasicConfigMgr::CHEST_NUM; ++i) {
            m_LuckyChestAwardList.push_back(chest ? chest->GetChestItem() : ItemIDAndNumUnit{});
        }
    }
    DestroyChestAirballoons();
    m_OpenChestHomePlayerIdList.clear();
    if (!m_LuckyChestAwardList.empty() && m_LuckyChestAwardList[0].m_ItemId >= 1) {
        m_SelfHomeAirballoon = Airballoon::Make(Airballoon::EKind::OwnChest, TilemapMgr::GetAirballoonRandomPos());
        m_SelfHomeAirballoon->SetAward(m_LuckyChestAwardList[0].m_ItemId, m_LuckyChestAwardList[0].m_ItemNum);
        if (HiddenBalloons() || PlayerMgr::instance().pIsNewbiePlayer) m_SelfHomeAirballoon->HideSelf();
    }
}

void GiftMgr::OnRecvNotifySendGift(int totalNum, const std::vector<uint32_t>& sentTo) {
    m_TotalSendGiftNum = totalNum;
    m_SendGiftPlayerList = sentTo;
}

void GiftMgr::OnRecvLuckyChestList(const std::vector<ItemIDAndNumUnit>& awards) {
    PlayerDataFromLocal data;
    data.luckChestLastRefreshTime = Now();
    data.luckChestAwardList = awards;
    OnRecvLuckyChestListNew(data);
}

bool GiftMgr::GetSelfHomeLuckyChestAward(ItemIDAndNumUnit& award) const {
    if (m_LuckyChestAwardList.empty() || m_LuckyChestAwardList[0].m_ItemId < 1) return false;
    award = m_LuckyChestAwardList[0];
    return true;
}

bool GiftMgr::GetOthersHomeLuckyChestAward(ItemIDAndNumUnit& award) const {
    for (size_t i = m_LuckyChestAwardList.size(); i-- > 1;) {
        if (m_LuckyChestAwardList[i].m_ItemId > 0) {
            award = m_LuckyChestAwardList[i];
            return true;
        }
    }
    return false;
}

void GiftMgr::ClearSelfHomeLuckyChestAward() {
    if (!m_LuckyChestAwardList.empty()) m_LuckyChestAwardList[0] = {};
}

void GiftMgr::ClearOthersHomeLuckyChestAward() {
    for (size_t i = m_LuckyChestAwardList.size(); i-- > 1;) {
        if (m_LuckyChestAwardList[i].m_ItemId > 0) {
            m_LuckyChestAwardList[i] = {};
            return;
        }
    }
}

void GiftMgr::OnSelectAirballoon(const Ref<Airballoon>& balloon) {
    switch (balloon->pKind()) {
        case Airballoon::EKind::Gift:
            if (balloon->pGift()) CollectGift(*balloon->pGift(), balloon);
            balloon->FadeOutDestroy();
            break;
        case Airballoon::EKind::OwnChest: {
            // The chest is used up at the tap, so its award is credited there; the page only shows it.
            const ItemIDAndNumUnit award = balloon->pAward();
            const Vec3 at = balloon->NodeRef()->Position() + Airballoon::GIFT_OFFSET;
            balloon->FadeOutDestroy();
            PlayerMgr::instance().AddRecordsCnt(ERecordsType::FindLuckyBoxCount, 1);
            if (award.m_ItemId < 1 || award.m_ItemNum < 1) break;
            ItemMgr::instance().AddItemAndPlayUIEffect(award.m_ItemId, award.m_ItemNum,
                                                       {.from = FlyFrom::World(at), .ignoreCapacity = true});
            UIPItemsInChest::ShowWithDataFromWorldPos(at, award.m_ItemId, award.m_ItemNum, "", {});
            NetCodeMgr::instance().BeginUploadGameDataDelay(kSaveDelay);
            break;
        }
        case Airballoon::EKind::VisitedChest: OpenVisitedChest(balloon); break;
    }
}

// The visited town's chest

void GiftMgr::RefreshVisitingLuckyChest(uint32_t visitedPlayerId) {
    if (m_OthersHomeAirballoon) m_OthersHomeAirballoon->DoDestroy(false);
    ItemIDAndNumUnit award;
    // One chest per visited town between two town builds.
    if (!GetOthersHomeLuckyChestAward(award) ||
        std::ranges::find(m_OpenChestHomePlayerIdList, visitedPlayerId) != m_OpenChestHomePlayerIdList.end()) {
        return;
    }
    m_OthersHomeVisitedId = visitedPlayerId;
    m_OthersHomeAirballoon = Airballoon::Make(Airballoon::EKind::VisitedChest, TilemapMgr::GetAirballoonRandomPos());
    m_OthersHomeAirballoon->SetAward(award.m_ItemId, award.m_ItemNum);
}

void GiftMgr::OpenVisitedChest(const Ref<Airballoon>& balloon) {
    const auto page = UISystem::CreateAndGetUIPage<UIPChestIsLock>();
    const uint32_t visited = m_OthersHomeVisitedId;
    page->SetOnOpenChest({Forever, [balloon, visited](bool opened) {
                              if (!opened || !balloon) return;
                              GiftMgr& gifts = GiftMgr::instance();
                              gifts.m_OpenChestHomePlayerIdList.push_back(visited);
                              // Paid for now, so the award is the player's now; the page only shows it.
                              const ItemIDAndNumUnit award = balloon->pAward();
                              const Vec3 at = balloon->NodeRef()->Position() + Airballoon::GIFT_OFFSET;
                              balloon->FadeOutDestroy();
                              PlayerMgr::instance().AddRecordsCnt(ERecordsType::FindLuckyBoxCount, 1);
                              if (award.m_ItemId < 1 || award.m_ItemNum < 1) return;
                              ItemMgr::instance().AddItemAndPlayUIEffect(
                                  award.m_ItemId, award.m_ItemNum,
                                  {.from = FlyFrom::World(at), .ignoreCapacity = true});
                              UIPItemsInChest::ShowWithDataFromWorldPos(at, award.m_ItemId, award.m_ItemNum, "", {});
                              NetCodeMgr::instance().BeginUploadGameDataDelay(kSaveDelay);
                          }});
    page->AnimationShow();
}

void GiftMgr::OnAirballoonGone(const Ref<Airballoon>& balloon, bool opened) {
    std::erase(m_GiftAirballoonList, balloon);
    if (balloon == m_SelfHomeAirballoon) {
        if (opened) ClearSelfHomeLuckyChestAward();
        m_SelfHomeAirballoon = nullptr;
    } else if (balloon == m_OthersHomeAirballoon) {
        if (opened) ClearOthersHomeLuckyChestAward();
        m_OthersHomeAirballoon = nullptr;
    }
}

void GiftMgr::DestroyChestAirballoons() {
    for (Ref<Airballoon>* chest : {&m_SelfHomeAirballoon, &m_OthersHomeAirballoon}) {
        if (*chest) (*chest)->NodeRef()->Destroy();
        *chest = nullptr;
    }
}

void GiftMgr::DestroyOthersHomeAirballoon() {
    if (m_OthersHomeAirballoon) m_OthersHomeAirballoon->DoDestroy(false);
}

void GiftMgr::HideAllAirballoon() {
    for (const Ref<Airballoon>& balloon : m_GiftAirballoonList) {
        if (balloon) balloon->HideSelf();
    }
    if (m_SelfHomeAirballoon) m_SelfHomeAirballoon->HideSelf();
    if (m_OthersHomeAirballoon) m_OthersHomeAirballoon->HideSelf();
}

void GiftMgr::ShowAllGiftAirballoon() {
    for (const Ref<Airballoon>& balloon : m_GiftAirballoonList) {
        if (balloon) balloon->ShowSelf();
    }
}

void GiftMgr::ShowAllAirballoon() {
    ShowAllGiftAirballoon();
    if (m_SelfHomeAirballoon && !PlayerMgr::instance().pIsNewbiePlayer) m_SelfHomeAirballoon->ShowSelf();
    if (m_OthersHomeAirballoon) m_OthersHomeAirballoon->ShowSelf();
}

void GiftMgr::WriteTo(PlayerDataFromLocal& data) const {
    data.luckChestLastRefreshTime = m_LuckyChestLastRefreshTime;
    data.luckChestAwardList = m_LuckyChestAwardList;
    data.sendGiftLastRefreshTime = m_SendGiftLastRefreshTime;
    data.sendGiftPlayerList = m_SendGiftPlayerList;
    data.giftList = m_GiftList;
    data.currFriendGiftSearialId = m_CurrFriendGiftSerialId;
}

}  // namespace tamwick
