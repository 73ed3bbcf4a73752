/*
 * Puts pictures on the graphics card when they are first bound, and takes resources off again when
 * they exceed a budget. Find reads only a resource's head; Bind then unpacks the pixels in bands,
 * multiplies the colours by alpha and lists the texture for EndFrame, which removes the longest
 * unseen by a shared frame count. Textures made from pixels upload them once and are not listed,
 * so they stay. Render textures share the allocation but look after their own framebuffer and
 * release. Binding, reading and releasing need a current GL context.
 */
#include "engine/gfx/texture.h"

#include <GLES3/gl3.h>

#include "engine/base/log.h"
#include "engine/gfx/gfx.h"
#include "engine/gfx/packed.h"
#include "engine/gfx/resource_cache.h"

namespace tamwick {
namespace {

// Smaller levels would blend an atlas's neighbours into each other.
constexpr int kLastMipLevel = 2;
// 16 MiB, as CardBytes reckons it: four pages of 1024 by 1024 without mipmaps fill it exactly.
constexpr size_t kBudgetBytes = 16 << 20;
// Under a modal page the town is drawn on only one frame in eight.
constexpr int kFramesAlwaysKept = 9;
// Pictures reach the card this many rows at a time: a whole copy of a large one would only raise the high-water mark
// of the memory.
constexpr int kRowsAtOnce = 32;

int64_t g_Frame = 0;

// The resources that are on the graphics card. Like them, the list lasts for the run.
std::vector<Texture*>& Unpacked() {
    static auto& textures = *new std::vector<Texture*>;
    return textures;
}

void Premultiply(std::span<Rgba> pixels) {
    for (Rgba& pixel : pixels) {
        if (pixel.a == 255) continue;
        // Adding 127 rounds to the nearest: 200 at alpha 128 gives (25600 + 127) / 255 = 100.
        for (uint8_t* part : {&pixel.r, &pixel.g, &pixel.b}) *part = uint8_t((*part * pixel.a + 127) / 255);
    }
}

void Unpremultiply(Rgba& pixel) {
    // At alpha 0 there is no colour to bring back, and the division would be by zero.
    if (pixel.a == 0 || pixel.a == 255) return;
    for (uint8_t* part : {&pixel.r, &pixel.g, &pixel.b}) {
        *part = uint8_t(std::min(255, (*part * 255 + pixel.a / 2) / pixel.a));
    }
}

}  // namespace

Texture::Texture(Pixels pixels, Options options)
    : m_Width(pixels.width), m_Height(pixels.height), m_Options(options), m_Waiting(std::move(pixels)) {}

Texture::~Texture() {
    if (m_Id) glDeleteTextures(1, &m_Id);
}

TexturePtr Texture::Find(std::string_view name) {
    static auto& cache = *new ResourceCache<TexturePtr>("texture");
    return cache.Find(name, [name](ByteView bytes) -> TexturePtr {
        // Only the head for now: a page opens with many pictures found and few drawn yet.
        const auto head = Packed::ReadTextureHead(Resources::Head(bytes, Packed::kLongestHead));
        // The cache keeps the null as well, so a damaged texture is reported once and not at each
        // lookup.
        if (!head) {
            Log::Error("The texture {} is damaged", name);
            return nullptr;
        }
        TexturePtr texture(new Texture(head->width, head->height));
        texture->m_Options = head->options;
        texture->m_Packed = bytes;
        return texture;
    });
}

const TexturePtr& Texture::White() {
    static const auto& white = *new TexturePtr(std::make_shared<Texture>(Pixels(1, 1, Rgba{}), Options{}));
    return white;
}

void Texture::Bind(int unit) {
    // Comes first, because the binding and uploading below act on whichever unit is active.
    glActiveTexture(GL_TEXTURE0 + unit);
    m_LastSeen = g_Frame;
    if (m_Id) return glBindTexture(GL_TEXTURE_2D, m_Id);

    // m_Packed keeps its view of the bytes after unpacking, so a texture that EndFrame took off
    // comes back through this branch.
    if (!m_Packed.empty()) {
        Unpack();
        Resources::Release(m_Packed);
        // The plain pointer stays good: only textures from Find have packed bytes, and its cache
        // holds them for the run.
        Unpacked().push_back(this);
    } else {
        // The pixels are given up after this one upload. That is enough, as EndFrame does not
        // reach this texture and its id stays.
        Pixels pixels = std::exchange(m_Waiting, {});
        Premultiply(pixels.data);
        Allocate(pixels.data.data());
    }
    if (m_Options.mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
}

void Texture::Unpack() {
    Allocate(nullptr);
    auto rows = Packed::TextureRows::Open(m_Packed);
    // One band serves for all rows, and the last may fill only part of it: a height of 70 goes up
    // as 32, 32 and 6.
    std::vector<Rgba> band(size_t(m_Width) * size_t(std::min(m_Height, kRowsAtOnce)));
    for (int row = 0; row < m_Height; row += kRowsAtOnce) {
        const int count = std::min(kRowsAtOnce, m_Height - row);
        const std::span<Rgba> pixels(band.data(), size_t(m_Width) * size_t(count));
        if (!rows || !rows->Next(pixels)) {
            Log::Error("A texture's pixels are damaged");
            // Clears the bands already sent too, as the rest of the storage is still undefined.
            // The id stays set, so the next Bind does not try again.
            return ClearToTransparent();
        }
        Premultiply(pixels);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, row, m_Width, count, GL_RGBA, GL_UNSIGNED_BYTE, band.data());
    }
}

void Texture::ClearToTransparent() {
    const Pixels transparent(m_Width, std::min(m_Height, kRowsAtOnce));
    for (int row = 0; row < m_Height; row += kRowsAtOnce) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, row, m_Width, std::min(kRowsAtOnce, m_Height - row), GL_RGBA,
                        GL_UNSIGNED_BYTE, transparent.data.data());
    }
}

size_t Texture::CardBytes() const {
    const size_t topLevel = sizeof(Rgba) * m_Width * m_Height;
    // Level 0 with two smaller ones comes to 1 + 1/4 + 1/16 = 1.3125 times the top level; 4/3 is
    // slightly above that.
    return m_Options.mipmaps ? topLevel * 4 / 3 : topLevel;
}

void Texture::EndFrame() {
    ++g_Frame;
    std::vector<Texture*>& textures = Unpacked();
    size_t bytes = 0;
    for (const Texture* texture : textures) bytes += texture->CardBytes();
    while (bytes > kBudgetBytes) {
        const auto oldest = std::ranges::min_element(textures, {}, &Texture::m_LastSeen);
        Texture& texture = **oldest;
        // The count has already moved on, so a texture bound in the frame just drawn has an age of
        // 1. If even the oldest is too recent, so are the others, and the budget is exceeded for
        // now.
        if (g_Frame - texture.m_LastSeen <= kFramesAlwaysKept) return;
        bytes -= texture.CardBytes();
        glDeleteTextures(1, &texture.m_Id);
        // A zero id makes the next Bind unpack the texture again.
        texture.m_Id = 0;
        textures.erase(oldest);
    }
}

void Texture::Allocate(const Rgba* pixels) {
    glGenTextures(1, &m_Id);
    glBindTexture(GL_TEXTURE_2D, m_Id);
    const GLint wrap = m_Options.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, m_Options.mipmaps ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, m_Options.mipmaps ? kLastMipLevel : 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, m_Width, m_Height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
}

// A side of zero would leave the framebuffer without a usable attachment.
RenderTexture::RenderTexture(int width, int height) : Texture(std::max(width, 1), std::max(height, 1)) {}

RenderTexture::~RenderTexture() {
    if (m_Framebuffer) glDeleteFramebuffers(1, &m_Framebuffer);
    if (m_Depth) glDeleteRenderbuffers(1, &m_Depth);
}

RenderTexturePtr RenderTexture::Create(int width, int height) { return std::make_shared<RenderTexture>(width, height); }

void RenderTexture::Prepare() {
    if (m_Id) return;
    Allocate(nullptr);
    ClearToTransparent();
}

void RenderTexture::Release() {
    if (m_Framebuffer) glDeleteFramebuffers(1, &m_Framebuffer);
    if (m_Depth) glDeleteRenderbuffers(1, &m_Depth);
    if (m_Id) glDeleteTextures(1, &m_Id);
    // The framebuffer has to go with the texture: BindAsTarget attaches the texture only when it
    // makes a framebuffer, so a kept one would miss the new texture.
    m_Framebuffer = m_Depth = m_Id = 0;
}

void RenderTexture::Bind(int unit) {
    glActiveTexture(GL_TEXTURE0 + unit);
    Prepare();
    glBindTexture(GL_TEXTURE_2D, m_Id);
}

void RenderTexture::BindAsTarget(bool withDepth) {
    Prepare();
    const bool isNew = !m_Framebuffer;
    if (isNew) glGenFramebuffers(1, &m_Framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, m_Framebuffer);
    if (isNew) glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_Id, 0);
    if (withDepth && !m_Depth) {
        glGenRenderbuffers(1, &m_Depth);
        glBindRenderbuffer(GL_RENDERBUFFER, m_Depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, Width(), Height());
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_Depth);
    }
    glViewport(0, 0, Width(), Height());
}

Pixels RenderTexture::Read(bool opaque) {
    BindAsTarget(false);
    Pixels pixels(Width(), Height());
    glReadPixels(0, 0, Width(), Height(), GL_RGBA, GL_UNSIGNED_BYTE, pixels.data.data());
    // GL hands over the bottom row first, and Pixels starts at the top. With an odd height the
    // middle row stays: of 5 rows, 0 swaps with 4 and 1 with 3.
    for (int y = 0; y < Height() / 2; ++y) {
        std::swap_ranges(&pixels.At(0, y), &pixels.At(0, y) + Width(), &pixels.At(0, Height() - 1 - y));
    }
    for (Rgba& pixel : pixels.data) {
        // Must precede Unpremultiply, which leaves pixels of alpha 255 alone; so the colours stay
        // multiplied, as on black.
        if (opaque) pixel.a = 255;
        Unpremultiply(pixel);
    }
    return pixels;
}

bool ParseSetting(std::string_view text, TexturePtr& texture) {
    texture = text.empty() ? nullptr : Texture::Find(text);
    return texture || text.empty();
}

}  // namespace tamwick
