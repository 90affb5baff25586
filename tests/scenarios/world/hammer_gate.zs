# The hammer gate: any strike shows the hammer 3 s later; a strike by the "opengate" object also
# starts the gate's rotation tween and hides the hammer 3 s later, after showing it, so it ends hidden.
frame-dt 0.02
spawn {"name":"Gates","children":[{"name":"Gate1","components":[{"type":"BoxCollider","size":[2,2,0.5]},{"type":"RotationTween","enabled":false,"to":[0,90,0],"duration":1},{"type":"PickHammer","Hammer":"Hammer1"}]},{"name":"Hammer1","active":false},{"name":"Gate2","position":[20,0,0],"components":[{"type":"BoxCollider","size":[2,2,0.5]},{"type":"RotationTween","enabled":false,"to":[0,90,0],"duration":1},{"type":"PickHammer","Hammer":"Hammer2"}]},{"name":"Hammer2"},{"name":"Stone","position":[0,0,-10],"components":[{"type":"Rigidbody","useGravity":false},{"type":"SphereCollider","radius":0.3}]},{"name":"Key","tag":"opengate","position":[20,0,-10],"components":[{"type":"Rigidbody","useGravity":false},{"type":"SphereCollider","radius":0.3}]}]}
frames 1
log-clear
set /Gates/Stone.position "(0, 0, -0.4)"
set /Gates/Key.position "(20, 0, -0.4)"
steps 1
expect-log "Stone    Untagged"
expect-log "Key    opengate"
expect-log OPENgATEs
expect /Gates/Gate1:RotationTween.enabled == false
expect /Gates/Gate2:RotationTween.enabled == true

# The struck gate swings to its end angle over the tween's second and stays there.
game-seconds 1.1
expect /Gates/Gate2.rotation ~= "(0, 90, 0)" 0.001
expect /Gates/Gate1.rotation ~= "(0, 0, 0)"

game-seconds 1.7
expect /Gates/Hammer1.active == false
expect /Gates/Hammer2.active == true
game-seconds 0.3
expect /Gates/Hammer1.active == true
expect /Gates/Hammer2.active == false
expect /Gates/Gate2:RotationTween.enabled == true
expect /Gates/Gate2.rotation ~= "(0, 90, 0)" 0.001
