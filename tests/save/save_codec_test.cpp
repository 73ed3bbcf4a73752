/*
 * Pins down the save format byte by byte, along with its signature, the LZMA container around a
 * save and a byte scramble. The layout tests take the signature off a written save with PayloadOf
 * and sign bytes anew with ReadPayload, so that altered payloads get past the signature and reach
 * the parser itself. Layouts written out by hand go through ReadBody, which puts a zeroed head
 * before them. Writing and reading are given the same lookups, and FullSave supplies the data
 * wherever a rich save is needed.
 */
#include <gmock/gmock.h>

#include "engine/base/files.h"
#include "engine/base/log.h"
#include "foundation/string_helper.h"
#include "save/lzma_blob.h"
#include "save/payload.h"
#include "save/sample_save.h"
#include "save/scramble.h"
#include "save/signature.h"
#include "support/frames.h"

namespace tamwick {
namespace {

// Spaces are dropped first, so the tests can group the digits by field.
Bytes Hex(std::string text) {
    std::erase(text, ' ');
    return StringHelper::HexToByte(text);
}

// The signature is the last Signature::SIZE bytes of a written save, so shortening the blob leaves
// the bare payload. A refused write throws here, at value().
Bytes PayloadOf(const PlayerDataFromLocal& data) {
    Bytes blob = SaveCodec::Write(data, SampleLookups()).value();
    blob.resize(blob.size() - Signature::SIZE);
    return blob;
}

std::optional<PlayerDataFromLocal> ReadPayload(ByteView payload) {
    return SaveCodec::Read(Signature::Sign(payload, Secrets::SAVE_SALT), SampleLookups());
}

// An empty head followed by the given bytes.
std::optional<PlayerDataFromLocal> ReadBody(const std::string& hex) {
    // Two hex digits make a byte, so 144 zeros give 72 bytes. The two strings of the head count
    // with just their 2-byte lengths, which are 0 here.
    constexpr size_t EMPTY_HEAD_SIZE = 72;
    return ReadPayload(Hex(std::string(2 * EMPTY_HEAD_SIZE, '0') + hex));
}

TEST(SaveCodec, AFullSaveSurvivesWriteAndRead) { EXPECT_EQ(ReadPayload(PayloadOf(FullSave())), FullSave()); }

TEST(SaveCodec, TheHeadAndAFactoryHaveTheAgreedBytes) {
    // Numbers are stored with the low byte first, so 0x0102030405 becomes 0504030201000000. A
    // string's length counts bytes, not characters: "é" is C3A9 with length 2.
    PlayerDataFromLocal data{0, 0x0102030405, 42, "pw", 0x110, -1, "é", 500, 20, 1234, 9, 6, 2, 3, 0xA0B, 4};
    BuildingUnitData factory{7, 3041, 38, -2, 1, 0x11, true, false};
    factory.m_BeginProduceTime = 0x22;
    // Of these five slots three are written: 1501, 1509 and one -1, under the count 0300. The
    // goods done below keep their trailing 0 and count 2.
    factory.SetProducing(std::vector{1501, 1509, -1, -1, -1});
    factory.SetGoodsDone(std::vector{1501, 0});
    data.buildingList = {factory};

    const Bytes expected =
        Hex("00000000 0504030201000000 2A000000 0200 7077 1001000000000000 FFFFFFFF 0200 C3A9"
            "F4010000 14000000 D2040000 09000000 06000000 02000000 03000000 0B0A000000000000 04000000"
            "00000000 01000000"
            "07000000 E10B 2600 FEFF 0100 1100000000000000 01 00"
            "2200000000000000 0300 DD05 E505 FFFF 0200 DD05 0000");
    Bytes payload = PayloadOf(data);
    // The sections after the buildings are cut off, so this test says nothing about them.
    payload.resize(expected.size());
    EXPECT_EQ(payload, expected);
}

TEST(SaveCodec, SectionsHaveTheAgreedSizes) {
    using Data = PlayerDataFromLocal;
    const size_t empty = PayloadOf({}).size();
    EXPECT_EQ(empty, 327u);
    // Each figure is what the change adds to the empty payload, with the sum split by entry or
    // part. The three miracle slots, for example, add 2 + 2 + 10 = 14 bytes. An entry's size
    // depends on its content: a fishing area takes 9 bytes with net 9 but 21 with SAMPLE_NET.
    const std::pair<void (*)(Data&), size_t> growth[] = {
        {[](Data& d) { d.trainList = {{}, {.m_OrderId = 1, .m_SeatList = {{true}, {}}}}; }, 4 + 31 + 1 + 18},
        {[](Data& d) { d.thankMailList = {{}, {.m_FromPlayerId = 1}}; }, 19 + 21},
        {[](Data& d) { d.miracleSlotList = {{0}, {-1}, {7001}}; }, 2 + 2 + 10},
        {[](Data& d) { d.fishingAreaList = {{1, false, 9}, {2, false, SAMPLE_NET}}; }, 9 + 21},
        {[](Data& d) { d.boatOrderUnit = {1, 0, true}; }, 25},
        {[](Data& d) { d.boatOrderUnit = {1}; }, 21 + 9},
        {[](Data& d) { d.myBoat = {EXPEDITION_BOAT_STATE::IDLE}; }, 4 + 9 + 5},
        {[](Data& d) { d.duckProduceState = EDuckMarketState::Busy; }, 8},
        {[](Data& d) { d.mineLayers.resize(d.mineLayerNum = 1); }, 7 + 74},
        {[](Data& d) { d.houseUnlocked = true; }, 9 + 4},
    };
    for (const auto& [change, added] : growth) {
        Data data;
        change(data);
        EXPECT_EQ(PayloadOf(data).size() - empty, added);
    }
}

TEST(SaveCodec, AnOlderOrNewerPayloadStillLoads) {
    // One byte is too short even for the first number of the head, and still gives default data
    // instead of a refusal.
    EXPECT_EQ(ReadPayload(Bytes{1}), PlayerDataFromLocal());
    // After three empty lists comes one tech, 9, with five values in each of its two rows. Four of
    // each are kept, and 5 and 15 are read past, or the item after them would be misread. The lone
    // FF at the end starts a section that breaks off, which does not spoil what came before.
    const auto data = ReadBody(
        "00000000 00000000 00000000 01000000 09000000 05000000"
        "01000000 02000000 03000000 04000000 05000000 0B000000 0C000000 0D000000 0E000000 0F000000"
        "01000000 1804 07000000 FF");
    ASSERT_TRUE(data);
    EXPECT_EQ(data->techList, (std::vector<TechUnit>{{9, {1, 2, 3, 4}, {11, 12, 13, 14}}}));
    EXPECT_EQ(data->itemList, (std::vector<GoodsUnitData>{{ItemId::Wheat, 7}}));
}

TEST(SaveCodec, FalseCountsAndUnknownBuildingsAreRefused) {
    const std::string building = "00000000 01000000 07000000 {} 0000 0000 0100 0000000000000000 01 01 {}";
    const auto withBuilding = [&](std::string_view id, const std::string& state) {
        // The 100 zero bytes behind the state are more than 21 slots of two bytes need, so 1500 is
        // refused for its count and not because the data ran out.
        return ReadBody(fmt::format(fmt::runtime(building), id, state + std::string(200, '0')));
    };
    EXPECT_TRUE(withBuilding("E10B", "0000000000000000 1400"));
    EXPECT_FALSE(withBuilding("E10B", "0000000000000000 1500")) << "21 slots";
    EXPECT_FALSE(withBuilding("0100", ""));
    // A count of 2147483647 with eight bytes behind it.
    EXPECT_FALSE(ReadBody("FFFFFF7F 0100 0100 01000000"));

    PlayerDataFromLocal data = FullSave();
    data.islands.resize(256);
    EXPECT_FALSE(SaveCodec::Write(data, SampleLookups()));
}

TEST(SaveCodec, DamageIsCaughtAndForgeryDoesNoHarm) {
    Log::SetConsoleLevel(Log::Level::Error);
    const Bytes blob = SaveCodec::Write(FullSave(), SampleLookups()).value();
    for (size_t at = 0; at < blob.size(); ++at) {
        Bytes flipped = blob;
        // The shift takes at % 8, so the flipped bit moves on by one with each byte.
        flipped[at] ^= 1 << at % 8;
        ASSERT_FALSE(SaveCodec::Read(flipped, SampleLookups())) << at;
        ASSERT_FALSE(SaveCodec::Read(ByteView(blob).first(at), SampleLookups())) << at;
        // Signed anew, either may load or not; whatever loads can be saved again.
        for (const ByteView forged : {ByteView(flipped), ByteView(blob).first(at)}) {
            // The whole blob is signed here, so its old signature becomes extra payload at the
            // end.
            if (const auto data = ReadPayload(forged)) ASSERT_TRUE(SaveCodec::Write(*data, SampleLookups())) << at;
        }
    }
    EXPECT_FALSE(Signature::Open(blob, Secrets::HOUSE_SALT));
}

// Whose town a damaged file was, as far as what is left of it tells: the id comes before the password, so a file cut
// inside the password still names its account, with no password to log in with.
TEST(SaveCodec, AnUnsignedAccountIsReadAsFarAsTheFileGoes) {
    const Bytes blob = SaveCodec::Write(FullSave(), SampleLookups()).value();
    const uint32_t id = FullSave().playerId;
    const struct {
        size_t length;
        std::optional<uint32_t> playerId;
        std::string pwd;
    } cases[] = {
        {0, std::nullopt, ""}, {15, std::nullopt, ""}, {16, id, ""},
        {17, id, ""},          {20, id, ""},           {blob.size(), id, FullSave().pwd},
    };
    for (const auto& each : cases) {
        const auto account = SaveCodec::ReadAccountUnsigned(ByteView(blob).first(each.length));
        EXPECT_EQ(account ? std::optional(account->playerId) : std::nullopt, each.playerId) << each.length;
        if (account) EXPECT_EQ(account->pwd, each.pwd) << each.length;
    }
    Bytes zeroed = blob;
    std::fill_n(zeroed.begin(), 64, 0);
    EXPECT_FALSE(SaveCodec::ReadAccountUnsigned(ByteView(zeroed).first(20))) << "an id of 0 names nobody";
}

TEST(SaveCodec, APasswordCanBeChangedAndTheSaveSignedAnew) {
    const Bytes blob = SaveCodec::Write(FullSave(), SampleLookups()).value();
    const auto changed = SaveCodec::ReadHead(SaveCodec::WithPassword(blob, "sesame").value());
    ASSERT_TRUE(changed);
    EXPECT_EQ(changed->pwd, "sesame");
    EXPECT_EQ(changed->level, FullSave().level);
    EXPECT_EQ(SaveCodec::ReadHead(SaveCodec::WithoutPassword(blob).value())->pwd, "");
}

TEST(LzmaBlob, IsTheStandaloneFormatWithItsTrueSize) {
    const Bytes save = SaveCodec::Write(FullSave(), SampleLookups()).value();
    const Bytes blob = LzmaBlob::Compress(save);
    // The header is 13 bytes: one of properties, four of dictionary size and eight of unpacked
    // size, low byte first. The expected text fills in two size bytes, so the sample save has to
    // stay below 65536 bytes.
    EXPECT_EQ(ToHex(ByteView(blob).first(13)),
              fmt::format("5d00004000{:02x}{:02x}000000000000", save.size() % 256, save.size() / 256));
    EXPECT_EQ(LzmaBlob::Decompress(blob), save);
    EXPECT_EQ(LzmaBlob::Decompress(LzmaBlob::Compress({})), Bytes());

    const auto folder = MakeTempFolder();
    ASSERT_FALSE(Files::Replace(folder / "save.lzma", blob));
    // The xz tool must be installed. It drops the .lzma ending, so its output is the file named
    // save.
    ASSERT_EQ(std::system(fmt::format("xz --format=lzma -d '{}/save.lzma'", folder.string()).c_str()), 0);
    EXPECT_EQ(Files::Read(folder / "save"), save);
}

// The coder's dictionary follows the save's length; a match as far back as the save is long must still be found.
TEST(LzmaBlob, FindsRepeatsAsFarBackAsTheSaveIsLong) {
    for (const size_t half : {size_t{3000}, size_t{40000}, size_t{300000}}) {
        Bytes save(half);
        uint32_t noise = 12345;
        // A fixed sequence that hardly compresses, the same on every run. The blob can then stay
        // under 1.1 times half only if the second half is found as a repeat: 6000 bytes must fit
        // in fewer than 3300.
        for (uint8_t& byte : save) byte = static_cast<uint8_t>((noise = noise * 1103515245 + 12345) >> 16);
        save.insert(save.end(), save.begin(), save.end());
        const Bytes blob = LzmaBlob::Compress(save);
        EXPECT_EQ(ToHex(ByteView(blob).subspan(1, 4)), "00004000") << half;
        EXPECT_LT(blob.size(), half + half / 10) << half;
        EXPECT_EQ(LzmaBlob::Decompress(blob), save) << half;
    }
}

TEST(LzmaBlob, RefusesDamageAndHugeSizes) {
    const Bytes blob = LzmaBlob::Compress(PayloadOf(FullSave()));
    for (const size_t size : {size_t{0}, size_t{12}, size_t{13}, blob.size() / 2}) {
        EXPECT_FALSE(LzmaBlob::Decompress(ByteView(blob).first(size))) << size;
    }
    // Byte 0 holds the properties, where 0xFF is out of range. Bytes 5 to 12 hold the size: a 1 in
    // byte 7 claims 65536 bytes more than there are, and 0xFF in byte 12 an enormous size.
    for (const size_t at : {0, 7, 12}) {
        Bytes altered = blob;
        altered[at] = at == 7 ? 1 : 0xFF;
        EXPECT_FALSE(LzmaBlob::Decompress(altered)) << at;
    }
    EXPECT_FALSE(LzmaBlob::Decompress(LzmaBlob::Compress(Bytes(LzmaBlob::MAX_SIZE + 1))));
}

TEST(Scramble, InvertsEvenBytesAndMasksOddOnesByPosition) {
    // With 300 bytes the positions run past 255, so the mask is also checked where the index no
    // longer fits in a byte.
    Bytes bytes(300, 0x0F);
    ConfigAsset::Scramble(bytes);
    EXPECT_EQ(bytes[298], 0xF0);
    EXPECT_EQ(bytes[299], 0x0F ^ (299 & Secrets::TABLE_SCRAMBLE));
}

}  // namespace
}  // namespace tamwick
