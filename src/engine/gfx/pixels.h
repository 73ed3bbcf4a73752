#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/base/math.h"

namespace tamwick {

// A colour as the graphics card takes it.
struct Rgba {
    uint8_t r = 255, g = 255, b = 255, a = 255;

    static Rgba From(const Color& color);
    // With red, green and blue multiplied by alpha, as blending expects.
    static Rgba Premultiplied(const Color& color);
    bool operator==(const Rgba&) const = default;
};

// A picture in main memory: rows from the top down, alpha not premultiplied.
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<Rgba> data;

    Pixels() = default;
    Pixels(int w, int h, Rgba fill = {0, 0, 0, 0}) : width(w), height(h), data(size_t(w) * size_t(h), fill) {}

    Rgba& At(int x, int y) { return data[size_t(y) * width + x]; }
    const Rgba& At(int x, int y) const { return data[size_t(y) * width + x]; }
    bool SavePng(const std::filesystem::path& path) const;
};

}  // namespace tamwick
