# Keyboard play in the shipped level, chosen by the keys themselves: the level starts in touch play,
# the first key turns it to keyboard play, "w" walks, Space jumps on the way, "j" punches and "k"
# kicks through the on-screen buttons, "f" flies at a sane speed, and a finger on the screen takes
# touch play back.
# check yard.png not-blank
set GlobalScripts::CurrLevelIndex 5
load Game_Play
frames 2
input window click 640 480
frames 5
expect @BasicBehaviour.touch == true
expect #Player.position.z ~= -14 0.01
input window key-down w
steps 50
expect @BasicBehaviour.touch == false
expect #Player.position.z > -13.7
input window key space
steps 12
expect #Player.position.y > 0.3
input window key-up w
steps 150
expect #Player.position.y < 0.05
input window key j
frames 2
expect #Player:Animator.param.Punch > 0
expect /Player/HitBoxes/LeftHand:Collider.enabled == true
seconds 1
expect #Player:Animator.param.Punch == 0
# The kick key.
input window key k
frames 2
expect #Player:Animator.param.Kick > 0
seconds 1
# F flies: a second and a half of flying forward covers metres, not hundreds of them, at about a
# run; F again ends the flight.
input window key f
input window key-down w
seconds 1.5
expect @FlyBehaviour.fly == true
expect #Player:Rigidbody.useGravity == false
expect #Player.position.y < 14.5
expect #Player.position.z > -12
expect #Player.position.z < -2
expect #Player:Rigidbody.velocity.z > 3
expect #Player:Rigidbody.velocity.z < 6
input window key-up w
input window key f
seconds 1
expect @FlyBehaviour.fly == false
expect #Player:Rigidbody.useGravity == true
# A finger on the stick is touch play again.
input window touch down 1 130 590
input window touch up 1 130 590
frames 2
expect @BasicBehaviour.touch == true
# Out in the yard among the guards: the one behind the hero does not pull the camera into his back,
# so the hero and whoever he faces stay in view.
walk #Player to "(0, 0, -4)" within 1.0
seconds 1
expect @ThirdPersonOrbitCam.castDistance > 3
expect @ThirdPersonOrbitCam.insideWall == false
screenshot @OUT@/yard.png
