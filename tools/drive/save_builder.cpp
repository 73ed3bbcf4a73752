#include "drive/save_builder.h"

#include <stdexcept>

#include "engine/assets/bundle.h"
#include "engine/base/files.h"
#include "engine/platform/platform.h"
#include "foundation/enum_helper.h"
#include "foundation/simple_xml.h"
#include "player/client_settings.h"
#include "save/new_player.h"
#include "save/scramble.h"

namespace tamwick {
namespace {

using Data = PlayerDataFromLocal;

constexpr std::string_view PASSWORD = "testwick-key";
constexpr int PLENTY_COINS_PER_LEVEL = 2000;
constexpr int PLENTY_DIAMONDS = 200;
constexpr int PLENTY_STACK = 5;
constexpr int BARN_STORAGE = 1;

[[noreturn]] void Refuse(const std::string& why) { throw std::runtime_error("cannot build the save: " + why); }

Bytes Asset(std::string_view name) {
    static const auto bundle = Bundle::Open(Platform::ContentFolder() / "android" / "config.ab");
    const auto stored = bundle ? bundle->Find(name) : std::nullopt;
    if (!stored) Refuse(fmt::format("the content has no {}", name));
    Bytes bytes(stored->begin(), stored->end());
    if (!ConfigAsset::IsPlain(name)) ConfigAsset::Scramble(bytes);
    return bytes;
}

const std::vector<TableRow>& Rows(std::string_view table) {
    static std::map<std::string_view, SimpleXml> tables;
    const auto [entry, isNew] = tables.try_emplace(table);
    if (isNew) entry->second.ParseText(AsText(Asset(table)));
    return entry->second.Rows();
}

const TableRow* BuildingRow(int id, int level) {
    for (const TableRow& row : Rows("all_buildings")) {
        if (row.Int("id") == id && row.Int("building_level", 1) == level) return &row;
    }
    return nullptr;
}

std::optional<EBuildingConfigType> KindOf(int id, int level) {
    const TableRow* row = BuildingRow(id, level);
    if (!row) return std::nullopt;
    return static_cast<EBuildingConfigType>(row->Int("type"));
}

// TODO(fishing): tell bait from nets, by the fishing_harvest table
SaveLookups Lookups() { return {KindOf}; }

uint32_t ExpAtStartOf(int level) {
    if (level < 1 || level > std::ssize(Rows("level"))) Refuse(fmt::format("there is no level {}", level));
    uint32_t exp = 0;
    for (const TableRow& row : Rows("level")) {
        if (row.Int("level") < level) exp += row.UInt("exp_need");
    }
    return exp;
}

uint64_t GuideBits() {
    uint64_t bits = 0;
    for (const auto& [setting, name] : EnumHelper::Members<EClintSwitchSettings>()) {
        if (name.starts_with("FINISH_GUIDE")) bits |= ClientSettings::SettingBit(setting);
    }
    return bits;
}

void SetStack(Data& data, int itemId, int count) {
    std::erase_if(data.itemList, [itemId](const GoodsUnitData& stack) { return stack.m_Id == itemId; });
    if (count > 0) data.itemList.push_back({static_cast<uint16_t>(itemId), static_cast<uint32_t>(count)});
}

void StockBarn(Data& data) {
    int stored = 0;
    for (const TableRow& item : Rows("all_items")) {
        if (item.Int("storage_type") != BARN_STORAGE || item.UInt("level_need") > data.level) continue;
        SetStack(data, item.Int("id"), PLENTY_STACK);
        stored += PLENTY_STACK;
    }
    for (const TableRow& barn : Rows("barn")) {
        data.barnLvl = barn.Int("level");
        if (barn.Int("capacity") >= stored * 3 / 2) break;
    }
}

// Free slots, then a locked one.
std::vector<int> FreeSlots(int count) {
    std::vector<int> slots(count, ItemId::None);
    slots.push_back(-1);
    return slots;
}

void MakeIdle(BuildingUnitData& building, const TableRow& row) {
    const auto kind = static_cast<EBuildingConfigType>(row.Int("type"));
    if (IsFactory(kind) || kind == EBuildingConfigType::CommonFeed || kind == EBuildingConfigType::Bee) {
        building.SetProducing(FreeSlots(row.Int("slot_num")));
        building.SetGoodsDone(FreeSlots(row.Int(IsFactory(kind) ? "storage" : "slot_num")));
    }
    if (kind == EBuildingConfigType::Flower) building.m_FlowerGatherNum = row.Int("harvest_item_num");
}

uint32_t NextBuildingId(const Data& data) {
    uint32_t highest = 0;
    for (const BuildingUnitData& building : data.buildingList) highest = std::max(highest, building.m_Id);
    return highest + 1;
}

}  // namespace

SaveBuilder& SaveBuilder::AtLevel(int level) {
    return Edit([level](Data& data) {
        data.exp = ExpAtStartOf(level);
        data.level = level;
    });
}

SaveBuilder& SaveBuilder::With(int itemId, int count) {
    return Edit([itemId, count](Data& data) {
        switch (itemId) {
            case ItemId::Coin: data.coinNum = count; break;
            case ItemId::Diamond: data.diamondNum = count; break;
            case ItemId::Heart: data.heartNum = count; break;
            case ItemId::Exp: data.exp = ExpAtStartOf(data.level) + count; break;
            default: SetStack(data, itemId, count);
        }
    });
}

SaveBuilder& SaveBuilder::WithPlenty() {
    return Edit([](Data& data) {
        data.coinNum = PLENTY_COINS_PER_LEVEL * data.level;
        data.diamondNum = PLENTY_DIAMONDS;
        StockBarn(data);
    });
}

SaveBuilder& SaveBuilder::WithBuilding(int configId, int x, int y, std::function<void(BuildingUnitData&)> edit) {
    return Edit([=](Data& data) {
        const TableRow* row = BuildingRow(configId, 1);
        if (!row) Refuse(fmt::format("there is no building {}", configId));
        BuildingUnitData building{.m_Id = NextBuildingId(data),
                                  .m_Type = static_cast<uint16_t>(configId),
                                  .m_PosX = static_cast<int16_t>(x),
                                  .m_PosY = static_cast<int16_t>(y),
                                  .m_Level = 1,
                                  .m_IsBuildFinish = true,
                                  .m_IsBuildComplete = true};
        MakeIdle(building, *row);
        if (edit) edit(building);
        data.buildingList.push_back(building);
        CountTown(data, Lookups());
    });
}

SaveBuilder& SaveBuilder::Without(int configId) {
    return Edit([configId](Data& data) {
        std::erase_if(data.buildingList, [configId](const BuildingUnitData& unit) { return unit.m_Type == configId; });
        CountTown(data, Lookups());
    });
}

SaveBuilder& SaveBuilder::WithGuides() {
    return Edit([](Data& data) { data.settings &= ~GuideBits(); });
}

SaveBuilder& SaveBuilder::InLanguage(ELangType language) {
    return Edit([language](Data& data) { data.settings = ClientSettings::WithLanguage(data.settings, language); });
}

SaveBuilder& SaveBuilder::Edit(std::function<void(Data&)> edit) {
    m_Steps.push_back(std::move(edit));
    return *this;
}

PlayerDataFromLocal SaveBuilder::Build() const {
    auto data = SaveCodec::Read(Asset(ConfigAsset::TEMPLATE_SAVE), Lookups());
    if (!data) Refuse("the template does not load");
    ResetForNewPlayer(*data, Lookups());
    data->playerId = PLAYER_ID;
    data->pwd = PASSWORD;
    data->villageName = VILLAGE_NAME;
    data->settings = ClientSettings::WithLanguage(GuideBits(), ELangType::ENG);
    for (const auto& step : m_Steps) step(*data);
    return *data;
}

void SaveBuilder::Install() const {
    const auto blob = SaveCodec::Write(Build(), Lookups());
    if (!blob) Refuse("it cannot be stored");
    std::filesystem::create_directories(Platform::DataFolder());
    const auto path = Platform::DataFolder() / ConfigAsset::TEMPLATE_SAVE;
    if (const auto error = Files::Replace(path, *blob, Files::Access::OwnerOnly)) Refuse(error.message());
}

}  // namespace tamwick
