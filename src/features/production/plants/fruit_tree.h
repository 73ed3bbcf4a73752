#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/base/math.h"
#include "features/production/plants/plant.h"
#include "features/production/slot_units.h"
#include "foundation/item_unit.h"

namespace tamwick {

struct TreeHelpInfo;

// A fruit tree or berry bush. It grows by itself, and starts again as soon as it is picked.
class FruitTree final : public Plant {
public:
    const FeedingUnit& pFruitUnit() const { return m_FruitUnit; }
    const StorageUnit& pStorageUnit() const { return m_StorageUnit; }
    bool IsGrowing() const override { return m_FruitUnit.m_ItemId > 0; }

    void Grow();
    // None when there is no fruit, or no room for it.
    std::optional<ItemIDAndNumUnit> Collect();
    void OnConfirmGrowSpeedUp() override;

    // A friend has helped. The record is shared with whoever saves it.
    void OnFromHelp(std::shared_ptr<TreeHelpInfo> help);
    // Takes that help, which shortens this growth.
    void OnClickHelpFlag();

    void OnSelect() override;
    void OnDeselect() override;
    void OnEnterEdit() override;
    void OnExitEdit() override;
    void OnNewBuild() override { Grow(); }
    void DoDestroy() override;
    void InitWithNew() override;
    void InitWithData(const BuildingUnitData& data) override;
    void WriteTo(BuildingUnitData& data) const override;

private:
    Sequence CorProduceUpdate();
    void OnProduceFinish();
    void RefreshModel();
    void StartSwaying();
    void OfferBasket();
    void NoteHandled() const;
    void ShortenGrowth();
    // Where the other trees' help flags are seen, for the words of this one's to leave them in view.
    std::vector<Rect> OtherHelpFlagsSeen() const;
    bool IsBush() const;

    FeedingUnit m_FruitUnit;
    StorageUnit m_StorageUnit;
    Ref<Node> m_HelpFlag;
    std::shared_ptr<TreeHelpInfo> m_FromHelpGrowData;
};

}  // namespace tamwick
