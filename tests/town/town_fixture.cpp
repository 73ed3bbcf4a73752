/*
 * Stands up a small town for the tests and gives them short ways to fill, save and look at it.
 * SetUp feeds text tables to the managers, defines the models, sets up the clock and camera, and
 * loads an empty save. The managers are shared instances, so that last load also clears what an
 * earlier test left standing. The helpers then work on the same instances, either through whole
 * saves or by placing single buildings.
 */
#include "town/town_fixture.h"

#include "engine/scene/templates.h"
#include "engine/world/camera.h"
#include "foundation/game_text.h"
#include "foundation/speedup_config.h"
#include "net/net_code_mgr.h"
#include "support/fake_tables.h"
#include "town/camera/camera_ctrl.h"
#include "town/store/store_config.h"
#include "town/town_helpers.h"
#include "ui/ui_system.h"

namespace tamwick {
namespace {

constexpr int kMapSize = 64;

// The bakery's recipe is numbered 2 and its need 3 on purpose, with nothing before them, and its
// second level has no recipe at all. A row without building_level is read as level 1, which is
// what Row() asks for.
constexpr const char* kBuildings =
    R"(<Rows>
    <Row id="3019" type="17" model_id="Block"/>
    <Row id="3006" type="5" size="2x2" model_id="Block" recycle_able="1"/>
    <Row id="3004" type="4" size="9x9"/>
    <Row id="3041" type="23" size="2x2" model_id="Block" building_time="100" recipe2_item_id="1501")"
    R"( recipe2_item_amount="2" recipe2_time="60" recipe2_item_need_3="1048" recipe2_item_num_3="4"/>
    <Row id="3041" building_level="2" type="23" size="2x2" model_id="Block" building_time="50"/>
    <Row id="3200" type="37" model_id="Block" recycle_able="1"/>
    <Row id="3201" type="41" model_id="Block" building_time="100"/>
    <Row id="3202" type="42" model_id="Block"/>
    <Row id="3203" type="37" terrain="2" model_id="Block"/>
</Rows>)";

// Numbered columns are steps: the level needed, the number that may then be owned, and the price.
// Steps without buy_num set no limit. The relevant building 3081 has no row in the table above.
constexpr const char* kStore =
    R"(<Rows>
    <Row goods_id="1" relevant_building_id="3019" label="1" level_need_1="1" buy_num_1="2" price_num_1="100")"
    R"( level_need_2="2" buy_num_2="4" price_num_2="200" level_need_3="3" buy_num_3="7" price_num_3="300"/>
    <Row goods_id="2" relevant_building_id="3041" label="2" level_need_1="2" buy_num_1="1" price_num_1="50"/>
    <Row goods_id="3" relevant_building_id="3200" label="5" son_label="1" level_need_1="1" price_num_1="9"/>
    <Row goods_id="4" relevant_building_id="3201" label="5" son_label="6" level_need_1="2"/>
    <Row goods_id="5" relevant_building_id="3081" label="6"/>
    <Row goods_id="6" relevant_building_id="3203" label="4" level_need_1="9" buy_num_1="1")"
    R"( price_type_1="1001" price_num_1="30"/>
</Rows>)";

// JointX and JointY are the children that a hedge shows or hides to meet its neighbours, so their
// order matters to the tests that ask for child 0 and 1.
constexpr const char* kBlock = R"(<Node>
    <BoxCollider center="0.75 0.1 0.75" size="1.5 0.2 1.5"/> <MeshRenderer mesh="Builtin/Quad"/>
    <Node name="JointX"/> <Node name="JointY" layer="10"/>
</Node>)";

// Every text is its key.
struct KeysAsTexts final : TextSource {
    // Tests can so compare keys such as "Common.T49" and do not depend on wording.
    std::string GetData(std::string_view key) const override { return std::string(key); }
    std::string GetData(std::string_view key, std::span<const FormatArg>) const override { return GetData(key); }
} g_Texts;

// Only the home town's layer has water and scenery.
std::string MapText(int waterX, TilePos retained) {
    std::string text = "<Tiles>";
    for (int x = 0; x < kMapSize; ++x) {
        for (int y = 0; y < kMapSize; ++y) {
            // Each attribute holds one value per layer, split by a comma: the first for the home
            // town, the second for the other place, which is land everywhere. Terrain 2 is water,
            // so with waterX 35 the tile 35,0 reads "2,1".
            text += fmt::format(R"(<Tile x="{}" y="{}" terrain="{},1" retain="{:d},0"/>)", x, y, x == waterX ? 2 : 1,
                                TilePos{x, y} == retained);
        }
    }
    return text + "</Tiles>";
}

}  // namespace

void Town::SetUp() {
    // The tables must be in place before the DoInit and LoadConfig calls below, which read them.
    UseTables({{"all_buildings", kBuildings},
               {"store", kStore},
               {"speedup", R"(<Rows><Row serial_num="1" min_time="0" max_time="999" diamond_num="3"/></Rows>)"},
               {"TiledMapData", MapText(kWaterX, kRetained)}});
    BuildingConfigMgr::DoInit();
    StoreConfigMgr::DoInit();
    SpeedupConfigMgr::DoInit();
    TilemapMgr::instance().LoadConfig();
    Templates::Define("Block", kBlock);
    Templates::Define("unlock_area_2", kBlock);
    GameConfig::SetTextSource(&g_Texts);
    // Ties the present moment to a fixed reference time, so that the clock reads alike however
    // long the test program has been running.
    NetCodeMgr::instance().SetReferenceTimes(Time::SinceStartup(), 1'000'000);
    RefusalShown.Connect(Forever, [this](Vec3, const std::string& key) { m_Refusals.push_back(key); });

    // The camera has to exist with its tag before CameraCtrl is set up, and the move range before
    // the first LookAt.
    const Ref<Node> camera = Node::Create("Camera");
    camera->SetTag("MainCamera");
    camera->Add<Camera>();
    CameraCtrl::Init();
    GameConfig::SetCameraMoveRangeAtHome();
    LookAt(kMiddle);
    Load({});
}

BuildingUnitData Town::Record(uint32_t id, int configId, TilePos tile) {
    // The id and position are narrowed to 16 bits, so larger values would wrap. Complete at level
    // 1, so that no building time is left to wait for.
    return {.m_Id = id,
            .m_Type = static_cast<uint16_t>(configId),
            .m_PosX = static_cast<int16_t>(tile.x),
            .m_PosY = static_cast<int16_t>(tile.y),
            .m_Level = 1,
            .m_IsBuildComplete = true};
}

void Town::Load(const PlayerDataFromLocal& save) {
    town().OnRecvPlayerDataNew(save);
    // Roads are handed over in the same frame as the buildings, and the loop then runs frames
    // because the buildings are made in batches.
    town().OnRecvRoadDataListNew(save);
    while (town().pIsBuildingIniting()) RunFrames();
    // A failure here ends just this helper; the calling test goes on.
    ASSERT_TRUE(town().pAllBuildingInitFinish());
}

PlayerDataFromLocal Town::Saved() {
    PlayerDataFromLocal save;
    town().WriteTo(save);
    return save;
}

Ref<Building> Town::Stand(int configId, TilePos tile) {
    // Goes straight from a record to a building, past the store and the editor, so limits, prices
    // and confirmation play no part.
    return town().InitBuildingByData(Record(town().GenerateBuildingId(), configId, tile));
}

Ref<Building> Town::Offer(int configId, TilePos tile) {
    town().BeginEditNewBuilding(Row(configId), Tile(tile));
    RunSeconds(0.5f);
    // The building is still being edited here; it has not been confirmed or paid for.
    return town().pEditingBuilding();
}

void Town::LookAt(TilePos tile, float zoom) {
    // GetWorldPos gives the corner of a tile, so half a tile is added to reach its middle.
    const Vec3 middle = TilemapMgr::GetWorldPos(tile) + Vec3(TILE_WIDTH / 2);
    // With a duration of 0 the move is over at once, and the frame after it brings the camera to
    // its place before a test projects a point.
    CameraCtrl::instance().MoveTo(middle, ECamMoveMethod::Linear, zoom, 0);
    RunFrames();
}

Vec2 Town::OnScreen(TilePos tile) {
    // The corner of tile 1,1 lies one tile from the origin both ways, so half of it is the step
    // from a corner to the middle.
    return GameConfig::WorldToScreenPos(TilemapMgr::GetWorldPos(tile) + TilemapMgr::GetWorldPos({1, 1}) / 2.0f);
}

}  // namespace tamwick
