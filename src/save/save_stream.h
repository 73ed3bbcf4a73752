#pragma once

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "engine/base/bytes.h"

namespace tamwick {

// Takes little-endian values from a payload. A read that lacks bytes gives 0, returns false and moves nothing.
class SaveReader {
public:
    explicit SaveReader(ByteView bytes = {}) : m_Left(bytes) {}

    size_t Left() const { return m_Left.size(); }

    bool ReadInt(int32_t& value) { return Read(value); }
    bool ReadUInt(uint32_t& value) { return Read(value); }
    bool ReadShort(int16_t& value) { return Read(value); }
    bool ReadUShort(uint16_t& value) { return Read(value); }
    bool ReadLong(int64_t& value) { return Read(value); }
    bool ReadULong(uint64_t& value) { return Read(value); }
    bool ReadFloat(float& value) { return Read(value); }
    bool ReadByte(uint8_t& value) { return Read(value); }
    bool ReadBool(bool& value);
    bool ReadBytes(std::span<uint8_t> bytes);
    bool ReadStringWithShortLen(std::string& text);

    template <class T>
    bool Read(T& value) {
        static_assert(std::endian::native == std::endian::little);
        return ReadBytes({reinterpret_cast<uint8_t*>(&value), sizeof value});
    }

private:
    ByteView m_Left;
};

// Reads or writes a payload, so that one list of fields describes both. Each call names the stored width and takes
// any number of fields, of any number or enumeration type.
//
// Once a read lacks bytes the stream has ended, and later fields keep their defaults. That is how an older, shorter
// payload loads. Ending inside a list means that its count was false, which fails the stream.
class SaveStream {
public:
    SaveStream() = default;  // for writing
    explicit SaveStream(ByteView payload) : m_Reading(true), m_Reader(payload) {}

    bool IsReading() const { return m_Reading; }
    bool HasEnded() const { return m_Ended; }
    size_t Left() const { return m_Reader.Left(); }
    // Empty unless the stream has failed.
    const std::string& Error() const { return m_Error; }
    void Fail(std::string reason);
    Bytes TakeBytes() { return std::move(m_Written); }

    void U8(auto&... fields) { (Field<uint8_t>(fields), ...); }
    void I16(auto&... fields) { (Field<int16_t>(fields), ...); }
    void U16(auto&... fields) { (Field<uint16_t>(fields), ...); }
    void I32(auto&... fields) { (Field<int32_t>(fields), ...); }
    void U32(auto&... fields) { (Field<uint32_t>(fields), ...); }
    void U64(auto&... fields) { (Field<uint64_t>(fields), ...); }
    void F32(auto&... fields) { (Field<float>(fields), ...); }
    void Bool(std::same_as<bool> auto&... fields) { (Field<uint8_t>(fields), ...); }
    void Text(std::string& text);

    // A count stored as `Count`, then `entry(index)` that many times. Reading takes the count from the payload,
    // where a negative one means none.
    template <class Count>
    void Repeat(size_t count, auto entry) {
        if (count > static_cast<size_t>(std::numeric_limits<Count>::max())) return Fail("a list is too long");
        auto stored = static_cast<int64_t>(count);
        Field<Count>(stored);
        if (m_Ended) return;
        for (int64_t i = 0; i < stored && !m_Ended; ++i) entry(static_cast<size_t>(i));
        if (m_Ended) Fail("a count is larger than the bytes left can hold");
    }

    // A counted list, with `fields(stream, entry)` describing one entry.
    template <class Count, class T>
    void List(std::vector<T>& list, auto fields) {
        if (m_Reading) list.clear();
        Repeat<Count>(list.size(), [&](size_t i) { fields(*this, m_Reading ? list.emplace_back() : list[i]); });
    }

    // A counted list of plain numbers.
    template <class Count, class Stored, class T>
    void Numbers(std::vector<T>& list) {
        List<Count>(list, [](SaveStream& io, T& number) { io.Field<Stored>(number); });
    }

private:
    template <class Stored, class T>
    void Field(T& field) {
        if (m_Ended) return;
        auto stored = static_cast<Stored>(field);
        if (!m_Reading) {
            Append(&stored, sizeof stored);
        } else if (m_Reader.Read(stored)) {
            field = static_cast<T>(stored);
        } else {
            m_Ended = true;
        }
    }
    void Append(const void* bytes, size_t size);

    bool m_Reading = false;
    bool m_Ended = false;
    std::string m_Error;
    SaveReader m_Reader;
    Bytes m_Written;
};

}  // namespace tamwick
