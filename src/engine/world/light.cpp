/*
 * Names the settings through which lights and the sky's gradient are configured.
 */
#include "engine/world/light.h"

#include "engine/scene/settings.h"

namespace tamwick {

TAMWICK_COMPONENT(Light);
TAMWICK_COMPONENT(Sky);

void Light::Describe(Settings& s) {
    // The names stand in the order of the enumerators of `Type`.
    s.Enum("type", type, {"directional", "point", "spot"});
    s("color", color);
    s("intensity", intensity);
    s("range", range);
    s("spotAngle", spotAngle);
}

void Sky::Describe(Settings& s) {
    s("topColor", top);
    s("bottomColor", bottom);
}

}  // namespace tamwick
