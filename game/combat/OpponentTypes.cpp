/*
 * Enters the health, hit and opponent components in the engine's Registry, each under its class
 * name, from one function that must run before those names can be looked up.
 */
#include "game/GameTypes.h"

#include "engine/core/Registry.h"
#include "engine/core/TypeBuilder.h"
#include "game/combat/EnemyShoot.h"
#include "game/combat/FighterEnemy.h"
#include "game/combat/FightingPed.h"
#include "game/combat/Health_Bar.h"
#include "game/combat/HitBoxEnemy.h"
#include "game/combat/Kickcollidercontrols.h"
#include "game/combat/NavMeshMovement.h"
#include "game/combat/NavMeshMovementPoints.h"
#include "game/combat/ShooterControler.h"
#include "game/combat/ShooterHealth.h"
#include "game/combat/damageGiver.h"
#include "game/state/Game_Controller.h"
#include "game/state/Ironman_Controler.h"

using namespace zorvel;

// Health, hits and the opponents; the level setup of game/state registers beside them.
void registerOpponentTypes()
{
    // The strings match the class names letter for letter, case included, as in damageGiver beside
    // Health_Bar. A new component needs both its header above and a line here.
    Registry::add<damageGiver>("damageGiver");
    Registry::add<Health_Bar>("Health_Bar");
    Registry::add<HitBoxEnemy>("HitBoxEnemy");
    Registry::add<ShooterHealth>("ShooterHealth");
    Registry::add<Kickcollidercontrols>("Kickcollidercontrols");

    Registry::add<EnemyShoot>("EnemyShoot");
    Registry::add<ShooterControler>("ShooterControler");
    Registry::add<NavMeshMovement>("NavMeshMovement");
    Registry::add<NavMeshMovementPoints>("NavMeshMovementPoints");
    Registry::add<FightingPed>("FightingPed");
    Registry::add<FighterEnemy>("FighterEnemy");

    // These two classes come from game/state but are added here; adding them there as well would
    // enter the same names twice.
    Registry::add<Game_Controller>("Game_Controller");
    Registry::add<Ironman_Controler>("Ironman_Controler");
}
