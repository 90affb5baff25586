# Blows by contact: projectiles strike a relay by contact only under the three bullet names, a body
# touched by its enemy tag counts one touch a second, and a collision blow leaves its effect at the
# contact point and knocks an opponent back.
set RobotTransformManager::isHulk false
spawn {"name":"Level","children":[{"name":"Camera","tag":"MainCamera","position":[0,5,-10],"components":[{"type":"AudioSource"}]},{"name":"Flow","components":[{"type":"Game_PlayScript","Controls":"Canvas/Controls"}]},{"name":"Dialogs","components":[{"type":"AudioSource"},{"type":"Dialogs_Panels","successPanel":"Canvas/Success","failedPanel":"Canvas/Failed","pausedPanel":"Canvas/Paused","RateUsPanel":"Canvas/RateUs","PauseBtn":"Canvas/PauseBtn"}]},{"name":"P0","tag":"Player","position":[0,0,0],"components":[{"type":"Rigidbody","isKinematic":true,"useGravity":false},{"type":"Animator"},{"type":"Health_Bar","HP":100,"EnemyTag":"Enemy"}],"children":[{"name":"Relay","position":[0,1,0],"components":[{"type":"BoxCollider","isTrigger":false,"size":[1,1,0.5]},{"type":"HitBoxEnemy","parentobj":"P0"}]}]},{"name":"P1","tag":"Player","position":[3,0,0],"components":[{"type":"Rigidbody","isKinematic":true,"useGravity":false},{"type":"Animator"},{"type":"Health_Bar","HP":100,"EnemyTag":"Enemy"}],"children":[{"name":"Relay","position":[0,1,0],"components":[{"type":"BoxCollider","isTrigger":false,"size":[1,1,0.5]},{"type":"HitBoxEnemy","parentobj":"P1"}]}]},{"name":"P2","tag":"Player","position":[6,0,0],"components":[{"type":"Rigidbody","isKinematic":true,"useGravity":false},{"type":"Animator"},{"type":"Health_Bar","HP":100,"EnemyTag":"Enemy"}],"children":[{"name":"Relay","position":[0,1,0],"components":[{"type":"BoxCollider","isTrigger":false,"size":[1,1,0.5]},{"type":"HitBoxEnemy","parentobj":"P2"}]}]},{"name":"P3","tag":"Player","position":[9,0,0],"components":[{"type":"Rigidbody","isKinematic":true,"useGravity":false},{"type":"Animator"},{"type":"Health_Bar","HP":100,"EnemyTag":"Enemy"}],"children":[{"name":"Gate","position":[0,1,-1.2],"components":[{"type":"BoxCollider","isTrigger":true,"size":[1,1,0.5]},{"type":"HitBoxEnemy","parentobj":"P3"}]},{"name":"Relay","position":[0,1,0],"components":[{"type":"BoxCollider","isTrigger":false,"size":[1,1,0.5]},{"type":"HitBoxEnemy","parentobj":"P3"}]}]},{"name":"P4","tag":"Player","position":[12,0,0],"components":[{"type":"Rigidbody","isKinematic":true,"useGravity":false},{"type":"Animator"},{"type":"Health_Bar","HP":100,"EnemyTag":"Enemy"},{"type":"BoxCollider","center":[0,1,0],"size":[1,1,0.5]}]},{"name":"E5","tag":"Enemy","position":[15,0,0],"components":[{"type":"Rigidbody","isKinematic":true,"useGravity":false},{"type":"Animator"},{"type":"Health_Bar","HP":100,"EnemyTag":"Player"}],"children":[{"name":"Hittransform","position":[0,0,-0.5]},{"name":"Relay","position":[0,1,0],"components":[{"type":"BoxCollider","isTrigger":false,"size":[1,1,0.5]},{"type":"HitBoxEnemy","parentobj":"E5"}]}]},{"name":"Templates","children":[{"name":"bullet_normal","tag":"Hit","active":false,"position":[0,-20,0],"components":[{"type":"Rigidbody","useGravity":false},{"type":"SphereCollider","radius":0.1},{"type":"damageGiver","DamageToGive":10}]},{"name":"bullet_normal spider","tag":"Hit","active":false,"position":[0,-20,0],"components":[{"type":"Rigidbody","useGravity":false},{"type":"SphereCollider","radius":0.1},{"type":"damageGiver","DamageToGive":10}]},{"name":"bullet_normal 1","tag":"Hit","active":false,"position":[0,-20,0],"components":[{"type":"Rigidbody","useGravity":false},{"type":"SphereCollider","radius":0.1},{"type":"damageGiver","DamageToGive":10}]},{"name":"bullet_big","tag":"Hit","active":false,"position":[0,-20,0],"components":[{"type":"Rigidbody","useGravity":false},{"type":"SphereCollider","radius":0.1},{"type":"damageGiver","DamageToGive":10}]},{"name":"rock","tag":"Enemy","active":false,"position":[0,-20,0],"components":[{"type":"Rigidbody","useGravity":false},{"type":"SphereCollider","radius":0.1},{"type":"damageGiver","DamageToGive":10}]},{"name":"Fx","children":[{"name":"bullet_normal","tag":"Hit","active":false,"position":[0,-20,0],"components":[{"type":"Rigidbody","useGravity":false},{"type":"SphereCollider","radius":0.1},{"type":"damageGiver","DamageToGive":25,"HitFx":"Templates/Spark"}]}]},{"name":"Spark","tag":"Spark","active":false,"position":[0,-30,0]}]},{"name":"G0","position":[0,1,-3],"components":[{"type":"ProjectileLauncher","projectile":"Templates/bullet_normal","fireInterval":0.5,"force":20,"projectileLifetime":0.4}]},{"name":"G1","position":[3,1,-3],"components":[{"type":"ProjectileLauncher","projectile":"Templates/bullet_normal spider","fireInterval":0.5,"force":20,"projectileLifetime":0.4}]},{"name":"G2","position":[6,1,-3],"components":[{"type":"ProjectileLauncher","projectile":"Templates/bullet_normal 1","fireInterval":0.5,"force":20,"projectileLifetime":0.4}]},{"name":"G3","position":[9,1,-3],"components":[{"type":"ProjectileLauncher","projectile":"Templates/bullet_big","fireInterval":0.5,"force":20,"projectileLifetime":0.4}]},{"name":"G4","position":[12,1,-3],"components":[{"type":"ProjectileLauncher","projectile":"Templates/rock","fireInterval":0.5,"force":20,"projectileLifetime":0.4}]},{"name":"G5","position":[15,1,-3],"components":[{"type":"ProjectileLauncher","projectile":"Templates/Fx/bullet_normal","fireInterval":0.5,"force":20,"projectileLifetime":0.4}]},{"name":"Canvas","children":[{"name":"PauseBtn"},{"name":"Controls"},{"name":"Paused","active":false},{"name":"Success","active":false},{"name":"Failed","active":false},{"name":"RateUs","active":false}]}]}
frames 1

# One lane a projectile name: the three bullet names count; the fourth passes only the trigger relay
# in front of the solid one (hp would be 80 had both counted).
call /Level/G0 Fire
call /Level/G1 Fire
call /Level/G2 Fire
call /Level/G3 Fire
call /Level/G4 Fire
call /Level/G5 Fire
game-seconds 0.3
expect /Level/P0:Health_Bar.hp == 90
expect /Level/P1:Health_Bar.hp == 90
expect /Level/P2:Health_Bar.hp == 90
expect /Level/P3:Health_Bar.hp == 90
expect /Level/P0:Animator.param.Bodyhit == true

# The opponent is moved to its "Hittransform" child and the bullet's effect is left where it struck.
expect /Level/E5:Health_Bar.hp == 75
expect /Level/E5.position ~= "(15, 0, -0.5)"
expect #Spark[1].position ~= "(15, 1, -0.2)" 0.15
expect #Spark[1].active == true

# A touch by the enemy tag counts once: a second one 0.5 s after the first does not, one after the
# lockout does.
expect /Level/P4:Health_Bar.hp == 90
game-seconds 0.2
call /Level/G4 Fire
game-seconds 0.3
expect /Level/P4:Health_Bar.hp == 90
game-seconds 0.4
call /Level/G4 Fire
game-seconds 0.3
expect /Level/P4:Health_Bar.hp == 80

# Past the relay's lockout the next bullet knocks the opponent back once more.
game-seconds 0.3
call /Level/G5 Fire
game-seconds 0.3
expect /Level/E5:Health_Bar.hp == 50
expect /Level/E5.position ~= "(15, 0, -1)"

# In the large form a collision blow hurts but plays no body-hit reaction.
set RobotTransformManager::isHulk true
set /Level/P0:Animator.param.Bodyhit false
call /Level/G0 Fire
game-seconds 0.3
expect /Level/P0:Health_Bar.hp == 80
expect /Level/P0:Animator.param.Bodyhit == false
set RobotTransformManager::isHulk false
