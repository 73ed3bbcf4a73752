#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/base/bytes.h"

// Turns records into little-endian bytes and back. A record lists its fields once, for both directions:
//     void Fields(auto& io) { io(m_Id, List<uint8_t>(m_Items)); }
// A field is a number, a flag, a fixed array, a counted text, another record, or a form from fields.h.
namespace tamwick::wire {

static_assert(std::endian::native == std::endian::little, "numbers are copied to the wire as they lie in memory");

// A body ended early or announced more than it holds.
struct DecodeError : std::runtime_error {
    using runtime_error::runtime_error;
};

// Which production fields follow a building record.
enum class ProductionForm { None, SharedTimer, TimerPerSlot, Flowers, BlockArea };

// What some records need to know of the game's tables. The defaults know nothing.
struct Lookups {
    std::function<std::string(const std::string& key)> text = [](const std::string& key) { return key; };
    std::function<std::string(const std::string& key, int argument)> textWith = [](const std::string& key, int) {
        return key;
    };
    std::function<ProductionForm(int type, int level)> productionForm = [](int, int) { return ProductionForm::None; };

    static const Lookups& None();
};

// Replaces whatever is not UTF-8 by the replacement character.
std::string ValidUtf8(std::string_view bytes);

// The walk over a field list that reading and writing share.
template <class Io>
class FieldWalker {
public:
    template <class... Fields>
    void operator()(Fields&&... fields) {
        (Visit(fields), ...);
    }

    // A byte count of type `Count`, then the bytes. Zeros at the end are padding, not text.
    template <class Count>
    void CountedText(std::string& text) {
        Self().Elements(text, CountOf<Count>(text.size()));
        if constexpr (Io::kReading) TrimPadding(text);
    }

    // Writes `size`, cut to what `Count` can hold, or reads a count. Gives the number of elements that follow.
    template <class Count>
    size_t CountOf(size_t size) {
        auto count = static_cast<Count>(std::min<size_t>(size, std::numeric_limits<Count>::max()));
        Visit(count);
        return count > 0 ? static_cast<size_t>(count) : 0;
    }

    static void TrimPadding(std::string& text) {
        text.erase(text.find_last_not_of('\0') + 1);
        text = ValidUtf8(text);
    }

    const Lookups& Tables() const { return m_Lookups; }

protected:
    explicit FieldWalker(const Lookups& lookups) : m_Lookups(lookups) {}

private:
    Io& Self() { return static_cast<Io&>(*this); }

    void Visit(bool& flag) {
        uint8_t byte = flag;
        Visit(byte);
        if constexpr (Io::kReading) flag = byte != 0;
    }

    void Visit(std::string& text) { CountedText<int16_t>(text); }

    template <class T, size_t N>
    void Visit(std::array<T, N>& items) {
        for (T& item : items) Visit(item);
    }

    template <class T>
    void Visit(T& field) {
        if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T>) {
            Self().Raw(&field, sizeof field);
        } else {
            field.Fields(Self());
        }
    }

    const Lookups& m_Lookups;
};

// Appends fields to a byte list. It never changes the record.
class Writer : public FieldWalker<Writer> {
public:
    static constexpr bool kReading = false;

    explicit Writer(Bytes& out, const Lookups& lookups = Lookups::None()) : FieldWalker(lookups), m_Out(out) {}

    void Raw(const void* data, size_t size);

    // The first `count` of `items`, with no count of their own.
    template <class Items>
    void Elements(Items& items, size_t count) {
        if (count > items.size()) throw std::logic_error("a record announces more elements than it holds");
        if constexpr (std::is_arithmetic_v<typename Items::value_type>) {
            Raw(items.data(), count * sizeof(typename Items::value_type));
        } else {
            for (size_t i = 0; i < count; ++i) (*this)(items[i]);
        }
    }

private:
    Bytes& m_Out;
};

// Fills fields from bytes, in one forward pass. Throws DecodeError when they run out.
class Reader : public FieldWalker<Reader> {
public:
    static constexpr bool kReading = true;

    explicit Reader(ByteView in, const Lookups& lookups = Lookups::None()) : FieldWalker(lookups), m_Rest(in) {}

    void Raw(void* data, size_t size);
    size_t BytesLeft() const { return m_Rest.size(); }

    // The count comes from the peer, so memory is only taken for elements that are really there.
    template <class Items>
    void Elements(Items& items, size_t count) {
        Require(count);
        items.clear();
        if constexpr (std::is_arithmetic_v<typename Items::value_type>) {
            items.resize(count);
            Raw(items.data(), count * sizeof(typename Items::value_type));
        } else {
            for (size_t i = 0; i < count; ++i) (*this)(items.emplace_back());
        }
    }

private:
    void Require(size_t size) const;

    ByteView m_Rest;
};

template <class Record>
void AppendBytes(Bytes& out, const Record& record, const Lookups& lookups = Lookups::None()) {
    // Field lists are not const because the reader shares them.
    Writer(out, lookups)(const_cast<Record&>(record));
}

template <class Record>
Bytes GetBytes(const Record& record, const Lookups& lookups = Lookups::None()) {
    Bytes out;
    AppendBytes(out, record, lookups);
    return out;
}

// Bytes behind the last field are ignored.
template <class Record>
Record FromBytes(ByteView bytes, const Lookups& lookups = Lookups::None()) {
    Record record{};
    Reader(bytes, lookups)(record);
    return record;
}

}  // namespace tamwick::wire
