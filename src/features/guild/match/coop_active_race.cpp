// The activity page's second and third tabs: the week's race of guilds, the season's course and its rankings, and
// what the page does when a match starts or ends.
#include <cmath>

#include "engine/canvas/image.h"
#include "engine/canvas/scroll_view.h"
#include "engine/canvas/slider.h"
#include "engine/canvas/text.h"
#include "engine/scene/settings.h"
#include "engine/tween/tween.h"
#include "features/guild/cooperative_building.h"
#include "features/guild/match/coop_active_cells.h"
#include "features/guild/match/coop_explain_pages.h"
#include "features/guild/match/coop_reward_pages.h"
#include "features/guild/match/uip_coop_active.h"
#include "features/guild/tasks/cooperative_task_building.h"
#include "features/guild/tasks/trial_config.h"
#include "features/hud/uip_main_game_menu.h"
#include "foundation/game_text.h"
#include "player/player_mgr.h"
#include "ui/tween/play_tween.h"
#include "ui/ui.h"

namespace tamwick {
namespace {

// Both tints have a counterpart in the reset to white for the other listed lanes: a lane keeps its
// nodes while the guild shown in it can change from one redraw to the next.
constexpr Color kOwnLaneWater{0, 1, 0.5960784f, 0.4901961f};
constexpr Color kOwnRankTint{0, 1, 1, 1};
constexpr Vec2 kLanePopup{-318, 0}, kRowPopup{-120, 0};
// kBubbleFlipX is compared with the boat's world x, while the other four are offsets and bounds in
// the bubble's anchored coordinates, so they cannot be tuned as one set.
constexpr float kBubbleFlipX = -4, kBubbleAside = 120, kBubbleUp = 55, kBubbleMinX = -260, kBubbleMaxX = 400;

// The instance is dereferenced without a test, so these methods may run only while the guild
// building exists. Board() can give null, and its callers test for that.
CooperativeBuilding& Guild() { return *CooperativeBuilding::instance; }
const CooperativeTaskBuilding* Board() { return CooperativeTaskBuilding::instance.Get(); }

// "12.5", "300": the season's points as the server gives them.
std::string Points(float points) { return fmt::format("{}", points); }

}  // namespace

// Sites are counted from 1 in the awards table and from 0 in the arrays, so site 1 fills need[0]
// and location[0]. m_TrialAwardsConfigList must already hold RaceTrack::SITES entries; a null
// entry gives location 0.
RaceTrack UIPCoopActive::TrackAtRank(int rank) const {
    RaceTrack track;
    for (int s = 1; s <= RaceTrack::SITES; ++s) {
        track.need[s - 1] = TrialAwardsConfigMgr::GetNeedPoints(s, rank);
        const TrialAwardsConfigUnit* row = m_TrialAwardsConfigList[s - 1];
        track.location[s - 1] = row ? row->m_ScreenLocation : 0;
    }
    return track;
}

void UIPCoopActive::DrawBadge(const SeasonRow& row, const wire::GuildBadge& badge) const {
    DrawCoopBadge(row.m_BadgeIcon, row.m_BadgeIconBG, row.m_BadgeKuang, badge);
}

// The goals of one rank give a track, the track turns points into boat positions, and the width
// found for the first lane is carried to the others and to the scrolled content.
// ScrollRaceToOwnBoat reads the positions and sizes set here, so it has to run afterwards.
void UIPCoopActive::ShowRankList_P2() {
    CooperativeBuilding& guild = Guild();
    // At match status 0 the chest limit and the goals come from the previous rank; the icon on the
    // rank button follows the current rank in either case.
    const int rank = guild.GetMatchStatus() != 0 ? guild.GetMyCooRank() : guild.GetMyPrevCooRank();
    m_TextChestNum->SetText(
        fmt::format("{}/{}", guild.GetCanGetChestNum(), TrialLevelConfigMgr::GetCooTaskChestMaxNumByCooRank(rank)));
    m_BtnRankLv_P2->SetSprite(TrialLevelConfigMgr::GetCoopRankIcon(guild.GetMyCooRank()));
    const RaceTrack track = TrackAtRank(rank);
    // The conditional yields a temporary vector, either a copy of the ranking or an empty one, and
    // the const reference keeps it alive until the method ends.
    const auto& list = Board() ? Board()->m_WeekMatchRank : std::vector<CooperativeWeekMatchRank>{};
    const uint32_t ownId = guild.pMyCooperativeUnit() ? guild.pMyCooperativeUnit()->m_Id : 0;
    int width = RaceTrack::DEFAULT_WIDTH;
    for (int i = 0; i < LANES; ++i) {
        Lane& lane = m_Lanes[i];
        RectTransform& laneRect = lane.m_Rect->Rect();
        const bool listed = i < static_cast<int>(list.size());
        lane.m_Boat->SetActive(listed);
        lane.m_RankNumBG->SetActive(listed);
        lane.m_ScoreObj->SetActive(listed);
        // A lane without a guild loses its boat, number and score but still gets the common width,
        // so the water runs equally far in the whole race. With an empty ranking that is the
        // default width.
        if (!listed) {
            laneRect.SetSizeDelta({static_cast<float>(width), laneRect.SizeDelta().y});
            continue;
        }
        const CooperativeWeekMatchRank& row = list[i];
        DrawCoopBadge(lane.m_BadgeIcon, lane.m_BadgeIconBG, lane.m_BadgeKuang, row.m_Badge);
        lane.m_TextRankNum->SetText(std::to_string(i + 1));
        const RaceTrack::Place place = track.BoatAt(row.m_CurrWeekPoint);
        RectTransform& boat = lane.m_Boat->Rect();
        boat.SetAnchoredPosition({place.x, boat.AnchoredPosition().y});
        // The first row sets the width for the lanes after it, which is why it must be handled
        // first and why the loop cannot be reordered.
        if (i == 0) width = place.laneWidth;
        // The follower loops without end, so the flag keeps a later redraw from starting a second
        // one that would move the same bubbles.
        if (!m_BoatScoreFollowing) {
            m_BoatScoreFollowing = true;
            Start(CorUpdateBoatScoreObjPos());
        }
        laneRect.SetSizeDelta({static_cast<float>(width), laneRect.SizeDelta().y});
        lane.m_TextScore->SetText(std::to_string(row.m_CurrWeekPoint));
        // An ownId of 0 means the player has no guild unit; the second test keeps a row with id 0
        // from passing as the player's own.
        const bool own = row.m_Id == ownId && ownId != 0;
        lane.m_RankNumImage->SetSprite(GameConfig::GetSprite(own ? "lz_icon6" : "lz_icon20"));
        lane.m_RankNumImage->SetColor(own ? kOwnRankTint : Color::White());
        for (const Ref<Image>& water : lane.m_Water) water->SetColor(own ? kOwnLaneWater : Color::White());
        if (own) {
            // The flags are shown only on the own guild's lane.
            m_RectChestFlagObj->SetActive(true);
            m_RectChestFlagObj->SetParent(lane.m_Rect);
            m_RectChestFlagObj->Rect().SetAnchoredPosition({0, 0});
            m_RectChestFlagObj->SetSiblingIndex(3);
            // FlagX counts sites from 1 and need from 0, so k = 0 pairs FlagX(1) with need[0].
            for (int k = 0; k < FLAGS; ++k) {
                Flag& flag = m_Flags[k];
                RectTransform& at = flag.m_Rect->Rect();
                at.SetAnchoredPosition({track.FlagX(k + 1), at.AnchoredPosition().y});
                flag.m_Text->SetText(std::to_string(track.need[k]));
                // Meeting the goal exactly is enough: with a need of 300, 300 points switch the
                // sprite and hide the number, while 299 leave the number showing.
                const bool reached = row.m_CurrWeekPoint >= track.need[k];
                flag.m_Image->SetSprite(GameConfig::GetSprite(reached ? "lz_icon46" : "lz_icon44"));
                flag.m_Image->SetPreserveAspect(reached);
                flag.m_Text->node().SetActive(!reached);
            }
        }
        UIGoToCoopCell::Init(lane.m_RankNumBG, row.m_Id, row.m_Name, kLanePopup);
        UIGoToCoopCell::Init(lane.m_BadgeKuang->NodeRef(), row.m_Id, row.m_Name, kLanePopup);
    }
    // The lanes scroll as far as they reach.
    RectTransform& content = m_BoatScrollView_P2->Content()->Rect();
    content.SetSizeDelta({static_cast<float>(width), content.SizeDelta().y});
}

// Coming to the race, the player sees the own boat rather than the start of the lanes.
void UIPCoopActive::ScrollRaceToOwnBoat() {
    const CooperativeTaskBuilding* board = Board();
    const CooperativeRow& unit = Guild().pMyCooperativeUnit();
    if (!board || !unit || !m_BoatScrollView_P2) return;
    const auto& list = board->m_WeekMatchRank;
    const auto own = std::ranges::find_if(list, [&unit](const auto& row) { return row.m_Id == unit->m_Id; });
    // If the guild is not in the ranking, this index equals the list's size; the next line returns
    // before it is used. A guild ranked below the last lane has no boat to scroll to either.
    const int lane = static_cast<int>(own - list.begin());
    if (own == list.end() || lane >= LANES) return;
    const Vec2 view = m_BoatScrollView_P2->Viewport()->Rect().Size();
    const Vec2 all = m_BoatScrollView_P2->Content()->Rect().Size();
    const RectTransform& laneRect = m_Lanes[lane].m_Rect->Rect();
    const float boatX = m_Lanes[lane].m_Boat->Rect().AnchoredPosition().x;
    const float laneY = -laneRect.AnchoredPosition().y;  // from the top of the lanes
    // Finds the scroll fraction that centres a point, held to 0..1 at the ends. With a length of
    // 1600 and 600 shown, a boat at 900 gives (900 - 300) / 1000 = 0.6, and one at 200 gives -0.1,
    // raised to 0. Content no longer than the view gives 0, which also avoids dividing by zero.
    const auto fraction = [](float at, float length, float shown) {
        return length > shown ? std::clamp((at - shown / 2) / (length - shown), 0.0f, 1.0f) : 0.0f;
    };
    m_BoatScrollView_P2->SetNormalizedPosition(AxisX, fraction(boatX, all.x, view.x));
    // laneY is measured downwards from the top, while the vertical scroll position is 1 at the
    // top, hence the subtraction.
    m_BoatScrollView_P2->SetNormalizedPosition(AxisY, 1 - fraction(laneY, all.y, view.y));
}

// Runs once a frame because scrolling moves the boats on the screen, and with them the side on
// which a bubble fits. The board is fetched anew each time, so a ranking that shrinks or goes away
// just lowers the count.
Sequence UIPCoopActive::CorUpdateBoatScoreObjPos() {
    while (true) {
        const auto* board = Board();
        const int count = board ? std::min(static_cast<int>(board->m_WeekMatchRank.size()), LANES) : 0;
        for (int i = 0; i < count; ++i) {
            Lane& lane = m_Lanes[i];
            const float x = lane.m_Boat->Position().x;
            const bool right = x > kBubbleFlipX;
            if (const Ref<Node> bg = lane.m_ScoreObj->Find("ImgBG")) {
                bg->SetLocalRotation(Quat(glm::radians(Vec3(0, right ? 180 : 0, 0))));
            }
            // Taking the boat's world position first puts the bubble's anchored x at the boat, and
            // the sideways shift starts from there. A boat to the right with anchored x 350 gets
            // its bubble at 350 - 120 = 230; one to the left at -450 gives -330, held at -260. The
            // height from the boat is then replaced by kBubbleUp.
            lane.m_ScoreObj->SetPosition(lane.m_Boat->Position());
            RectTransform& bubble = lane.m_ScoreObj->Rect();
            float bx = bubble.AnchoredPosition().x + (right ? -kBubbleAside : kBubbleAside);
            bx = std::clamp(bx, kBubbleMinX, kBubbleMaxX);
            bubble.SetAnchoredPosition({bx, kBubbleUp});
        }
        co_await NextFrame{};
    }
}

// Moving the title to the first lane in world space and reading its local position back converts
// the lane's height into the title's own parent space. Only y is kept from that, raised by the
// lane's height; x and z are restored, so sideways scrolling does not carry the title along.
Sequence UIPCoopActive::CorUpdateRankTitle_P2_Pos() {
    while (true) {
        const Ref<Node>& first = m_Lanes[0].m_Rect;
        if (first && m_RectRankTitle_P2 && first->ActiveSelf() && m_RectRankTitle_P2->ActiveSelf()) {
            const Vec3 kept = m_RectRankTitle_P2->LocalPosition();
            m_RectRankTitle_P2->SetPosition(first->Position());
            const Vec3 moved = m_RectRankTitle_P2->LocalPosition();
            m_RectRankTitle_P2->SetLocalPosition({kept.x, moved.y + first->Rect().SizeDelta().y, kept.z});
        }
        co_await NextFrame{};
    }
}

// Works like the title of the race, but takes the list content's height as it is, with nothing
// added.
Sequence UIPCoopActive::CorUpdateRankTitle_P3_Pos() {
    while (true) {
        const Ref<Node>& list = m_ScrollCurRankListContent_P3;
        if (list && m_RectRankTitle_P3 && list->ActiveSelf() && m_RectRankTitle_P3->ActiveSelf()) {
            const Vec3 kept = m_RectRankTitle_P3->LocalPosition();
            m_RectRankTitle_P3->SetPosition(list->Position());
            const Vec3 moved = m_RectRankTitle_P3->LocalPosition();
            m_RectRankTitle_P3->SetLocalPosition({kept.x, moved.y, kept.z});
        }
        co_await NextFrame{};
    }
}

void UIPCoopActive::ShowRankList_P3() {
    CooperativeBuilding& guild = Guild();
    const int w = std::clamp(guild.GetCurrCooWeekIdx(), 0, 3);
    const bool running = guild.GetMatchStatus() == 1;
    // Odd points stand for a week being raced and even ones for a week that is over. For w = 1
    // that is point 3 while running and 4 otherwise, and the bar shows 3 * 0.125 = 0.375 or 0.5; w
    // = 3 ends at point 8, a full bar.
    const int point = running ? 2 * w + 1 : 2 * w + 2;
    const Vec3 z = m_RectBoat->LocalPosition();
    m_RectBoat->SetPosition(m_BoatPointList[std::min(point, COURSE_POINTS - 1)]->Position());
    const Vec3 placed = m_RectBoat->LocalPosition();
    // SetPosition also takes over the point's depth, so the boat's former local z is put back.
    m_RectBoat->SetLocalPosition({placed.x, placed.y, z.z});
    m_BoatProgress->SetValue(static_cast<float>(point) * 0.125f);
    const auto* board = Board();
    const auto& current = board ? board->m_SeasonMatchRank : std::vector<CooperativeSeasonMatchRank>{};
    const auto& previous = board ? board->m_PrevSeasonMatchRank : std::vector<CooperativeSeasonMatchRank>{};
    m_BtnAllTopRank_P3->SetActive(!current.empty());
    for (int k = 2; k <= 8; k += 2) {
        // Gives a tip to the weeks before the current one: for w = 2 the limit is 6, so points 2
        // and 4 qualify, with week indexes 0 and 1.
        if (k < 2 * w + 2) UICoopActProgressTip::Init(m_BoatPointList[k], k / 2 - 1, {0, 0});
    }
    for (int i = 0; i < PREV_SEASON_ROWS && i < static_cast<int>(previous.size()); ++i) {
        const SeasonRow& row = m_PrevRows[i];
        const CooperativeSeasonMatchRank& guildRow = previous[i];
        row.m_Trophy->SetSprite(GameConfig::GetSprite(CooperativeBuilding::GetCoopRankCupIcon(i)));
        DrawBadge(row, guildRow.m_Badge);
        ShowCoopName(row.m_Name, guildRow.m_Name);
        row.m_Score->SetText(Points(guildRow.m_TotalPoint));
        UIGoToCoopCell::Init(row.m_Rect, guildRow.m_CooId, guildRow.m_Name, kRowPopup);
    }
    for (int i = 0; i < SEASON_ROWS; ++i) {
        const SeasonRow& row = m_NewRows[i];
        const bool listed = i < static_cast<int>(current.size());
        row.m_Rect->SetActive(listed);
        if (!listed) continue;
        const CooperativeSeasonMatchRank& guildRow = current[i];
        row.m_Rank->SetText(std::to_string(i + 1));
        DrawBadge(row, guildRow.m_Badge);
        ShowCoopName(row.m_Name, guildRow.m_Name);
        row.m_Score->SetText(Points(guildRow.m_TotalPoint));
        const int change = guildRow.m_RankChange;
        row.m_RankChange->Find("NoChange")->SetActive(change == 0);
        row.m_RankChange->Find("Up")->SetActive(change > 0);
        row.m_RankChange->Find("Down")->SetActive(change < 0);
        if (change > 0) row.m_RankChange->Find("Up/Text")->Get<Text>()->SetText(fmt::format("+{}", change));
        // The minus sign is part of the format, so the number is negated first: a change of -2
        // reads "-2", not "--2".
        if (change < 0) row.m_RankChange->Find("Down/Text")->Get<Text>()->SetText(fmt::format("-{}", -change));
        UIGoToCoopCell::Init(row.m_Rect, guildRow.m_CooId, guildRow.m_Name, kRowPopup);
    }
}

void UIPCoopActive::OnMatchGamingUpdate(float leftTime) {
    // The first tab's time displays use this stored value as a ceiling for a task's own time.
    m_WeekMatchLeftTime = leftTime;
    const std::string text = CoopTimeText(leftTime);
    m_TxtTotalRemainTime->SetText(text);
    // An idle task longer than what is left of the match shows the match's time: 7200 seconds
    // against 3000 left shows 3000. A shorter one keeps the text set when it was selected.
    if (m_CurSelectTask && m_CurSelectTask->m_Status == COOPERATIVE_TASK_STATUS::IDLE &&
        static_cast<float>(m_CurSelectTask->m_TaskTime) > leftTime) {
        m_TaskRemainTime_P1->SetText(text);
    }
}

void UIPCoopActive::OnMatchFinishUpdate(float leftTime) { m_RemainTimeToBegin_P1->SetText(CoopTimeText(leftTime)); }

void UIPCoopActive::OnMatchFinish(int) {
    // Dropping the selection comes before the cells are destroyed, since it still calls OnDeselect
    // on them.
    OnClickIdleOrCDTask(nullptr, nullptr, false);
    ClearCells();
    m_TaskNoActObj_P1->SetActive(true);
    const CooperativeMember* me = Guild().GetMyCooMember(PlayerMgr::instance().pPlayerId);
    const bool barred = me && me->m_CantJoinMatch;
    m_BtnTotalNoAct_P1->Parent()->SetActive(!barred);
    m_TxtCantJoinMatch->node().SetActive(barred);
    m_TxtTotalRemainTime->SetText(GameConfig::GetString("UIPCoopActive.Text.5"));
    if (!Guild().CanGetWeekReward()) return;
    int from = 0, to = 0;
    Guild().GetCoopRankChange(from, to);
    UIPCoopRankChange::ShowWithData(from, to, {this, [this] { OnCoopRankChangePlayFinish(); }});
    // OnCoopRankChangePlayFinish does nothing unless this is true when the animation ends.
    m_IsPlayingWeekReward = true;
    ClickTab(2, false);
    if (CooperativeTaskBuilding* board = CooperativeTaskBuilding::instance.Get()) {
        if (board->pMatchAwardTipShowing()) board->HideMatchAwardTip();
    }
}

void UIPCoopActive::OnCoopRankChangePlayFinish() {
    // A new match may start while the rank animation plays; OnMatchStart then lowers the flag, and
    // the late callback must not open the reward over the new match.
    if (!m_IsPlayingWeekReward) return;
    SetWeekRewardUI();
    m_RectGetReward_P2->SetActive(true);
    PlayTween::Play(m_RectGetReward_P2, "Show", true);
}

void UIPCoopActive::OnMatchStart(int) {
    // The exchange lowers the flag and tells whether it was up, so the reward panel is hidden only
    // when a week's reward was in progress.
    if (std::exchange(m_IsPlayingWeekReward, false)) m_RectGetReward_P2->SetActive(false);
    ClickTab(1, false);
    Hud().CreateTipsTextUI(GameConfig::GetString("UIPCoopActive.UI.31"));
    SetTile(Guild().GetSeasonTitle(), Guild().GetCurrCooWeekIdx());
    RefreshTab2IconGrayOrNot();
}

void UIPCoopActive::OnRecvCooWeekMatchTeamsUpdate() {
    // Without the test, an update of the teams would pull the player over from another tab.
    if (m_ShowingLabel == 2) ClickTab(2, false);
}

}  // namespace tamwick
