/*
 * Moves the bytes behind the typed calls of the reader and the stream. The reader copies from the
 * front of a view that shrinks with each successful read; the stream appends when writing, and
 * turns a short read into a lasting end.
 */
#include "save/save_stream.h"

namespace tamwick {

bool SaveReader::ReadBool(bool& value) {
    uint8_t byte = 0;
    const bool read = ReadByte(byte);
    value = byte != 0;
    return read;
}

bool SaveReader::ReadBytes(std::span<uint8_t> bytes) {
    if (bytes.size() > m_Left.size()) {
        std::ranges::fill(bytes, 0);
        return false;
    }
    std::ranges::copy(m_Left.first(bytes.size()), bytes.begin());
    m_Left = m_Left.subspan(bytes.size());
    return true;
}

bool SaveReader::ReadStringWithShortLen(std::string& text) {
    text.clear();
    int16_t size = 0;
    if (!ReadShort(size)) return false;
    // An empty text counts as read, so it does not end the stream.
    if (size <= 0) return true;
    if (static_cast<size_t>(size) > m_Left.size()) return false;
    text.resize(size);
    return ReadBytes({reinterpret_cast<uint8_t*>(text.data()), text.size()});
}

void SaveStream::Fail(std::string reason) {
    // The first reason stays, because `Repeat` adds its own failure once an entry has ended the
    // stream.
    if (m_Error.empty()) m_Error = std::move(reason);
    m_Ended = true;
}

void SaveStream::Text(std::string& text) {
    if (m_Ended) return;
    if (m_Reading) {
        m_Ended = !m_Reader.ReadStringWithShortLen(text);
        return;
    }
    // The length is a signed 16-bit number, so text beyond 32767 bytes is cut.
    size_t size = std::min<size_t>(text.size(), std::numeric_limits<int16_t>::max());
    I16(size);
    Append(text.data(), size);
}

void SaveStream::Append(const void* bytes, size_t size) {
    const auto* first = static_cast<const uint8_t*>(bytes);
    m_Written.insert(m_Written.end(), first, first + size);
}

}  // namespace tamwick
