#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "protocol/net_message.h"
#include "protocol/records/session.h"
#include "protocol/records/social.h"

namespace tamwick {

// What every visitor of a town is sent alike, made once an upload: the save as it lies in a visit's answer, already
// scrambled for the wire, with the few fields of the upload that go beside it. A visit adds only its own fields around
// it, and its answer holds the save rather than a copy, so a town visited again and again costs neither a read of the
// store, a decode and a scramble, nor a copy of its save. An answer still being written keeps the save alive after the
// town has left the cache.
struct VisitedTown {
    int16_t headIcon = 0;
    uint32_t level = 0;
    uint32_t help = 0;
    std::shared_ptr<const Bytes> scrambledSave = std::make_shared<const Bytes>();

    // Of any thread.
    static std::shared_ptr<const VisitedTown> Of(const wire::C2G_UploadGameData& upload);
    // The answer to a visit of `owner`'s town, for `visitor`.
    wire::NetMessage Answer(uint32_t owner, uint32_t visitor, bool liked, uint32_t likes,
                            std::vector<wire::HelpPatchUnit> patches) const;
};

// The towns made last, up to a bound of memory; those visited least lately go first.
class VisitedTowns {
public:
    explicit VisitedTowns(uint64_t room) : m_Room(room) {}

    std::shared_ptr<const VisitedTown> Find(uint32_t owner);
    void Keep(uint32_t owner, std::shared_ptr<const VisitedTown> town);
    // The owner's account has been let go.
    void Forget(uint32_t owner);

private:
    struct Kept {
        std::shared_ptr<const VisitedTown> town;
        uint64_t lastUse = 0;
    };
    uint64_t m_Room;
    uint64_t m_Held = 0;
    uint64_t m_Uses = 0;
    std::map<uint32_t, Kept> m_Towns;  // By owner.
};

}  // namespace tamwick
