#include "game/world/MovementCamera.h"

#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"

using namespace zorvel;

ZV_DEFINE_TYPE(MovementCamera)

void MovementCamera::registerType(TypeBuilder<MovementCamera>& t)
{
    t.field("target", &MovementCamera::target);
    t.field("speedMove", &MovementCamera::speedMove);
    t.field("point", &MovementCamera::point, Field::Private);
}

void MovementCamera::start()
{
    // Later moves of the target are not followed: the orbit stays about where it first stood.
    if (GameObject* centre = target.get())
        point = centre->position();
}

void MovementCamera::update()
{
    // Orbiting turns the object by the same angle, so the camera keeps looking at the point.
    gameObject()->rotateAround(point, glm::vec3(0.0f, 1.0f, 0.0f), Time::deltaTime * 20.0f * speedMove);
}
