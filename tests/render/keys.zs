# Keyboard and mouse through real window events reach what the game reads: "w" walks the player
# forward by the "Vertical" axis until it is let go, and a drag on the open screen turns the orbit
# camera by "Mouse X" while a drag that starts on a button does not.
frame-dt 0.02
spawn {"name":"World","children":[{"name":"Floor","position":[0,-0.5,0],"components":[{"type":"BoxCollider","size":[80,1,80]}]},{"name":"Player","tag":"Player","position":[0,1,0],"components":[{"type":"Rigidbody","mass":70,"freezeRotation":true},{"type":"CapsuleCollider","radius":0.4,"height":2},{"type":"Animator","controller":"player_keyboard","applyRootMotion":true},{"type":"BasicBehaviour","playerCamera":"Rig","touch":false},{"type":"MoveBehaviour"},{"type":"AimBehaviour"}]},{"name":"Rig","tag":"MainCamera","components":[{"type":"Camera","fieldOfView":60},{"type":"AudioSource"},{"type":"ThirdPersonOrbitCam","player":"Player"}]},{"name":"Hud","components":[{"type":"Button","anchor":"TopLeft","x":20,"y":20,"width":100,"height":100}]}]}
frames 10
expect @BasicBehaviour.v == 0
input window key-down w
steps 40
expect @BasicBehaviour.v == 1
expect #Player.position.z > 0.2
input window key-up w
steps 20
expect @BasicBehaviour.v == 0

set @ThirdPersonOrbitCam.angleH 0
input window down 640 300
input window move 700 300
frames 1
expect @ThirdPersonOrbitCam.angleH > 0
input window up 700 300
set @ThirdPersonOrbitCam.angleH 0
input window down 70 70
input window move 130 70
frames 1
expect @ThirdPersonOrbitCam.angleH == 0
input window up 130 70
