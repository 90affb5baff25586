/*
 * Registers AudioSource as a built-in type; repeated calls change nothing.
 */
#include "engine/app/Modules.h"
#include "engine/audio/Audio.h"

namespace zorvel
{
void initAudioModule()
{
    if (Registry::find("AudioSource"))
        return;
    Registry::add<AudioSource>("AudioSource").builtIn = true;
}
} // namespace zorvel
