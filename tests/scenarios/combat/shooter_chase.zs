# The chasing shooter: inside its follow distance it chases the player on the navigation mesh, stops
# at its stopping distance with its gun out and "canPunch" set, fires on the "OfficerGun" cue once that
# state is past 0.6 of its length, and triggers "Fire" every firerate seconds. Dead, it freezes.
set GlobalScripts::CurrLevelIndex 0
spawn {"name":"Level","children":[{"name":"Camera","tag":"MainCamera","position":[0,5,-10],"components":[{"type":"AudioSource"}]},{"name":"Flow","components":[{"type":"Game_PlayScript","Controls":"Canvas/Controls"}]},{"name":"Dialogs","components":[{"type":"AudioSource"},{"type":"Dialogs_Panels","successPanel":"Canvas/Success","failedPanel":"Canvas/Failed","pausedPanel":"Canvas/Paused","RateUsPanel":"Canvas/RateUs","PauseBtn":"Canvas/PauseBtn"}]},{"name":"Floor","walkable":true,"components":[{"type":"BoxCollider","size":[60,0.2,60],"center":[0,-0.1,0]}]},{"name":"Templates","children":[{"name":"bullet_normal","tag":"Hit","active":false,"position":[0,-20,0],"components":[{"type":"Rigidbody","useGravity":false},{"type":"SphereCollider","radius":0.1},{"type":"damageGiver","DamageToGive":10}]}]},{"name":"Shooter","tag":"Enemy","components":[{"type":"NavMeshAgent","speed":3.5},{"type":"Animator","controller":"opp_shooter"},{"type":"ShooterControler","Target":"Player","Weaponshoot":"Shooter/Gun/Muzzle","navAgent":"Shooter"}],"children":[{"name":"Gun","active":false,"children":[{"name":"Muzzle","position":[0,1,0.6],"components":[{"type":"ProjectileLauncher","projectile":"Templates/bullet_normal","fireInterval":0.5,"projectileLifetime":0.5}]}]}]},{"name":"Player","tag":"Player","position":[0,0,10]},{"name":"Canvas","children":[{"name":"PauseBtn"},{"name":"Controls"},{"name":"Paused","active":false},{"name":"Success","active":false},{"name":"Failed","active":false},{"name":"RateUs","active":false}]}]}
frames 1
expect /Level/Shooter:ShooterControler.max_followdistance == 25
expect /Level/Shooter:ShooterControler.firerate == 2
expect /Level/Shooter:ShooterControler.stopdistance == 2
game-seconds 0.5
expect /Level/Shooter.position.z > 0.5
expect /Level/Shooter:Animator.param.speed > 0.5
expect /Level/Shooter:ShooterControler.canPunch == false
expect /Level/Shooter/Gun.active == false

# Arrived: the stopping distance is its own, the gun shows and it may shoot.
game-seconds 4
expect /Level/Shooter:NavMeshAgent.stoppingDistance == 2
expect /Level/Shooter:ShooterControler.distance <= 2
expect /Level/Shooter:ShooterControler.distance > 1.8
expect /Level/Shooter:ShooterControler.canPunch == true
expect /Level/Shooter:Animator.param.canPunch == true
expect /Level/Shooter/Gun.active == true
expect /Level/Shooter/Gun/Muzzle:ProjectileLauncher.shotsFired == 0

# The shot leaves on the aiming state's cue, past 0.6 of its length.
anim-state /Level/Shooter OfficerGun
game-seconds 0.5
expect /Level/Shooter:Animator.normalizedTime < 0.6
expect /Level/Shooter/Gun/Muzzle:ProjectileLauncher.shotsFired == 0
game-seconds 0.2
expect /Level/Shooter/Gun/Muzzle:ProjectileLauncher.shotsFired == 1
expect "/bullet_normal(Clone).tag" == "Hit"

# "Fire" is triggered once the rate has gathered more than firerate seconds.
set /Level/Shooter:Animator.param.Fire false
set /Level/Shooter:ShooterControler.rate 0
game-seconds 1.9
expect /Level/Shooter:Animator.param.Fire == false
game-seconds 0.2
expect /Level/Shooter:Animator.param.Fire == true
expect /Level/Shooter:ShooterControler.rate < 0.1

# Out of the follow distance it stays where it is and puts the gun away.
set /Level/Player.position "(0, 0, 40)"
game-seconds 1
expect /Level/Shooter.position.z < 8.1
expect /Level/Shooter:ShooterControler.canPunch == false
expect /Level/Shooter/Gun.active == false

# Dead: no chase, no gun, however near the player comes.
call /Level/Shooter:ShooterControler Die
expect /Level/Shooter:ShooterControler.dead == true
expect /Level/Shooter:Animator.param.Dead == true
set /Level/Player.position "(0, 0, 14)"
game-seconds 2
expect /Level/Shooter.position.z < 8.1
expect /Level/Shooter/Gun.active == false
game-seconds 3.1
expect /Level/Shooter.active == false
