/*
 * Draws with four samples to a pixel and averages them into a plain picture. Where GL ES is 3.1 or
 * later the colour samples lie in a texture, so a shader can average them into other rows;
 * otherwise they lie in a renderbuffer and only a blit can resolve them. Callers bind with
 * BindAsTarget, draw, then call ResolveInto or, if Averages() allows it, AverageInto.
 */
#include "engine/gfx/multisample_buffer.h"

#include <GLES3/gl31.h>

#include "engine/base/log.h"
#include "engine/gfx/gfx.h"

namespace tamwick {
namespace {

constexpr int kSamples = 4;

// Works on the framebuffer that is bound, so the constructor binds its own first.
GLuint Attach(GLenum attachment, GLenum format, Vec2i size) {
    GLuint buffer = 0;
    glGenRenderbuffers(1, &buffer);
    glBindRenderbuffer(GL_RENDERBUFFER, buffer);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, kSamples, format, size.x, size.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, buffer);
    return buffer;
}

bool HasTexturesWithSamples() {
    GLint major = 0;
    GLint minor = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    glGetIntegerv(GL_MINOR_VERSION, &minor);
    return major > 3 || (major == 3 && minor >= 1);
}

// Each pixel's samples, summed in their order and quartered, as a resolve averages them.
static_assert(kSamples == 4);
const Gfx::Program& Averager() {
    // Vertices 0, 1 and 2 become (-1, -1), (3, -1) and (-1, 3) in clip space, one triangle that
    // covers the whole viewport.
    static const auto& program = *new Gfx::Program(R"(
void main() {
    vec2 corner = vec2(gl_VertexID & 1, gl_VertexID >> 1) * 2.0;
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)",
                                                   R"(
uniform highp sampler2DMS samples;
uniform int at;
out vec4 result;
void main() {
    ivec2 place = ivec2(gl_FragCoord.xy) - ivec2(0, at);
    result = (texelFetch(samples, place, 0) + texelFetch(samples, place, 1) + texelFetch(samples, place, 2) +
              texelFetch(samples, place, 3)) * 0.25;
}
)",
                                                   310);
    return program;
}

}  // namespace

MultisampleBuffer::MultisampleBuffer(Vec2i size) {
    glGenFramebuffers(1, &m_Framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, m_Framebuffer);
    // The static asks GL once, when the first buffer is made, and later buffers follow that
    // answer.
    if (static const bool textures = HasTexturesWithSamples(); textures) {
        glGenTextures(1, &m_Samples);
        glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, m_Samples);
        glTexStorage2DMultisample(GL_TEXTURE_2D_MULTISAMPLE, kSamples, GL_RGBA8, size.x, size.y, GL_TRUE);
        glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, 0);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D_MULTISAMPLE, m_Samples, 0);
    } else {
        m_Color = Attach(GL_COLOR_ATTACHMENT0, GL_RGBA8, size);
    }
    m_Depth = Attach(GL_DEPTH_ATTACHMENT, GL_DEPTH_COMPONENT24, size);
}

MultisampleBuffer::~MultisampleBuffer() {
    glDeleteFramebuffers(1, &m_Framebuffer);
    if (m_Samples) glDeleteTextures(1, &m_Samples);
    if (m_Color) glDeleteRenderbuffers(1, &m_Color);
    glDeleteRenderbuffers(1, &m_Depth);
}

void MultisampleBuffer::BindAsTarget(Vec2i size, int bottom) {
    glBindFramebuffer(GL_FRAMEBUFFER, m_Framebuffer);
    // With `bottom` 100, row 100 of the picture falls on row 0 of the buffer and the rows below it
    // are cut off.
    glViewport(0, -bottom, size.x, size.y);
}

void MultisampleBuffer::ResolveInto(RenderTexture& target) { ResolveInto(target, {target.Width(), target.Height()}); }

void MultisampleBuffer::ResolveInto(RenderTexture& target, Vec2i size) {
    target.BindAsTarget(false);
    // Only the read side turns to the samples; the binding for drawing is left as it was.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_Framebuffer);
    // A resolve cannot shift or scale: both rectangles have to be the same.
    glBlitFramebuffer(0, 0, size.x, size.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    target.BindAsTarget(false);
}

void MultisampleBuffer::AverageInto(RenderTexture& target, int rows, int at) {
    target.BindAsTarget(false);
    AverageIntoBound(target.Width(), rows, at);
    target.BindAsTarget(false);
}

void MultisampleBuffer::AverageIntoBound(int width, int rows, int at) {
    if (!m_Samples) return Log::Error("Samples in a renderbuffer can only be resolved where they lie");
    // The viewport and the shader's `at` go together: with `at` 300, pixel row 300 fetches row 0
    // of the samples.
    glViewport(0, at, width, rows);
    // State left on from earlier drawing could cut off or blend the averaged pixels.
    glDisable(GL_SCISSOR_TEST);
    Gfx::SetBlending(false);
    Gfx::SetDepth(false, false);
    Gfx::SetBackFaceCulling(false);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, m_Samples);
    const Gfx::Program& averager = Averager();
    averager.Use();
    averager.Set("samples", 0);
    averager.Set("at", at);
    // In place of a resolve, so it counts towards no frame's drawing.
    glBindVertexArray(0);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, 0);
}

}  // namespace tamwick
