/*
 * Turns wire records into bytes with GetBytes and back with FromBytes, and holds the result to
 * bytes or sizes written out by hand. The sizes go through one helper, SizeOf, which also tries
 * the round trip and each shorter body, so a size check here is a decoding check too. Where the
 * shape of a record depends on the game's tables, the same Lookups must go to the writing and the
 * reading side. The tests share no state and can run in any order.
 */
#include <gmock/gmock.h>

#include "protocol/records/guild.h"
#include "protocol/records/guild_requests.h"
#include "protocol/records/guild_tasks.h"
#include "protocol/records/pastimes.h"
#include "protocol/records/player_data.h"
#include "protocol/records/progress.h"
#include "protocol/records/session.h"
#include "protocol/records/social.h"
#include "protocol/records/town_requests.h"
#include "protocol/records/trade.h"

namespace tamwick::wire {
namespace {

using namespace std::string_literals;

// The size of a record on the wire, having checked that it reads back whole and that no shorter body does.
template <class Record>
size_t SizeOf(const Record& record, const Lookups& lookups = {}) {
    // The round trip compares bytes, not records, so a record needs no equality operator, and a
    // field that reading changes shows up only if it is written differently again.
    const Bytes bytes = GetBytes(record, lookups);
    EXPECT_EQ(GetBytes(FromBytes<Record>(bytes, lookups), lookups), bytes);
    // Each cut from 0 to one byte less than the whole must throw. A record that may rightly end
    // early, as G2C_VisitOther does, therefore can't be measured with this helper.
    for (size_t size = 0; size < bytes.size(); ++size) {
        EXPECT_THROW(FromBytes<Record>(ByteView(bytes).first(size), lookups), DecodeError) << size << " bytes";
    }
    return bytes.size();
}

TEST(Records, TextsTravelInThreeForms) {
    // A 16-bit count and then the characters, with no terminator.
    EXPECT_EQ(GetBytes(C2G_CooTalk{"abc"}), (Bytes{3, 0, 'a', 'b', 'c'}));
    // Here the count takes in a closing zero: "abc" is sent as 4, and the empty text below still
    // as 1.
    EXPECT_EQ(GetBytes(C2G_ChangeVillageName{"abc"}), (Bytes{4, 0, 'a', 'b', 'c', 0}));
    EXPECT_EQ(GetBytes(C2G_ChangeVillageName{""}), (Bytes{1, 0, 0}));
    // The third form has no count but a fixed 20 bytes: 3 characters are filled up with 17 zeros,
    // and 40 are cut to 20 with no terminator.
    EXPECT_EQ(AsText(GetBytes(G2C_Reconnect{"abc"})), "abc" + std::string(17, '\0'));
    EXPECT_EQ(AsText(GetBytes(G2C_Reconnect{std::string(40, 'x')})), std::string(20, 'x'));
}

TEST(Records, TextsAreReadWithoutPaddingOrBrokenCharacters) {
    // A count of 0xFFFF reads as empty text, not as a length of 65535. Zeros are dropped at the
    // end but kept inside, so 4 bytes give the 3 of "a\0b". Broken UTF-8 gives one U+FFFD per bad
    // byte, hence two for a character cut after 2 of its 3 bytes.
    const std::pair<Bytes, std::string> cases[] = {
        {{0xFF, 0xFF, 'a'}, ""},
        {{4, 0, 'a', 0, 'b', 0}, "a\0b"s},
        {{3, 0, 0xE9, 0x95, 0x87}, "镇"},
        {{3, 0, 'a', 0xE9, 0x95}, "a\uFFFD\uFFFD"},
        {{2, 0, 0xC0, 0x80}, "\uFFFD\uFFFD"},
    };
    for (const auto& [bytes, text] : cases) EXPECT_EQ(FromBytes<C2G_CooTalk>(bytes).m_TalkMsg, text);
}

TEST(Records, FieldsAreLittleEndianAndListsCarryTheirCounts) {
    EXPECT_EQ(GetBytes(C2G_EditRoad{.m_AddList = {{0x0102, -1, 7}}}),
              (Bytes{1, 0, 0, 0, 2, 1, 0xFF, 0xFF, 7, 0, 0, 0, 0}));
    // The port is 14100 = 0x3714, so 0x14 goes first; the four address bytes keep their order.
    EXPECT_EQ(GetBytes(ServerEntry{"h", "", {10, 0, 0, 2}, 14100}), (Bytes{1, 0, 'h', 0, 0, 10, 0, 0, 2, 0x14, 0x37}));
}

TEST(Records, ACountIsNeverTrusted) {
    // A count of 0x7FFFFFFF with five bytes behind it has to fail as a DecodeError, while the next
    // line's count, -1 when signed, reads as an empty list.
    EXPECT_THROW(FromBytes<G2C_RoadData>(Bytes{0xFF, 0xFF, 0xFF, 0x7F, 1, 2, 3, 4, 5}), DecodeError);
    EXPECT_THAT(FromBytes<G2C_RoadData>(Bytes{0xFF, 0xFF, 0xFF, 0xFF}).m_RoadDataList, testing::IsEmpty());
    Bytes twoHundred(1 + 200 * 4);
    // This count is a single unsigned byte: read as signed, 200 would become -56.
    twoHundred[0] = 200;
    EXPECT_EQ(FromBytes<G2C_RandomNum>(twoHundred).m_NumList.size(), 200);
}

// Sums keep the fixed part apart from the variable one: 33 + 3 + 2 is 33 fixed bytes, the 3 of
// "abc" and 2 of data.
TEST(Records, HaveTheSizesThatPeersExpect) {
    EXPECT_EQ(SizeOf(C2RD_GetDirServerInfo{}), 11);
    EXPECT_EQ(SizeOf(C2Dir_GetGameServerInfo{}), 41);
    EXPECT_EQ(SizeOf(C2G_LoginGame{.mPlayerName = "Ann"}), 195);
    EXPECT_EQ(SizeOf(G2C_LoginGame{}), 107);
    EXPECT_EQ(SizeOf(C2G_UploadGameData{.m_Name = "abc", .m_Data = {1, 2}}), 33 + 3 + 2);
    EXPECT_EQ(SizeOf(C2G_UploadEvent{.m_Event = "login"}), 34 + 5);
    EXPECT_EQ(SizeOf(C2G_CreateCooperative{.m_Name = "edit"}), 16 + 4);
    EXPECT_EQ(SizeOf(G2C_NotifyMerchant{}), 108);
    EXPECT_EQ(SizeOf(G2C_NotifyDuckProduce{}), 36);
    EXPECT_EQ(SizeOf(MineLayerUnit{}), 74);
    EXPECT_EQ(SizeOf(TechUnit{}), 20);
}

TEST(Records, EarlierFieldsDecideWhatFollows) {
    EXPECT_EQ(SizeOf(G2C_NotifyStoryTask{}), 1);
    EXPECT_EQ(SizeOf(G2C_ConnectQZOpenId{}), 8);
    EXPECT_EQ(SizeOf(G2C_GetCooperativeInfo{}), 4);
    EXPECT_EQ(SizeOf(G2C_GetCooperativeInfo{CooperativeUnit{.m_Id = 5, .m_Members = {{}}}}), 74 + 23);
    EXPECT_EQ(SizeOf(G2C_NotifyCooItemRequestMsg{}), 16 + 12);
    EXPECT_EQ(SizeOf(G2C_NotifyCooInMsg{}), 20 + 4);
    EXPECT_EQ(SizeOf(CooperativeMessage{COOPERATIVE_MSG::ITEM_REQUEST}), 21 + 12);
    EXPECT_EQ(SizeOf(HelpPatchUnit{.m_HelpType = HelpType::Boat}), 13 + 5);
    // A help type without a part of its own ends after the 13 common bytes, where Boat adds 5.
    EXPECT_EQ(SizeOf(HelpPatchUnit{.m_HelpType = HelpType{5}}), 13);
    EXPECT_EQ(SizeOf(MiracleSlotData{0xFFFF}), 2);
    EXPECT_EQ(SizeOf(G2C_NotifyBoatOrder{{.m_IsSetOut = true}}), 35);
    EXPECT_EQ(SizeOf(BoatBoxNeedData{{1, 1}}), 24);
    EXPECT_EQ(SizeOf(G2C_NotifyFishing{.m_IsBait = true}), 17);
    EXPECT_EQ(SizeOf(G2C_NotifyFishing{}), 15);
    EXPECT_EQ(SizeOf(G2C_NotifyEventInfo{}), 30);
    EXPECT_EQ(SizeOf(G2C_NotifyMarketSlot{.m_OpenSlotCnt = 8, .m_SlotStateArray = {0, 0}}), 56 + 2);
    EXPECT_EQ(SizeOf(G2C_CooTaskList{.m_WeekIdx = 3, .m_MatchStatus = 1}), 20 + 2);
    EXPECT_EQ(SizeOf(G2C_CooTaskList{.m_WeekIdx = -1, .m_SiteRewardDropped = true}), 20 + 2 + 1 + 2);
}

TEST(Records, AVisitMayEndAfterThePlayerId) {
    // Four bytes, the id alone, are a whole body; a fifth commits the sender to the rest, so a
    // lone one throws.
    EXPECT_EQ(FromBytes<G2C_VisitOther>(Bytes{9, 0, 0, 0}).m_OtherPlayerId, 9);
    EXPECT_THROW(FromBytes<G2C_VisitOther>(Bytes{9, 0, 0, 0, 1}), DecodeError);
}

TEST(Records, TheGamesTablesShapeAndNameWhatIsRead) {
    Lookups lookups;
    lookups.text = [](const std::string& key) { return "<" + key + ">"; };
    // The stub takes the building's type as its form, so m_Type below picks the layout directly.
    lookups.productionForm = [](int type, int) { return static_cast<ProductionForm>(type); };
    const auto building = [](ProductionForm form) {
        BuildingUnitData unit{.m_Type = static_cast<uint16_t>(form), .m_BeginProduceTimeList = {1, 0, 3}};
        // Both lists are emptied first, so that item 7 is the only one in the building.
        unit.m_GoodsDoneList.fill(kNoItem);
        unit.m_ProducingList.fill(kNoItem);
        unit.m_ProducingList[0] = 7;
        return unit;
    };
    EXPECT_EQ(SizeOf(building(ProductionForm::None), lookups), 20);
    EXPECT_EQ(SizeOf(building(ProductionForm::SharedTimer), lookups), 20 + 8 + 1 + 3);
    EXPECT_EQ(SizeOf(building(ProductionForm::TimerPerSlot), lookups), 20 + 25 + 1 + 3);
    EXPECT_EQ(SizeOf(building(ProductionForm::Flowers), lookups), 20 + 6);

    const Bytes systemFriend = GetBytes(G2C_FriendUnit{{.m_VillageName = "ignored"}});
    EXPECT_EQ(FromBytes<G2C_FriendUnit>(systemFriend, lookups).m_Friend.m_VillageName, "<Sys.Friend.Name>");
}

TEST(Records, GuildMailIsKeptNewestFirst) {
    // The count and the mails are appended by hand to fix their order on the wire: 1 comes first
    // there, yet 2 is at the front once read.
    Bytes bytes = GetBytes(int32_t{2});
    AppendBytes(bytes, CooperativeMail{.m_Id = 1});
    AppendBytes(bytes, CooperativeMail{.m_Id = 2, .m_FromCooperativeId = 8});
    EXPECT_EQ(FromBytes<G2C_NotifyMyCooperativeMail>(bytes).m_MyCooperativeMail.at(0).m_Id, 2);
}

TEST(Records, TheDirectoryAnswerIsTidied) {
    const Dir2C_GetGameServerInfo sent{
        .m_UpgradeUrl = "a\0b"s, .m_AssetBundleUrl = "https://x", .m_FirstAdsId = "real", .m_SecondAdsId = "todo"};
    const auto read = FromBytes<Dir2C_GetGameServerInfo>(GetBytes(sent));
    EXPECT_EQ(read.m_UpgradeUrl, "a");
    EXPECT_EQ(read.m_AssetBundleUrl, "https://x/");
    EXPECT_EQ(read.m_FirstAdsId, "real");
    EXPECT_EQ(read.m_SecondAdsId, "");
}

}  // namespace
}  // namespace tamwick::wire
