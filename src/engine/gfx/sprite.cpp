/*
 * Builds one index of all sprites on the first lookup: two built-in ones, then the entries of each
 * sheet, with their pages found by name as textures. A deque owns the sprites and a map leads to
 * them from lower-case keys, so a lookup hands out a plain pointer. The index is constant once
 * built and is not destroyed, which keeps those pointers good for the run.
 */
#include "engine/gfx/sprite.h"

#include "engine/assets/resources.h"
#include "engine/base/log.h"
#include "engine/gfx/packed.h"

namespace tamwick {
namespace {

constexpr float kBuiltinSize = 100;

// Every packed sprite, read on first use.
class Catalogue {
public:
    Catalogue() {
        AddBuiltin("Builtin/White", Texture::White());
        AddBuiltin("Builtin/Blank", std::make_shared<Texture>(Pixels(1, 1), Texture::Options{}));
        for (const std::string& sheet : Resources::Names("sprites")) AddSheet(sheet);
    }

    const Sprite* Find(std::string_view nameOrPath) const {
        const auto found = m_ByKey.find(AsciiLower(nameOrPath));
        return found == m_ByKey.end() ? nullptr : found->second;
    }

    const std::vector<std::string>& PackedPaths() const { return m_PackedPaths; }

private:
    void AddBuiltin(std::string_view path, TexturePtr texture) {
        Sprite sprite = Sprite::Of(std::move(texture));
        sprite.size = Vec2(kBuiltinSize);
        Add(path, std::move(sprite));
    }

    void AddSheet(const std::string& name) {
        const auto entries = Packed::ReadSprites(*Resources::Find("sprites", name));
        if (!entries) return Log::Error("The sprite sheet {} is damaged", name);
        for (const Packed::SpriteEntry& entry : *entries) {
            const TexturePtr page = Texture::Find(entry.page);
            if (!page) {
                Log::Error("The sprite {} is on a page that is missing: {}", entry.path, entry.page);
                continue;
            }
            const Vec2 pageSize(page->Width(), page->Height());
            m_PackedPaths.push_back(entry.path);
            // Entries count y down from the top of the page, so the bottom left corner takes y +
            // height: on a page 256 high, y = 64 and height = 32 give uvMin.y = 96 / 256 = 0.375
            // and uvMax.y = 0.25.
            Add(entry.path, {.texture = page,
                             .uvMin = Vec2(entry.x, entry.y + entry.height) / pageSize,
                             .uvMax = Vec2(entry.x + entry.width, entry.y) / pageSize,
                             .size = entry.size,
                             .border = entry.border,
                             .pivot = entry.pivot,
                             .pixelsPerUnit = entry.pixelsPerUnit});
        }
    }

    // A whole path takes the key from a sprite that only ends with it.
    void Add(std::string_view path, Sprite sprite) {
        sprite.name = path.substr(path.rfind('/') + 1);
        const Sprite& kept = m_Sprites.emplace_back(std::move(sprite));
        // Assignment replaces and emplace does not: after "a/smile" and "b/smile", the key "smile"
        // stays with the first, until a sprite whose whole path is "smile" takes it.
        m_ByKey[AsciiLower(path)] = &kept;
        m_ByKey.emplace(AsciiLower(kept.name), &kept);
    }

    // A deque, because growing at the end leaves its elements in place; m_ByKey points at them.
    std::deque<Sprite> m_Sprites;
    std::unordered_map<std::string, const Sprite*> m_ByKey;
    std::vector<std::string> m_PackedPaths;
};

const Catalogue& GetCatalogue() {
    static const auto& catalogue = *new Catalogue;
    return catalogue;
}

}  // namespace

const Sprite* Sprite::Find(std::string_view nameOrPath) { return GetCatalogue().Find(nameOrPath); }

std::vector<std::string> Sprite::AllPaths() {
    std::vector<std::string> paths = GetCatalogue().PackedPaths();
    std::sort(paths.begin(), paths.end());
    return paths;
}

Sprite Sprite::Of(TexturePtr texture) {
    // Uv is virtual, so a render texture, whose rows run upwards, also comes out upright. The
    // texture must not be null.
    return {.texture = texture,
            .uvMin = texture->Uv({0, 0}),
            .uvMax = texture->Uv({1, 1}),
            .size = Vec2(texture->Width(), texture->Height())};
}

bool ParseSetting(std::string_view text, const Sprite*& sprite) {
    sprite = text.empty() ? nullptr : Sprite::Find(text);
    return sprite || text.empty();
}

}  // namespace tamwick
