#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/ids.h"
#include "pack/source/element.h"

namespace tamwick::pack {

class Build;

// What items and buildings have in common: one line of a catalogue.
struct Entry {
    int m_Id = 0;
    int m_Level = 0;  // from which the player can have it; 0 for what has no level
    std::string m_Key;
    Element m_Facts;  // its tag is the section
    std::string m_Name, m_NameZh, m_Description, m_DescriptionZh;

    bool In(std::string_view sections) const { return HasWord(sections, m_Facts.m_Tag); }
};

// "wheat*3", or in a chest "coin*80:5".
struct Stack {
    int m_Id = 0;
    int m_Count = 0;
    int m_Weight = 1;
};

struct Item : Entry {
    EItemType m_Type = EItemType::None;
    int m_Maker = 0;  // a building id, or 0
    std::vector<Stack> m_Inputs;
    std::vector<Stack> m_Contents;
    int m_Yield = 1;
    int m_Seconds = 0;
    int m_SowPrice = 0;
    int m_Worth = 0;  // coins that the barn pays for one
    int m_Exp = 0;

    // What orders and guests may ask for.
    bool IsGood() const { return In("crop fruit berry animal_good honey product"); }
    int OrderExp() const;
};

struct Building : Entry {
    EBuildingConfigType m_Type = EBuildingConfigType::None;
    int m_Size = 1;
    int m_Seconds = 0;  // to build
    int m_Exp = 0;
    std::vector<const Item*> m_Makes;

    bool IsWorkshop() const { return In("factory smelter tackle"); }
    bool IsDecoration() const { return In("plant hedge ornament statue landmark"); }
    std::string Model() const { return m_Facts.Get("model", "Buildings/" + m_Key); }
};

// All items and buildings, with their times, prices and experience worked out.
class Catalogue {
public:
    Catalogue(std::string_view itemsText, std::string_view buildingsText);
    Catalogue(const Catalogue&) = delete;

    const std::vector<Item>& Items() const { return m_Items; }
    const std::vector<Building>& Buildings() const { return m_Buildings; }

    // By key or by id; a fault at `place` when there is none.
    const Item& FindItem(std::string_view name, Place place = {}) const;
    const Building& FindBuilding(std::string_view name, Place place = {}) const;
    const Item& ItemOf(int id) const { return FindItem(std::to_string(id)); }
    const Building& BuildingOf(int id) const { return FindBuilding(std::to_string(id)); }

    // The comma-separated stacks in an attribute.
    std::vector<Stack> Stacks(const Element& element, std::string_view attribute) const;
    int WorthOf(const std::vector<Stack>& stacks) const;

private:
    void ReadRecipe(Item& item);
    void Appraise(Item& item, size_t depth);
    void Complete(Building& building);

    std::vector<Item> m_Items;
    std::vector<Building> m_Buildings;
};

// A whole number of seconds written as "90s", "5m" or "2h".
int SecondsOf(const Element& element, std::string_view attribute, int fallback);

}  // namespace tamwick::pack
