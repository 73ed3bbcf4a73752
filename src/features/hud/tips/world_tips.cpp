#include "features/hud/tips/world_tips.h"

#include "engine/scene/scene_singleton.h"
#include "engine/scene/templates.h"
#include "engine/text/text3d.h"
#include "engine/world/collider.h"
#include "engine/world/sprite_renderer.h"
#include "fx/effects/template_effects.h"
#include "guide_state/feature_guides.h"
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
    };

    void Add(const Follow& follow) {
        m_Follows.push_back(follow);
        ++s_Changes;
        Step(follow);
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
    static void Step(const Follow& follow) {
        const Vec3 position = follow.b->Position() + follow.offset;
        if (position != follow.tips->Position()) {
            follow.tips->SetPosition(position);
            ++s_Moves;
            ++s_Changes;
        }
        // The guests' guide points at their sign, so one that is up stays up.
        const bool kept = follow.guest && GuideVisitor::pBeginThisGuide && follow.tips->ActiveSelf();
        const bool shown = !follow.autoHide || GameConfig::CanShowTip() || kept;
        if (shown != follow.tips->ActiveSelf()) ++s_Changes;
        follow.tips->SetActive(shown);
    }

    void OnLateUpdate() override {
        if (std::erase_if(m_Follows, [](const Follow& follow) { return !follow.b || !follow.tips; }) > 0) ++s_Changes;
        if (std::erase_if(m_Boards, [](const Board& board) { return !board.b || !board.name; }) > 0) ++s_Changes;
        for (const Follow& follow : m_Follows) Step(follow);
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

void AddNameBoard(const Ref<Node>& name, const Ref<Node>& b) { WorldTipFollower::instance().AddBoard({name, b}); }

void NoteSignChanged() { ++WorldTipFollower::s_Changes; }

uint64_t SignsVersion() { return WorldTipFollower::isInstanceExist() ? WorldTipFollower::instance().Version() : 0; }

void ForEachSignShown(const std::function<void(const Ref<Node>& sign, const Ref<Node>& b)>& visit) {
    if (WorldTipFollower::isInstanceExist()) WorldTipFollower::instance().ForEachShown(visit);
}

}  // namespace GameConfig
}  // namespace tamwick
