/*
 * Decodes a boat or an island, with their award lists, from a byte stream. Both readers share the
 * helpers for lists and shown awards and take the fields strictly in stream order. The caller's
 * flags must match how the body was written, because nothing in the stream marks the parts that
 * `readVisitPlayer` leaves out.
 */
#include "features/expedition/expedition_net.h"

#include "foundation/game_text.h"
#include "protocol/codec.h"

namespace tamwick::ExpeditionNet {
namespace {

std::vector<ItemIDAndNumUnit> ReadAwards(wire::Reader& in) {
    uint8_t count = 0;
    in(count);
    std::vector<ItemIDAndNumUnit> list;
    for (int i = 0; i < count; ++i) {
        // The local types set how many bytes are taken, so they keep their wire width and are
        // widened only afterwards.
        uint16_t id = 0;
        int32_t num = 0;
        in(id, num);
        list.push_back({id, num});
    }
    return list;
}

void ReadShownAwards(wire::Reader& in, std::array<int, 4>& ids, std::array<float, 4>& odds) {
    for (int i = 0; i < 4; ++i) {
        uint16_t id = 0;
        float chance = 0;
        in(id, chance);
        ids[i] = id;
        odds[i] = chance;
    }
}

}  // namespace

void ReadFromNetData(wire::Reader& in, ExpeditionBoat& boat, bool readVisitPlayer, bool isMyHelpBoat) {
    uint8_t state = 0;
    in(state);
    boat.State(state);
    // The body ends after this one byte, even for a help boat; the other fields of `boat` keep
    // what they held.
    if (state == ExpeditionState::NONE) return;
    int32_t serial = 0, islandSerial = 0;
    in(serial, islandSerial);
    boat.m_SerialId = serial;
    boat.m_IslandSerialId = islandSerial;
    if (state == ExpeditionState::OUT || state == ExpeditionState::BACK) {
        uint64_t begin = 0;
        int32_t seconds = 0;
        in(begin, seconds);
        boat.m_BeginExpeditionTime = begin;
        boat.m_ExpeditionTime = seconds;
        if (!readVisitPlayer) {
            uint16_t metal = 0;
            in(metal);
            boat.m_MetalItemId = metal;
            boat.m_AwardNormal = ReadAwards(in);
            boat.m_AwardChest = ReadAwards(in);
            boat.m_AwardBig = ReadAwards(in);
        }
    }
    if (!isMyHelpBoat) return;
    uint8_t more = 0;
    in(more);
    if (more == 0) return;
    std::string name, icon;
    in(name, icon);
    boat.m_IslandName = GameConfig::GetString(name);
    boat.m_IslandIcon = icon;
    ReadShownAwards(in, boat.m_ShowingExpAwardItemId, boat.m_ShowingExpAwardOdds);
}

void ReadFromNetData(wire::Reader& in, Island& island, bool readVisitPlayer) {
    int32_t id = 0, serial = 0, showTime = 0;
    uint8_t pos = 0;
    uint64_t begin = 0;
    int16_t points = 0, total = 0;
    in(id, serial, pos, begin, showTime, points, total);
    island.m_Id = id;
    island.m_SerialId = serial;
    island.m_Pos = pos;
    island.m_BeginShowTime = begin;
    island.m_ShowTime = showTime;
    island.m_CurrExpPoint = points;
    island.m_TotalExpPoint = total;
    if (!readVisitPlayer) island.m_BigAward = ReadAwards(in);
    // Six texts lie here that are not kept. They must still be read, or the shown awards would be
    // taken from the wrong place.
    for (int i = 0; i < 6; ++i) {
        std::string skipped;
        in(skipped);
    }
    ReadShownAwards(in, island.m_ShowingExpAwardItemId, island.m_ShowingExpAwardOdds);
}

}  // namespace tamwick::ExpeditionNet
