#include "engine/gfx/multisample_buffer.h"

#include <GLES3/gl3.h>

namespace tamwick {
namespace {

constexpr int kSamples = 4;

GLuint Attach(GLenum attachment, GLenum format, Vec2i size) {
    GLuint buffer = 0;
    glGenRenderbuffers(1, &buffer);
    glBindRenderbuffer(GL_RENDERBUFFER, buffer);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, kSamples, format, size.x, size.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, buffer);
    return buffer;
}

}  // namespace

MultisampleBuffer::MultisampleBuffer(Vec2i size) {
    glGenFramebuffers(1, &m_Framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, m_Framebuffer);
    m_Color = Attach(GL_COLOR_ATTACHMENT0, GL_RGBA8, size);
    m_Depth = Attach(GL_DEPTH_ATTACHMENT, GL_DEPTH_COMPONENT24, size);
}

MultisampleBuffer::~MultisampleBuffer() {
    glDeleteFramebuffers(1, &m_Framebuffer);
    glDeleteRenderbuffers(1, &m_Color);
    glDeleteRenderbuffers(1, &m_Depth);
}

void MultisampleBuffer::BindAsTarget(Vec2i size, int bottom) {
    glBindFramebuffer(GL_FRAMEBUFFER, m_Framebuffer);
    glViewport(0, -bottom, size.x, size.y);
}

void MultisampleBuffer::ResolveInto(RenderTexture& target) { ResolveInto(target, {target.Width(), target.Height()}); }

void MultisampleBuffer::ResolveInto(RenderTexture& target, Vec2i size) {
    target.BindAsTarget(false);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_Framebuffer);
    glBlitFramebuffer(0, 0, size.x, size.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    target.BindAsTarget(false);
}

}  // namespace tamwick
