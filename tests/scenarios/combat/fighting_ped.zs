# The hand-to-hand opponent chases the player, stops 2 units short and strikes every punchRate
# seconds by enabling its attack volumes for 1.5 s with a random punch 1 to 3, only from its
# "Firststate" stance; the volumes hurt the player through its relay. Dead, it never moves again.
spawn {"name":"Level","children":[{"name":"Camera","tag":"MainCamera","position":[0,5,-10],"components":[{"type":"AudioSource"}]},{"name":"Flow","components":[{"type":"Game_PlayScript","Controls":"Canvas/Controls"}]},{"name":"Dialogs","components":[{"type":"AudioSource"},{"type":"Dialogs_Panels","successPanel":"Canvas/Success","failedPanel":"Canvas/Failed","pausedPanel":"Canvas/Paused","RateUsPanel":"Canvas/RateUs","PauseBtn":"Canvas/PauseBtn"}]},{"name":"Floor","walkable":true,"components":[{"type":"BoxCollider","size":[60,0.2,60],"center":[0,-0.1,0]}]},{"name":"Player","tag":"Player","position":[0,0,6],"components":[{"type":"Rigidbody","isKinematic":true,"useGravity":false},{"type":"Animator"},{"type":"Health_Bar","HP":100,"EnemyTag":"Enemy"}],"children":[{"name":"Chest","position":[0,1,0],"components":[{"type":"BoxCollider","isTrigger":true,"size":[1,1,1.6]},{"type":"HitBoxEnemy","parentobj":"Player"}]}]},{"name":"Thug","tag":"Enemy","components":[{"type":"NavMeshAgent","speed":4},{"type":"Animator","controller":"opp_fighter"},{"type":"Rigidbody","isKinematic":true,"useGravity":false},{"type":"FightingPed","Target":"Player","navAgent":"Thug","punchRate":1,"enemycol":["Thug/FistL","Thug/FistR"]}],"children":[{"name":"FistL","tag":"Hit","position":[-0.2,1,1.0],"components":[{"type":"SphereCollider","isTrigger":true,"radius":0.3,"enabled":false},{"type":"damageGiver","DamageToGive":10}]},{"name":"FistR","tag":"Hit","position":[0.2,1,1.0],"components":[{"type":"SphereCollider","isTrigger":true,"radius":0.3,"enabled":false},{"type":"damageGiver","DamageToGive":10}]}]},{"name":"Canvas","children":[{"name":"PauseBtn"},{"name":"Controls"},{"name":"Paused","active":false},{"name":"Success","active":false},{"name":"Failed","active":false},{"name":"RateUs","active":false}]}]}
frames 1
game-seconds 2
expect /Level/Thug:FightingPed.max_followdistance == 25
expect /Level/Thug:NavMeshAgent.stoppingDistance == 2
expect /Level/Thug:FightingPed.canPunch == true
expect /Level/Thug:Animator.param.canPunch == true
expect /Level/Thug:FightingPed.distance <= 2

# From a fresh count the strike comes once more than punchRate seconds have gathered.
set /Level/Thug:FightingPed.rate 0
set /Level/Thug:FightingPed.punch false
set /Level/Thug:FightingPed.temphitnumber 0
game-seconds 0.95
expect /Level/Thug:FightingPed.temphitnumber == 0
expect /Level/Thug/FistL:SphereCollider.enabled == false
game-seconds 0.1
expect /Level/Thug:FightingPed.temphitnumber >= 1
expect /Level/Thug:FightingPed.temphitnumber <= 3
expect /Level/Thug:Animator.param.hitnumber >= 1
expect /Level/Thug/FistL:SphereCollider.enabled == true
expect /Level/Thug/FistR:SphereCollider.enabled == true
steps 1
expect /Level/Player:Health_Bar.hp == 90
game-seconds 0.4
expect /Level/Thug:Animator.param.hitnumber == 0
game-seconds 0.9
expect /Level/Thug/FistL:SphereCollider.enabled == true
game-seconds 0.2
expect /Level/Thug/FistL:SphereCollider.enabled == false

# Out of its stance the due strike waits, and comes on the first frame back in it.
anim-state /Level/Thug Recovering
set /Level/Thug:FightingPed.rate 0
set /Level/Thug:FightingPed.punch false
set /Level/Thug:FightingPed.temphitnumber 0
game-seconds 1.2
expect /Level/Thug:FightingPed.punch == true
expect /Level/Thug:FightingPed.temphitnumber == 0
anim-state /Level/Thug Firststate
frames 1
expect /Level/Thug:FightingPed.temphitnumber >= 1
expect /Level/Thug:FightingPed.punch == false

# With punchRate 0 it strikes every other frame: one frame gathers, the next strikes.
set /Level/Thug:FightingPed.punchRate 0
set /Level/Thug:FightingPed.rate 0
set /Level/Thug:FightingPed.temphitnumber 0
frames 1
expect /Level/Thug:FightingPed.temphitnumber == 0
frames 1
expect /Level/Thug:FightingPed.temphitnumber >= 1
set /Level/Thug:FightingPed.temphitnumber 0
frames 1
expect /Level/Thug:FightingPed.temphitnumber == 0
frames 1
expect /Level/Thug:FightingPed.temphitnumber >= 1

# In reach it turns toward the player.
set /Level/Thug:FightingPed.punchRate 100
set /Level/Player.position "(1.5, 0, 4)"
frames 1
expect /Level/Thug:Animator.param.yaw > 0
game-seconds 1.5
expect /Level/Thug.rotation.y ~= 90 2

# Dead: the agent lets go and the body stays where it fell.
set /Level/Thug:FightingPed.dead true
frames 1
expect /Level/Thug:NavMeshAgent.enabled == false
set /Level/Player.position "(0, 0, 15)"
game-seconds 1
expect /Level/Thug.position.z < 4.1
expect /Level/Thug:NavMeshAgent.enabled == false
