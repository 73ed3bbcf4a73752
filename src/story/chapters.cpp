/*
 * Keeps the table from chapter number to chapter and starts chapters from it, at once or when the
 * game is idle. The table holds functions, so registering a chapter does not yet call for its
 * object; Begin and Rehearse do that after the lookup.
 */
#include "story/chapters.h"

#include <map>

#include "story/script/chapter.h"
#include "town/town_helpers.h"

namespace tamwick::Chapters {
namespace {

std::map<std::string, Instance, std::less<>>& Known() {
    static std::map<std::string, Instance, std::less<>> known;
    return known;
}

// The wait between two chapters.
class Interval final : public Guide<Interval> {
public:
    // Number and actors are taken by value, so they last through the wait. The interval ends
    // itself before it hands the actors to the next chapter.
    Sequence CorBeginWhenIdle(std::string number, Actors leftStanding) {
        co_await Until{GameConfig::IsGameIdle};
        DoDestroy();
        Begin(number, std::move(leftStanding));
    }
};

}  // namespace

// False if the number is already taken; the chapter registered first then stays.
bool Register(std::string number, Instance instance) { return Known().emplace(std::move(number), instance).second; }

bool Begin(std::string_view number, Actors leftStanding) {
    const auto found = Known().find(number);
    if (found == Known().end()) return false;
    found->second().BeginGuide(std::move(leftStanding));
    return true;
}

bool Rehearse(std::string_view number) {
    const auto found = Known().find(number);
    if (found == Known().end()) return false;
    found->second().Rehearse();
    return true;
}

void BeginWhenIdle(std::string number, Actors leftStanding) {
    Interval& interval = Interval::instance();
    interval.Start(interval.CorBeginWhenIdle(std::move(number), std::move(leftStanding)));
}

}  // namespace tamwick::Chapters
