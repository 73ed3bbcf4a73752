#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/gfx/texture.h"

namespace tamwick {

// A named rectangle of an atlas page. Packed sprites live for the whole run: pass and keep them as `const Sprite*`.
struct Sprite {
    std::string name;  // the last part of its path
    TexturePtr texture;
    Vec2 uvMin{0, 1};           // texture coordinates of the bottom left corner
    Vec2 uvMax{1, 0};           // and of the top right
    Vec2 size{0};               // in canvas units, whatever resolution it was packed at
    Vec4 border{0};             // left, top, right, bottom in canvas units: the rim that slicing does not stretch
    Vec2 pivot{0.5f};           // fractions from the bottom left
    float pixelsPerUnit = 100;  // canvas units to a world unit

    // The coordinates of a point given as fractions from the bottom left corner.
    Vec2 Uv(Vec2 fraction) const { return uvMin + (uvMax - uvMin) * fraction; }

    // By path ("UIRes/icon_face/smile") or by name alone ("smile"), in any case; null when there is none.
    // "Builtin/White" and "Builtin/Blank" are always there.
    static const Sprite* Find(std::string_view nameOrPath);
    // The paths of all packed sprites, sorted.
    static std::vector<std::string> AllPaths();
    // The whole of a texture.
    static Sprite Of(TexturePtr texture);
};

// For `s("sprite", m_Sprite)`. An empty text is no sprite; an unknown name fails.
bool ParseSetting(std::string_view text, const Sprite*& sprite);

}  // namespace tamwick
