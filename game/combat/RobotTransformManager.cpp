#include "game/combat/RobotTransformManager.h"

using namespace zorvel;

ZV_DEFINE_TYPE(RobotTransformManager)

bool RobotTransformManager::isHulk = false;

void RobotTransformManager::registerType(TypeBuilder<RobotTransformManager>& t)
{
    t.staticField("isHulk", &RobotTransformManager::isHulk);
}
