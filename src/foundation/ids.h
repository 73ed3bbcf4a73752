#pragma once

// The ids and kinds that code relies on. The tables in content/ must agree with them.
namespace tamwick {

// Item ids are plain numbers, since most of them are known to the item table alone.
namespace ItemId {
inline constexpr int None = 0;
inline constexpr int NoneSpace = 65535;  // a slot that is locked or does not exist, as the save writes it
inline constexpr int Coin = 1001, Diamond = 1002, Exp = 1003, Heart = 1004, Level = 10030;
inline constexpr int GemTopaz = 1005, GemJade = 1006, GemRuby = 1007, GemAmethyst = 1008;
inline constexpr int Spade = 1029, Explosive = 1030, TNT = 1031;
inline constexpr int CopperOre = 1032, IronOre = 1033, SilverOre = 1034, GoldOre = 1035, Clay = 1091;
inline constexpr int Copper = 1036, Iron = 1037, Silver = 1038, Gold = 1039;
inline constexpr int NormalBait = 1040, GreenBait = 1041, BlueBait = 1042, RedBait = 1043;
inline constexpr int Wheat = 1048, Corn = 1049, Carrot = 1051, Apple = 1061, Cherry = 1062;
inline constexpr int Egg = 1074, Milk = 1075, Bacon = 1076, Wool = 1077, GoatMilk = 1078, RabbitHair = 1079;
inline constexpr int Honey = 1080, Eiderdown = 1081, Feather = 1082;
inline constexpr int Fish = 1083, Shrimp = 1084, Lobster = 1085, Crab = 1086, Shell = 1087, Pearl = 1088;
inline constexpr int BoatPoint = 1090, CoopPoint = 1092, CoopCoin = 1093;
inline constexpr int Chest1 = 1101, AirballLuckChest = 1261;
inline constexpr int Bread = 1501, ChickenFeed = 1509, CornSalad = 1536, CarrotSalad = 1537;
inline constexpr int VoucherRed = 2001, VoucherGreen = 2002, VoucherBlue = 2003, EventTicket = 2101, Coupon = 2500;
// Farm tools, which have no table row.
inline constexpr int Harvest = -1000, Water = -1001, Axe = -1002, Basket = -1003;
}  // namespace ItemId

// Fishing: the nets, whose markers differ, and the first pond, whose level opens the island.
namespace ItemId {
inline constexpr int FishNet = 1044, ShrimpNet = 1045, LobsterPot = 1046, PearlNet = 1047;
}  // namespace ItemId
namespace FishingAreaId {
inline constexpr int First = 4981;
}  // namespace FishingAreaId

enum class EItemType {
    None = 0,
    Coin = 1,
    Diamond = 2,
    Exp = 3,
    Heart = 4,
    Gem = 5,
    BarnMaterial = 6,
    BuildingMaterial = 7,
    ExpandMaterial = 8,
    BuildingBluePrint = 9,
    MineTool = 10,
    Ore = 11,
    Bar = 12,
    Bait = 13,
    FishingGear = 14,
    Crops = 15,
    Fruit = 16,
    Berry = 17,
    AnimalProduct = 18,
    BeeProduct = 19,
    DuckProduct = 20,
    WaterProduct = 21,
    SpecialWaterProduct = 22,
    GatherHoneyNum = 23,
    BoatPoint = 24,
    Special = 25,
    ChestAnd = 26,  // gives all its contents
    ChestOr = 27,   // gives one of its contents, by weight
    Product = 28,
    AnimalCard = 29,
    Collectable = 30,
    CoopPoint = 31,
    CoopCoin = 32,
    Voucher = 33,
    Ticket = 34,
    Coupon = 37,
};

// Ids of rows in the building table.
namespace BuildingId {
inline constexpr int Main = 3001, Barn = 3002, BlockArea = 3004, Sign01 = 3006, Sign02 = 3007;
inline constexpr int GivingTree = 3010, Market = 3011, Exhibitionhall = 3014, Mine = 3015, Technology = 3016;
inline constexpr int ScienceStation = 3018, Moorage = 3101;
inline constexpr int CargoQuay = 3017;
inline constexpr int Farmland = 3019, Hive = 3026, Flowers = 3027, AppleTree = 3028;
inline constexpr int Chicken = 3020, CowFarm = 3021, PigFarm = 3022, Sheep = 3023, Goat = 3024, Rabbit = 3025;
inline constexpr int XianBingFactory = 3041, SmeltingFurnace = 3050;
// The eight wonders.
inline constexpr int Fengshoushengbei = 3075, Shoushenjitan = 3076, Tongtianta = 3077, Shuijingchi = 3078;
inline constexpr int Jushizhen = 3079, Shouguxiaowu = 3080, Zhuorejitai = 3081, Rongyanshizhu = 3082;
}  // namespace BuildingId

// Effects that code relies on: those of the wonders (building id + 3926) and the technologies.
namespace EffectId {
inline constexpr int DoubleCrops = 7001, DoubleAnimals = 7002, FastFactories = 7003, BoatGem = 7004;
inline constexpr int ExpeditionOdds = 7005, DoubleBeast = 7006, GuildRequest = 7007, FastSmelter = 7008;
inline constexpr int FirstWonder = DoubleCrops, LastWonder = FastSmelter;
inline constexpr int WonderType = 100;  // the effect table's type of a wonder's effect
}  // namespace EffectId

// Technologies without a building.
namespace TechId {
inline constexpr int First = 64001;  // the first on the academy's list
inline constexpr int Train1 = 64051, Train2 = 64052, Train3 = 64053, Science = 64054;
}  // namespace TechId

// The kind of a building row. It decides the building's behaviour and how its state is saved.
enum class EBuildingConfigType {
    None = 0,
    Main = 1,  // town hall
    Barn = 2,
    BlockArea = 4,  // locked land
    Name = 5,       // signboard
    GivingTree = 8,
    Market = 9,
    Collection = 12,  // exhibition hall
    Tech = 14,
    Boat = 15,
    Farmland = 17,
    CommonFeed = 18,  // animal pen
    Bee = 19,         // hive
    Flower = 20,
    Tree = 21,
    Bacca = 22,  // berry bush
    CommonFactory = 23,
    Smelting = 24,
    FishHuntingTool = 25,
    Moorage = 26,
    FengShouShengBei = 29,  // first of the wonders
    ShouShenJiTan = 30,
    TongTianTa = 31,
    ShuiJingChi = 32,
    JuShiZhen = 33,
    ShouGuXiaoWu = 34,
    ZhuoReJiTai = 35,
    RongYanShiZhu = 36,  // last of the wonders
    Decorate1 = 37,
    Decorate2 = 38,
    Decorate3 = 39,
    Decorate4 = 40,
    Decorate5 = 41,
    DecorateHedge = 42,
    Decorate7 = 43,
    Decorate8 = 44,
    Decorate9 = 45,
    Decorate10 = 46,
    Decorate11 = 47,
    JuShouZhanLanGuan = 48,  // beast exhibition
    Beast = 100,
};

// The kinds that have a production line and a shelf.
constexpr bool IsFactory(EBuildingConfigType kind) {
    return kind >= EBuildingConfigType::CommonFactory && kind <= EBuildingConfigType::FishHuntingTool;
}

// The counters that feed achievements. Those ending in a time count within a rolling window.
enum class ERecordsType {
    None = 0,
    FinishBoatOrderCount = 1,
    FinishBoatOrderCount_By30min = 2,
    HaveFarmlandCount = 3,
    HarvestFarmlandCount = 4,
    HarvestFarmlandCount_By10min = 5,
    ColletEggsCount = 6,
    ColletMilkCount = 7,
    ColletBaconCount = 8,
    ColletWoolCount = 9,
    ColletGoatMilkCount = 10,
    ColletRabbitHairCount = 11,
    HaveBeeCount = 14,
    HarvestHoneyCount = 15,
    ColletAnimalProductsCount_By30min = 16,
    ColletFruitCount = 17,
    ColletBerryCount = 18,
    HaveProductFactoryCount = 19,
    HaveProductFactoryCount_10Lv = 20,
    ProductItemCount = 21,
    SmeltingMetalCount = 22,
    FishHuntingToolsCount = 24,
    SellItemGetCoinCount = 25,
    SpendCoinCount_ByDecorate = 26,
    HaveFriendsCount = 27,
    HelpFriendSpeedUpCount = 28,
    SellItemCountToNPC = 29,
    HarvestLoveTreeCount = 30,
    FinishTrainCount = 31,
    FinishHuntingAloneCount = 32,
    FinishHuntingWithFriendCount = 33,
    LoginContinueDayCount = 35,
    UnlockAreaCount = 36,
    SetRoadCount = 37,
    ContinueSendFullCargoShipCount = 38,
    SendCargoShipCount = 39,
    GetScoreInShippingRankings = 40,
    UseMiracleMagicCount = 41,
    GiveItemToTribalMembersCount = 42,
    FindLuckyBoxCount = 43,
    HarvestFishCount = 44,
    HarvestFishTotalWeight = 45,
    UnlockFishPondCount = 46,
    FishingContinueDayCount = 47,
    HarvestLobsterCount = 48,
    HarvestCrabCount = 49,
    SendFullCargoShipCount = 50,
    BuyDecCount = 51,
};

enum class ELangType { CHS = 1, ZHT = 2, ENG = 3 };

}  // namespace tamwick
