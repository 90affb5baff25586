# A fixed car part (kinematic, tagged "Trafficcarparts") in an explosion is replaced by a loose copy
# that flies off and is removed 5 seconds later; an untagged fixed part stays put, a loose tagged
# part is simply pushed.
frame-dt 0.02
spawn {"name":"Street","children":[{"name":"Blast","components":[{"type":"MyExplosion","ExplosionDelay":0.1,"Radius":10,"pushForce":100,"forceDirection":"Forward"}]},{"name":"Door","tag":"Trafficcarparts","position":[3,0,0],"components":[{"type":"Rigidbody","isKinematic":true,"useGravity":false},{"type":"BoxCollider"}]},{"name":"Bumper","position":[-3,0,0],"components":[{"type":"Rigidbody","isKinematic":true,"useGravity":false},{"type":"BoxCollider"}]},{"name":"Wheel","tag":"Trafficcarparts","position":[0,0,3],"components":[{"type":"Rigidbody","useGravity":false},{"type":"SphereCollider"}]},{"name":"Watch","position":[0,50,0],"components":[{"type":"TargetPod"}]}]}
game-seconds 0.2
expect /Street/Door.active == false
expect "/Door(Clone).active" == true
expect "/Door(Clone).tag" == "Trafficcarparts"
expect "/Door(Clone):Rigidbody.isKinematic" == false
expect "/Door(Clone):Rigidbody.velocity" ~= "(1.4, 0, 0)" 0.001
expect /Street/Bumper.active == true
expect /Street/Bumper:Rigidbody.isKinematic == true
expect /Street/Bumper.position ~= "(-3, 0, 0)"
expect /Street/Bumper:Rigidbody.velocity == "(0, 0, 0)"
expect /Street/Wheel.active == true
expect /Street/Wheel:Rigidbody.velocity ~= "(0, 0, 1.4)" 0.001

# The loose copy flies for 5 seconds after the blast and is then gone.
set /Street/Watch:TargetPod.arrowTarget /Door(Clone)
game-seconds 4.7
expect /Street/Watch:TargetPod.arrowTarget != null
game-seconds 0.2
expect /Street/Watch:TargetPod.arrowTarget == null
expect /Street/Door.active == false
