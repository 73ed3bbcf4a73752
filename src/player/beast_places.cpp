/*
 * Keeps the places as text in the player object and parses that text anew on each read, so there
 * is no second copy to keep in step. Changes rewrite the text in memory, and a separate call
 * stores it.
 */
#include "player/beast_places.h"

#include <fmt/format.h>

#include "foundation/convert_helper.h"
#include "foundation/string_helper.h"
#include "player/local_storge_const.h"
#include "player/player_mgr.h"

namespace tamwick::BeastPlaces {
namespace {

std::string& Text() { return PlayerMgr::instance().pStrBeastBuildingXYInfo; }

void Append(Place place) {
    if (!Text().empty()) Text() += '|';
    Text() += fmt::format("{},{},{}", place.serialId, place.x, place.y);
}

}  // namespace

std::vector<Place> pBeastBuildingXYInfo() {
    std::vector<Place> places;
    for (const std::string_view entry : StringHelper::Split(Text(), '|')) {
        const std::vector<int> numbers = ConvertHelper::StringToIntArray(entry);
        // An entry without exactly three numbers is skipped, and so is lost at the next
        // SetBeastBuildingXYInfo.
        if (numbers.size() == 3) places.push_back({numbers[0], numbers[1], numbers[2]});
    }
    return places;
}

std::optional<Place> GetBeastXYInLocal(int serialId) {
    for (const Place& place : pBeastBuildingXYInfo()) {
        if (place.serialId == serialId) return place;
    }
    return std::nullopt;
}

void SetBeastBuildingXYInfo(Place place) {
    // Parsed before the text is cleared. With 1,5,5|2,6,6 held, setting beast 1 to 7,7 gives
    // 2,6,6|1,7,7.
    const std::vector<Place> before = pBeastBuildingXYInfo();
    ClearBeastBuildingXYInfo();
    for (const Place& other : before) {
        if (other.serialId != place.serialId) Append(other);
    }
    Append(place);
}

void ClearBeastBuildingXYInfo() { Text().clear(); }

void SaveBeastBuildingInfo() { LocalStorgeConst::SaveBeastBuildingInfo(Text()); }

}  // namespace tamwick::BeastPlaces
