/*
 * Changes a camera's far clipping distance when the player enters a trigger, driven by the three
 * fields that registerType exposes by name.
 */
#include "game/world/camracontrol.h"

#include "engine/core/Camera.h"
#include "engine/core/TypeBuilder.h"

using namespace zorvel;

ZV_DEFINE_TYPE(camracontrol)

void camracontrol::registerType(TypeBuilder<camracontrol>& t)
{
    t.field("inner", &camracontrol::inner);
    t.field("outer", &camracontrol::outer);
    t.field("Camra", &camracontrol::Camra);
}

void camracontrol::onTriggerEnter(Component& other)
{
    if (!other.compareTag("Player"))
        return;
    GameObject* holder = Camra.get();
    Camera* camera = holder ? holder->getComponent<Camera>() : nullptr;
    // An unset Camra, or one without a Camera component, ends the call with nothing changed.
    if (!camera)
        return;
    if (inner)
        camera->farClipPlane = 50.0f;
    if (outer)
        camera->farClipPlane = 100.0f;
}
