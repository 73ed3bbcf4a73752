#include "server/visited_towns.h"

#include <algorithm>

namespace tamwick {
namespace {

using namespace wire;

// The scramble of the wire, for bytes that lie at `offset` in a message's body.
void ScrambleAt(std::span<uint8_t> bytes, size_t offset) {
    for (size_t i = 0; i < bytes.size(); ++i) {
        const size_t at = offset + i;
        bytes[i] ^= at % 2 == 0 ? 0xFF : at & 0xFF;
    }
}

// Where the save begins in the body of a visit's answer: behind the head and the fields before it, all of fixed size.
// An answer without a save or help ends with the save's length and the help's count of two bytes.
size_t SaveOffset() {
    static const size_t offset = NetMessage::Of(G2C_VisitOther{}).pBackDataSize() - sizeof(int16_t);
    return offset;
}

uint64_t HeldBy(const VisitedTown& town) { return sizeof(VisitedTown) + town.scrambledSave->capacity(); }

}  // namespace

std::shared_ptr<const VisitedTown> VisitedTown::Of(const C2G_UploadGameData& upload) {
    auto town = std::make_shared<VisitedTown>(
        VisitedTown{.headIcon = upload.m_HeadIcon, .level = upload.m_Lvl, .help = upload.m_Help});
    Bytes save = upload.m_Data;
    ScrambleAt(save, SaveOffset());
    town->scrambledSave = std::make_shared<const Bytes>(std::move(save));
    return town;
}

NetMessage VisitedTown::Answer(uint32_t owner, uint32_t visitor, bool liked, uint32_t likes,
                               std::vector<HelpPatchUnit> patches) const {
    // All but the save, which the answer holds between the two parts.
    Bytes around = NetMessage::Of(G2C_VisitOther{.m_OtherPlayerId = owner,
                                                 .m_HeadIcon = headIcon,
                                                 .m_Level = level,
                                                 .m_IsLike = liked,
                                                 .m_LikeNum = likes,
                                                 // No guild or badge: the local server serves no guilds.
                                                 .m_HelpFlag = help,
                                                 .m_HelpPatchList = std::move(patches)},
                                  visitor)
                       .pBackData();
    const size_t offset = SaveOffset();
    const auto length = GetBytes(static_cast<int32_t>(scrambledSave->size()));
    std::ranges::copy(length, around.begin() + offset - length.size());
    ScrambleAt(std::span(around).first(offset), 0);
    // What follows the save is scrambled as it lies behind it in the body.
    ScrambleAt(std::span(around).subspan(offset), offset + scrambledSave->size());
    return NetMessage(std::move(around), scrambledSave, offset);
}

std::shared_ptr<const VisitedTown> VisitedTowns::Find(uint32_t owner) {
    const auto found = m_Towns.find(owner);
    if (found == m_Towns.end()) return nullptr;
    found->second.lastUse = ++m_Uses;
    return found->second.town;
}

void VisitedTowns::Forget(uint32_t owner) {
    const auto kept = m_Towns.find(owner);
    if (kept == m_Towns.end()) return;
    m_Held -= HeldBy(*kept->second.town);
    m_Towns.erase(kept);
}

void VisitedTowns::Keep(uint32_t owner, std::shared_ptr<const VisitedTown> town) {
    if (const auto old = m_Towns.find(owner); old != m_Towns.end()) {
        m_Held -= HeldBy(*old->second.town);
        m_Towns.erase(old);
    }
    if (HeldBy(*town) > m_Room) return;
    m_Held += HeldBy(*town);
    m_Towns[owner] = {std::move(town), ++m_Uses};
    while (m_Held > m_Room) {
        const auto least = std::ranges::min_element(m_Towns, {}, [](const auto& kept) { return kept.second.lastUse; });
        m_Held -= HeldBy(*least->second.town);
        m_Towns.erase(least);
    }
}

}  // namespace tamwick
