# The standing shooter: inside 20 units it turns toward the player, plays its shooting animation and
# asks its weapon to fire a second later every frame; the launcher's interval decides the shots, and
# the bullets hurt the player through its relay. Dead, it stops aiming and its weapon is gone.
set GlobalScripts::CurrLevelIndex 0
spawn {"name":"Level","children":[{"name":"Camera","tag":"MainCamera","position":[0,5,-10],"components":[{"type":"AudioSource"}]},{"name":"Flow","components":[{"type":"Game_PlayScript","Controls":"Canvas/Controls"}]},{"name":"Dialogs","components":[{"type":"AudioSource"},{"type":"Dialogs_Panels","successPanel":"Canvas/Success","failedPanel":"Canvas/Failed","pausedPanel":"Canvas/Paused","RateUsPanel":"Canvas/RateUs","PauseBtn":"Canvas/PauseBtn"}]},{"name":"GameController","tag":"GameController","components":[{"type":"Levels_Handler","AllObjectives":[{"All":[{"type":"Kill","AsociatedObjects":[{"AObject":"Marks/K0"},{"AObject":"Marks/K1"}]},{"type":"Secure","AsociatedObjects":[]}]}]}]},{"name":"Marks","children":[{"name":"K0"},{"name":"K1"}]},{"name":"Templates","children":[{"name":"bullet_normal","tag":"Hit","active":false,"position":[0,-20,0],"components":[{"type":"Rigidbody","useGravity":false},{"type":"SphereCollider","radius":0.1},{"type":"damageGiver","DamageToGive":10}]}]},{"name":"Shooter","tag":"Enemy","position":[0,0,0],"components":[{"type":"Animator","controller":"opp_shooter"},{"type":"EnemyShoot","Target":"Player","anim":"Shooter","shoot":"Shooter/Gun","WeaponLists":["Shooter/Gun"],"CurrentWeapon":0}],"children":[{"name":"Gun","position":[0,1,0.6],"components":[{"type":"ProjectileLauncher","projectile":"Templates/bullet_normal","fireInterval":1.0,"projectileLifetime":1.0}]}]},{"name":"Unarmed","tag":"Enemy","position":[0,0,-5],"components":[{"type":"Animator","controller":"opp_shooter"},{"type":"EnemyShoot","Target":"Player","anim":"Unarmed","shoot":"Unarmed/Gun","WeaponLists":["Unarmed/Gun"],"CurrentWeapon":3}],"children":[{"name":"Gun","position":[0,1,0.6],"components":[{"type":"ProjectileLauncher","projectile":"Templates/bullet_normal","fireInterval":1.0,"projectileLifetime":1.0}]}]},{"name":"Player","tag":"Player","position":[25,0,0],"components":[{"type":"Rigidbody","isKinematic":true,"useGravity":false},{"type":"Animator"},{"type":"Health_Bar","HP":30,"EnemyTag":"Enemy"}],"children":[{"name":"Chest","position":[0,1,0],"components":[{"type":"BoxCollider","size":[1,1,1]},{"type":"HitBoxEnemy","parentobj":"Player"}]}]},{"name":"Canvas","children":[{"name":"PauseBtn"},{"name":"Controls"},{"name":"Paused","active":false},{"name":"Success","active":false},{"name":"Failed","active":false},{"name":"RateUs","active":false}]}]}
frames 1
call @Levels_Handler InitObjeiveMech

# 25 units away: no aim, no shot.
game-seconds 1.5
expect /Level/Shooter:Animator.param.Shoot == false
expect /Level/Shooter.rotation.y ~= 0
expect /Level/Shooter/Gun:ProjectileLauncher.shotsFired == 0

# At 10 units it turns and shoots one second later, then once a launcher interval.
set /Level/Player.position "(10, 0, 0)"
frames 1
expect /Level/Shooter:Animator.param.Shoot == true
expect /Level/Shooter.rotation.y ~= 90 0.01
game-seconds 0.95
expect /Level/Shooter/Gun:ProjectileLauncher.shotsFired == 0
game-seconds 0.1
expect /Level/Shooter/Gun:ProjectileLauncher.shotsFired == 1
expect /Level/Player:Health_Bar.hp == 30
game-seconds 0.6
expect /Level/Player:Health_Bar.hp == 20
game-seconds 0.3
expect /Level/Shooter/Gun:ProjectileLauncher.shotsFired == 1
game-seconds 0.15
expect /Level/Shooter/Gun:ProjectileLauncher.shotsFired == 2

# A weapon index past the list fires nothing.
expect /Level/Unarmed/Gun:ProjectileLauncher.shotsFired == 0

# Dead: its weapon is destroyed, one kill is reported and it no longer turns.
call /Level/Shooter:EnemyShoot Die
frames 1
expect /Level/Shooter:EnemyShoot.dead == true
expect /Level/Shooter:Animator.param.Dead == true
expect @Levels_Handler.Enemies == 1
expect /Level/Shooter:EnemyShoot.shoot == null
set /Level/Player.position "(0, 0, 10)"
game-seconds 1.5
expect /Level/Shooter.rotation.y ~= 90 0.01
game-seconds 3.6
expect /Level/Shooter.active == false
