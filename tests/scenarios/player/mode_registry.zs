# The movement modes: walking is the default; flight and aiming take over only from walking and
# hand back when they unregister.
frame-dt 0.02

# The registry by itself, with made-up mode numbers.
spawn {"name":"Bare","components":[{"type":"Rigidbody","useGravity":false},{"type":"BasicBehaviour"}]}
frames 1
call @BasicBehaviour RegisterDefaultBehaviour 11
expect @BasicBehaviour.currentBehaviour == 11
expect @BasicBehaviour.defaultBehaviour == 11
call @BasicBehaviour RegisterBehaviour 22
expect @BasicBehaviour.currentBehaviour == 22
call @BasicBehaviour RegisterBehaviour 33
expect @BasicBehaviour.currentBehaviour == 22
call @BasicBehaviour UnregisterBehaviour 33
expect @BasicBehaviour.currentBehaviour == 22
call @BasicBehaviour UnregisterBehaviour 22
expect @BasicBehaviour.currentBehaviour == 11
expect @BasicBehaviour.defaultBehaviour == 11
# No subscribed mode carries the current number: the body falls back on gravity.
log-clear
steps 1
expect-log direction
expect /Bare:Rigidbody.useGravity == true
destroy /Bare

spawn {"name":"World","children":[{"name":"Floor","position":[0,-0.5,0],"components":[{"type":"BoxCollider","size":[80,1,80]}]},{"name":"Player","tag":"Player","position":[0,1,0],"components":[{"type":"Rigidbody","mass":70,"freezeRotation":true},{"type":"CapsuleCollider","radius":0.4,"height":2},{"type":"Animator","controller":"player_locomotion","applyRootMotion":true},{"type":"BasicBehaviour","playerCamera":"Rig","touch":true},{"type":"MoveBehaviour"},{"type":"FlyBehaviour"},{"type":"AimBehaviour","crosshair":"Canvas/Crosshair"}]},{"name":"Rig","tag":"MainCamera","components":[{"type":"Camera"},{"type":"AudioSource"},{"type":"ThirdPersonOrbitCam","player":"Player"}]},{"name":"Stick","components":[{"type":"Joystick"}]},{"name":"Canvas","children":[{"name":"Crosshair","active":false,"components":[{"type":"Image"}]}]}]}
frames 5
expect @BasicBehaviour.behaviours.length == 3
expect @FlyBehaviour.behaviourManager == "/World/Player:BasicBehaviour"
expect @FlyBehaviour.camScript == "/World/Rig:ThirdPersonOrbitCam"
expect @MoveBehaviour.distToGround ~= 1
# Walking runs: its step keeps the camera on the default offsets.
expect @ThirdPersonOrbitCam.targetCamOffset ~= "(0, 0.7, -3)"
expect @AimBehaviour.canSprint == true

# Aiming takes over from walking: the shoulder camera, no sprint, the crosshair, "Aim" on.
call @AimBehaviour aimbtdown
frames 2
expect @ThirdPersonOrbitCam.targetCamOffset ~= "(0, 0.4, -0.7)"
expect @ThirdPersonOrbitCam.targetPivotOffset ~= "(0.5, 1.2, 0)"
expect @AimBehaviour.canSprint == false
expect /World/Canvas/Crosshair.active == true
expect #Player:Animator.param.Aim == true
# "Fire3" moves the aiming camera to the other shoulder.
input button Fire3 tap
frames 2
expect @AimBehaviour.aimPivotOffset ~= "(-0.5, 1.2, 0)"
expect @ThirdPersonOrbitCam.targetPivotOffset ~= "(-0.5, 1.2, 0)"
call @BasicBehaviour onsprintbtdown
input joystick 0 1
frames 2
expect @ThirdPersonOrbitCam.targetFOV == 60
call @BasicBehaviour onsprintbtup
input joystick 0 0

# Flight cannot take over from aiming: the toggle is dropped, gravity stays on and aiming stays.
call @FlyBehaviour flybtndown
frames 2
expect @FlyBehaviour.fly == false
expect #Player:Rigidbody.useGravity == true
expect @ThirdPersonOrbitCam.targetCamOffset ~= "(0, 0.4, -0.7)"
expect #Player:Animator.param.Fly == false

# Letting go of aim hands back to walking and resets the camera.
call @AimBehaviour aimbtup
frames 2
expect @ThirdPersonOrbitCam.targetCamOffset ~= "(0, 0.7, -3)"
expect @ThirdPersonOrbitCam.targetMaxVerticalAngle == 30
expect /World/Canvas/Crosshair.active == false
expect #Player:Animator.param.Aim == false

# From walking, flight takes over.
call @FlyBehaviour flybtndown
frames 2
expect @FlyBehaviour.fly == true
expect @ThirdPersonOrbitCam.targetCamOffset ~= "(0, 0.5, -3)"
expect @ThirdPersonOrbitCam.targetMaxVerticalAngle == 60
expect #Player:Animator.param.Fly == true

# Aim pressed while flying does not take over; flight goes on.
call @AimBehaviour aimbtdown
frames 5
expect @FlyBehaviour.fly == true
expect @ThirdPersonOrbitCam.targetCamOffset ~= "(0, 0.5, -3)"
expect /World/Canvas/Crosshair.active == false

# Landing returns to walking, from where the held aim takes over at once.
call @FlyBehaviour flybtndown
frames 2
expect @FlyBehaviour.fly == false
expect @ThirdPersonOrbitCam.targetCamOffset ~= "(0, 0.4, -0.7)"
expect /World/Canvas/Crosshair.active == true
call @AimBehaviour aimbtup
frames 2
expect @ThirdPersonOrbitCam.targetCamOffset ~= "(0, 0.7, -3)"
