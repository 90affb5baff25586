/*
 * Adds speed degrees per update without scaling by time: at 0.5, a full turn takes 720 frames.
 */
#include "game/world/Carrotate.h"
#include "engine/core/TypeBuilder.h"

using namespace zorvel;

ZV_DEFINE_TYPE(Carrotate)

void Carrotate::registerType(TypeBuilder<Carrotate>& t)
{
    t.field("speed", &Carrotate::speed);
}

void Carrotate::update()
{
    gameObject()->rotate(glm::vec3(0.0f, speed, 0.0f), Space::Self);
}
