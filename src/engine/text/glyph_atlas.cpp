/*
 * Turns a laid-out text into quads on a shared page of rasterized glyphs. For each glyph, Of works
 * out the pen position, AddGlyph rounds size and position to the steps that the cache knows, and
 * the page returns a slot, rasterizing the glyph if it is new. New bitmaps are only queued at that
 * point and reach the texture in Bind. A text uses one texture, so when the page runs full midway,
 * the whole text is set again on a new one.
 */
#include "engine/text/glyph_atlas.h"

#include <GLES3/gl3.h>

#include <map>

#include "engine/text/font.h"

namespace tamwick {
namespace {

constexpr int PageSize = 2048;
constexpr int Gap = 1;
constexpr float LargestGlyph = 400;  // pixels; beyond it a text is stretched
constexpr int SizeSteps = 4;         // to a pixel
constexpr int ShiftSteps = 3;        // narrow letters are spaced unevenly unless they can start within a pixel
constexpr char32_t FirstWideCharacter = 0x2E80;

// Whole steps make nearly equal requests share one slot: size and grow count quarters of a pixel,
// shift counts thirds. A size of 22.5 pixels is stored as 90.
struct GlyphKey {
    char32_t character;
    int size;
    int grow;
    int shift;
    auto operator<=>(const GlyphKey&) const = default;
};

struct GlyphSlot {
    Vec2 corner;  // bottom left, from the pen
    Vec2 size;
    Vec2 uvMin, uvMax;
};

// A texture that fills up with glyphs, shelf by shelf. It reads as premultiplied white.
class GlyphPage : public Texture {
public:
    GlyphPage() : Texture(PageSize, PageSize) {}

    bool IsFull() const { return m_Full; }

    // Null when there is no room.
    const GlyphSlot* Find(const GlyphKey& key) {
        if (const auto found = m_Slots.find(key); found != m_Slots.end()) return &found->second;
        Font::Bitmap bitmap = Font::Rasterize(key.character, float(key.size) / SizeSteps, float(key.grow) / SizeSteps,
                                              float(key.shift) / ShiftSteps);
        const std::optional<Vec2i> at = Reserve({bitmap.width, bitmap.height});
        if (!at) return nullptr;
        // The quad takes in the empty gap, so that the edges stay soft when it is scaled or turned.
        const Vec2 size = Vec2(bitmap.width, bitmap.height) + 2.0f * Gap;
        const Vec2 topLeft = Vec2(*at) - float(Gap);
        // The first uv belongs to the bottom left corner, and rows are stored top first, so its v
        // is the larger one. A 20 by 30 bitmap at (1, 1) gives a quad of 22 by 32 with uvMin (0,
        // 32) / 2048 and uvMax (22, 0) / 2048. The map does not move its elements, so the returned
        // pointer stays good as glyphs are added.
        const GlyphSlot& slot = m_Slots[key] = {.corner = Vec2(bitmap.left, bitmap.top - bitmap.height) - float(Gap),
                                                .size = size,
                                                .uvMin = (topLeft + Vec2(0, size.y)) / float(PageSize),
                                                .uvMax = (topLeft + Vec2(size.x, 0)) / float(PageSize)};
        Store(std::move(bitmap), *at);
        return &slot;
    }

    void Bind(int unit) override {
        glActiveTexture(GL_TEXTURE0 + unit);
        if (m_Id == 0) Create();
        glBindTexture(GL_TEXTURE_2D, m_Id);
        if (m_Waiting.empty()) return;
        // The bitmaps are packed without padding, while GL by default expects each row to start at
        // a multiple of 4 bytes. The default is put back afterwards for other uploads.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        for (const Waiting& glyph : m_Waiting) {
            glTexSubImage2D(GL_TEXTURE_2D, 0, glyph.at.x, glyph.at.y, glyph.bitmap.width, glyph.bitmap.height, GL_RED,
                            GL_UNSIGNED_BYTE, glyph.bitmap.coverage.data());
        }
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        m_Waiting.clear();
    }

private:
    // `used` is the width already taken, counted from the left edge.
    struct Shelf {
        int top, height, used;
    };

    std::optional<Vec2i> Reserve(Vec2i size) {
        constexpr int ShelfStep = 8;
        const Vec2i room = size + 2 * Gap;
        // Rounding up to a multiple of 8 lets glyphs of similar height share a shelf. With the
        // gaps, a bitmap 30 high needs 32 and gets 32, while one 31 high needs 33 and gets 40.
        const int height = (room.y + ShelfStep - 1) / ShelfStep * ShelfStep;
        auto shelf = std::ranges::find_if(
            m_Shelves, [&](const Shelf& s) { return s.height == height && s.used + room.x <= PageSize; });
        if (shelf == m_Shelves.end()) {
            // Shelves are only ever added at the end, so the last one is the lowest.
            const int top = m_Shelves.empty() ? 0 : m_Shelves.back().top + m_Shelves.back().height;
            if (top + height > PageSize || room.x > PageSize) {
                // Stays set for good, even if a smaller glyph would still fit, and makes OpenPage
                // move on to a new page.
                m_Full = true;
                return std::nullopt;
            }
            shelf = m_Shelves.insert(shelf, {top, height, 0});
        }
        const Vec2i at(shelf->used + Gap, shelf->top + Gap);
        shelf->used += room.x;
        return at;
    }

    // Glyphs wait here until the page is next drawn with, so that no copy of the whole page is kept beside it.
    void Store(Font::Bitmap bitmap, Vec2i at) {
        // A blank such as a space keeps its slot but has no pixels to upload.
        if (bitmap.width > 0 && bitmap.height > 0) m_Waiting.push_back({std::move(bitmap), at});
    }

    // Empty, a band of rows at a time.
    void Create() {
        constexpr int RowsAtOnce = 64;
        glGenTextures(1, &m_Id);
        glBindTexture(GL_TEXTURE_2D, m_Id);
        glTexStorage2D(GL_TEXTURE_2D, 1, GL_R8, PageSize, PageSize);
        // New texture storage has undefined contents, which would show in the gaps between glyphs.
        // Clearing 64 rows at a time takes 32 uploads from a buffer of 128 KiB instead of one of 4
        // MiB.
        const std::vector<uint8_t> empty(size_t(PageSize) * RowsAtOnce);
        for (int row = 0; row < PageSize; row += RowsAtOnce) {
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, row, PageSize, RowsAtOnce, GL_RED, GL_UNSIGNED_BYTE, empty.data());
        }
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        for (const GLenum wrap : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T}) {
            glTexParameteri(GL_TEXTURE_2D, wrap, GL_CLAMP_TO_EDGE);
        }
        for (const GLenum channel : {GL_TEXTURE_SWIZZLE_G, GL_TEXTURE_SWIZZLE_B, GL_TEXTURE_SWIZZLE_A}) {
            glTexParameteri(GL_TEXTURE_2D, channel, GL_RED);
        }
    }

    struct Waiting {
        Font::Bitmap bitmap;
        Vec2i at;
    };

    std::vector<Waiting> m_Waiting;
    std::map<GlyphKey, GlyphSlot> m_Slots;
    std::vector<Shelf> m_Shelves;
    bool m_Full = false;
};

// A full page lives on for as long as a text uses it.
std::shared_ptr<GlyphPage> OpenPage() {
    static auto& page = *new std::shared_ptr<GlyphPage>;  // never freed: the context is gone by then
    if (!page || page->IsFull()) page = std::make_shared<GlyphPage>();
    return page;
}

void AddGlyph(std::vector<GlyphQuad>& quads, GlyphPage& page, const PlacedGlyph& glyph, Vec2 pen, float pixelsPerUnit,
              float grow) {
    // A glyph of size 50 at 10 pixels per unit would need 500 pixels, so the density drops to 8
    // and it is rasterized at 400. Dividing by the same density below keeps the quad at its
    // intended size.
    const float density = std::min(pixelsPerUnit, LargestGlyph / (glyph.size + 2 * grow));
    const int steps = glyph.character < FirstWideCharacter ? ShiftSteps : 1;
    const float x = std::round(pen.x * density * steps) / steps;
    // At 10.4 pixels a narrow letter snaps to 10 1/3, which gives origin 10 and shift 1; a wide
    // one snaps to 10 with shift 0. Rounding down, even for negative positions, keeps the shift
    // between 0 and 2.
    const Vec2 origin(std::floor(x), std::round(pen.y * density));
    const GlyphSlot* slot = page.Find({.character = glyph.character,
                                       .size = Math::RoundToInt(glyph.size * density * SizeSteps),
                                       .grow = Math::RoundToInt(grow * density * SizeSteps),
                                       .shift = Math::RoundToInt((x - origin.x) * ShiftSteps)});
    // The page has just been marked as full, which Of checks once it has been through the text.
    if (!slot) return;
    const Vec2 corner = origin + slot->corner;
    quads.push_back({corner / density, (corner + slot->size) / density, slot->uvMin, slot->uvMax, glyph.color});
}

}  // namespace

GlyphQuads GlyphQuads::Of(const TextLayout& layout, const Rect& box, Alignment alignment, float pixelsPerUnit,
                          float outlineWidth) {
    const Vec2 share = SpareRoomShare(alignment);
    // y points up. A text 40 high in a box of 100 with a share of 0.5 starts 30 below the top of
    // the box. For a text larger than its box the spare room is negative, and it sticks out by the
    // same shares.
    const float top = box.Max().y - (box.height - layout.size.y) * share.y;
    const auto setOn = [&](const std::shared_ptr<GlyphPage>& page) {
        GlyphQuads quads{.texture = page};
        for (const TextLine& line : layout.lines) {
            const float left = box.x + (box.width - line.width) * share.x;
            for (const PlacedGlyph& glyph : line.glyphs) {
                const Vec2 pen(left + glyph.x, top - line.baseline);
                AddGlyph(quads.letters, *page, glyph, pen, pixelsPerUnit, 0);
                if (outlineWidth > 0) AddGlyph(quads.outline, *page, glyph, pen, pixelsPerUnit, outlineWidth);
            }
        }
        return quads;
    };
    const std::shared_ptr<GlyphPage> page = OpenPage();
    GlyphQuads quads = setOn(page);
    // The quads of the first pass are discarded when the page has filled up, as some glyphs may be
    // absent from them. OpenPage then returns a fresh page, which starts without any of the old
    // slots.
    return page->IsFull() ? setOn(OpenPage()) : quads;
}

}  // namespace tamwick
