# The patrol mover walks its route's points in order and loops (0, 1, 2, 0, ...), moving on within
# targetSwitchDistance of each; a chasing opponent takes its agent inside the follow distance and
# hands it back outside, and exactly at the follow distance the patrol flag keeps its value.
spawn {"name":"Level","children":[{"name":"Camera","tag":"MainCamera","position":[0,5,-10],"components":[{"type":"AudioSource"}]},{"name":"Flow","components":[{"type":"Game_PlayScript","Controls":"Canvas/Controls"}]},{"name":"Dialogs","components":[{"type":"AudioSource"},{"type":"Dialogs_Panels","successPanel":"Canvas/Success","failedPanel":"Canvas/Failed","pausedPanel":"Canvas/Paused","RateUsPanel":"Canvas/RateUs","PauseBtn":"Canvas/PauseBtn"}]},{"name":"Floor","walkable":true,"components":[{"type":"BoxCollider","size":[80,0.2,80],"center":[0,-0.1,0]}]},{"name":"Route","children":[{"name":"P0","position":[0,0,0]},{"name":"P1","position":[15,0,0]},{"name":"P2","position":[15,0,15]}]},{"name":"Guard","tag":"Enemy","position":[0,0,-1],"components":[{"type":"NavMeshAgent","speed":6},{"type":"Animator","controller":"opp_fighter"},{"type":"NavMeshMovementPoints","canMove":true,"MovingPoints":"Route","anim":"Guard"},{"type":"FightingPed","Target":"Player","navAgent":"Guard","max_followdistance":8}],"children":[{"name":"ReferenceMovingPoint"}]},{"name":"Held","tag":"Enemy","position":[-20,0,-20],"components":[{"type":"NavMeshMovementPoints","canMove":false,"MovingPoints":"Route"},{"type":"FightingPed","Target":"Player","max_followdistance":8}],"children":[{"name":"ReferenceMovingPoint"}]},{"name":"Player","tag":"Player","position":[-30,0,30]},{"name":"Canvas","children":[{"name":"PauseBtn"},{"name":"Controls"},{"name":"Paused","active":false},{"name":"Success","active":false},{"name":"Failed","active":false},{"name":"RateUs","active":false}]}]}
frames 1
expect /Level/Guard:NavMeshMovementPoints.targetSwitchDistance == 5
expect /Level/Guard:NavMeshMovementPoints.targertArray.length == 3
expect /Level/Guard:NavMeshMovementPoints.pointCount == 1
expect /Level/Guard:NavMeshAgent.stoppingDistance ~= 0.1
expect /Level/Guard:Animator.param.speed ~= 0.5

# Point 0 lies within 5 of the start, so it heads for 1, then 2, then back to 0 and on to 1 again.
game-seconds 1.6
expect /Level/Guard:NavMeshMovementPoints.pointCount == 1
game-seconds 1
expect /Level/Guard:NavMeshMovementPoints.pointCount == 2
expect /Level/Guard.position.x > 10
game-seconds 1.3
expect /Level/Guard:NavMeshMovementPoints.pointCount == 2
game-seconds 0.8
expect /Level/Guard:NavMeshMovementPoints.pointCount == 0
expect /Level/Guard.position.z > 8
game-seconds 2.2
expect /Level/Guard:NavMeshMovementPoints.pointCount == 0
game-seconds 1
expect /Level/Guard:NavMeshMovementPoints.pointCount == 1
expect /Level/Guard.position ~= "(2.5, 0.05, 2.1)" 1.5

# The player comes within the opponent's follow distance: the chase takes the agent.
set /Level/Player.position "(3, 0, 4)"
frames 1
expect /Level/Guard:NavMeshMovementPoints.canMove == false
game-seconds 1.5
expect /Level/Guard:NavMeshMovementPoints.pointCount == 1
expect /Level/Guard:NavMeshAgent.stoppingDistance == 2
expect /Level/Guard:FightingPed.distance < 2.2

# The player leaves: patrol resumes toward the current point.
set /Level/Player.position "(-30, 0, 30)"
frames 1
expect /Level/Guard:NavMeshMovementPoints.canMove == true
game-seconds 1.5
expect /Level/Guard:NavMeshAgent.stoppingDistance ~= 0.1
expect /Level/Guard.position.x > 6

# Exactly at the follow distance the flag keeps whatever it had; a mover held from the start has no
# route when the hand-over frees it, and stands.
expect /Level/Held:NavMeshMovementPoints.canMove == true
set /Level/Player.position "(-20, 0, -15)"
frames 1
expect /Level/Held:NavMeshMovementPoints.canMove == false
set /Level/Player.position "(-20, 0, -12)"
frames 1
expect /Level/Held:FightingPed.distance == 8
expect /Level/Held:NavMeshMovementPoints.canMove == false
set /Level/Player.position "(-20, 0, -11)"
frames 1
expect /Level/Held:NavMeshMovementPoints.canMove == true
set /Level/Player.position "(-20, 0, -12)"
frames 1
expect /Level/Held:NavMeshMovementPoints.canMove == true
expect /Level/Held:NavMeshMovementPoints.targertArray.length == 0
expect /Level/Held.position == "(-20, 0, -20)"

# A dead opponent still hands the agent over, but never moves again.
set /Level/Guard:FightingPed.dead true
frames 1
expect /Level/Guard:NavMeshAgent.enabled == false
set /Level/Guard.position "(9, 0, 1)"
set /Level/Player.position "(12, 0, 1)"
frames 1
expect /Level/Guard:NavMeshMovementPoints.canMove == false
game-seconds 1
set /Level/Player.position "(-30, 0, 30)"
frames 1
expect /Level/Guard:NavMeshMovementPoints.canMove == true
game-seconds 1
expect /Level/Guard.position == "(9, 0, 1)"
expect /Level/Guard:NavMeshAgent.enabled == false
