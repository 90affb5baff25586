#include "game/world/RTSCamera.h"

#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"
#include "engine/input/Input.h"

using namespace zorvel;

ZV_DEFINE_TYPE(RTSCamera)

void RTSCamera::registerType(TypeBuilder<RTSCamera>& t)
{
    t.field("PanSpeed", &RTSCamera::PanSpeed);
}

void RTSCamera::update()
{
    const float d = Time::deltaTime * PanSpeed;
    GameObject* self = gameObject();
    // Each pair of keys is one choice: with both held the first of the pair wins.
    if (Input::getKey("d"))
        self->translate(glm::vec3(d, 0.0f, 0.0f), Space::Self);
    else if (Input::getKey("a"))
        self->translate(glm::vec3(-d, 0.0f, 0.0f), Space::Self);

    if (Input::getKey("s"))
        self->translate(glm::vec3(0.0f, 0.0f, d), Space::World);
    else if (Input::getKey("w"))
        self->translate(glm::vec3(0.0f, 0.0f, -d), Space::World);
}
