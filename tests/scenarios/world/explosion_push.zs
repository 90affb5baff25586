# An area explosion waits its delay, then pushes each collider it finds by how near the collider's
# object is to the centre: fully at the centre, not at all at the radius, and as a pull for a shape
# reaching in from beyond it. It then removes itself.
frame-dt 0.02
spawn {"name":"Field","children":[{"name":"Blast","position":[0,-1,0],"components":[{"type":"MyExplosion","CenterOffset":[0,1,0],"ExplosionDelay":0.5,"Radius":10,"pushForce":100,"forceDirection":"Forward"}]},{"name":"Centre","components":[{"type":"Rigidbody","useGravity":false},{"type":"SphereCollider"}]},{"name":"Edge","position":[0,0,10],"components":[{"type":"Rigidbody","useGravity":false},{"type":"SphereCollider"}]},{"name":"Reach","position":[12,0,0],"components":[{"type":"Rigidbody","useGravity":false},{"type":"BoxCollider","size":[6,1,1]}]},{"name":"Outside","position":[0,0,-12],"components":[{"type":"Rigidbody","useGravity":false},{"type":"SphereCollider"}]},{"name":"Watch","position":[0,50,0],"components":[{"type":"TargetPod","arrowTarget":"Blast"}]}]}
game-seconds 0.4
expect /Field/Watch:TargetPod.arrowTarget == /Field/Blast
expect /Field/Centre:Rigidbody.velocity == "(0, 0, 0)"
game-seconds 0.2
expect /Field/Watch:TargetPod.arrowTarget == null
# One continuous force for one 0.02 s step on 1 kg: the change of speed is force x 0.02.
expect /Field/Centre:Rigidbody.velocity ~= "(0, 0, 2)" 0.001
expect /Field/Edge:Rigidbody.velocity ~= "(0, 0, 0)" 0.001
expect /Field/Reach:Rigidbody.velocity ~= "(-0.4, 0, 0)" 0.001
expect /Field/Outside:Rigidbody.velocity ~= "(0, 0, 0)" 0.001
# It went off once: the speeds stay as they were.
game-seconds 1
expect /Field/Centre:Rigidbody.velocity ~= "(0, 0, 2)" 0.001
expect /Field/Reach:Rigidbody.velocity ~= "(-0.4, 0, 0)" 0.001

# "Up" throws straight up whatever the bearing, even from a turned explosion; "Forward_Up" adds
# half the push upward to the push away from the centre.
spawn {"name":"Up","position":[100,0,0],"children":[{"name":"Blast","rotation":[0,45,0],"components":[{"type":"MyExplosion","Radius":10,"pushForce":100,"forceDirection":"Up"}]},{"name":"East","position":[3,0,0],"components":[{"type":"Rigidbody","useGravity":false},{"type":"SphereCollider"}]},{"name":"South","position":[0,0,-3],"components":[{"type":"Rigidbody","useGravity":false},{"type":"SphereCollider"}]},{"name":"West","position":[-3,0,0],"components":[{"type":"Rigidbody","useGravity":false},{"type":"SphereCollider"}]}]}
spawn {"name":"Lift","position":[200,0,0],"children":[{"name":"Blast","components":[{"type":"MyExplosion","Radius":10,"pushForce":100,"forceDirection":"Forward_Up"}]},{"name":"East","position":[3,0,0],"components":[{"type":"Rigidbody","useGravity":false},{"type":"SphereCollider"}]}]}
frames 3
expect /Up/East:Rigidbody.velocity ~= "(0, 1.4, 0)" 0.001
expect /Up/South:Rigidbody.velocity ~= "(0, 1.4, 0)" 0.001
expect /Up/West:Rigidbody.velocity ~= "(0, 1.4, 0)" 0.001
expect /Lift/East:Rigidbody.velocity ~= "(1.4, 0.7, 0)" 0.001

# The weapon-effect damage receiver takes 25 a collider: an object with two colliders in range
# takes it twice. One that dies on the first collider dies once: its death effect (here a small
# explosion of its own) is made once, so the probe beside it is thrown up by one blast only.
spawn {"name":"Yard","position":[300,0,0],"children":[{"name":"Blast","components":[{"type":"MyExplosion","Radius":10,"pushForce":100,"forceDirection":"Up"}]},{"name":"Crate","position":[-5,0,0],"components":[{"type":"BoxCollider"},{"type":"BoxCollider","center":[0,1,0]},{"type":"DamageReceiver"}]},{"name":"Barrel","position":[8,0,0],"components":[{"type":"BoxCollider"},{"type":"BoxCollider","center":[0,1,0]},{"type":"DamageReceiver","hitPoints":25,"deathEffect":"Aftershock"}]},{"name":"Aftershock","active":false,"components":[{"type":"MyExplosion","Radius":10,"pushForce":100,"forceDirection":"Up"}]},{"name":"Probe","position":[12,0,0],"components":[{"type":"Rigidbody","useGravity":false},{"type":"SphereCollider"}]},{"name":"Watch","position":[0,50,0],"components":[{"type":"TargetPod","arrowTarget":"Barrel"}]}]}
frames 5
expect /Yard/Crate:DamageReceiver.hitPoints == 50
expect /Yard/Watch:TargetPod.arrowTarget == null
expect /Yard/Probe:Rigidbody.velocity ~= "(0, 1.2, 0)" 0.001
expect /Yard/Aftershock.active == false

# With nothing in reach an explosion only removes itself.
spawn {"name":"Empty","position":[400,0,0],"children":[{"name":"Blast","components":[{"type":"MyExplosion","Radius":5,"pushForce":100}]},{"name":"Watch","position":[0,50,0],"components":[{"type":"TargetPod","arrowTarget":"Blast"}]}]}
frames 3
expect /Empty/Watch:TargetPod.arrowTarget == null
