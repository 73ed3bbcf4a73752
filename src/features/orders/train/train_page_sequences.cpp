// How the page's lines move: a train that leaves, its trip with the finish-now price, its coming home with the awards,
// and the emptied train that goes while the next comes in.
#include <cmath>
#include <numbers>

#include "engine/base/time.h"
#include "engine/canvas/canvas_tween.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "features/hud/dialogs/confirm_dialog.h"
#include "features/orders/train/train_mgr.h"
#include "features/orders/train/train_page.h"
#include "features/orders/train/train_seat_cell.h"
#include "foundation/speedup_config.h"
#include "foundation/time_helper.h"
#include "fx/audio/game_sounds.h"
#include "fx/audio/sound_names.h"
#include "guide_state/feature_guides.h"
#include "player/player_mgr.h"
#include "ui/tween/play_tween.h"

namespace tamwick {
namespace {

// Seconds for one move of the row: the first for leaving on a trip and coming home, the second for
// changing an emptied train for the next.
constexpr float kMoveTime = 4, kNewTrainMoveTime = 3;
// Speed ramps over this share of a move.
constexpr float kRamp = 0.3f;
// How dark the veil over a line is while its train is away.
constexpr float kVeilAlpha = 0.55f;

// Both curves run from 0 to 1 over u. Halfway, EaseIn has covered about 0.29 of the way and
// EaseOut about 0.71, so one gathers speed and the other loses it.
float EaseIn(float u) { return std::sin(-std::numbers::pi_v<float> / 2 + u * std::numbers::pi_v<float> / 2) + 1; }
float EaseOut(float u) { return std::sin(u * std::numbers::pi_v<float> / 2); }

void PlayShow(const Ref<Node>& node, bool forward) {
    if (const auto tween = PlayTween::GetPlayTween(node, "Show")) tween->Play(forward);
}

// Looks among inactive nodes too, since the veil is switched off between trips. The callers allow
// for there being no image.
Ref<Image> Veil(const Ref<Node>& grayBg) { return grayBg->GetInChildren<Image>(Search::WithInactive); }

}  // namespace

Sequence UIPTrain::CorMove(int line, Vec2 from, Vec2 to, float seconds, bool accelerate) {
    const Ref<Node> row = m_RectSceneSeatsRoot[line - 1];
    for (float t = 0; t < seconds; t += Time::Delta()) {
        const float u = t / seconds;
        SetTrack0Speed(line,
                       std::clamp(accelerate ? t / (kRamp * seconds) : (seconds - t) / (kRamp * seconds), 0.0f, 1.0f));
        row->Rect().SetAnchoredPosition(Math::LerpUnclamped(from, to, accelerate ? EaseIn(u) : EaseOut(u)));
        co_await NextFrame{};
    }
    // The loop ends on the first frame at or past the full time without drawing it, so the exact
    // end is set here.
    row->Rect().SetAnchoredPosition(to);
}

// Runs a line's whole trip in one coroutine: departure, countdown, then the return with the
// awards. The mode says how much of the first two is played, so a line can be picked up at any of
// these stages.
Sequence UIPTrain::CorTrainStartOut(int line, int mode) {
    const int i = line - 1;
    // Set for the whole trip and cleared after the homecoming, so IsMoving also covers the time in
    // which the row stands still out at its far end.
    m_IsSeatsAnimationMoving[i] = true;
    const Vec2 toPos = m_RectSceneSeatsToRoot[i]->Rect().AnchoredPosition();
    if (mode == 0) {
        co_await Seconds{1};
        m_IsPlayHomeEffect[i] = false;
        GameConfig::PlayTrainStartSound(line);
        // Read after the pause of a second, so the move begins where the row stands at that
        // moment.
        const Vec2 start = m_RectSceneSeatsRoot[i]->Rect().AnchoredPosition();
        SetSmoke(line, true);
        ForEachCell(line, [](UITrainSeatCell& cell) { cell.ShowPuppetWheel(); });
        co_await CorMove(line, start, toPos, kMoveTime, true);
        GameConfig::StopTrainRunSound(line);
    } else {
        m_RectSceneSeatsRoot[i]->Rect().SetAnchoredPosition(toPos);
    }

    // Mode 2 has no trip left to wait for and goes on to the homecoming below.
    if (mode != 2) {
        const TrainPtr train = TrainMgr::instance().GetTrain(line);
        m_BtnSceneHomeNow[i]->SetActive(true);
        m_ReturnTip[i]->SetActive(true);
        if (train) m_TxtDestination[i]->SetText(TrainMgr::GetDestinationName(train->m_Time));
        m_GrayBg[i]->SetActive(true);
        // After a departure the button, the tip and the veil come in with an animation; with mode
        // 1 the veil has its full darkness at once.
        if (mode == 0) {
            PlayShow(m_BtnSceneHomeNow[i], true);
            PlayShow(m_ReturnTip[i], true);
            if (const auto veil = Veil(m_GrayBg[i])) {
                veil->SetAlpha(0);
                CanvasTween::Fade(veil, kVeilAlpha, 0.5f).SetUnscaled();
            }
        } else if (const auto veil = Veil(m_GrayBg[i])) {
            veil->SetAlpha(kVeilAlpha);
        }
        GuideTrainCenterMgr::m_TrainCanClickHomeNowComfirm = true;

        // The train is asked for anew each frame, because the manager may change its state or put
        // another in its place during the wait.
        while (true) {
            const TrainPtr current = TrainMgr::instance().GetTrain(line);
            // Home, or already replaced by the line's next train: the trip is over either way.
            if (!current || current->m_State != TrainMgr::GOING) break;
            // The trip's length less the time since departure, not below 0. With 3600 seconds and
            // 100.5 gone, 3499.5 are left and the price is worked out for 3500.
            const float remaining =
                std::max(0.0f, static_cast<float>(TrainMgr::instance().GetTrainTimeWithTech(*current)) -
                                   (Time::SinceStartup() - current->m_StartOutTimeClient));
            m_TxtSceneHomeTime[i]->SetText(
                TimeHelper::GetMatchTimeStringEx(remaining, PlayerMgr::instance().pLanguage()));
            m_CalHomeNowDiamondTime[i] = static_cast<int>(std::ceil(remaining));
            if (!(GuideTrainCenterMgr::m_TrainGuiding && line == 1)) {
                m_TxtSceneHomeNowDiamond[i]->SetText(
                    std::to_string(SpeedupConfigMgr::GetDiamondNumByTime(m_CalHomeNowDiamondTime[i])));
            }
            co_await NextFrame{};
        }
    }

    // Home.
    if (const Ref<UIPConfirmDialog> dialog = std::exchange(m_ConfirmPage, {}); dialog && dialog->pVisible()) {
        dialog->AnimationHide();
    }
    m_IsPlayHomeEffect[i] = true;
    PlayShow(m_BtnSceneHomeNow[i], false);
    PlayShow(m_ReturnTip[i], false);
    if (const auto veil = Veil(m_GrayBg[i])) CanvasTween::Fade(veil, 0, 0.5f);
    // The seats change to their awards while the row is still at its far end, before it starts to
    // roll in.
    ForEachCell(line, [](UITrainSeatCell& cell) { cell.ShowAward(); });
    co_await Seconds{0.3f};
    // Switched off after the 0.3 seconds given to the closing animations; earlier they would be
    // cut short.
    m_BtnSceneHomeNow[i]->SetActive(false);
    m_ReturnTip[i]->SetActive(false);
    m_GrayBg[i]->SetActive(false);
    co_await Seconds{0.7f};

    const TrainPtr train = TrainMgr::instance().GetTrain(line);
    const int seats = train ? static_cast<int>(train->m_SeatList.size()) : 0;
    GameConfig::PlayGameSound(GameConfig::GetTrainHomeSound());
    GameConfig::PlayTrainAwardBackSound(line);
    // PlaceRow puts the row straight at its resting place for this number of seats. That place is
    // read as the end of the move, and the row is set back to the far end in the same frame,
    // before anything is drawn.
    PlaceRow(line, seats, true);
    const Vec2 end = m_RectSceneSeatsRoot[i]->Rect().AnchoredPosition();
    m_RectSceneSeatsRoot[i]->Rect().SetAnchoredPosition(toPos);
    ForEachCell(line, [](UITrainSeatCell& cell) { cell.ShowPuppetWheel(); });
    SetTrack0Speed(line, 1);
    SetSmoke(line, true);
    co_await CorMove(line, toPos, end, kMoveTime, false);

    SetTrack0Speed(line, 0);
    SetSmoke(line, false);
    // From here on the line counts as standing, and its flag goes down only after the move is
    // complete.
    m_IsSeatsAnimationMoving[i] = false;
    GameConfig::StopTrainRunSound(line);
    ForEachCell(line, [](UITrainSeatCell& cell) { cell.StopPuppetWheel(); });
    GuideTrainCenterMgr::m_TrainAwardsBackComfirm = true;
}

// Exchanges the emptied train for the line's next one in two moves of 3 seconds: the old row rolls
// off to the from position, and the new one comes in from there.
Sequence UIPTrain::CorTrainReadyNew(int line) {
    const int i = line - 1;
    GuideTrainCenterMgr::m_CollectTrainAwardsComfirm = true;
    m_IsSeatsAnimationMoving[i] = true;
    co_await Seconds{1};

    const Vec2 start = m_RectSceneSeatsRoot[i]->Rect().AnchoredPosition();
    const Vec2 fromPos = m_RectSceneSeatsFromRoot[i]->Rect().AnchoredPosition();
    GameConfig::PlayTrainEmptySound(line);
    SetSmoke(line, true);
    ForEachCell(line, [](UITrainSeatCell& cell) { cell.ShowPuppetWheel(); });
    co_await CorMove(line, start, fromPos, kNewTrainMoveTime, true);
    GameConfig::StopTrainRunSound(line);
    co_await Seconds{1};

    // The seats are renewed here, between the two moves, so the new needs do not appear on the
    // train that is leaving.
    RefreshUITrainSeatCell(line);
    const TrainPtr train = TrainMgr::instance().GetTrain(line);
    const int seats = train ? static_cast<int>(train->m_SeatList.size()) : 0;
    PlaceRow(line, seats, false);
    // As with the homecoming, the resting place is read from the placed row, which then goes back
    // to the start of its move.
    const Vec2 end = m_RectSceneSeatsRoot[i]->Rect().AnchoredPosition();
    m_RectSceneSeatsRoot[i]->Rect().SetAnchoredPosition(fromPos);
    GameConfig::PlayTrainEmptySound(line);
    SetSmoke(line, true);
    // Started again, because the seats were refreshed after the first move.
    ForEachCell(line, [](UITrainSeatCell& cell) { cell.ShowPuppetWheel(); });
    co_await CorMove(line, fromPos, end, kNewTrainMoveTime, false);

    SetTrack0Speed(line, 0);
    SetSmoke(line, false);
    GameConfig::StopTrainRunSound(line);
    m_IsSeatsAnimationMoving[i] = false;
    ForEachCell(line, [](UITrainSeatCell& cell) { cell.StopPuppetWheel(); });
}

}  // namespace tamwick
