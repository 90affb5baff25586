/*
 * Puts five kit types into the Registry under their class names and marks each as builtIn.
 */
#include "engine/kits/WorldKits.h"

#include "engine/core/Registry.h"
#include "engine/kits/BeamEmitter.h"
#include "engine/kits/DamageReceiver.h"
#include "engine/kits/RotationTween.h"
#include "engine/kits/TimedEffect.h"
#include "engine/kits/TriggerBinding.h"

namespace zorvel
{
void registerWorldKits()
{
    // RotationTween is added first, so finding it means an earlier call ran and nothing is
    // registered twice.
    if (Registry::find("RotationTween"))
        return;
    Registry::add<RotationTween>("RotationTween").builtIn = true;
    Registry::add<DamageReceiver>("DamageReceiver").builtIn = true;
    Registry::add<BeamEmitter>("BeamEmitter").builtIn = true;
    Registry::add<TimedEffect>("TimedEffect").builtIn = true;
    Registry::add<TriggerBinding>("TriggerBinding").builtIn = true;
}
} // namespace zorvel
