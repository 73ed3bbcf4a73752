/*
 * Holds the byte-level groundwork for messages: bounded raw copying and the repair of text that is
 * not valid UTF-8. Reader::Raw lets Require check the remaining bytes before it copies, and a
 * short message ends in a DecodeError.
 */
#include "protocol/codec.h"

#include <fmt/format.h>

namespace tamwick::wire {
namespace {

constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";

// The length of the well-formed UTF-8 sequence at the front of `bytes`, or 0.
size_t SequenceLength(std::string_view bytes) {
    constexpr uint32_t kSmallestOfLength[] = {0, 0, 0x80, 0x800, 0x10000};
    const auto lead = static_cast<uint8_t>(bytes.front());
    // The leading one bits of the first byte give the length: 0xE2 is 11100010, so 3. A count of 1
    // marks a continuation byte, which cannot start a sequence.
    const size_t length = std::countl_one(lead);
    if (length == 0) return 1;
    if (length == 1 || length > 4 || length > bytes.size()) return 0;

    uint32_t code = lead & (0x7F >> length);
    for (const char next : bytes.substr(1, length - 1)) {
        if ((next & 0xC0) != 0x80) return 0;
        code = code << 6 | (next & 0x3F);
    }
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    // The minimum per length rejects overlong forms: C0 80 decodes to 0, below 0x80.
    return code < kSmallestOfLength[length] || code > 0x10FFFF || surrogate ? 0 : length;
}

}  // namespace

const Lookups& Lookups::None() {
    static const auto* const none = new Lookups;  // Never freed: the server's thread may use it during exit.
    return *none;
}

std::string ValidUtf8(std::string_view bytes) {
    std::string text;
    while (!bytes.empty()) {
        const size_t length = SequenceLength(bytes);
        text += length > 0 ? bytes.substr(0, length) : kReplacementCharacter;
        // After a bad sequence only one byte is skipped, so a valid character right behind it
        // survives. A cut-off E2 82 becomes two replacement characters.
        bytes.remove_prefix(std::max<size_t>(length, 1));
    }
    return text;
}

void Writer::Raw(const void* data, size_t size) {
    const auto* bytes = static_cast<const uint8_t*>(data);
    m_Out.insert(m_Out.end(), bytes, bytes + size);
}

void Reader::Raw(void* data, size_t size) {
    // Throws before anything is copied, so a failed read leaves the target and the position
    // unchanged.
    Require(size);
    std::copy_n(m_Rest.begin(), size, static_cast<uint8_t*>(data));
    m_Rest = m_Rest.subspan(size);
}

void Reader::Require(size_t size) const {
    if (size <= m_Rest.size()) return;
    throw DecodeError(fmt::format("message ends early: {} bytes wanted, {} left", size, m_Rest.size()));
}

}  // namespace tamwick::wire
