/*
 * Gives settings the names of the UITrigger values, listed in the enum's order, which a new value
 * has to keep.
 */
#include "ui/events/trigger_component.h"

#include "engine/scene/settings.h"

namespace tamwick {

void DescribeTrigger(Settings& s, std::string_view name, UITrigger& trigger) {
    s.Enum(name, trigger,
           {"OnPointerClick", "OnPointerEnter", "OnPointerExit", "OnPointerDown", "OnPointerUp", "OnSelect",
            "OnDeselect", "OnEnable", "OnDisable", "OnCountNumber", "OnHideTimeover", "Custom"});
}

}  // namespace tamwick
