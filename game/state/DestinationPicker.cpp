#include "game/state/DestinationPicker.h"

#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"

using namespace zorvel;

ZV_DEFINE_TYPE(DestinationPicker)

void DestinationPicker::registerType(TypeBuilder<DestinationPicker>& t)
{
    t.field("button", &DestinationPicker::button);
    t.field("audio", &DestinationPicker::audio);
}

void DestinationPicker::onTriggerEnter(Component& other)
{
    if (!other.gameObject() || !other.gameObject()->compareTag("Player") || !gameObject()->activeInHierarchy())
        return;
    // The rescue mission is reached by name, as a scene binding would reach it, so this trigger works
    // in every level whether or not that level carries a rescue.
    GameObject* controller = findWithTag("GameController");
    const TypeInfo* rescueType = Registry::find("RescueController");
    Component* rescue = controller && rescueType ? controller->getComponent(*rescueType) : nullptr;
    const OperationInfo* next = rescue ? rescue->type().operation("updatecontroles") : nullptr;
    if (next)
    {
        std::string err;
        if (!next->call(rescue, {}, err))
            log("DestinationPicker: " + err);
    }
    gameObject()->setActive(false);
    log("player");
}
