# A fire zone tells whether the player stands inside it; only the player counts, entries are not
# counted, and the flag outlives the level it was set in.
load Demo
spawn {"name":"Fire","children":[{"name":"ZoneA","position":[0,0,0],"components":[{"type":"BoxCollider","isTrigger":true,"size":[4,4,4]},{"type":"Firechecker"}]},{"name":"ZoneB","position":[3,0,0],"components":[{"type":"BoxCollider","isTrigger":true,"size":[4,4,4]},{"type":"Firechecker"}]},{"name":"Hero","tag":"Player","position":[0,0,30],"components":[{"type":"Rigidbody","isKinematic":true,"useGravity":false},{"type":"BoxCollider","size":[0.5,0.5,0.5]}]},{"name":"Crate","position":[0,0,-30],"components":[{"type":"Rigidbody","isKinematic":true,"useGravity":false},{"type":"BoxCollider","size":[0.5,0.5,0.5]}]}]}
steps 1
expect Firechecker::Firecheck == false

# Something that is not the player walks in: nothing changes.
set /Fire/Crate.position "(-1, 0, 0)"
steps 2
expect Firechecker::Firecheck == false

# The player walks in, then out again.
set /Fire/Hero.position "(-1, 0, 0)"
steps 2
expect Firechecker::Firecheck == true
set /Fire/Hero.position "(0, 0, 30)"
steps 2
expect Firechecker::Firecheck == false

# The crate leaving a zone the player is in does not clear the flag.
set /Fire/Hero.position "(-1.5, 0, 0)"
steps 2
expect Firechecker::Firecheck == true
set /Fire/Crate.position "(0, 0, -30)"
steps 2
expect Firechecker::Firecheck == true

# Overlapping zones: the player stands in both, leaves A only, and the flag is cleared although
# the player is still inside B.
set /Fire/Hero.position "(1.5, 0, 0)"
steps 2
expect Firechecker::Firecheck == true
set /Fire/Hero.position "(4, 0, 0)"
steps 2
expect Firechecker::Firecheck == false

# Leave B too, walk back into A and end the level while standing in the fire.
set /Fire/Hero.position "(0, 0, 30)"
steps 2
set /Fire/Hero.position "(-1, 0, 0)"
steps 2
expect Firechecker::Firecheck == true
load Demo
frames 2
expect Firechecker::Firecheck == true

# In the next level the flag stays set until the player enters and leaves a zone there.
spawn {"name":"Fire2","children":[{"name":"Zone","position":[10,0,0],"components":[{"type":"BoxCollider","isTrigger":true,"size":[2,2,2]},{"type":"Firechecker"}]},{"name":"Hero","tag":"Player","position":[10,0,20],"components":[{"type":"Rigidbody","isKinematic":true,"useGravity":false},{"type":"BoxCollider","size":[0.5,0.5,0.5]}]}]}
steps 3
expect Firechecker::Firecheck == true
set /Fire2/Hero.position "(10, 0, 0)"
steps 2
expect Firechecker::Firecheck == true
set /Fire2/Hero.position "(10, 0, 20)"
steps 2
expect Firechecker::Firecheck == false
