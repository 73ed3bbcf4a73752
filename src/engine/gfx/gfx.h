#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "engine/base/math.h"

// Thin helpers over OpenGL ES 3.0, shared by the world and the canvas. Only drawing code may call them.
//
// There is one blend mode, premultiplied alpha: textures are premultiplied when they are uploaded, vertex colours by
// whoever writes them, and a colour with alpha 0 adds light.
namespace tamwick::Gfx {

// Makes a context without a display, unless the window's is already current. False when there is no GL to be had.
bool EnsureContext();

// A linked shader program, which lives as long as the context. Sources start after the version and precision lines;
// `version` is that of OpenGL ES whose shading language they are in (300 or above).
class Program {
public:
    Program(std::string_view vertexSource, std::string_view fragmentSource, int version = 300);

    void Use() const;
    // These act on the program in use.
    void Set(const char* name, int value) const;
    void Set(const char* name, float value) const;
    void Set(const char* name, const Vec2& value) const;
    void Set(const char* name, const Vec3& value) const;
    void Set(const char* name, const Vec4& value) const;
    void Set(const char* name, const Mat4& value) const;
    void Set(const char* name, std::span<const Vec4> values) const;

private:
    unsigned m_Id = 0;
};

void SetBlending(bool on);
void SetDepth(bool test, bool write);
void SetBackFaceCulling(bool on);
void Clear(const Color& color, bool clearColor = true, bool clearDepth = true);

// Draws from the bound vertex array and its 32-bit indices, and counts the call.
void DrawTriangles(size_t firstIndex, size_t indexCount);

// Covers the viewport with one triangle, for a vertex shader that works from gl_VertexID.
void DrawCover();

// What has been drawn since the frame began.
struct Stats {
    int drawCalls = 0;
    int triangles = 0;
};
Stats& FrameStats();

}  // namespace tamwick::Gfx
