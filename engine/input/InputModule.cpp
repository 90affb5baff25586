#include "engine/app/Modules.h"

namespace zorvel
{
void initInputModule()
{
}
} // namespace zorvel
