/*
 * Turns its object a little each frame in proportion to frame time: RotationSpeed 90 over 0.02 s
 * adds 1.8 degrees.
 */
#include "game/world/Keyrotate.h"

#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"

using namespace zorvel;

ZV_DEFINE_TYPE(Keyrotate)

void Keyrotate::registerType(TypeBuilder<Keyrotate>& t)
{
    t.field("RotationSpeed", &Keyrotate::RotationSpeed);
}

void Keyrotate::update()
{
    gameObject()->rotate(glm::vec3(0.0f, RotationSpeed * Time::deltaTime, 0.0f), Space::Self);
}
