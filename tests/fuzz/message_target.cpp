#include <tuple>

#include "all_records.h"
#include "fuzz/fuzz.h"

namespace tamwick::Fuzz {
namespace {

using namespace wire;

// Tables in which every form of building occurs.
const Lookups kTables{.productionForm = [](int type, int) {
    return static_cast<ProductionForm>(type % (static_cast<int>(ProductionForm::BlockArea) + 1));
}};

// Whatever is accepted must come out as bytes that are accepted too, to the last one.
template <class Record>
void ReadAs(ByteView body) {
    Record record;
    try {
        Reader(body, kTables)(record);
    } catch (const DecodeError&) {
        return;
    }
    const Bytes written = GetBytes(record, kTables);
    Reader again(written, kTables);
    again(Record{});
    Require(again.BytesLeft() == 0);
}

template <class... Records>
constexpr auto ReadersOf(std::tuple<Records...>*) {
    return std::array<void (*)(ByteView), sizeof...(Records)>{ReadAs<Records>...};
}

constexpr auto kReaders = ReadersOf(static_cast<AllRecords*>(nullptr));
static_assert(kReaders.size() <= 256, "one byte no longer chooses among the records");

// The first byte chooses a record of either direction; the rest is its body.
void ReadMessage(ByteView input) {
    const auto read = kReaders[TakeByte(input) % kReaders.size()];
    read(input);
}

// Zeros are a valid body of every record.
std::vector<Bytes> BlankRecords() {
    constexpr size_t kEnoughForAny = 256;
    std::vector<Bytes> seeds(kReaders.size(), Bytes(kEnoughForAny));
    for (size_t i = 0; i < seeds.size(); ++i) seeds[i].front() = static_cast<uint8_t>(i);
    return seeds;
}

const Target kMessages("messages", ReadMessage, BlankRecords);

}  // namespace
}  // namespace tamwick::Fuzz
