#pragma once

#include <string>
#include <string_view>

#include "engine/scene/scenes.h"
#include "town/building/cant_move_building.h"
#include "ui/events/collider_click.h"

namespace tamwick {

// Stands one of the town's fixed places on its model, which the town's scene tags `tag`: a node `name` where the model
// stood, with the model under it, the place on that node with its type, and a tap on the model selecting the place.
// Null where the scene has no such model.
template <class Place>
Ref<Place> CreatePlaceOnModel(std::string_view tag, std::string_view name, int type) {
    const Ref<Node> model = Scenes::FindWithTag(tag);
    if (!model) return nullptr;
    const Ref<Node> root = Node::Create(std::string(name));
    root->SetPosition(model->Position());
    model->SetParent(root);
    model->SetLocalPosition(Vec3(0));
    const Ref<Place> place = root->Add<Place>();
    place->pBuildingType(type);
    model->GetOrAdd<Collider3DOnClick>()->m_CantMoveBuilding = place;
    return place;
}

}  // namespace tamwick
