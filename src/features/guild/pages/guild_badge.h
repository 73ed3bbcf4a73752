#pragma once

#include <string_view>

#include "engine/scene/node.h"
#include "protocol/records/guild.h"

namespace tamwick {

// Where a badge's three pictures sit below the node that holds them.
struct GuildBadgeParts {
    std::string_view symbol = "IconMask/Icon";
    std::string_view image = "IconMask/IconBG";
    std::string_view frame = "IconKuang";
};

// Draws a guild's badge: the frame as it is, the symbol and the image behind it tinted with the badge's colour.
void DrawGuildBadge(const Ref<Node>& root, const wire::GuildBadge& badge, GuildBadgeParts parts = {});
// The same from the four values apart, as the badge editor holds them.
void DrawGuildBadge(const Ref<Node>& root, int color, int symbol, int image, int frame);

}  // namespace tamwick
