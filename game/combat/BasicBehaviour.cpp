#include "game/combat/BasicBehaviour.h"

using namespace zorvel;

ZV_DEFINE_TYPE(BasicBehaviour)

bool BasicBehaviour::kick_mode = false;

void BasicBehaviour::registerType(TypeBuilder<BasicBehaviour>& t)
{
    t.staticField("kick_mode", &BasicBehaviour::kick_mode);
}
