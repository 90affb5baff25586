/*
 * Ties the component classes of the game world to string names, with one Registry::add call per
 * type. The name is a literal of its own, so renaming a class in C++ leaves the registered name as
 * it was until the string is changed too. A new component here takes two edits, its header above
 * and its line in the function below. Errors that the Registry holds afterwards are logged by
 * registerAllTypes, which then returns false.
 */
#include "game/GameTypes.h"

#include "engine/core/Registry.h"
#include "engine/core/TypeBuilder.h"
#include "game/world/Carrotate.h"
#include "game/world/Change_Color.h"
#include "game/world/DemoSlider.h"
#include "game/world/Explosion_G_Controllers.h"
#include "game/world/FireLaser_Mine.h"
#include "game/world/Firechecker.h"
#include "game/world/GenomeCollisionDetector.h"
#include "game/world/Keyrotate.h"
#include "game/world/MovementCamera.h"
#include "game/world/MovementToX.h"
#include "game/world/MovementToX1.h"
#include "game/world/MovementToX2.h"
#include "game/world/MovementToX3.h"
#include "game/world/MovementToY.h"
#include "game/world/MovementToZ.h"
#include "game/world/MovementToZ1.h"
#include "game/world/MovementToZ2.h"
#include "game/world/MyExplosion.h"
#include "game/world/ObjectRotaion.h"
#include "game/world/PickHammer.h"
#include "game/world/Playtutorial.h"
#include "game/world/PositionChecker.h"
#include "game/world/ProbAI.h"
#include "game/world/RTSCamera.h"
#include "game/world/RadialProgressBar.h"
#include "game/world/TargetPod.h"
#include "game/world/camracontrol.h"
#include "game/world/rotation.h"

using namespace zorvel;

// Every component type of this subsystem is registered here by its name; the rescue mission and
// its cut-scenes register theirs in RescueTypes.cpp.
void registerWorldTypes()
{
    // Hazards, triggers and helpers.
    Registry::add<TargetPod>("TargetPod");
    Registry::add<Firechecker>("Firechecker");
    Registry::add<FireLaser_Mine>("FireLaser_Mine");
    // The strings copy the spelling of the class names letter for letter, small initials included:
    // camracontrol here, rotation and ObjectRotaion further down.
    Registry::add<camracontrol>("camracontrol");
    Registry::add<Playtutorial>("Playtutorial");
    Registry::add<RadialProgressBar>("RadialProgressBar");
    Registry::add<DemoSlider>("DemoSlider");
    Registry::add<RTSCamera>("RTSCamera");
    Registry::add<PositionChecker>("PositionChecker");

    // Explosions and breakables.
    Registry::add<MyExplosion>("MyExplosion");
    Registry::add<Explosion_G_Controllers>("Explosion_G_Controllers");
    Registry::add<GenomeCollisionDetector>("GenomeCollisionDetector");
    Registry::add<ProbAI>("ProbAI");
    Registry::add<PickHammer>("PickHammer");

    // Moving and rotating props.
    Registry::add<MovementToX>("MovementToX");
    // The numbered variants are separate classes with headers of their own, not one class with
    // different settings, so each needs its own entry.
    Registry::add<MovementToX1>("MovementToX1");
    Registry::add<MovementToX2>("MovementToX2");
    Registry::add<MovementToX3>("MovementToX3");
    Registry::add<MovementToZ>("MovementToZ");
    Registry::add<MovementToZ1>("MovementToZ1");
    Registry::add<MovementToZ2>("MovementToZ2");
    Registry::add<MovementToY>("MovementToY");
    Registry::add<rotation>("rotation");
    Registry::add<Keyrotate>("Keyrotate");
    Registry::add<ObjectRotaion>("ObjectRotaion");
    Registry::add<Carrotate>("Carrotate");
    Registry::add<MovementCamera>("MovementCamera");
    Registry::add<Change_Color>("Change_Color");
}
