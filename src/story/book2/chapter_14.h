#pragma once

#include "story/script/indoor_chapter.h"

namespace tamwick {

// A rainy night: Mira takes Leo in, he tries the bath, and they plan the cure. It ends in her house, and leaving the
// house plays its second part at the spring (chapter "14_2").
class GuidePlotTestMgr_p14 final : public Guide<GuidePlotTestMgr_p14, IndoorChapter> {
public:
    // Set by its last step, for the way out of the house; cleared by whatever goes on from there.
    static inline bool m_ContinueP14 = false;

    void DoDestroy() override;

private:
    static constexpr int kBathroom = 2, kBedroom = 3, kBath = 23, kArmchair = 45;

    Sequence CorBeginPlay() override;
    Sequence CorWalkAndSit(Actor actor, NPCPathAsset path, float turn, int furnitureId, int seat);
    Sequence CorWalkAndTurn(Actor actor, NPCPathAsset path, float turn, Vec3 towards, float seconds);
    // Indoors nobody has a head bubble, and each portrait goes with its line.
    Sequence Talk(Actor speaker, int slot, Mood mood, Key key, LineOptions options = {}) {
        options.bubble = {};
        options.leaves = true;
        return Line(speaker, slot, mood, key, std::move(options));
    }
};

}  // namespace tamwick
