#include "engine/app/Modules.h"

namespace zorvel
{
void initPhysicsModule()
{
}
} // namespace zorvel
