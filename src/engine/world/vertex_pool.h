#pragma once

#include <optional>
#include <span>

#include "engine/world/geometry.h"

namespace tamwick {

// One buffer on the graphics card for the vertices of all renderers, which is what lets them share draw calls.
// Room is handed out from the front and never given back; when it runs out, everything starts over.
class VertexPool {
public:
    VertexPool();

    // Room taken in another generation is gone.
    uint32_t Generation() const { return m_Generation; }
    // The first vertex of the room, or nothing when the pool is full.
    std::optional<uint32_t> Take(uint32_t count);
    void Write(uint32_t first, std::span<const WorldVertex> vertices);
    // Empties the pool, and enlarges it if the first picture after the last such call took more than half.
    void StartOver();
    // Binds the pool for drawing a picture with these indices.
    void Bind(std::span<const uint32_t> indices);

private:
    void Allocate();

    unsigned m_VertexArray = 0;
    unsigned m_Vertices = 0;
    unsigned m_Indices = 0;
    uint32_t m_Generation = 1;
    uint32_t m_Capacity = 1 << 17;
    uint32_t m_Used = 0;
    std::optional<uint32_t> m_UsedByFirstPicture;
};

}  // namespace tamwick
