# Touch play: the stick's side push orbits the camera, the player turns to the camera and walks on
# the stick's vertical push; the animation's root motion moves the body over the floor.
frame-dt 0.02
spawn {"name":"World","children":[{"name":"Floor","position":[0,-0.5,0],"components":[{"type":"BoxCollider","size":[80,1,80]}]},{"name":"Player","tag":"Player","position":[0,1,0],"components":[{"type":"Rigidbody","mass":70,"freezeRotation":true},{"type":"CapsuleCollider","radius":0.4,"height":2},{"type":"Animator","controller":"player_locomotion","applyRootMotion":true},{"type":"BasicBehaviour","playerCamera":"Rig","touch":true},{"type":"MoveBehaviour"}]},{"name":"Rig","tag":"MainCamera","components":[{"type":"Camera"},{"type":"AudioSource"},{"type":"ThirdPersonOrbitCam","player":"Player"}]},{"name":"Stick","components":[{"type":"Joystick"}]}]}
frames 10
expect BasicBehaviour::Touch_controlls == true
expect #Player.position.y ~= 1 0.05
expect #Player:Animator.state == "Idle"
expect @MoveBehaviour.audio == "/World/Rig:AudioSource"
expect @MoveBehaviour.soundcheck == true
expect @MoveBehaviour.canSprint == true
# The rig sits at the pivot above the player plus the camera offset behind it.
expect /World/Rig.position ~= "(0, 2.7, -3)" 0.001

# The redirect binding turns the body toward the camera-relative input and remembers it.
log-clear
call @BasicBehaviour Re_directionplayer 1 0
expect-log direction
expect @BasicBehaviour.lastDirection ~= "(1, 0, 0)"
expect #Player.rotation.y > 1
frames 10
expect #Player.rotation.y ~= 0 0.5

# The stick pushed a quarter sideways: the camera orbits 100 degrees a second, the player turns
# after it and walks (moving), 90 degrees in 45 frames.
input joystick 0.25 0
frames 45
expect @BasicBehaviour.h == 0.25
expect @BasicBehaviour.v == 0
expect @ThirdPersonOrbitCam.angleH ~= 90 0.01
expect #Player:Animator.state == "Movement"
expect #Player:Animator.param.Speed ~= 0.15 0.005
expect #Player:Animator.param.H == 0.25
expect @MoveBehaviour.run == false
input joystick 0 0
frames 25
expect @ThirdPersonOrbitCam.angleH ~= 90 0.01
expect #Player.rotation.y ~= 90 0.5
expect #Player:Animator.state == "Idle"
expect #Player.position.z > 0.1
expect #Player.position.x > 0.1

# The vertical push walks along the camera's horizontal forward, now +x: z holds. Walking
# "Speed" 0.15 is 0.6 m/s of root motion.
set #Player.position "(0, 1, 0)"
steps 2
input joystick 0 0.5
steps 50
expect #Player:Animator.param.Speed ~= 0.15 0.005
expect #Player.position.x ~= 0.55 0.1
expect #Player.position.z ~= 0 0.01
input joystick 0 0
steps 25

# With the camera held still, a full side push only walks forward: no sidestep.
set @ThirdPersonOrbitCam.horizontalAimingSpeed 0
set #Player.position "(0, 1, 0)"
steps 2
input joystick 1 0
steps 50
expect @ThirdPersonOrbitCam.angleH ~= 90 0.01
expect #Player:Animator.state == "Movement"
expect #Player.position.x > 0.3
expect #Player.position.z ~= 0 0.02
input joystick 0 0
steps 25
set @ThirdPersonOrbitCam.horizontalAimingSpeed 400

# 0.8 walks, 0.81 runs: "Speed" settles on the walk and the run values.
input joystick 0 0.8
steps 40
expect @MoveBehaviour.run == false
expect #Player:Animator.param.Speed ~= 0.15 0.005
input joystick 0 0.81
frames 1
expect @MoveBehaviour.run == true
steps 40
expect #Player:Animator.param.Speed ~= 1 0.005
input joystick 0 0
steps 40
expect #Player:Animator.state == "Idle"

# The sprint button while the stick is pushed: the sprint gait and the wide field of view.
call @BasicBehaviour onsprintbtdown
expect @BasicBehaviour.v == 1
input joystick 0 0.5
steps 40
expect #Player:Animator.param.Speed ~= 2 0.005
expect @ThirdPersonOrbitCam.targetFOV == 100
call @BasicBehaviour onsprintbtup
steps 40
expect #Player:Animator.param.Speed ~= 0.15 0.005
expect @ThirdPersonOrbitCam.targetFOV == 60
input joystick 0 0
steps 40

# A jump pressed while standing plays the jump in place.
call @MoveBehaviour onjumpbt
expect @MoveBehaviour.jump == true
frames 1
expect #Player:Animator.state == "Jump"
expect #Player:Animator.param.Jump == true
frames 10
expect #Player.position.y ~= 1 0.03
expect #Player:Animator.param.Jump == false
expect @MoveBehaviour.jump == false
steps 40
expect #Player:Animator.state == "Idle"

# The same press while running pushes the body up.
input joystick 0 1
steps 20
call @MoveBehaviour onjumpbt
frames 1
expect #Player:Animator.state == "Jump"
frames 10
expect #Player.position.y > 1.5
input joystick 0 0
steps 150
expect #Player.position.y ~= 1 0.05
expect #Player:Animator.state == "Idle"

# In the air the jump button is not taken.
set #Player.position "(0, 6, 0)"
call @MoveBehaviour onjumpbt
expect @MoveBehaviour.jump == false
steps 100

# Frozen input holds "Speed" at 0 on every physics step and ignores the stick, until it is cleared.
input joystick 0 1
steps 40
expect #Player:Animator.param.Speed ~= 1 0.005
set @BasicBehaviour.offjoystickinput true
steps 1
expect @BasicBehaviour.v == 0
expect #Player:Animator.param.Speed == 0
steps 30
expect #Player:Animator.param.Speed == 0
expect #Player:Animator.state == "Idle"
set #Player.position "(0, 1, 0)"
set @ThirdPersonOrbitCam.horizontalAimingSpeed 0
steps 20
expect #Player.position.x ~= 0 0.01
expect #Player.position.z ~= 0 0.01
set @BasicBehaviour.offjoystickinput false
steps 20
expect @BasicBehaviour.v == 1
expect #Player:Animator.param.Speed > 0.9
expect #Player.position.x > 0.3
