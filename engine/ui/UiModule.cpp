#include "engine/app/Modules.h"

namespace zorvel
{
void initUiModule()
{
}
} // namespace zorvel
