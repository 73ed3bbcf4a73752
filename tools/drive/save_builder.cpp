/*
 * Builds a save by queuing edits and running them later. The fluent steps store closures; Build
 * decodes the template, resets it for a new player, sets the defaults, runs the closures in order
 * and then marks the achievement stages reached. Install encodes that result into the data folder.
 * Levels are looked up only while Build runs, so a bad one is refused there and not at the call
 * that asked for it.
 */
#include "drive/save_builder.h"

#include "drive/built_in.h"
#include "engine/base/files.h"
#include "engine/base/time.h"
#include "engine/platform/platform.h"
#include "features/mine/mine_tiles.h"
#include "foundation/enum_helper.h"
#include "foundation/game_helpers.h"
#include "player/client_settings.h"
#include "save/new_player.h"
#include "save/scramble.h"

namespace tamwick {
namespace {

using namespace BuiltIn;
using Data = PlayerDataFromLocal;

constexpr std::string_view PASSWORD = "testwick-key";
constexpr int PLENTY_COINS_PER_LEVEL = 2000;
constexpr int PLENTY_DIAMONDS = 200;
constexpr int PLENTY_STACK = 5;
constexpr int BARN_STORAGE = 1;

// Experience is a running total: for level 3 this adds the exp_need of levels 1 and 2, and for
// level 1 it gives 0. The row count serves as the highest level.
uint32_t ExpAtStartOf(int level) {
    if (level < 1 || level > std::ssize(Rows("level"))) Refuse(fmt::format("there is no level {}", level));
    uint32_t exp = 0;
    for (const TableRow& row : Rows("level")) {
        if (row.Int("level") < level) exp += row.UInt("exp_need");
    }
    return exp;
}

// Goes by the enumerators' names, so a new FINISH_GUIDE setting joins in by itself, and one
// renamed otherwise drops out.
uint64_t GuideBits() {
    uint64_t bits = 0;
    for (const auto& [setting, name] : EnumHelper::Members<EClintSwitchSettings>()) {
        if (name.starts_with("FINISH_GUIDE")) bits |= ClientSettings::SettingBit(setting);
    }
    return bits;
}

// Drops any earlier stack first, so an item has one entry at most; a count of zero or less leaves
// none.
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
    // Takes the first barn that holds half as much again as was stocked: ten items make 50, so it
    // needs 75. If none is large enough, the last row's level stays.
    for (const TableRow& barn : Rows("barn")) {
        data.barnLvl = barn.Int("level");
        if (barn.Int("capacity") >= stored * 3 / 2) break;
    }
}

// Play finishes a stage at the moment its counter reaches it. A counter that the builder sets has passed its stages
// as play would have, so that the town shows them ready to claim rather than over their mark and unclaimable.
void FinishReachedStages(Data& data) {
    for (const TableRow& row : Rows("achievement")) {
        const int id = row.Int("id");
        const ERecordsType type = GameConfig::GetRecordsType(id);
        const auto counter = std::ranges::find(data.recordList, type, &RecordsDataUnit::m_RecordsType);
        if (type == ERecordsType::None || counter == data.recordList.end()) continue;
        int reached = 0;
        for (int stage = 1; stage <= row.Int("stage_num"); ++stage) {
            // Stage n is bit n - 1: with marks at 10, 50 and 100, a counter of 60 gives binary
            // 011, which is 3.
            if (counter->m_FinishCount >= row.Int(fmt::format("stage_{}_value", stage))) reached |= 1 << (stage - 1);
        }
        if (reached == 0) continue;
        auto saved = std::ranges::find(data.achiList, id, &AchievementUnitData::m_Id);
        if (saved == data.achiList.end()) saved = data.achiList.insert(saved, {.m_Id = id});
        // Adds to the finished bits already saved and leaves m_GotVal alone, so claimed stages
        // stay claimed.
        saved->m_FinishVal |= reached;
    }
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
            // Uses the level as it stands when this step runs, so AtLevel must come earlier; a
            // later one would overwrite the experience.
            case ItemId::Exp: data.exp = ExpAtStartOf(data.level) + count; break;
            default: SetStack(data, itemId, count);
        }
    });
}

SaveBuilder& SaveBuilder::WithPlenty() {
    return Edit([](Data& data) {
        // Also follows the level set so far: 10000 coins at level 5. Amounts set by earlier steps
        // are replaced.
        data.coinNum = PLENTY_COINS_PER_LEVEL * data.level;
        data.diamondNum = PLENTY_DIAMONDS;
        StockBarn(data);
    });
}

SaveBuilder& SaveBuilder::WithBuilding(int configId, int x, int y, std::function<void(BuildingUnitData&)> edit) {
    return Edit([=](Data& data) {
        BuildingUnitData& building = AddBuilding(data, configId, x, y);
        if (edit) edit(building);
        // Counts after the caller's edit, so that the totals take in what it changed.
        CountTown(data, Lookups());
    });
}

SaveBuilder& SaveBuilder::Grown(TownSize size) {
    return Edit([size](Data& data) {
        GrowTown(data, size);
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
    // Set at the call, not in the closure, so ChoosesLanguage answers before any Build.
    m_ChoosesLanguage = true;
    return Edit([language](Data& data) { data.settings = ClientSettings::WithLanguage(data.settings, language); });
}

SaveBuilder& SaveBuilder::Edit(std::function<void(Data&)> edit) {
    // Build is const and may run again, so a step must be repeatable.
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
    data->loginContDays = 1;  // today's sign-in is done
    data->loginLastTime = static_cast<uint64_t>(Time::Unix());
    data->settings = ClientSettings::WithLanguage(GuideBits(), ELangType::ENG);
    // Steps come after the defaults so that they can override them, and before the stages are
    // marked so that their counters are seen.
    for (const auto& step : m_Steps) step(*data);
    FinishReachedStages(*data);
    return *data;
}

void SaveBuilder::Install() const {
    // Building and encoding come first, so a refusal there leaves the disk untouched.
    const auto blob = SaveCodec::Write(Build(), Lookups());
    if (!blob) Refuse("it cannot be stored");
    std::filesystem::create_directories(Platform::DataFolder());
    const auto path = Platform::DataFolder() / ConfigAsset::TEMPLATE_SAVE;
    if (const auto error = Files::Replace(path, *blob, Files::Access::OwnerOnly)) Refuse(error.message());
}

void MudMine(PlayerDataFromLocal& data, int currentLayer, const std::vector<std::array<MineTileUnit, 7>>& topLayers) {
    constexpr int kLayers = 20;
    data.mineLayerNum = currentLayer;
    data.mineCurrGroupSerialId = 1;
    data.mineLayerGroupId = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 1, 2, 3, 4, 5, 6, 7, 8};
    data.mineLayers.clear();
    for (int layer = 1; layer <= kLayers; ++layer) {
        MineLayerUnit& unit = data.mineLayers.emplace_back();
        unit.m_Layer = layer;
        // Layers count from 1 and the vector from 0: with two given, layers 1 and 2 take entries 0
        // and 1, and 3 to 20 are mud. Entries past the twentieth are ignored.
        if (layer <= std::ssize(topLayers)) {
            unit.m_TileList = topLayers[layer - 1];
        } else {
            unit.m_TileList.fill({.m_TileId = MineTileId::Mud});
        }
    }
}

void PutGuest(PlayerDataFromLocal& data, const GuestInSave& guest) {
    // Leaves cding as the save has it.
    data.guestVistorSerialId = guest.serial;
    data.guestVistorLoopCnt = guest.loops;
    data.guestVistorBeginTime = guest.comes;
    data.guestVistorNPCId = guest.npc;
    data.guestVistorRequestItemId = guest.itemId;
    data.guestVistorRequestItemNum = guest.itemNum;
    data.guestVistorRequestTotalPrice = guest.price;
    data.guestVistorSpecialItemId = guest.specialId;
    data.guestVistorSpecialItemNum = guest.specialNum;
}

}  // namespace tamwick
