/*
 * Turns collisions into delayed showing and hiding of `Hammer`: each strike schedules hammeron,
 * and one by an object tagged "opengate" also enables this object's RotationTween and schedules
 * hammeroff.
 */
#include "game/world/PickHammer.h"

#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/kits/RotationTween.h"

using namespace zorvel;

ZV_DEFINE_TYPE(PickHammer)

void PickHammer::registerType(TypeBuilder<PickHammer>& t)
{
    t.field("Hammer", &PickHammer::Hammer);

    t.operation("hammeron", &PickHammer::hammeron);
    t.operation("hammeroff", &PickHammer::hammeroff);
}

void PickHammer::onCollisionEnter(const Collision& collision)
{
    GameObject* other = collision.gameObject;
    if (!other)
        return;
    invoke("hammeron", 3.0f);
    log(other->name() + "    " + other->tag());
    // Other strikes end here with only the showing pending: after an "opengate" hit at 1 s and
    // another at 2 s, the hammer hides at 4 s and shows again at 5 s.
    if (!other->compareTag("opengate"))
        return;
    if (RotationTween* swing = getComponent<RotationTween>())
        swing->setEnabled(true);
    // Scheduled after hammeron for the same moment, so it runs second and the hammer ends hidden.
    invoke("hammeroff", 3.0f);
    log("OPENgATEs");
}

void PickHammer::hammeron()
{
    if (GameObject* hammer = Hammer.get())
        hammer->setActive(true);
}

void PickHammer::hammeroff()
{
    if (GameObject* hammer = Hammer.get())
        hammer->setActive(false);
}
