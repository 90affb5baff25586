/*
 * Sets the active flag on a list of objects, through operations that bindings can call by name. No
 * state is kept here: the flags live on the targets, so other code may change them between calls.
 */
#include "engine/kits/ObjectSwitch.h"

#include "engine/core/TypeBuilder.h"

namespace zorvel
{
ZV_DEFINE_TYPE(ObjectSwitch)

void ObjectSwitch::registerType(TypeBuilder<ObjectSwitch>& t)
{
    t.field("targets", &ObjectSwitch::targets);
    t.operation("Show", &ObjectSwitch::Show);
    t.operation("Hide", &ObjectSwitch::Hide);
    t.operation("Toggle", &ObjectSwitch::Toggle);
}

void ObjectSwitch::Show()
{
    for (const Ref<GameObject>& t : targets)
        if (GameObject* o = t.get())
            o->setActive(true);
}

void ObjectSwitch::Hide()
{
    for (const Ref<GameObject>& t : targets)
        if (GameObject* o = t.get())
            o->setActive(false);
}

// A mixed set stays mixed, with shown and hidden swapped. A target listed twice is flipped twice
// and ends as it began.
void ObjectSwitch::Toggle()
{
    for (const Ref<GameObject>& t : targets)
        if (GameObject* o = t.get())
            o->setActive(!o->activeSelf());
}
} // namespace zorvel
