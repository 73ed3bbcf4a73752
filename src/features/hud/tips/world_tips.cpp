#include "features/hud/tips/world_tips.h"

#include <optional>

#include "engine/canvas/canvas.h"
#include "engine/platform/screen.h"
#include "engine/scene/scene_singleton.h"
#include "engine/scene/templates.h"
#include "engine/text/text3d.h"
#include "engine/world/camera.h"
#include "engine/world/collider.h"
#include "engine/world/sprite_renderer.h"
#include "features/hud/parts/keep_on_screen.h"
#include "features/hud/ui_root_mgr.h"
#include "features/hud/uip_main_game_menu.h"
#include "fx/effects/template_effects.h"
#include "guide_state/feature_guides.h"
#include "town/camera/clear_view.h"
#include "town/town_helpers.h"
#include "ui/events/collider_click.h"
#include "ui/sprites.h"

namespace tamwick {
namespace {

// The children of a sign.
constexpr int kIcon = 0, kBadge = 1, kStarBar = 2;

// Keeps every sign with its owner. A sign cannot do that itself, since it is switched off while it may not show.
class WorldTipFollower final : public SceneSingleton<WorldTipFollower> {
public:
    struct Follow {
        Ref<Node> b;
        Ref<Node> tips;
        Vec3 offset;
        bool autoHide;
        bool guest;
        // How far it stands aside from its place, out from under the HUD, in the world; and where it went when
        // hemmed in among the HUD's buttons, on the screen.
        Vec3 aside{0};
        std::optional<Vec2> hemmed;
    };

    void Add(const Follow& follow) {
        m_Follows.push_back(follow);
        ++s_Changes;
        Step(m_Follows.back(), HudSight::Now());
    }

    Vec3 AsideOf(const Ref<Node>& sign) const {
        for (const Follow& follow : m_Follows) {
            if (follow.tips == sign) return follow.aside;
        }
        return Vec3(0);
    }

    // The signs' own changes, mixed with where the name boards' buildings stand. A sign's own bob or pop is left out:
    // some bob all the time, and their boxes barely change with it.
    uint64_t Version() const {
        uint64_t version = s_Changes;
        for (const Board& board : m_Boards) {
            if (board.name && board.b)
                version = (version * 1'000'003 + board.b->PoseVersion()) * 31 + board.name->PoseVersion();
        }
        return version;
    }

    std::vector<Ref<Node>> SignsOver(const Ref<Node>& b) const {
        std::vector<Ref<Node>> signs;
        for (const Follow& follow : m_Follows) {
            if (follow.b == b && follow.tips) signs.push_back(follow.tips);
        }
        return signs;
    }

    void ForEachShown(const std::function<void(const Ref<Node>&, const Ref<Node>&)>& visit) const {
        for (const Follow& follow : m_Follows) {
            if (follow.tips && follow.b && follow.tips->ActiveInHierarchy()) visit(follow.tips, follow.b);
        }
        for (const Board& board : m_Boards) {
            if (board.name && board.b && board.name->ActiveInHierarchy()) visit(board.name, board.b);
        }
    }

    // A name board is part of its building, and moves with it.
    struct Board {
        Ref<Node> name;
        Ref<Node> b;
    };
    void AddBoard(const Board& board) {
        m_Boards.push_back(board);
        ++s_Changes;
    }

private:
    // The HUD is drawn over the town: a sign that the view brings under one of its buttons, or under what a button
    // draws beyond its box (a tick, a face), would be hidden there and its tap taken. How the HUD and the view stand
    // this frame, for all the signs.
    struct HudSight {
        Ref<Camera> camera;
        const std::vector<Rect>* taken = nullptr;
        Rect room;
        Vec2 gap{0};
        // How far from the point it follows a sign may be drawn, in window pixels.
        float reach = 0;

        static HudSight Now() {
            // The largest sign, a guest's with its stars, stands some three units tall.
            constexpr float kReach = 4, kGap = 4, kEdge = 12;
            HudSight sight;
            sight.camera = Camera::Main();
            const Ref<UIPMainGameMenu>& hud = UIRootMgr::PAGE_MAIN_GAME_MENU;
            if (!sight.camera || !hud || !hud->NodeRef()->ActiveInHierarchy()) return {};
            const Ref<Node>& top = hud->NodeRef();
            const float unit = Canvases::LocalToScreen(top, Vec2(1, 0)).x - Canvases::LocalToScreen(top).x;
            if (unit <= 0) return {};
            sight.taken = &HudTaken();
            const Vec2 screen(Screen::Size());
            sight.room = Rect::FromCorners(Vec2(kEdge * unit), screen - kEdge * unit);
            sight.gap = Vec2(kGap * unit);
            const Vec3 ground = GameConfig::GetWorldGroundPosByClickPosition(screen / 2.0f, 0);
            const Vec2 from = GameConfig::WorldToScreenPos(ground);
            for (const Vec3& way : {Vec3(kReach, 0, 0), Vec3(0, kReach, 0), Vec3(0, 0, kReach)})
                sight.reach = std::max(sight.reach, glm::length(GameConfig::WorldToScreenPos(ground + way) - from));
            return sight;
        }
    };

    // Where the sign stands aside from `home`, its place, to lie clear of the HUD: along the screen, at the depth of
    // its place, so that it looks the same size. A sign partly off the screen may stay so, but goes no further out.
    static Vec3 Aside(Follow& follow, Vec3 home, const HudSight& hud) {
        if (!hud.taken || hud.taken->empty()) return Vec3(0);
        const Vec3 seen = hud.camera->WorldToViewportPoint(home);
        if (seen.z <= 0) return Vec3(0);
        const Vec2 screen(Screen::Size());
        const Vec2 at = Vec2(seen) * screen;
        const bool near = std::ranges::any_of(*hud.taken, [&](const Rect& button) {
            return glm::all(glm::greaterThan(at, button.Min() - hud.reach)) &&
                   glm::all(glm::lessThan(at, button.Max() + hud.reach));
        });
        if (!near) {
            follow.hemmed.reset();
            return Vec3(0);
        }
        // Where it is drawn now, brought back to its place.
        const std::optional<Rect> drawn = ClearView::ScreenBoxOf(follow.tips);
        if (!drawn) return Vec3(0);
        const Vec2 back = at - GameConfig::WorldToScreenPos(follow.tips->Position());
        const Rect box{drawn->x + back.x, drawn->y + back.y, drawn->width, drawn->height};
        const Rect room = Rect::FromCorners(glm::min(hud.room.Min(), box.Min()), glm::max(hud.room.Max(), box.Max()));
        const Vec2 way = WayClearOfTheHud(box, room, hud.gap, follow.hemmed);
        if (way == Vec2(0)) return Vec3(0);
        return hud.camera->ViewportToWorldPoint(Vec3((at + way) / screen, seen.z)) - home;
    }

    static void Step(Follow& follow, const HudSight& hud) {
        // Less than a hundredth of a pixel: the same place, found again.
        constexpr float kSame = 1e-4f;
        // The guests' guide points at their sign, so one that is up stays up.
        const bool kept = follow.guest && GuideVisitor::pBeginThisGuide && follow.tips->ActiveSelf();
        const bool shown = !follow.autoHide || GameConfig::CanShowTip() || kept;
        if (shown != follow.tips->ActiveSelf()) ++s_Changes;
        follow.tips->SetActive(shown);
        const Vec3 home = follow.b->Position() + follow.offset;
        const Vec3 aside = shown ? Aside(follow, home, hud) : Vec3(0);
        if (glm::length(aside - follow.aside) > kSame) follow.aside = aside;
        const Vec3 position = home + follow.aside;
        if (position != follow.tips->Position()) {
            follow.tips->SetPosition(position);
            ++s_Moves;
            ++s_Changes;
        }
    }

    void OnLateUpdate() override {
        if (std::erase_if(m_Follows, [](const Follow& follow) { return !follow.b || !follow.tips; }) > 0) ++s_Changes;
        if (std::erase_if(m_Boards, [](const Board& board) { return !board.b || !board.name; }) > 0) ++s_Changes;
        const HudSight hud = HudSight::Now();
        for (Follow& follow : m_Follows) Step(follow, hud);
    }

    std::vector<Follow> m_Follows;
    std::vector<Board> m_Boards;

public:
    static inline uint64_t s_Moves = 0;
    // Signs added, dropped, shown, hidden, moved or given another look.
    static inline uint64_t s_Changes = 0;
};

Ref<Node> CreateSign(std::string_view name, const Ref<Node>& b, Vec3 offset, bool autoHide, bool guest = false) {
    const Ref<Node> sign = Templates::Instantiate(name, b->Position() + offset);
    WorldTipFollower::instance().Add({b, sign, offset, autoHide, guest});
    return sign;
}

template <class OnClick>
void SetClick(const Ref<Node>& sign, Action clickCB) {
    if (clickCB) {
        sign->Add<OnClick>()->onClick = std::move(clickCB);
    } else {
        RemoveColliders(sign);
    }
}

// Scales the icon so that its longer side measures `size` world units.
void FitIcon(const Ref<Node>& icon, const Sprite* sprite, float size) {
    icon->Get<SpriteRenderer>()->SetSprite(sprite);
    const bool hasSize = sprite && sprite->size.x > 0 && sprite->size.y > 0;
    icon->SetLocalScale(hasSize ? size * sprite->pixelsPerUnit / std::max(sprite->size.x, sprite->size.y) : 1);
}

}  // namespace

namespace GameConfig {

Ref<Node> CreateCommonTip(const Ref<Node>& b, std::string_view iconName, Vec3 offset, Action clickCB, int withCheck,
                          bool autoHide) {
    return CreateCommonTip(b, GetSprite(iconName), offset, std::move(clickCB), withCheck, autoHide);
}

Ref<Node> CreateCommonTip(const Ref<Node>& b, const Sprite* iconSprite, Vec3 offset, Action clickCB, int withCheck,
                          bool autoHide, int animationType) {
    const Ref<Node> sign = CreateSign("CommonTip", b, offset, autoHide);
    SetCommonTipIcon(sign, iconSprite, withCheck, animationType);
    SetClick<Collider3DOnClick>(sign, std::move(clickCB));
    return sign;
}

void SetCommonTipIcon(const Ref<Node>& tip, std::string_view iconName, int withCheck) {
    SetCommonTipIcon(tip, GetSprite(iconName), withCheck);
}

void SetCommonTipIcon(const Ref<Node>& tip, const Sprite* iconSprite, int withCheck, int animationType) {
    constexpr float kIconSize = 0.6f;
    ++WorldTipFollower::s_Changes;
    const Ref<Node> badge = tip->Child(kBadge);
    badge->SetActive(withCheck != 0);
    badge->Get<SpriteRenderer>()->SetSprite(GetSprite(withCheck > 0 ? "dagou2" : "haoyou10"));
    FitIcon(tip->Child(kIcon), iconSprite, kIconSize);
    if (animationType == TIP_ANIMATION_SHAKE) tip->Child(kIcon)->GetOrAdd<ZShakeEffect>();
}

Ref<Node> CreateCollectTip(const Ref<Node>& b, Vec3 offset) {
    const Ref<Node> sign = CreateSign("CollectTip", b, offset, true);
    sign->SetLocalScale(1.15f);
    return sign;
}

Ref<Text3D> CreateCommonNumberTip(const Ref<Node>& b, int num, Vec3 offset, Action clickCB, bool autoHide) {
    const Ref<Node> sign = CreateSign("CommonNumberTip", b, offset, autoHide);
    const Ref<Text3D> text = sign->Child(0)->Get<Text3D>();
    text->SetText(std::to_string(num));
    SetClick<Collider2DOnClick>(sign, std::move(clickCB));
    return text;
}

void DestroyCommonNumberTip(const Ref<Text3D>& txt) {
    if (txt) txt->node().Parent()->Destroy();
}

Ref<Node> CreateGuestVisitTip(const Ref<Node>& b, Vec3 offset, int starNum, std::string_view iconName, Action clickCB,
                              bool autoHide) {
    constexpr float kIconSize = 2;
    constexpr float kStarHeight = 0.6f;
    const Ref<Node> sign = CreateSign("GuestVisitTip", b, offset, autoHide, true);
    const Ref<SpriteRenderer> stars = sign->Child(kStarBar)->Get<SpriteRenderer>();
    stars->SetSize({stars->GetSize().x, kStarHeight * static_cast<float>(starNum)});
    FitIcon(sign->Child(kIcon), GetSprite(iconName), kIconSize);
    SetClick<Collider3DOnClick>(sign, std::move(clickCB));
    return sign;
}

std::vector<Ref<Node>> SignsOver(const Ref<Node>& b) {
    return WorldTipFollower::isInstanceExist() ? WorldTipFollower::instance().SignsOver(b) : std::vector<Ref<Node>>{};
}

uint64_t SignMoves() { return WorldTipFollower::s_Moves; }

Vec3 SignAside(const Ref<Node>& sign) {
    return WorldTipFollower::isInstanceExist() ? WorldTipFollower::instance().AsideOf(sign) : Vec3(0);
}

void AddNameBoard(const Ref<Node>& name, const Ref<Node>& b) { WorldTipFollower::instance().AddBoard({name, b}); }

void NoteSignChanged() { ++WorldTipFollower::s_Changes; }

uint64_t SignsVersion() { return WorldTipFollower::isInstanceExist() ? WorldTipFollower::instance().Version() : 0; }

void ForEachSignShown(const std::function<void(const Ref<Node>& sign, const Ref<Node>& b)>& visit) {
    if (WorldTipFollower::isInstanceExist()) WorldTipFollower::instance().ForEachShown(visit);
}

}  // namespace GameConfig
}  // namespace tamwick
