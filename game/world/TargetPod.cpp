#include "game/world/TargetPod.h"
#include "engine/core/TypeBuilder.h"

using namespace zorvel;

ZV_DEFINE_TYPE(TargetPod)

void TargetPod::registerType(TypeBuilder<TargetPod>& t)
{
    t.field("arrowTarget", &TargetPod::arrowTarget);

    t.operation("setarowtarget", &TargetPod::setarowtarget);
}

void TargetPod::update()
{
    // Between goals there may be nothing to point at; the arrow then keeps its last bearing.
    if (GameObject* goal = arrowTarget.get())
        gameObject()->lookAt(goal->position());
}

void TargetPod::setarowtarget(GameObject* setarrow)
{
    arrowTarget = setarrow;
}
