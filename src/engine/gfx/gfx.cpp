/*
 * Wraps the GL calls that drawing code shares: making a context, building shader programs, setting
 * blend, depth and culling state, clearing and drawing. A context has to be current, the window's
 * or one from EnsureContext, before the rest can touch GL. The state setters change GL's global
 * state and nothing here restores it, so a drawing step has to set what it depends on. Both draw
 * helpers add to the one Stats object behind FrameStats.
 */
#include "engine/gfx/gfx.h"

#define EGL_NO_X11
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES3/gl3.h>
#include <fmt/format.h>
#include <string>

#include "engine/base/log.h"

namespace tamwick::Gfx {
namespace {

// The context is made current without surfaces, so drawing has to go to a framebuffer object.
// eglChooseConfig can succeed and still find no config, which is why `found` is tested as well.
bool MakeContextOn(EGLDisplay display) {
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, nullptr, nullptr)) return false;
    const EGLint wanted[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint found = 0;
    if (!eglBindAPI(EGL_OPENGL_ES_API) || !eglChooseConfig(display, wanted, &config, 1, &found) || !found) return false;
    const EGLint version[] = {EGL_CONTEXT_CLIENT_VERSION, 3, EGL_NONE};
    const EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, version);
    return context != EGL_NO_CONTEXT && eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context);
}

void AttachShader(GLuint program, GLenum kind, int version, std::string_view source) {
    const GLuint shader = glCreateShader(kind);
    // GLSL wants #version ahead of everything else, so the preamble goes in as the first of two
    // strings. Their lengths are passed because a string_view need not end in a null.
    const std::string preamble = fmt::format("#version {} es\nprecision highp float;\n", version);
    const char* texts[] = {preamble.data(), source.data()};
    const GLint lengths[] = {GLint(preamble.size()), GLint(source.size())};
    glShaderSource(shader, 2, texts, lengths);
    glCompileShader(shader);
    GLint compiled = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (!compiled) {
        char message[1024] = "";
        glGetShaderInfoLog(shader, sizeof message, nullptr, message);
        Log::Error("A shader does not compile: {}", message);
    }
    glAttachShader(program, shader);
    // Only marks the shader: it lives on while attached, and goes when the constructor detaches it
    // after linking.
    glDeleteShader(shader);
}

void Switch(GLenum feature, bool on) { on ? glEnable(feature) : glDisable(feature); }

void Count(size_t triangles) {
    ++FrameStats().drawCalls;
    FrameStats().triangles += int(triangles);
}

}  // namespace

bool EnsureContext() {
    // Gives null while no context is current.
    if (glGetString(GL_VERSION)) return true;
    return MakeContextOn(eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr)) ||
           MakeContextOn(eglGetDisplay(EGL_DEFAULT_DISPLAY));
}

Program::Program(std::string_view vertexSource, std::string_view fragmentSource, int version)
    : m_Id(glCreateProgram()) {
    AttachShader(m_Id, GL_VERTEX_SHADER, version, vertexSource);
    AttachShader(m_Id, GL_FRAGMENT_SHADER, version, fragmentSource);
    glLinkProgram(m_Id);
    // The linked program has all it needs, and a shader that stays attached keeps its source and compiled form.
    GLuint shaders[2] = {};
    GLsizei attached = 0;
    glGetAttachedShaders(m_Id, 2, &attached, shaders);
    for (GLsizei i = 0; i < attached; ++i) glDetachShader(m_Id, shaders[i]);
    GLint linked = 0;
    glGetProgramiv(m_Id, GL_LINK_STATUS, &linked);
    if (!linked) {
        char message[1024] = "";
        glGetProgramInfoLog(m_Id, sizeof message, nullptr, message);
        Log::Error("A shader program does not link: {}", message);
    }
}

void Program::Use() const { glUseProgram(m_Id); }

// A name that the linked program lacks gives location -1, which GL ignores without an error.
void Program::Set(const char* name, int value) const { glUniform1i(glGetUniformLocation(m_Id, name), value); }

void Program::Set(const char* name, float value) const { glUniform1f(glGetUniformLocation(m_Id, name), value); }

void Program::Set(const char* name, const Vec2& value) const {
    glUniform2fv(glGetUniformLocation(m_Id, name), 1, &value.x);
}

void Program::Set(const char* name, const Vec3& value) const {
    glUniform3fv(glGetUniformLocation(m_Id, name), 1, &value.x);
}

void Program::Set(const char* name, const Vec4& value) const { Set(name, std::span(&value, 1)); }

void Program::Set(const char* name, const Mat4& value) const {
    glUniformMatrix4fv(glGetUniformLocation(m_Id, name), 1, GL_FALSE, &value[0].x);
}

void Program::Set(const char* name, std::span<const Vec4> values) const {
    if (!values.empty()) glUniform4fv(glGetUniformLocation(m_Id, name), GLsizei(values.size()), &values[0].x);
}

void SetBlending(bool on) {
    Switch(GL_BLEND, on);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

void SetDepth(bool test, bool write) {
    Switch(GL_DEPTH_TEST, test);
    // Equal depth passes, so geometry drawn again at the same depth still shows.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(write);
}

void SetBackFaceCulling(bool on) {
    Switch(GL_CULL_FACE, on);
    glFrontFace(GL_CW);
}

void Clear(const Color& color, bool clearColor, bool clearDepth) {
    // glClear obeys the scissor box and the depth mask, so both are opened first; they stay that
    // way afterwards.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    // Premultiplied, as the blend mode expects: (1, 0.5, 0, 0.5) clears to (0.5, 0.25, 0, 0.5).
    glClearColor(color.r * color.a, color.g * color.a, color.b * color.a, color.a);
    glClear((clearColor ? GL_COLOR_BUFFER_BIT : 0) | (clearDepth ? GL_DEPTH_BUFFER_BIT : 0));
}

void DrawTriangles(size_t firstIndex, size_t indexCount) {
    // With an index buffer bound this pointer is a byte offset: index 6 starts at byte 24.
    const auto* offset = reinterpret_cast<const void*>(firstIndex * sizeof(uint32_t));
    glDrawElements(GL_TRIANGLES, GLsizei(indexCount), GL_UNSIGNED_INT, offset);
    Count(indexCount / 3);
}

void DrawCover() {
    glBindVertexArray(0);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    Count(1);
}

Stats& FrameStats() {
    static Stats stats;
    return stats;
}

}  // namespace tamwick::Gfx
