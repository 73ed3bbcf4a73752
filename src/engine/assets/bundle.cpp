/*
 * Reads and writes files of named assets. Open and FromBytes both end in Parse, which checks the
 * index and fills a map from names to views into the file's bytes. Those bytes belong to
 * m_Storage, which copies of a bundle share, so no asset is copied. Only a bundle from Open has
 * m_Mapped and m_File set; for others Owns is false and Release does nothing.
 */
#include "engine/assets/bundle.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

// The file: "TWAB", a count, then for each asset the offset and size of its name and of its bytes; then the names and
// bytes themselves. All numbers are 32-bit little-endian.
namespace tamwick {
namespace {

constexpr std::string_view Magic = "TWAB";
constexpr size_t HeadSize = 8;
constexpr size_t EntrySize = 16;
constexpr size_t Alignment = 8;

uint32_t ReadNumber(ByteView bytes, size_t at) {
    // The top byte is made unsigned before its shift, as from 128 up it would reach the sign bit
    // of an int.
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | static_cast<uint32_t>(bytes[at + 3]) << 24;
}

void WriteNumber(Bytes& bytes, size_t at, size_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(value >> 8 * i);
}

std::optional<ByteView> ReadSlice(ByteView file, size_t at) {
    const size_t offset = ReadNumber(file, at);
    const size_t size = ReadNumber(file, at + 4);
    // The size is compared with what the offset leaves, so no sum can overflow. In a file of 100
    // bytes, offset 90 with size 20 is refused, as only 10 are left.
    if (offset > file.size() || size > file.size() - offset) return std::nullopt;
    return file.subspan(offset, size);
}

void AppendSlice(Bytes& file, size_t at, ByteView slice) {
    // Rounds the end up to the next multiple of 8, from 13 to 16 for example, before the offset is
    // noted.
    file.resize((file.size() + Alignment - 1) / Alignment * Alignment);
    WriteNumber(file, at, file.size());
    WriteNumber(file, at + 4, slice.size());
    file.insert(file.end(), slice.begin(), slice.end());
}

}  // namespace

// The mapped file stays open, for reading heads.
struct Bundle::File {
    explicit File(int descriptor) : descriptor(descriptor) {}
    File(const File&) = delete;
    File& operator=(const File&) = delete;
    ~File() { close(descriptor); }

    const int descriptor;
};

std::optional<Bundle> Bundle::Open(const std::filesystem::path& path) {
    const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) return std::nullopt;
    // From here on the descriptor has an owner, so every return below closes it unless the bundle
    // takes it over.
    auto file = std::make_shared<const File>(descriptor);
    struct stat status{};
    // A failed fstat counts as size 0, and mmap refuses an empty range, so that case and an empty
    // file both end as none.
    const size_t size = fstat(descriptor, &status) == 0 ? status.st_size : 0;
    void* const memory = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, descriptor, 0);
    if (memory == MAP_FAILED) return std::nullopt;
    const ByteView bytes(static_cast<const uint8_t*>(memory), size);
    // The last holder of this pointer unmaps the file, which is Parse itself if it finds the index
    // damaged.
    auto bundle = Parse(bytes, std::shared_ptr<void>(memory, [size](void* mapped) { munmap(mapped, size); }));
    if (bundle) {
        bundle->m_Mapped = bytes;
        bundle->m_File = std::move(file);
        // The index has been read; no asset has yet.
        madvise(memory, size, MADV_DONTNEED);
    }
    return bundle;
}

bool Bundle::Owns(ByteView asset) const {
    // The asset may lie in an unrelated block of memory, where only std::less promises a
    // consistent order of pointers.
    const std::less before;
    return !before(asset.data(), m_Mapped.data()) && before(asset.data(), m_Mapped.data() + m_Mapped.size());
}

void Bundle::Release(ByteView asset) const {
    if (Owns(asset)) madvise(const_cast<uint8_t*>(m_Mapped.data()), m_Mapped.size(), MADV_DONTNEED);
}

Bytes Bundle::Head(ByteView asset, size_t most) const {
    Bytes head(std::min(most, asset.size()));
    if (head.empty()) return head;
    // The mapping starts at the file's first byte, so a distance within it is also the offset in
    // the file. A failed or short read falls through to a copy out of the mapping, whose pages are
    // then handed back.
    if (m_File && Owns(asset)) {
        const auto at = static_cast<off_t>(asset.data() - m_Mapped.data());
        if (pread(m_File->descriptor, head.data(), head.size(), at) == static_cast<ssize_t>(head.size())) return head;
    }
    std::memcpy(head.data(), asset.data(), head.size());
    Release(asset);
    return head;
}

std::optional<Bundle> Bundle::FromBytes(Bytes bytes) {
    // The bytes move to their final place first, since Parse makes views into them.
    const auto storage = std::make_shared<const Bytes>(std::move(bytes));
    return Parse(*storage, storage);
}

std::optional<Bundle> Bundle::Parse(ByteView file, std::shared_ptr<const void> storage) {
    if (file.size() < HeadSize || !AsText(file).starts_with(Magic)) return std::nullopt;
    const size_t count = ReadNumber(file, Magic.size());
    // Dividing avoids a product that could overflow. A file of 40 bytes has room for (40 - 8) / 16
    // = 2 entries, so a count of 3 is refused before any entry is read.
    if (count > (file.size() - HeadSize) / EntrySize) return std::nullopt;

    Bundle bundle;
    bundle.m_Storage = std::move(storage);
    for (size_t i = 0; i < count; ++i) {
        const auto name = ReadSlice(file, HeadSize + i * EntrySize);
        const auto bytes = ReadSlice(file, HeadSize + i * EntrySize + 8);
        if (!name || !bytes) return std::nullopt;
        // When two names differ only in case, emplace keeps the first.
        bundle.m_Entries.emplace(AsText(*name), *bytes);
    }
    return bundle;
}

Bytes Bundle::Pack(const std::map<std::string, Bytes>& assets) {
    Bytes file = ToBytes(Magic);
    file.resize(HeadSize + assets.size() * EntrySize);
    // Each asset is padded twice, by at most 7 bytes each time, so this is enough to keep the file
    // from being moved as it grows.
    constexpr size_t MostPadding = 16;
    size_t room = file.size();
    for (const auto& [name, bytes] : assets) room += name.size() + bytes.size() + MostPadding;
    file.reserve(room);
    WriteNumber(file, Magic.size(), assets.size());
    // The names lie together, so that opening a bundle touches none of the assets' pages.
    size_t at = HeadSize;
    // The names' fields lie at 8, 24, 40 and so on, and the second pass fills those of the bytes
    // at 16, 32, 48.
    for (const auto& [name, bytes] : assets) AppendSlice(file, std::exchange(at, at + EntrySize), AsBytes(name));
    at = HeadSize + 8;
    for (const auto& [name, bytes] : assets) AppendSlice(file, std::exchange(at, at + EntrySize), bytes);
    return file;
}

std::optional<ByteView> Bundle::Find(std::string_view name) const {
    const auto entry = m_Entries.find(name);
    if (entry == m_Entries.end()) return std::nullopt;
    return entry->second;
}

std::vector<std::string> Bundle::Names() const {
    std::vector<std::string> names;
    names.reserve(m_Entries.size());
    for (const auto& [name, bytes] : m_Entries) names.push_back(name);
    return names;
}

bool Bundle::IgnoringCase::operator()(std::string_view a, std::string_view b) const {
    // Only A to Z are folded. Comparing as unsigned gives bytes from 128 up the same place whether
    // or not char is signed.
    const auto lower = [](char c) { return static_cast<unsigned char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); };
    const size_t common = std::min(a.size(), b.size());
    for (size_t i = 0; i < common; ++i) {
        if (lower(a[i]) != lower(b[i])) return lower(a[i]) < lower(b[i]);
    }
    return a.size() < b.size();
}

}  // namespace tamwick
