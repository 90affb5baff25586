# Keyboard play beside touch play: the axes "Horizontal" and "Vertical", the mouse orbits the
# camera, and the buttons "Run", "Sprint", "Jump" and "Kick" by their input names.
frame-dt 0.02
spawn {"name":"World","children":[{"name":"Floor","position":[0,-0.5,0],"components":[{"type":"BoxCollider","size":[80,1,80]}]},{"name":"Player","tag":"Player","position":[0,1,0],"components":[{"type":"Rigidbody","mass":70,"freezeRotation":true},{"type":"CapsuleCollider","radius":0.4,"height":2},{"type":"Animator","controller":"player_keyboard","applyRootMotion":true},{"type":"BasicBehaviour","playerCamera":"Rig","touch":false},{"type":"MoveBehaviour"},{"type":"AimBehaviour"}]},{"name":"Rig","tag":"MainCamera","components":[{"type":"Camera","fieldOfView":60},{"type":"AudioSource"},{"type":"ThirdPersonOrbitCam","player":"Player"}]}]}
frames 10
expect BasicBehaviour::Touch_controlls == false
expect #Player:Animator.state == "Idle"

# "Vertical" walks forward. The walking mode writes `run` from its button after the controller
# wrote it from the axis, so without the button the player walks.
input key w down
steps 40
expect @BasicBehaviour.v == 1
expect #Player:Animator.param.V == 1
expect @MoveBehaviour.run == false
expect #Player:Animator.param.Speed ~= 0.15 0.005
expect #Player.position.z > 0.2
expect #Player.position.x ~= 0 0.01
input button Run down
steps 40
expect @MoveBehaviour.run == true
expect #Player:Animator.param.Speed ~= 1 0.005

# "Sprint" held while moving: the sprint gait and the wide field of view.
input button Sprint down
steps 40
expect @BasicBehaviour.sprint == true
expect #Player:Animator.param.Speed ~= 2 0.005
expect @ThirdPersonOrbitCam.targetFOV == 100
expect /World/Rig:Camera.fieldOfView > 70
input button Sprint up
input button Run up
frames 1
expect @ThirdPersonOrbitCam.targetFOV == 60
input key w up
steps 40
expect #Player:Animator.state == "Idle"

# "Horizontal" alone also counts as moving.
input key d down
steps 40
expect @BasicBehaviour.h == 1
expect #Player:Animator.state == "Movement"
input key d up
steps 40

# "Mouse X" orbits the camera in keyboard play (0.5 x 400 degrees/s), and the player turns after it.
input axis "Mouse X" 0.5
frames 10
input axis "Mouse X" 0
frames 25
expect @ThirdPersonOrbitCam.angleH ~= 40 0.01
expect #Player.rotation.y ~= 40 0.5

# "Aim" held aims: the shoulder camera; let go, the default camera again.
input button Aim down
frames 2
expect @ThirdPersonOrbitCam.targetCamOffset ~= "(0, 0.4, -0.7)"
expect #Player:Animator.param.Aim == true
input button Aim up
frames 2
expect @ThirdPersonOrbitCam.targetCamOffset ~= "(0, 0.7, -3)"
expect #Player:Animator.param.Aim == false

# "Mouse Y" pitches the camera between its limits, -60 and 30 degrees.
input axis "Mouse Y" 1
frames 10
expect @ThirdPersonOrbitCam.angleV == 30
input axis "Mouse Y" -1
frames 20
expect @ThirdPersonOrbitCam.angleV == -60
input axis "Mouse Y" 0.5
frames 15
expect @ThirdPersonOrbitCam.angleV ~= 0 0.001
input axis "Mouse Y" 0

# "Jump" from standing plays the jump without a push (taken by the next physics step).
input button Jump tap
frames 2
expect #Player:Animator.state == "Jump"
frames 5
expect #Player.position.y < 1.05

# "Kick" in "Idle" sets the trigger: the straight kick plays and raises kick_mode.
steps 40
expect #Player:Animator.state == "Idle"
input button Kick tap
frames 1
expect #Player:Animator.state == "KB_p_MidKickStraight_R"
frames 1
expect BasicBehaviour::kick_mode == true
steps 45
expect #Player:Animator.state == "Idle"
expect BasicBehaviour::kick_mode == false

# Outside "Idle" the kick button does nothing.
input button Jump tap
frames 2
expect #Player:Animator.state == "Jump"
input button Kick tap
frames 1
expect #Player:Animator.param.Kick == false
expect #Player:Animator.state == "Jump"
