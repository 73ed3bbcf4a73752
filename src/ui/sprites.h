#pragma once

#include <fmt/format.h>

#include "engine/gfx/sprite.h"

// Each gives null when there is no such sprite.
namespace tamwick {

namespace GameConfig {

inline const Sprite* GetSprite(std::string_view name) { return Sprite::Find(name); }
inline const Sprite* GetPlayerHeadIconSprite(int headRes) { return GetSprite(fmt::format("icon_head_{}", headRes)); }
inline const Sprite* GetPlayerHeadIconSprite(std::string_view resName) { return GetSprite(resName); }

}  // namespace GameConfig

namespace SpriteHolder {

// By its whole path, such as "UIRes/icon_face/smile".
inline const Sprite* LoadSprite(std::string_view path) { return Sprite::Find(path); }

}  // namespace SpriteHolder

namespace UISystem {

inline const Sprite* pWhiteSprite() { return Sprite::Find("Builtin/White"); }
inline const Sprite* pBlankSprite() { return Sprite::Find("Builtin/Blank"); }

}  // namespace UISystem
}  // namespace tamwick
