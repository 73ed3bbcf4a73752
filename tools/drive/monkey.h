#pragma once

#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "drive/target.h"

namespace tamwick {

class Driver;

// Plays at random, mostly on what can be touched, and checks that the game holds; docs/reliability.md has the rules.
// Every move goes to the log. The driver's seed decides them all.
class Monkey {
public:
    explicit Monkey(Driver& driver);

    // Ends with the HUD regained, and gives a line of figures. Throws at the first fault.
    std::string Play(float seconds);

private:
    // A place to put a finger, and what lies there.
    struct Spot {
        std::string name;
        Vec2 point;
    };

    void Move();
    void Tap();
    void TapTwice();
    void Hold();
    void Drag();
    void LookAround();
    void TouchWithTwoFingers();
    void Pinch();
    void Type();
    void Rest();
    void Leave();
    void GoToFeature();

    // The features whose pages have shown, and those that have not.
    std::string Reach() const;
    void RegainHud();
    void FollowFirstSession(int moves);
    void CheckNoErrors() const;

    Spot AnySpot();
    Spot AnyPoint();
    std::optional<Spot> SpotAmong(std::vector<Ref<Node>> nodes);
    void TapAt(const Spot& spot);
    float Between(float least, float most);
    bool Chance(float share) { return Between(0, 1) < share; }

    Driver& m_Driver;
    // Not the game's generator, so that a change to the game's draws does not change the moves.
    std::mt19937 m_Random;
    std::map<std::string, int> m_Touches;
    std::set<std::string> m_PagesSeen;
    int m_ErrorsBefore;
    int m_Moves = 0;
};

}  // namespace tamwick
