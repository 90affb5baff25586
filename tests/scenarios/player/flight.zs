# Flight: the fly button toggles at the next per-frame step, turns gravity off and pushes the body
# along the input; every press lifts the player 1 unit a second for 2 seconds.
frame-dt 0.02
spawn {"name":"World","children":[{"name":"Floor","position":[0,-0.5,0],"components":[{"type":"BoxCollider","size":[200,1,200]}]},{"name":"Player","tag":"Player","position":[0,1,0],"components":[{"type":"Rigidbody","mass":70,"freezeRotation":true},{"type":"CapsuleCollider","radius":0.4,"height":2},{"type":"Animator","controller":"player_locomotion","applyRootMotion":true},{"type":"BasicBehaviour","playerCamera":"Rig","touch":true},{"type":"MoveBehaviour"},{"type":"FlyBehaviour"},{"type":"Stamina_Controls","player_stamina":"Canvas/Stamina","staminatext":"Canvas/Warning"}]},{"name":"Rig","tag":"MainCamera","components":[{"type":"Camera"},{"type":"AudioSource","loop":true},{"type":"ThirdPersonOrbitCam","player":"Player"}]},{"name":"Stick","components":[{"type":"Joystick"}]},{"name":"Canvas","children":[{"name":"Stamina","components":[{"type":"Image"}]},{"name":"Warning","active":false,"components":[{"type":"Text"}]}]}]}
frames 5
expect @FlyBehaviour.audio == "/World/Rig:AudioSource"
expect #Player:Rigidbody.useGravity == true
expect #Player:Animator.param.Grounded == true

# Pressed and released at once: nothing changes until the next frame, then flight is on.
call @FlyBehaviour flybtndown
call @FlyBehaviour flybtnup
expect @FlyBehaviour.fly == false
expect @FlyBehaviour.goupcheck == true
expect @MoveBehaviour.soundcheck == false
expect @Stamina_Controls.change_staminarate == true
frames 1
expect @FlyBehaviour.fly == true
expect #Player:Rigidbody.useGravity == false
expect #Player:Animator.param.Fly == true
expect /World/Canvas/Stamina:Image.fillAmount == 1
steps 1
expect #Player:Animator.state == "Fly"
# Flying silences the main camera's source and the footsteps.
expect /World/Rig:AudioSource.loop == false
expect /World/Rig:AudioSource.clip == null
expect @ThirdPersonOrbitCam.Axis_X == "Mouse X"
expect @ThirdPersonOrbitCam.horizontalAimingSpeed == 400

# The lift: 1 unit a second for 2 seconds, then the body hangs there.
game-seconds 1.9
expect @FlyBehaviour.goupcheck == true
expect #Player:Animator.param.Grounded == false
game-seconds 0.2
expect @FlyBehaviour.goupcheck == false
expect #Player.position.y ~= 3 0.05
game-seconds 1
expect #Player.position.y ~= 3 0.05

# The stick pushes the body along the camera's forward at flySpeed x 100 m/s² (the input of a
# frame reaches the physics steps of the next one).
input joystick 0 1
steps 1
expect #Player:Rigidbody.velocity.z ~= 0 0.01
steps 1
expect #Player:Rigidbody.velocity.z ~= 8 0.5
expect #Player:Rigidbody.velocity.y ~= 0 0.1
steps 1
expect #Player:Rigidbody.velocity.z ~= 16 1
# Moving in the air the camera turns slowly, on the stick's "Horizontal".
expect @ThirdPersonOrbitCam.Axis_X == "Horizontal"
expect @ThirdPersonOrbitCam.horizontalAimingSpeed == 35
# Sprinting doubles the push.
call @BasicBehaviour onsprintbtdown
steps 1
expect #Player:Rigidbody.velocity.z ~= 32 2
call @BasicBehaviour onsprintbtup
input joystick 0 0
set #Player:Rigidbody.velocity "(0, 0, 0)"
steps 2
expect @ThirdPersonOrbitCam.horizontalAimingSpeed == 400

# A press held for a frame drains one frame's worth; the release refills.
call @FlyBehaviour flybtndown
frames 1
expect /World/Canvas/Stamina:Image.fillAmount ~= 0.975
call @FlyBehaviour flybtnup
frames 1
expect /World/Canvas/Stamina:Image.fillAmount == 1
expect @FlyBehaviour.fly == false
call @FlyBehaviour flybtndown
call @FlyBehaviour flybtnup
frames 1
expect @FlyBehaviour.fly == true
set #Player:Rigidbody.velocity "(0, 0, 0)"

# The fly input button toggles as well: flight off, gravity back, walking again.
input button Fly tap
frames 1
expect @FlyBehaviour.fly == false
expect #Player:Rigidbody.useGravity == true
expect @ThirdPersonOrbitCam.targetCamOffset ~= "(0, 0.7, -3)"
game-seconds 2
expect #Player.position.y ~= 1 0.05
expect #Player:Animator.param.Grounded == true

# A press while not flying lifts the player even when flight is then toggled straight back off.
input button Fly tap
frames 1
expect @FlyBehaviour.fly == true
call @FlyBehaviour flybtndown
frames 1
expect @FlyBehaviour.fly == false
expect @FlyBehaviour.goupcheck == true

# The footstep flag cleared by flying comes back through its binding.
expect @MoveBehaviour.soundcheck == false
call @MoveBehaviour setsoundcheck true
expect @MoveBehaviour.soundcheck == true
