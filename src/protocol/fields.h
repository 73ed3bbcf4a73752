#pragma once

#include <optional>

#include "protocol/codec.h"

// The forms that a member can take on the wire, for use in a record's field list.
// A bare std::string is a counted text: a signed 16-bit byte count and the bytes.
namespace tamwick::wire {

// A text in exactly `Width` bytes: cut at the width, filled up with zeros.
template <size_t Width>
struct Fixed {
    std::string& text;

    void Fields(Writer& io) {
        std::string padded = text;
        padded.resize(Width);
        io.Elements(padded, Width);
    }
    void Fields(Reader& io) {
        io.Elements(text, Width);
        Reader::TrimPadding(text);
    }
};

// A counted text whose count has another width than usual.
template <class Count>
struct Counted {
    std::string& text;

    void Fields(auto& io) { io.template CountedText<Count>(text); }
};

// A text followed by a zero, behind an unsigned 16-bit length that counts the zero.
struct Terminated {
    std::string& text;

    void Fields(Writer& io) {
        std::string terminated = text + '\0';
        io.CountedText<uint16_t>(terminated);
    }
    void Fields(Reader& io) { io.CountedText<uint16_t>(text); }
};

// A counted text that ends at its first zero.
struct UpToZero {
    std::string& text;

    void Fields(Writer& io) { io(text); }
    void Fields(Reader& io) {
        io(text);
        text.resize(std::min(text.size(), text.find('\0')));
    }
};

// A counted text that travels as a key of the text tables and is read as the text in the player's language.
struct TextKey {
    std::string& text;

    void Fields(Writer& io) { io(text); }
    void Fields(Reader& io) {
        io(text);
        if (!text.empty()) text = io.Tables().text(text);
    }
};

// A count of type `Count` and that many elements. A negative count means none.
template <class Count, class T>
struct ListOf {
    std::vector<T>& items;

    void Fields(auto& io) { io.Elements(items, io.template CountOf<Count>(items.size())); }
};

template <class Count, class T>
ListOf<Count, T> List(std::vector<T>& items) {
    return {items};
}

// A list that travels oldest first and is kept newest first.
template <class Count, class T>
struct ReversedListOf {
    std::vector<T>& items;

    void Fields(Writer& io) {
        std::vector<T> oldestFirst(items.rbegin(), items.rend());
        io(List<Count>(oldestFirst));
    }
    void Fields(Reader& io) {
        io(List<Count>(items));
        std::ranges::reverse(items);
    }
};

template <class Count, class T>
ReversedListOf<Count, T> ReversedList(std::vector<T>& items) {
    return {items};
}

// A fixed array of which only the leading entries travel, behind a one-byte count. The others hold `unused`.
template <class T, size_t N>
struct Leading {
    std::array<T, N>& entries;
    T unused;

    void Fields(Writer& io) {
        size_t used = N;
        while (used > 0 && entries[used - 1] == unused) --used;
        io.Elements(entries, io.CountOf<uint8_t>(used));
    }
    void Fields(Reader& io) {
        const size_t used = std::min(N, io.CountOf<uint8_t>(0));
        entries.fill(unused);
        for (size_t i = 0; i < used; ++i) io(entries[i]);
    }
};

}  // namespace tamwick::wire
