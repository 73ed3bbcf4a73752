/*
 * Packs labelled pictures into rows, left to right and top to bottom, and starts a new sheet when
 * the next one no longer fits. Each finished layout is rendered in two passes: background and
 * labels as SVG, then the pictures pasted in as pixels. A text index is written alongside, sheet
 * by sheet.
 */
#include "pack/gallery/sheet.h"

#include <fmt/format.h>

#include <fstream>

#include "pack/image/effects.h"
#include "pack/image/painter.h"
#include "pack/source/palette.h"

namespace tamwick::pack {
namespace {

// A limit rather than a fixed size: a sheet is only as large as its contents, and a single picture
// that is larger still gets a sheet of its own.
constexpr Vec2i SheetSize{1500, 1100};
constexpr int Gap = 8;
constexpr int LabelHeight = 20;
constexpr int LetterWidth = 8;  // bold capitals are wider than the average letter

// Points into the caller's exhibits; the corner is that of the picture, below its label.
struct Placed {
    const Exhibit* m_Exhibit;
    Vec2i m_Corner;
};

// Does not clip, so the picture must lie within the sheet. Opaque pixels are copied and others
// blended over what is there.
void Paste(Pixels& sheet, const Pixels& picture, Vec2i corner) {
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            Rgba& under = sheet.At(corner.x + x, corner.y + y);
            const Rgba pixel = picture.At(x, y);
            under = pixel.a == 255 ? pixel : ToRgba(Over(ToVector(pixel), ToVector(under)));
        }
    }
}

void WriteSheet(const std::vector<Placed>& row, Vec2i size, Rgba background, const std::string& file) {
    std::string svg = fmt::format(
        R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 {0} {1}" font-family="Quicksand" font-weight="bold")"
        R"( font-size="13" fill="white"><rect width="{0}" height="{1}" fill="{2}"/>)",
        size.x, size.y, Palette::Hex(ToVector(background)));
    for (const auto& [exhibit, corner] : row) {
        svg += fmt::format(R"(<text x="{}" y="{}">{}</text>)", corner.x, corner.y - 5,
                           Element{.m_Text = exhibit->m_Label}.ToXml());
    }
    Pixels sheet = RenderSvg(svg + "</svg>", size);
    for (const auto& [exhibit, corner] : row) Paste(sheet, exhibit->m_Picture, corner);
    if (!sheet.SavePng(file)) throw std::runtime_error("cannot write " + file);
    fmt::print("{}\n", file);
}

}  // namespace

void WriteSheets(const std::vector<Exhibit>& exhibits, const std::filesystem::path& stem, Rgba background) {
    if (exhibits.empty()) return;
    // Which sheet holds what, to find a name without opening every picture.
    std::ofstream index(stem.string() + ".txt");
    int number = 0;
    // The inner loop advances next; the exhibit it stops at opens the following sheet.
    for (auto next = exhibits.begin(); next != exhibits.end();) {
        std::vector<Placed> placed;
        Vec2i pen(Gap, 0), extent(0);
        for (; next != exhibits.end(); ++next) {
            // A long label can claim more room than its picture: 20 letters take 160 pixels.
            const int width = std::max(next->m_Picture.width, static_cast<int>(next->m_Label.size()) * LetterWidth);
            const Vec2i size(width + Gap, next->m_Picture.height + LabelHeight + Gap);
            // The new row starts below the tallest item so far, not just below the last one.
            if (pen.x + size.x > SheetSize.x) pen = {Gap, extent.y};
            // An empty sheet accepts anything, since otherwise an oversized picture would never be
            // placed and the outer loop would not end.
            if (pen.y + size.y > SheetSize.y && !placed.empty()) break;
            placed.push_back({&*next, pen + Vec2i(0, LabelHeight)});
            extent = glm::max(extent, pen + size);
            pen.x += size.x;
        }
        WriteSheet(placed, extent, background, fmt::format("{}-{}.png", stem.string(), ++number));
        for (const Placed& one : placed) index << fmt::format("{}\t{}\n", number, one.m_Exhibit->m_Label);
    }
}

}  // namespace tamwick::pack
