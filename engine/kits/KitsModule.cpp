/*
 * Registers the projectile launcher as a built-in type, unless its name is already taken.
 */
#include "engine/app/Modules.h"
#include "engine/kits/Launcher.h"

namespace zorvel
{
void initKitsModule()
{
    if (Registry::find("ProjectileLauncher"))
        return;
    Registry::add<ProjectileLauncher>("ProjectileLauncher").builtIn = true;
}
} // namespace zorvel
