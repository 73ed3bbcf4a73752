#include "features/hud/tips/world_tips.h"

#include <optional>
#include <utility>

#include "engine/base/time.h"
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
        // Its box on the screen when it was last measured, about the point it follows, and how large that point's
        // surroundings were drawn then: a frame where it stands well clear of the HUD builds none of its shapes.
        struct Measured {
            Vec2 low{0}, high{0};
            float scale = 0;
            int64_t frame = 0;
        };
        std::optional<Measured> measured;
        // Where it would stand at its place this frame: in the world, in the view, and its box on the screen.
        Vec3 home{0}, seen{0};
        std::optional<Rect> box;
        // What those were worked out for: the view, where what it follows stood, and whether it showed. While they
        // stay, so does its place.
        struct Placed {
            uint64_t view = 0;
            uint32_t pose = 0;
            bool shown = false;
        };
        std::optional<Placed> placed;
        // What its step aside and its nearness to the HUD were worked out from. The step depends on nothing else, so
        // while they stay, it is the same step again.
        struct Stepped {
            uint64_t placing = 0, sight = 0;
            bool operator==(const Stepped&) const = default;
        };
        // Rises each time its place is worked out anew.
        uint64_t placings = 0;
        // The place and the HUD's areas for which it was found to stand well away from the HUD.
        std::optional<std::pair<uint64_t, uint64_t>> far;
        std::optional<Stepped> stepped, neared;
        bool near = false;
    };

    void Add(const Follow& follow) {
        m_Follows.push_back(follow);
        ++s_Changes;
        // It steps out from under the HUD at the frame's end, with the others.
        Prepare(m_Follows.back(), {}, GameConfig::CanShowTip(), Time::FrameCount());
        Place(m_Follows.back(), {});
    }

    // The sign takes another look: its box is measured anew.
    void Remeasure(const Ref<Node>& sign) {
        for (Follow& follow : m_Follows) {
            if (follow.tips == sign) {
                follow.measured.reset();
                follow.placed.reset();
            }
        }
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
    // How the view stands: where a point of the town is drawn on the screen changes only with it.
    struct View {
        Ref<Camera> camera;
        uint32_t pose = 0;
        float fieldOfView = 0, orthographicSize = 0;
        bool orthographic = false;
        Vec2 pixels{0};
        Vec2i screen{0};

        bool operator==(const View&) const = default;
    };

    // The HUD is drawn over the town: a sign that the view brings under one of its buttons, or under what a button
    // draws beyond its box (a tick, a face), would be hidden there and its tap taken. How the HUD and the view stand
    // this frame, for all the signs.
    struct HudSight {
        Ref<Camera> camera;
        // What the HUD's buttons take, as last found: found anew only in a frame where a sign comes near them or
        // stands aside from them, or a button may have come or gone, and now and then, since finding them may try
        // a finger on every button.
        const std::vector<Rect>* taken = nullptr;
        Rect room;
        Vec2 gap{0};
        // The tangent of half the lens's angle: what is drawn at a depth is as large as one over the two multiplied.
        float lens = 0;
        // Rise with every change of the view; of what the HUD's buttons take; and of either, or of the room and the
        // gap, which go with the HUD's size.
        uint64_t view = 0, hud = 0, sight = 0;

        // How large what stands at that depth is drawn, for the lens.
        float ScaleAt(float depth) const { return camera->orthographic ? 1 : 1 / (depth * lens); }

        static HudSight Now() {
            constexpr float kGap = 4, kEdge = 12;
            HudSight sight;
            sight.camera = Camera::Main();
            const Ref<UIPMainGameMenu>& hud = UIRootMgr::PAGE_MAIN_GAME_MENU;
            if (!sight.camera || !hud || !hud->NodeRef()->ActiveInHierarchy()) return {};
            const float unit = UnitOf(hud->NodeRef());
            if (unit <= 0) return {};
            sight.taken = &HudTakenAsLastFound();
            sight.hud = HudTakenVersion();
            const Vec2 screen(Screen::Size());
            sight.room = Rect::FromCorners(Vec2(kEdge * unit), screen - kEdge * unit);
            sight.gap = Vec2(kGap * unit);
            sight.lens = std::tan(sight.camera->fieldOfView * Math::DegToRad / 2);
            return sight;
        }

        // How many window pixels one unit of the HUD takes, found again only once the HUD or the window has changed.
        static float UnitOf(const Ref<Node>& top) {
            struct Found {
                Ref<Node> top;
                uint32_t pose = 0;
                Vec2i screen{0};
                float unit = 0;
            };
            static Found found;
            if (found.top != top || found.pose != top->PoseVersion() || found.screen != Screen::Size()) {
                const float unit = Canvases::LocalToScreen(top, Vec2(1, 0)).x - Canvases::LocalToScreen(top).x;
                found = {top, top->PoseVersion(), Screen::Size(), unit};
            }
            return found.unit;
        }

        View Seen() const {
            if (!camera) return {};
            return {camera,
                    camera->node().PoseVersion(),
                    camera->fieldOfView,
                    camera->orthographicSize,
                    camera->orthographic,
                    camera->PixelSize(),
                    Screen::Size()};
        }
    };

    // Shows or hides the sign, and works out where it would stand at its place: on the screen, where it follows a
    // point, as deep as that point, and its box. A sign faces the camera, so that all of it stands at that depth: its
    // box is the one last measured, drawn larger or smaller as its place comes nearer or goes further, and what that
    // misses is well within the gap that it keeps from the HUD. It is measured anew when it says it has grown or
    // shrunk, and now and then for a change that nothing told of, such as a number's new words, once it stands within
    // its own size of the HUD's buttons: further off, its box does not matter. While the view, what it follows and its
    // box stay, so does its place, and nothing of it is worked out again.
    static void Prepare(Follow& follow, const HudSight& hud, bool mayShow, int64_t frame) {
        constexpr int64_t kMeasuredFor = 600;
        // The guests' guide points at their sign, so one that is up stays up.
        const bool kept = follow.guest && GuideVisitor::pBeginThisGuide && follow.tips->ActiveSelf();
        const bool shown = !follow.autoHide || mayShow || kept;
        if (shown != follow.tips->ActiveSelf()) {
            ++s_Changes;
            follow.tips->SetActive(shown);
        }
        std::optional<Follow::Measured>& measured = follow.measured;
        const Follow::Placed placed{hud.view, follow.b->PoseVersion(), shown};
        const bool old = !measured || frame - measured->frame >= kMeasuredFor;
        if (follow.placed && follow.placed->view == placed.view && follow.placed->pose == placed.pose &&
            follow.placed->shown == shown && (!follow.box || !old || Far(follow, hud)))
            return;
        ++follow.placings;
        follow.placed.reset();
        follow.home = follow.b->Position() + follow.offset;
        follow.box.reset();
        if (shown && hud.camera) follow.seen = hud.camera->WorldToViewportPoint(follow.home);
        if (!shown || !hud.camera || follow.seen.z <= 0) {
            follow.placed = placed;
            return;
        }
        const Vec2 at = Vec2(follow.seen) * Vec2(Screen::Size());
        const float scale = hud.ScaleAt(follow.seen.z);
        const auto box = [&] {
            const float grown = scale / measured->scale;
            return Rect::FromCorners(at + measured->low * grown, at + measured->high * grown);
        };
        if (!measured || (old && WithinReach(box(), hud))) {
            // Where it is drawn now, brought back to its place.
            const std::optional<Rect> drawn = ClearView::ScreenBoxOf(follow.tips);
            if (!drawn) return;
            const Vec2 back = at - GameConfig::WorldToScreenPos(follow.tips->Position());
            // Those measured in one frame, as when the town is built, are measured again in turn, not all at once.
            static int64_t spread = 0;
            const int64_t since = measured ? frame : frame - spread++ % kMeasuredFor;
            measured = Follow::Measured{drawn->Min() + back - at, drawn->Max() + back - at, scale, since};
        }
        follow.box = box();
        follow.placed = placed;
    }

    // Whether a sign's box lies within its own size of the HUD's buttons as last found.
    static bool WithinReach(const Rect& box, const HudSight& hud) {
        if (!hud.taken) return false;
        const Rect reach = Rect::FromCorners(box.Min() - box.Size(), box.Max() + box.Size());
        return std::ranges::any_of(*hud.taken, [&](const Rect& button) { return reach.Overlaps(button); });
    }

    // The same for the sign's box as it stands, found once for its place and the HUD's buttons.
    static bool Far(Follow& follow, const HudSight& hud) {
        const std::pair<uint64_t, uint64_t> now{follow.placings, hud.hud};
        if (follow.far != now) {
            if (WithinReach(*follow.box, hud)) return false;
            follow.far = now;
        }
        return true;
    }

    // What a sign's step aside, or its nearness to the HUD, would be worked out from now.
    static Follow::Stepped StepFor(const Follow& follow, const HudSight& hud) { return {follow.placings, hud.sight}; }

    // Whether the sign may lie on the HUD's buttons, or has stood aside from them.
    static bool NearTheHud(Follow& follow, const HudSight& hud) {
        // What the buttons as last found may have moved by since.
        constexpr float kSpare = 24;
        if (follow.aside != Vec3(0)) return true;
        if (!follow.box || !hud.taken) return false;
        const Follow::Stepped now = StepFor(follow, hud);
        if (follow.neared == now) return follow.near;
        const Rect near = Rect::FromCorners(follow.box->Min() - kSpare, follow.box->Max() + kSpare);
        follow.near = std::ranges::any_of(*hud.taken, [&](const Rect& button) { return near.Overlaps(button); });
        follow.neared = now;
        return follow.near;
    }

    // Where the sign stands aside from its place to lie clear of the HUD: along the screen, at the depth of its place,
    // so that it looks the same size. A sign partly off the screen may stay so, but goes no further out.
    static Vec3 Aside(Follow& follow, const HudSight& hud) {
        if (!follow.box || !hud.taken || hud.taken->empty()) return Vec3(0);
        const Vec2 screen(Screen::Size());
        const Vec2 at = Vec2(follow.seen) * screen;
        const Rect& box = *follow.box;
        const Rect room = Rect::FromCorners(glm::min(hud.room.Min(), box.Min()), glm::max(hud.room.Max(), box.Max()));
        const Vec2 way = WayClearOfTheHud(box, room, *hud.taken, hud.gap, follow.hemmed);
        if (way == Vec2(0)) return Vec3(0);
        return hud.camera->ViewportToWorldPoint(Vec3((at + way) / screen, follow.seen.z)) - follow.home;
    }

    static void Place(Follow& follow, const HudSight& hud) {
        // Less than a hundredth of a pixel: the same place, found again.
        constexpr float kSame = 1e-4f;
        // The step is found again only for a new place, view or HUD: for the same, it is the same step.
        const Follow::Stepped now = StepFor(follow, hud);
        if (follow.stepped != now) {
            const Vec3 aside = Aside(follow, hud);
            if (glm::length(aside - follow.aside) > kSame) follow.aside = aside;
            follow.stepped = now;
        }
        const Vec3 position = follow.home + follow.aside;
        if (position != follow.tips->Position()) {
            follow.tips->SetPosition(position);
            ++s_Moves;
            ++s_Changes;
        }
    }

    void OnLateUpdate() override {
        // How often the HUD's buttons are found anew while no sign is near them and none has been shown or hidden, in
        // frames: for one that slides in where none was.
        constexpr int64_t kLookEvery = 30;
        if (std::erase_if(m_Follows, [](const Follow& follow) { return !follow.b || !follow.tips; }) > 0) ++s_Changes;
        if (std::erase_if(m_Boards, [](const Board& board) { return !board.b || !board.name; }) > 0) ++s_Changes;
        HudSight hud = HudSight::Now();
        if (View view = hud.Seen(); view != m_View) {
            m_View = std::move(view);
            ++m_ViewChanges;
        }
        hud.view = m_ViewChanges;
        NoteSight(hud);
        bool look = Time::FrameCount() % kLookEvery == 0 || (hud.taken && HudShownOtherwise());
        const bool mayShow = GameConfig::CanShowTip();
        const int64_t frame = Time::FrameCount();
        for (Follow& follow : m_Follows) {
            Prepare(follow, hud, mayShow, frame);
            look = look || NearTheHud(follow, hud);
        }
        if (hud.taken && look) {
            hud.taken = &HudTaken();
            hud.hud = HudTakenVersion();
            NoteSight(hud);
        }
        for (Follow& follow : m_Follows) Place(follow, hud);
    }

    // Numbers the sight anew when the view, the HUD's areas, or the room and gap that a sign keeps have changed.
    void NoteSight(HudSight& hud) {
        Sight sight{hud.view, hud.hud, hud.taken != nullptr, hud.room, hud.gap};
        if (sight != m_Sight) {
            m_Sight = sight;
            ++m_SightChanges;
        }
        hud.sight = m_SightChanges;
    }
    struct Sight {
        uint64_t view = 0, hud = 0;
        bool withHud = false;
        Rect room;
        Vec2 gap{0};
        bool operator==(const Sight&) const = default;
    };

    std::vector<Follow> m_Follows;
    std::vector<Board> m_Boards;
    View m_View;
    uint64_t m_ViewChanges = 1;
    Sight m_Sight;
    uint64_t m_SightChanges = 1;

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
    NoteSignResized(tip);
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

void NoteSignResized(const Ref<Node>& sign) {
    ++WorldTipFollower::s_Changes;
    if (WorldTipFollower::isInstanceExist()) WorldTipFollower::instance().Remeasure(sign);
}

uint64_t SignsVersion() { return WorldTipFollower::isInstanceExist() ? WorldTipFollower::instance().Version() : 0; }

void ForEachSignShown(const std::function<void(const Ref<Node>& sign, const Ref<Node>& b)>& visit) {
    if (WorldTipFollower::isInstanceExist()) WorldTipFollower::instance().ForEachShown(visit);
}

}  // namespace GameConfig
}  // namespace tamwick
