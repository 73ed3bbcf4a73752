/*
 * Plays the opening tutorial by looking at the game again and again instead of following a fixed
 * script. Each glance turns the current state into one named move, or none while the game is busy;
 * once a move has been on offer for its reading time it is tapped or dragged, and the looking
 * starts over. Callers can watch, replace or stop moves through hooks, which is how the run with
 * pictures is built. A game that offers nothing for too long, or the same move too often, ends in
 * a DriveFailure.
 */
#include "drive/first_session.h"

#include <set>

#include "drive/canvas_view.h"
#include "drive/driver.h"
#include "drive/game_view.h"
#include "engine/platform/screen.h"
#include "features/production/plants/farmland.h"
#include "guide_state/tutorial.h"
#include "player/player_mgr.h"
#include "story/script/chapter.h"
#include "town/building_mgr.h"
#include "ui/guide_mask.h"

namespace tamwick::FirstSessionPlay {
namespace {

// The step in which Play looks at the game and adds up its waiting, in seconds of game time.
constexpr float kGlance = 0.1f;
constexpr float kLongestWait = 180;  // a hook that taps may read a whole chapter

bool Sees(const char* path) { return CanvasView::IsVisible(FindNode(path)); }
bool At(GUIDE_PART_1_ID step) { return GuideMgrPart1::pGuideProgress == step; }
bool At(GUIDE_PART_2_ID step) { return GuideMgrPart2::pGuideProgress == step; }
bool Pointing() { return Sees("UIPGuidePart1/ImgArrow") || Sees("UIPGuideNPC/ImgArrow"); }
Target Anywhere() { return Vec2(Screen::Size()) / 2.0f; }
Target StripEntry() { return "*/UIItemList/Scroll View/Viewport/Content/#0"; }

Target Stall(int index) { return fmt::format("UIPBreedMenu/BoxList/ImageBG/Viewport/Content/#{}", index); }
std::vector<Target> Stalls() { return {Stall(0), Stall(1), Stall(2)}; }

// As places on the screen, since the page closes under the finger with the last egg, whichever hen has it.
std::vector<Target> SwipeOverStalls() {
    std::vector<Target> way;
    for (const Target& stall : Stalls()) {
        // Stalls that cannot be touched now are left out. With none left the way is empty and
        // counts as no move; with one left the drag becomes a tap.
        if (const auto point = stall.TakeAim().point) way.emplace_back(*point);
    }
    return way;
}

// The fields on which that crop grows, the selected one first.
std::vector<Target> FieldsWith(int cropId) {
    const BuildingMgr& town = BuildingMgr::instance();
    std::vector<Target> fields;
    for (const Ref<Farmland>& field : town.GetBuildingListByConfigId<Farmland>(BuildingId::Farmland)) {
        if (field->pCropId() != cropId) continue;
        // With fields A, B and C and B selected, the way is B, A, C.
        fields.insert(field->pBuilding() == town.pBuildingSelect() ? fields.begin() : fields.end(), field->NodeRef());
    }
    return fields;
}

bool HasSelectedFieldWith(int cropId) {
    const auto field = BuildingFunctionCompt::Get<Farmland>(BuildingMgr::instance().pBuildingSelect());
    return field && field->pCropId() == cropId && Sees("*/UIItemList/Scroll View");
}

// A tap on one target, or a drag over several.
struct Move {
    // Play keeps this view after the Move itself is gone, so a name must be a string literal. It
    // also tells repeats apart and becomes part of a picture's file name.
    std::string_view name;
    std::vector<Target> way;
    // Seconds for which the move must be on offer before it is made, as a player reads first.
    float readingTime = 0.7f;
};

Move FromStrip(std::string_view name, std::vector<Target> way) {
    // The strip's entry goes in front, so the press lands on it and the drag carries it over the
    // rest.
    way.insert(way.begin(), StripEntry());
    return {name, way};
}

Move OnFields(std::string_view name, int cropId) {
    // Takes two moves: a tap on a field, under the name "field", until one with this crop is
    // selected and its strip is seen, then the drag from the strip. If no field has the crop,
    // at(0) throws and ends the session.
    if (HasSelectedFieldWith(cropId)) return FromStrip(name, FieldsWith(cropId));
    return {"field", {FieldsWith(cropId).at(0)}};
}

// Where the mask is open.
Move AtHole(std::string_view name) {
    const Ref<UIGuideMask> mask = UISystem::pUIMask();
    // A mask that is missing or has no target gives a move with no way, which Play treats as the
    // game being busy.
    return mask && mask->GetTarget() ? Move{name, {mask->GetTarget()}} : Move{};
}

Move LessonMove() {
    // This and the apple picking are tested before the arrow, as they are made whether or not it
    // shows. The steps below wait for it.
    if (At(PART_1_11)) return {"collect", SwipeOverStalls()};
    if (GuideHarvestApple::m_OpenAppleItemListConfirm && !GuideHarvestApple::m_HarvestAppleItemListConfirm) {
        return FromStrip("pick", {BuildingOf(BuildingId::AppleTree)});
    }
    if (!Pointing()) return {};
    if (At(PART_1_4)) return OnFields("sow", ItemId::None);
    if (At(PART_1_7)) return {"pen", {BuildingOf(BuildingId::Chicken)}};
    if (At(PART_1_9)) return FromStrip("feed", Stalls());
    if (At(PART_1_10)) return AtHole("hurry-hen");
    if (GuideHarvestApple::pWasBeginGuide) return {"tree", {BuildingOf(BuildingId::AppleTree)}};
    if (At(PART_2_4)) return OnFields("harvest", ItemId::Wheat);
    if (At(PART_2_7) || At(PART_2_8) || At(PART_2_9)) return AtHole("store");
    if (At(PART_2_10)) return AtHole("place");
    if (At(PART_2_12) || At(PART_2_13)) return {"bakery", {BuildingOf(BuildingId::XianBingFactory)}};
    if (At(PART_2_15)) return FromStrip("bake", {"UIPProductMenu/TipsNode"});
    if (At(PART_2_17)) return AtHole("hurry-bread");
    // What is left, at any other step with an arrow showing, is the tap on the guide's own button.
    return {"order", {"UIPGuideNPC/BtnClick"}};
}

// One with no way when the game is busy.
Move NextMove() {
    // The first match wins, so whatever lies over the town is dealt with before the lesson: a
    // level-up page is closed even while an arrow points at a field.
    if (Chapter::AwaitsTap()) return {"story", {Anywhere()}};
    if (Sees("*/ImgBg/TxtNext")) return {"demo", {Anywhere()}};
    if (Sees("UIPLevelUp")) return {"level-up", {"UIPLevelUp/BtnOk"}, 3};
    if (Sees("UIPVillageName")) return {"name", {"UIPVillageName/ImgBg/BtnOk"}};
    if (Sees("UIPSignIn")) return {"sign-in", {"UIPSignIn/ImageBG/BtnOK"}, 3};
    if (UISystem::pUIMask() && UISystem::pUIMask()->AwaitsTap()) return {"talk", {Anywhere()}};
    return LessonMove();
}

// Only the first place must be within reach. The driver slides to a covered later one by its
// middle.
bool CanMake(const Move& move) { return !move.way.empty() && move.way.front().TakeAim().point; }

// The sign-in page may still stand when the newbie flag has gone, so the session lasts until that
// page is gone as well.
bool IsOver() { return !PlayerMgr::instance().pIsNewbiePlayer && !FindNode("UIPSignIn"); }

// Drags as a hand makes them, resting a little after the press, and a little longer each time.
void Make(Driver& driver, const Move& move) {
    static int drags = 0;
    // The name has to be typed before the tap on OK, which closes the page. A hook that makes the
    // move itself must type it too.
    if (move.name == "name") driver.Type(VILLAGE_NAME);
    if (move.way.size() == 1) {
        driver.Tap(move.way.front());
    } else {
        // The rests run 0.1, 0.2, 0.3 and 0.4 seconds, then begin again at 0.1. The count is
        // static, so it goes on over later sessions in one process.
        driver.HandDrag(move.way, 0.1f * static_cast<float>(1 + drags++ % 4));
    }
    driver.Wait(0.3f);
}

}  // namespace

void Play(Driver& driver, const Hooks& hooks) {
    constexpr int kMostRepeats = 60;
    driver.WaitUntil("the town", GameView::InTown, 60);
    std::string_view last = "the start";
    int repeats = 0;
    float waited = 0;
    float ready = 0;  // for how long a move has been on offer
    std::string_view offered;
    while (!IsOver()) {
        const Move move = NextMove();
        // A guide's mask goes for a moment as its hand plays the move again; what it asked is still asked meanwhile.
        if (CanMake(move)) {
            // The exchange stores the new name and compares the old one. The same move at the next
            // glance goes from 0.1 to 0.2; another name starts again at 0.1, so an ordinary move
            // needs about seven glances in a row.
            ready = move.name == std::exchange(offered, move.name) ? ready + kGlance : kGlance;
        } else if (!move.way.empty()) {
            ready = 0;
        }
        if (ready < move.readingTime) {
            // Counts all the time since the last move, whatever was offered in between.
            if ((waited += kGlance) > kLongestWait) throw DriveFailure(fmt::format("nothing to do after {}", last));
            if (hooks.whileWaiting) hooks.whileWaiting();
            driver.Wait(kGlance);
            continue;
        }
        // The first of a run counts 0, so 61 moves of one name in a row pass and the 62nd fails. A
        // story takes a tap for each line, hence the high limit.
        repeats = move.name == std::exchange(last, move.name) ? repeats + 1 : 0;
        if (repeats > kMostRepeats) throw DriveFailure(fmt::format("the move {} leads nowhere", last));
        // True from this hook ends the session with the move not made, while true from `instead`
        // means that the hook has made it.
        if (hooks.beforeMove && hooks.beforeMove(move.name)) return;
        if (hooks.instead && hooks.instead(move.name, move.way)) {
            driver.Wait(0.3f);
        } else {
            Make(driver, move);
        }
        waited = ready = 0;
    }
}

void PlayWithPictures(Driver& driver, std::string_view folder) {
    driver.WaitUntil("the town", GameView::InTown, 60);
    if (!PlayerMgr::instance().pIsNewbiePlayer) throw DriveFailure("the data folder holds a game already");
    if (folder.empty()) return Play(driver);

    std::filesystem::create_directories(folder);
    int count = 0;
    // What a guide hides is told once a step, looked for while the step is read, as its arrow bobs.
    std::set<std::string> told;
    const auto tell = [&] {
        for (const std::string& overlap : CanvasView::GuideOverlaps()) {
            // The count rises only when the picture is taken, so a line marked 003 belongs to the
            // picture that starts with 003.
            if (told.insert(overlap).second) fmt::print("{:03}: {}\n", count + 1, overlap);
        }
    };
    Play(driver, {.beforeMove =
                      [&](std::string_view name) {
                          // One last look, just before the picture. Then the set is emptied, so
                          // that an overlap still there at the next step is told again.
                          tell();
                          driver.Shot(std::filesystem::path(folder) / fmt::format("{:03}-{}.png", ++count, name));
                          told.clear();
                          return false;
                      },
                  .whileWaiting = tell});
}

}  // namespace tamwick::FirstSessionPlay
