#include "engine/app/Modules.h"

namespace zorvel
{
void initAudioModule()
{
}
} // namespace zorvel
