#pragma once

#include <optional>
#include <vector>

// Where the wild beasts stand. The save leaves their buildings out, so the places are a preference. They are held as
// the player's pStrBeastBuildingXYInfo, "serial,x,y|serial,x,y".
namespace tamwick::BeastPlaces {

struct Place {
    int serialId = 0;
    int x = 0;
    int y = 0;

    bool operator==(const Place&) const = default;
};

std::vector<Place> pBeastBuildingXYInfo();
std::optional<Place> GetBeastXYInLocal(int serialId);
// Replaces that beast's earlier place.
void SetBeastBuildingXYInfo(Place place);
void ClearBeastBuildingXYInfo();
// Until this is called, changes last only for the run.
void SaveBeastBuildingInfo();

}  // namespace tamwick::BeastPlaces
