#include "engine/app/Modules.h"

namespace zorvel
{
void initServicesModule()
{
}
} // namespace zorvel
