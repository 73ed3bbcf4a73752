#pragma once

#include "engine/gfx/gfx.h"
#include "engine/gfx/multisample_buffer.h"
#include "engine/world/vertex_pool.h"

namespace tamwick::bench {

// The yardstick for a frame, so that figures from different machines compare: 40,000 small triangles over a
// screen-filling ground, in one draw call with a flat shader and the game's multisampling. Needs a GL context.
class Floor {
public:
    explicit Floor(Vec2i size);

    // Returns when the picture is done.
    void Draw();

private:
    Gfx::Program m_Program;
    MultisampleBuffer m_Buffer;
    RenderTexturePtr m_Picture;
    VertexPool m_Pool;
    std::vector<uint32_t> m_Indices;
};

}  // namespace tamwick::bench
