#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/node.h"
#include "town/map/tile_unit.h"

namespace tamwick {

class Building;
struct BuildingUnitData;

// The base of what a kind of building does. A building passes each event to its components in the order they were
// added; app/wiring/buildings.cpp says which kind gets which.
class BuildingFunctionCompt : public Component {
public:
    // Null on a component that was added to a bare node.
    Ref<Building> pBuilding() const { return m_Building; }
    Ref<Node> pTransform() const { return NodeRef(); }

    virtual void OnSelect() {}  // not while under construction
    virtual void OnDeselect() {}
    virtual void OnEnterEdit() {}
    virtual void OnExitEdit() {}
    virtual void OnNewBuild() {}  // placed for the first time, after OnExitEdit
    virtual void DoDestroy() {}
    virtual void InitWithNew() {}  // made from the store or from storage
    virtual void OnBuildCompleteCheck() {}
    virtual void InitWithData(const BuildingUnitData& /*data*/) {}  // made from the save
    virtual void OnHideAllBuildingWhenVisitOther() {}               // also for a story scene
    virtual void OnShowAllBuildingWhenFinishVisitOther() {}

    virtual void WriteTo(BuildingUnitData& /*data*/) const {}  // adds its own state to the saved record
    virtual void OnMoveTo(TilePos /*from*/) {}                 // the lifted building is on another tile
    virtual void OnBuildingShow() {}                           // the model came into view
    virtual void OnBuildingHide() {}
    virtual void OnFadeOut() {}  // before the renderers begin to fade
    virtual void OnFadeIn() {}

    // `owner` is a Ref to a building or to a node.
    template <class T, class Owner>
    static Ref<T> Create(const Ref<Owner>& owner) {
        Ref<T> component = NodeOf(owner)->template Add<T>();
        if constexpr (std::is_same_v<Owner, Building>) component->m_Building = owner;
        return component;
    }

    // Null for a null owner.
    template <class T, class Owner>
    static Ref<T> Get(const Ref<Owner>& owner) {
        return owner ? NodeOf(owner)->template Get<T>() : Ref<T>();
    }

    template <class T = BuildingFunctionCompt, class Owner>
    static std::vector<Ref<T>> GetAll(const Ref<Owner>& owner) {
        return NodeOf(owner)->template GetAll<T>();
    }

protected:
    Ref<Building> m_Building;

private:
    static Ref<Node> NodeOf(const Ref<Node>& node) { return node; }
    static Ref<Node> NodeOf(const Ref<Building>& building);
};

}  // namespace tamwick
