/*
 * Turns an object in steps scaled by frame time: at RotationSpeed 90, a frame of 0.5 s adds 45
 * degrees.
 */
#include "game/world/rotation.h"

#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"

using namespace zorvel;

ZV_DEFINE_TYPE(rotation)

void rotation::registerType(TypeBuilder<rotation>& t)
{
    t.field("RotationSpeed", &rotation::RotationSpeed);
}

void rotation::update()
{
    gameObject()->rotate(glm::vec3(0.0f, 0.0f, RotationSpeed * Time::deltaTime), Space::Self);
}
