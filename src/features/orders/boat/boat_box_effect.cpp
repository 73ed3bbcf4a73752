/*
 * Shows a boat's boxes from their records and animates single boxes. ShowState picks the look that
 * fits a record by calling the small setters, while PlayLoad, the select animations and the fades
 * move the same nodes over time. The two halves share the lid, the need tag and the box's own
 * transform, so the setters also undo what an animation leaves behind. Tweens are gathered in
 * m_KillTweens, which DoDestroy fires. CountAndLayOutBoxes works one level up, on three groups of
 * three boxes, and returns the counts.
 */
#include "features/orders/boat/boat_box_effect.h"

#include "engine/canvas/canvas_tween.h"
#include "engine/tween/tween.h"
#include "foundation/game_config.h"
#include "foundation/game_constants.h"
#include "items/item_config.h"
#include "items/item_mgr.h"
#include "ui/ui.h"

namespace tamwick {
namespace {

// However many items a box takes, at most five pictures fall, so the loading animation has an
// upper length.
constexpr int kMostDrops = 5;
constexpr float kDropGap = 0.2f, kDropTime = 0.3f, kDropDistance = 80, kDropShift = 15;
constexpr float kLidTime = 0.17f;
constexpr float kHop = 10, kHopTime = 0.266f;
constexpr float kFlagHeight = 62.6f;

Ref<Node> Find(const Ref<Node>& root, std::string_view path) { return root->Find(path); }

}  // namespace

// The other methods use these nodes without looking them up again, so this has to run first. The
// thank badge, the front of the cover and the two cover anchors may be absent, and the code that
// uses them checks for that.
void BoatOrderBoxEffect::OnCreate() {
    const Ref<Node> root = NodeRef();
    m_ImgBox = root->Get<Image>();
    m_ImgHelper = Find(root, "ImgHelper");
    m_ImgThank = Find(root, "ImgHelper/ImgThank");
    m_ImgTick = Find(root, "ImgTick");
    m_ImgHelpFlag = Find(root, "ImgHelpFlag");
    m_ImgCover = Find(root, "ImgCover");
    m_ImgCoverFront = Find(root, "ImgCoverFront");
    m_ImgNeedBg = Find(root, "ImgNeed");
    m_ImgItemIcon = Find(root, "ImgNeed/ImgIcon");
    const Ref<Node> count = Find(root, "ImgNeed/TxtNum");
    m_TxtItemNum = count ? count->Get<Text>() : nullptr;
    m_NeedGroup = m_ImgNeedBg ? m_ImgNeedBg->GetOrAdd<CanvasGroup>() : nullptr;
    m_CoverFrom = Find(root, "CoverFrom");
    m_CoverTo = Find(root, "CoverTo");
    m_ImgItemDrop = Find(root, "ImgItemDrop");
    if (m_ImgHelpFlag) m_ImgHelpFlag->SetActive(false);
    if (m_ImgItemDrop) m_ImgItemDrop->SetActive(false);
    // Wobble hops from this height and lands on it again. It is read once, so a box node moved up
    // or down later would be brought back here by its next hop.
    m_BoxHome = root->Rect().AnchoredPosition();
}

// The loaded flag decides between tag and lid, and the help flag decides the pictures. The two are
// independent: a loaded box that had asked for help keeps the help pictures but loses its flag.
void BoatOrderBoxEffect::ShowState(const BoatBoxUnit& unit, bool thankBadge) {
    if (unit.m_IsLoaded) {
        if (unit.m_HelpPlayerId != 0) {
            SetHelperIcon(unit.m_HelpHeadRes);
            // The badge needs both the caller's consent and a helper who has not been thanked yet.
            ShowHelperIcon(thankBadge && !unit.m_IsThankItemHelper);
        } else {
            ShowTick();
        }
        HideNeed();
        HideHelpFlag();
        SetClose();
    } else {
        ShowNeed();
        SetOpen();
    }
    if (unit.m_IsHelp) {
        if (!unit.m_IsLoaded) ShowHelpFlag();
        SetReqHelpColor();
    } else {
        if (!unit.m_IsLoaded) HideHelpFlag();
        SetNotReqHelpColor();
    }
}

// Columns are the outer loop because the three groups share one need per column. `used` therefore
// goes up once per column, while `loaded` is kept per group and skips columns without a need.
BoxCount CountAndLayOutBoxes(const std::array<BoxUIArr*, 3>& groups, const std::array<BoatBoxNeedData, 3>& columns,
                             const BoatOrderUnit& boat, const BoxAnchors& anchors) {
    BoxCount count;
    for (int b = 0; b < 3; ++b) {
        const BoatBoxNeedData& column = columns[b];
        const bool inUse = column.m_Need.m_ItemId >= 1;
        for (int g = 0; g < 3; ++g) {
            BoxUI& ui = (*groups[g])[b];
            ui.m_RectTransform->SetActive(inUse);
            if (!inUse) continue;
            ui.m_Box->SetItemNeed(column.m_Need.m_ItemId, column.m_Need.m_ItemNum);
            ui.m_NeedData = column;
            // Holding exactly the need counts as enough: 5 held for a need of 5 gets the "enough"
            // colour, 4 does not.
            const bool enough = ItemMgr::instance().GetItemCnt(column.m_Need.m_ItemId) >=
                                static_cast<uint32_t>(column.m_Need.m_ItemNum);
            ui.m_Box->SetItemNeedNumCollor(enough ? GameConfig::TXT_NUM_COLOR_ENOUGH
                                                  : GameConfig::TXT_NUM_COLOR_NOT_ENOUGH);
            if (boat.m_GroupData[g].m_BoxUnit[b].m_IsLoaded) ++count.loaded[g];
        }
        if (inUse) ++count.used;
    }
    // Placing needs a second pass, since the choice of anchors depends on the final `used`.
    for (int g = 0; g < 3; ++g) {
        for (int b = 0; b < 3; ++b) {
            // With three columns, boxes 0, 1, 2 take indices 0, 1, 2. With fewer, boxes 0 and 1
            // take indices 3 and 4, and box 2 would get 5, past the end of the five anchors, so it
            // is skipped. The columns in use must therefore come first.
            const int anchor = count.used < 3 ? b + 3 : b;
            if (anchor > 4) continue;
            (*groups[g])[b].m_RectTransform->SetPosition(anchors[g][anchor]->Position());
        }
    }
    return count;
}

// PlayLoad leaves the tag tilted and at alpha 0, so both are reset here or a reopened box would
// show no need.
void BoatOrderBoxEffect::SetOpen() {
    m_ImgCover->SetActive(false);
    m_ImgNeedBg->SetLocalEuler(Vec3(0));
    m_NeedGroup->SetAlpha(1);
}

// Puts the lid where PlayLoad ends: opaque, and at CoverTo if there is one. The alpha matters
// because PlayLoad starts by making the lid transparent.
void BoatOrderBoxEffect::SetClose() {
    m_ImgCover->SetActive(true);
    m_ImgCover->Get<Graphic>()->SetAlpha(1);
    if (m_CoverTo) m_ImgCover->Rect().SetAnchoredPosition(m_CoverTo->Rect().AnchoredPosition());
}

void BoatOrderBoxEffect::SetItemNeed(int itemId, int count) {
    m_ImgItemIcon->Get<Image>()->SetSprite(ItemConfigMgr::GetIcon(itemId));
    m_TxtItemNum->SetText(fmt::format("x{}", count));
}

void BoatOrderBoxEffect::SetItemNeedNumCollor(Color color) { m_TxtItemNum->SetColor(color); }

void BoatOrderBoxEffect::SetHelperIcon(int headIconRes) {
    m_ImgHelper->Get<Image>()->SetSprite(GameConfig::GetPlayerHeadIconSprite(headIconRes));
}

void BoatOrderBoxEffect::ShowTick() {
    m_ImgHelper->SetActive(false);
    m_ImgTick->SetActive(true);
}

// Helper and tick exclude each other, and ShowNeed turns both off. Neither this method nor
// ShowTick touches the need tag, so ShowState hides it separately.
void BoatOrderBoxEffect::ShowHelperIcon(bool showThankIcon) {
    m_ImgHelper->SetActive(true);
    if (m_ImgThank) m_ImgThank->SetActive(showThankIcon);
    m_ImgTick->SetActive(false);
}

void BoatOrderBoxEffect::ShowNeed() {
    m_ImgNeedBg->SetActive(true);
    m_ImgHelper->SetActive(false);
    m_ImgTick->SetActive(false);
}

void BoatOrderBoxEffect::HideNeed() { m_ImgNeedBg->SetActive(false); }

void BoatOrderBoxEffect::ShowHelpFlag() {
    m_ImgHelpFlag->SetActive(true);
    RectTransform& flag = m_ImgHelpFlag->Rect();
    // Starting again from 0 makes the flag bounce up each time this is called, even when it
    // already stands at full height.
    flag.SetAnchoredPosition({flag.AnchoredPosition().x, 0});
    m_KillTweens += Tween::AnchoredMove(m_ImgHelpFlag, Axis::Y, kFlagHeight, 0.6f).SetEase(Ease::OutBounce);
}

void BoatOrderBoxEffect::HideHelpFlag() { m_ImgHelpFlag->SetActive(false); }

void BoatOrderBoxEffect::SetPictures(std::string_view cover, std::string_view box, std::string_view front,
                                     std::string_view need) {
    m_ImgCover->Get<Image>()->SetSprite(GameConfig::GetSprite(cover));
    m_ImgBox->SetSprite(GameConfig::GetSprite(box));
    if (m_ImgCoverFront) m_ImgCoverFront->Get<Image>()->SetSprite(GameConfig::GetSprite(front));
    m_ImgNeedBg->Get<Image>()->SetSprite(GameConfig::GetSprite(need));
}

void BoatOrderBoxEffect::SetReqHelpColor() { SetPictures("box_7", "box_1", "box_4", "box_5"); }

void BoatOrderBoxEffect::SetNotReqHelpColor() { SetPictures("box_8", "box_2", "box_3", "box_6"); }

// A shake left and right, and a hop, from `at` seconds.
void BoatOrderBoxEffect::Wobble(float at) {
    const Ref<Node> box = NodeRef();
    // The shake and the hop are separate timelines so that they run together. Both last 0.532
    // seconds: 0.133 + 0.266 + 0.133 for the shake and twice 0.266 for the hop.
    m_KillTweens += Tween::Timeline(box)
                        .AppendInterval(at)
                        .Append(Tween::LocalRotate(box, {0, 0, -3}, 0.133f))
                        .Append(Tween::LocalRotate(box, {0, 0, 3}, 0.266f))
                        .Append(Tween::LocalRotate(box, {0, 0, 0}, 0.133f));
    m_KillTweens += Tween::Timeline(box)
                        .AppendInterval(at)
                        .Append(Tween::AnchoredMove(box, Axis::Y, m_BoxHome.y + kHop, kHopTime))
                        .Append(Tween::AnchoredMove(box, Axis::Y, m_BoxHome.y, kHopTime));
}

// Plays in sequence by delays worked out up front: drops, lid, wobble, then the tag fades. For 3
// items the drops start at 0, 0.2 and 0.4, the lid appears at 0.9, the wobble starts at 1.07 and
// the tag fades from 2.07 to 2.87. A count of zero or less gives no drops, and the lid comes at
// 0.3. Only the picture changes, not the box's record.
void BoatOrderBoxEffect::PlayLoad(int itemId, int count) {
    const int drops = std::clamp(count, 0, kMostDrops);
    const Ref<Graphic> lid = m_ImgCover->Get<Graphic>();
    m_ImgCover->SetActive(true);
    lid->SetAlpha(0);
    if (m_CoverFrom) m_ImgCover->Rect().SetAnchoredPosition(m_CoverFrom->Rect().AnchoredPosition());

    // The template itself stays hidden and unmoved, so each clone can start from its position. Odd
    // clones are shifted sideways, giving offsets of 0, 15, 0, 15, 0.
    const Vec2 dropHome = m_ImgItemDrop->Rect().AnchoredPosition();
    for (int k = 0; k < drops; ++k) {
        const Ref<Node> drop = m_ImgItemDrop->Clone(m_ImgItemDrop->Parent());
        drop->SetSiblingIndex(0);
        drop->SetActive(true);
        drop->Rect().SetAnchoredPosition(dropHome + Vec2(k % 2 == 1 ? kDropShift : 0, 0));
        const Ref<Image> picture = drop->Get<Image>();
        picture->SetSprite(ItemConfigMgr::GetIcon(itemId));
        picture->SetAlpha(0);
        const float start = kDropGap * static_cast<float>(k);
        m_KillTweens += CanvasTween::Fade(picture, 1, 0.01f).SetDelay(start);
        m_KillTweens += Tween::AnchoredMove(drop, Axis::Y, dropHome.y - kDropDistance, kDropTime).SetDelay(start);
        // This is 0.5 seconds after the drop's own start: 0.3 for the fall and 0.2 at rest. The
        // last drop goes at the moment the lid appears.
        GameConfig::DelayDo(kDropGap * static_cast<float>(k + 1) + kDropTime, {drop, [drop] { drop->Destroy(); }});
        GameConfig::PlayGameSound(GameConfig::GetAdvManLoadCompleteSound(), kDropGap * static_cast<float>(k + 1));
    }

    const float lidAt = kDropGap * static_cast<float>(drops) + kDropTime;
    m_KillTweens += CanvasTween::Fade(lid, 1, 0.01f).SetDelay(lidAt);
    if (m_CoverTo) {
        m_KillTweens += Tween::AnchoredMove(m_ImgCover, m_CoverTo->Rect().AnchoredPosition(), kLidTime).SetDelay(lidAt);
    }
    Wobble(lidAt + kLidTime);

    // The tag may still be tilted or transparent from an earlier load. Its sway takes about 0.8
    // seconds, so the fade, one second after the lid has closed, begins when the tag is still.
    m_ImgNeedBg->SetLocalEuler(Vec3(0));
    m_NeedGroup->SetAlpha(1);
    m_KillTweens += Tween::Timeline(m_ImgNeedBg)
                        .AppendInterval(lidAt + kLidTime)
                        .Append(Tween::LocalRotate(m_ImgNeedBg, {0, 0, -18}, 0.266f))
                        .Append(Tween::LocalRotate(m_ImgNeedBg, {0, 0, -15}, 0.133f))
                        .Append(Tween::LocalRotate(m_ImgNeedBg, {0, 0, -18}, 0.133f))
                        .Append(Tween::LocalRotate(m_ImgNeedBg, {0, 0, -15}, 0.133f))
                        .Append(Tween::LocalRotate(m_ImgNeedBg, {0, 0, -18}, 0.133f));
    m_KillTweens += CanvasTween::Fade(m_NeedGroup, 0, 0.8f).SetDelay(lidAt + kLidTime + 1);
}

void BoatOrderBoxEffect::PlaySelect1() {
    const Ref<Node> box = NodeRef();
    m_KillTweens +=
        Tween::Timeline(box).Append(Tween::Scale(box, Vec3(1.1f), 0.3f)).Append(Tween::Scale(box, Vec3(1), 0.3f));
}

// The lid first turns against the box, 5 degrees one way while the box goes 3 the other, with the
// same timing, so it seems to rattle.
void BoatOrderBoxEffect::PlaySelect2() {
    Wobble(0);
    m_KillTweens += Tween::Timeline(m_ImgCover)
                        .Append(Tween::LocalRotate(m_ImgCover, {0, 0, 5}, 0.133f))
                        .Append(Tween::LocalRotate(m_ImgCover, {0, 0, -5}, 0.266f))
                        .Append(Tween::LocalRotate(m_ImgCover, {0, 0, 0}, 0.133f));
}

void BoatOrderBoxEffect::FadeIn() {
    const Ref<Node> box = NodeRef();
    box->SetLocalScale(Vec3(0));
    m_KillTweens +=
        Tween::Timeline(box).Append(Tween::Scale(box, Vec3(1.1f), 0.3f)).Append(Tween::Scale(box, Vec3(1), 0.3f));
}

// Takes 1.4 seconds and ends at scale 0 with the node still active. FadeIn brings the box back to
// full scale.
void BoatOrderBoxEffect::FadeOut() {
    const Ref<Node> box = NodeRef();
    box->SetLocalScale(Vec3(1));
    m_KillTweens += Tween::Timeline(box)
                        .Append(Tween::Scale(box, Vec3(1.1f), 0.3f))
                        .Append(Tween::LocalRotate(box, {0, 0, -3}, 0.15f))
                        .Append(Tween::LocalRotate(box, {0, 0, 3}, 0.3f))
                        .Append(Tween::LocalRotate(box, {0, 0, 0}, 0.15f))
                        .Append(Tween::Scale(box, Vec3(0), 0.5f));
}

// The delayed drop removals and sounds of PlayLoad are not tweens and are not held in this
// delegate.
void BoatOrderBoxEffect::DoDestroy() { m_KillTweens(false); }

}  // namespace tamwick
