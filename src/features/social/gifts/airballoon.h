#pragma once

#include <optional>

#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "foundation/item_unit.h"
#include "save/social_records.h"

namespace tamwick {

// A hot-air balloon over the town: a friend's gift, or a lucky chest in the own town or in a visited one.
class Airballoon final : public Component {
public:
    enum class EKind { Gift, OwnChest, VisitedChest };
    static constexpr Vec3 GIFT_OFFSET{0.629f, 0.36f, 0.796f};

    static Ref<Airballoon> Make(EKind kind, Vec3 position);

    void SetGift(const GiftUnit& gift);
    void SetAward(int itemId, int itemNum) { m_Award = {itemId, itemNum}; }
    void OnSelect();
    void HideSelf();
    void ShowSelf();
    // Gone, opened or not: an opened chest's entry is used up.
    void DoDestroy(bool opened);
    // The opening: a copy of the balloon fades away where it floated.
    void FadeOutDestroy();

    EKind pKind() const { return m_Kind; }
    const std::optional<GiftUnit>& pGift() const { return m_Gift; }
    const ItemIDAndNumUnit& pAward() const { return m_Award; }
    bool pVisible() const { return m_Visible; }

private:
    void OnUpdate() override;

    EKind m_Kind = EKind::Gift;
    ItemIDAndNumUnit m_Award;
    std::optional<GiftUnit> m_Gift;
    bool m_Visible = true;
    float m_A = 0, m_B = 0;
};

}  // namespace tamwick
