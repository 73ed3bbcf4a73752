/*
 * Packs meshes, textures and sprite lists into bytes and unpacks them with checks. Writer and
 * Reader offer the same Values and List, so one field function serves both directions and keeps
 * the order the same. A Reader that runs short sets `ok` to false and reads nothing more, so a
 * caller can make many reads and test it afterwards. Textures are run-length coded; ReadTexture
 * goes through TextureRows, which carries an unfinished run from one call of Next to the following
 * one.
 */
#include "engine/gfx/packed.h"

#include <cstring>

#include "engine/base/bytes.h"

// Values are stored as they lie in memory: content is packed by the same build that reads it.
namespace tamwick::Packed {
namespace {

constexpr int kLargestSide = 8192;
// Pixels are stored in runs. A run's head is its length, with this bit set when one pixel stands for all of it.
constexpr uint16_t kRepeatBit = 0x8000;
constexpr size_t kLongestRun = kRepeatBit - 1;
// A repeat takes 6 bytes, 2 of head and 4 of pixel. Two equal pixels inside a plain run take 8,
// and splitting that run costs another head, so nothing is gained below three.
constexpr size_t kShortestRepeat = 3;

struct Writer {
    Bytes bytes;

    void Raw(const void* data, size_t size) {
        const auto* first = static_cast<const uint8_t*>(data);
        bytes.insert(bytes.end(), first, first + size);
    }
    void Values(const auto&... values) { (Raw(&values, sizeof values), ...); }
    void List(const auto& list) {
        Values(uint32_t(list.size()));
        Raw(list.data(), list.size() * sizeof list[0]);
    }
};

struct Reader {
    ByteView rest;
    bool ok = true;

    void Raw(void* data, size_t size) {
        // Once false, `ok` stays false, and the destination keeps what it had.
        ok = ok && size <= rest.size();
        if (!ok || size == 0) return;
        std::memcpy(data, rest.data(), size);
        rest = rest.subspan(size);
    }
    void Values(auto&... values) { (Raw(&values, sizeof values), ...); }
    void List(auto& list) {
        uint32_t count = 0;
        Values(count);
        // Checked before the resize, so a damaged count cannot ask for more memory than the bytes
        // left could fill; dividing avoids an overflow in the product.
        ok = ok && count <= rest.size() / sizeof list[0];
        if (!ok) return;
        list.resize(count);
        Raw(list.data(), count * sizeof list[0]);
    }
};

void MeshFields(auto& io, auto& mesh) {
    io.List(mesh.vertices);
    io.List(mesh.solid);
    io.List(mesh.translucent);
}

void SpriteFields(auto& io, auto& sprite) {
    io.List(sprite.path);
    io.List(sprite.page);
    io.Values(sprite.x, sprite.y, sprite.width, sprite.height);
    io.Values(sprite.size, sprite.border, sprite.pivot, sprite.pixelsPerUnit);
}

// An index past the vertices would read outside them when drawn, so a single one is enough to
// refuse the mesh.
bool AreTriangles(const std::vector<uint32_t>& indices, size_t vertexCount) {
    return indices.size() % 3 == 0 &&
           std::all_of(indices.begin(), indices.end(), [=](uint32_t index) { return index < vertexCount; });
}

// Counts the pixel at `at` itself, so the result is at least 1.
size_t RepeatsAt(std::span<const Rgba> pixels, size_t at, size_t limit) {
    size_t count = 1;
    while (count < limit && at + count < pixels.size() && pixels[at + count] == pixels[at]) ++count;
    return count;
}

static_assert(sizeof(Bounds) <= kLongestHead);
static_assert(sizeof(TextureHead::width) + sizeof(TextureHead::height) + 2 <= kLongestHead);

std::optional<TextureHead> ReadHead(Reader& in) {
    TextureHead head;
    uint8_t mipmaps = 0;
    uint8_t repeat = 0;
    in.Values(head.width, head.height, mipmaps, repeat);
    head.options = {.mipmaps = mipmaps != 0, .repeat = repeat != 0};
    if (!in.ok || std::min(head.width, head.height) < 1 || std::max(head.width, head.height) > kLargestSide) return {};
    return head;
}

}  // namespace

Bytes WriteMesh(const MeshData& mesh) {
    Writer out;
    // Comes first so that ReadMeshBounds needs only the head.
    out.Values(mesh.MeasureBounds());
    MeshFields(out, mesh);
    return std::move(out.bytes);
}

std::optional<MeshData> ReadMesh(ByteView bytes) {
    Reader in{bytes};
    Bounds bounds;
    in.Values(bounds);
    MeshData mesh;
    MeshFields(in, mesh);
    const size_t count = mesh.vertices.size();
    if (!in.ok || !AreTriangles(mesh.solid, count) || !AreTriangles(mesh.translucent, count)) return {};
    return mesh;
}

std::optional<Bounds> ReadMeshBounds(ByteView bytes) {
    Reader in{bytes};
    Bounds bounds;
    in.Values(bounds);
    return in.ok ? std::optional(bounds) : std::nullopt;
}

Bytes WriteTexture(const Pixels& pixels, Texture::Options options) {
    Writer out;
    out.Values(pixels.width, pixels.height, uint8_t(options.mipmaps), uint8_t(options.repeat));
    const std::span<const Rgba> all = pixels.data;
    // Pixels A A A B C become head 0x8003 and A, then head 2 and B C: 6 + 10 bytes in place of 20.
    for (size_t at = 0, length = 0; at < all.size(); at += length) {
        length = RepeatsAt(all, at, kLongestRun);
        if (length >= kShortestRepeat) {
            out.Values(uint16_t(length | kRepeatBit), all[at]);
            continue;
        }
        // A plain run goes on until three equal pixels begin, the run is full or the picture ends.
        const size_t most = std::min(kLongestRun, all.size() - at);
        while (length < most && RepeatsAt(all, at + length, kShortestRepeat) < kShortestRepeat) ++length;
        out.Values(uint16_t(length));
        out.Raw(&all[at], length * sizeof(Rgba));
    }
    return std::move(out.bytes);
}

std::optional<TextureHead> ReadTextureHead(ByteView bytes) {
    Reader in{bytes};
    return ReadHead(in);
}

std::optional<Pixels> ReadTexture(ByteView bytes) {
    auto rows = TextureRows::Open(bytes);
    if (!rows) return {};
    Pixels pixels(rows->Head().width, rows->Head().height);
    if (!rows->Next(pixels.data)) return {};
    return pixels;
}

std::optional<TextureRows> TextureRows::Open(ByteView bytes) {
    Reader in{bytes};
    const auto head = ReadHead(in);
    if (!head) return {};
    TextureRows rows;
    rows.m_Head = *head;
    rows.m_Rest = in.rest;
    rows.m_Unclaimed = size_t(head->width) * size_t(head->height);
    return rows;
}

bool TextureRows::Next(std::span<Rgba> pixels) {
    Reader in{m_Rest};
    while (!pixels.empty()) {
        if (m_RunLeft == 0) {
            uint16_t run = 0;
            in.Values(run);
            m_RunLeft = run & kLongestRun;
            m_Repeats = run & kRepeatBit;
            // A run of length 0 would fill nothing, and one longer than the unclaimed pixels would
            // reach past the picture.
            if (!in.ok || m_RunLeft == 0 || m_RunLeft > m_Unclaimed) return false;
            m_Unclaimed -= m_RunLeft;
            if (m_Repeats) in.Values(m_Repeated);
        }
        // A run may be longer than what is asked for; the remainder waits in m_RunLeft for the
        // next call.
        const size_t length = std::min(m_RunLeft, pixels.size());
        if (m_Repeats) {
            std::fill_n(pixels.data(), length, m_Repeated);
        } else {
            in.Raw(pixels.data(), length * sizeof(Rgba));
        }
        if (!in.ok) return false;
        m_RunLeft -= length;
        pixels = pixels.subspan(length);
    }
    // Moves on only when all the pixels were filled. After false the run's counters may have
    // changed without it, so the reader cannot continue.
    m_Rest = in.rest;
    return true;
}

Bytes WriteSprites(std::span<const SpriteEntry> sprites) {
    Writer out;
    out.Values(uint32_t(sprites.size()));
    for (const SpriteEntry& sprite : sprites) SpriteFields(out, sprite);
    return std::move(out.bytes);
}

std::optional<std::vector<SpriteEntry>> ReadSprites(ByteView bytes) {
    Reader in{bytes};
    uint32_t count = 0;
    // The list grows entry by entry and stops at the first short read, so a wrong count reserves
    // nothing up front.
    in.Values(count);
    std::vector<SpriteEntry> sprites;
    while (in.ok && sprites.size() < count) SpriteFields(in, sprites.emplace_back());
    if (!in.ok) return {};
    return sprites;
}

}  // namespace tamwick::Packed
