#include "engine/app/Modules.h"

namespace zorvel
{
void initKitsModule()
{
}
} // namespace zorvel
