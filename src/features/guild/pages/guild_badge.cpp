/*
 * Puts a badge's three sprites on the images below a given node. Both entry points end in the same
 * helper, which skips a picture whose node or Image is missing and still draws the others.
 */
#include "features/guild/pages/guild_badge.h"

#include "engine/canvas/image.h"
#include "features/guild/cooperative_building.h"
#include "ui/sprites.h"

namespace tamwick {
namespace {

// Without a tint the image keeps the colour it already has, as the frame does.
void Paint(const Ref<Node>& root, std::string_view path, const std::string& sprite, std::optional<Color> tint) {
    const Ref<Node> node = root->Find(path);
    const Ref<Image> image = node ? node->Get<Image>() : nullptr;
    if (!image) return;
    image->SetSprite(GameConfig::GetSprite(sprite));
    if (tint) image->SetColor(*tint);
}

}  // namespace

void DrawGuildBadge(const Ref<Node>& root, const wire::GuildBadge& badge, GuildBadgeParts parts) {
    if (!root) return;
    using Hall = CooperativeBuilding;
    // Symbol and image share one colour index, looked up with a different last argument for each.
    Paint(root, parts.symbol, Hall::GetCoopBadgeSymbolSprite(badge.m_BadgeSymbol),
          Hall::GetCoopBadgeColor(badge.m_BadgeColor, Hall::BADGE_COLOR_ADD1));
    Paint(root, parts.image, Hall::GetCoopBadgeImageSprite(badge.m_BadgeImage),
          Hall::GetCoopBadgeColor(badge.m_BadgeColor, Hall::BADGE_COLOR_ADD2));
    Paint(root, parts.frame, Hall::GetCoopBadgeFrameSprite(badge.m_BadgeFrame), std::nullopt);
}

// The casts narrow each value to its field's type, and the default paths are used.
void DrawGuildBadge(const Ref<Node>& root, int color, int symbol, int image, int frame) {
    wire::GuildBadge badge;
    badge.m_BadgeSymbol = static_cast<decltype(badge.m_BadgeSymbol)>(symbol);
    badge.m_BadgeImage = static_cast<decltype(badge.m_BadgeImage)>(image);
    badge.m_BadgeFrame = static_cast<decltype(badge.m_BadgeFrame)>(frame);
    badge.m_BadgeColor = static_cast<decltype(badge.m_BadgeColor)>(color);
    DrawGuildBadge(root, badge);
}

}  // namespace tamwick
