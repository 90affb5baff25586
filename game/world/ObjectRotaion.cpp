/*
 * Turns its object every frame by a share of 90 degrees set by frame time: 0.02 s adds 1.8
 * degrees.
 */
#include "game/world/ObjectRotaion.h"

#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"

using namespace zorvel;

ZV_DEFINE_TYPE(ObjectRotaion)

void ObjectRotaion::registerType(TypeBuilder<ObjectRotaion>&) {}

void ObjectRotaion::update()
{
    gameObject()->rotate(glm::vec3(0.0f, 90.0f * Time::deltaTime, 0.0f), Space::Self);
}
