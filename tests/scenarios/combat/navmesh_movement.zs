# The point follower: it sends its agent after the moving point one physics step behind, stands
# within stopDistanceCode of it, and stands while the shared canMove is cleared.
set NavMeshMovement::canMove false
spawn {"name":"Level","children":[{"name":"Floor","walkable":true,"components":[{"type":"BoxCollider","size":[60,0.2,60],"center":[0,-0.1,0]}]},{"name":"Mover","components":[{"type":"NavMeshAgent","speed":5},{"type":"Animator"},{"type":"NavMeshMovement","MovingPoints":"Point"}],"children":[{"name":"ReferenceMovingPoint"}]},{"name":"Point","position":[10,0,0]},{"name":"Other","position":[-10,0,5]}]}
steps 1
expect NavMeshMovement::canMove == true
expect /Level/Mover:NavMeshMovement.stopDistanceCode == 2
expect /Level/Mover:NavMeshMovement.targetSwitchDistance == 5
expect /Level/Mover:NavMeshMovement.distance ~= 10 0.1

# Its first step stood still (the distance was not measured yet); from the next it follows.
expect /Level/Mover:Animator.param.horizontal == 0
expect /Level/Mover:Animator.applyRootMotion == true
steps 1
expect /Level/Mover:Animator.param.horizontal == 1
expect /Level/Mover:Animator.applyRootMotion == false
game-seconds 3
expect /Level/Mover:NavMeshMovement.distance < 2.1
expect /Level/Mover.position.x > 7.5
expect /Level/Mover:Animator.param.horizontal == 0

# Paused it holds still though the point moves away; resumed it follows again.
call /Level/Mover:NavMeshMovement PauseMovement
expect NavMeshMovement::canMove == false
expect /Level/Mover:NavMeshAgent.isStopped == true
set /Level/Point.position "(10, 0, 10)"
game-seconds 1
expect /Level/Mover.position.z < 0.5
expect /Level/Mover:Animator.param.horizontal == 0
call /Level/Mover:NavMeshMovement ResumeMovement
expect NavMeshMovement::canMove == true
game-seconds 3
expect /Level/Mover.position.z > 7.5

# A new point to follow, given by a binding.
call /Level/Mover:NavMeshMovement gettarget /Level/Other
game-seconds 5
expect /Level/Mover:NavMeshMovement.distance < 2.1
expect /Level/Mover.position.x < -6
