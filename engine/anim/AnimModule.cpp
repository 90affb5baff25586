#include "engine/app/Modules.h"

namespace zorvel
{
void initAnimModule()
{
}
} // namespace zorvel
