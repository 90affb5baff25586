#include "engine/app/Modules.h"

namespace zorvel
{
void initNavModule()
{
}
} // namespace zorvel
