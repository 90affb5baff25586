# The shipped level played with fingers on the window, each finger on its own: a held fly button lifts
# the hero while another finger steers, the holds (sprint, run, aim) end when the finger lifts or
# slides off, a walking jump leaves the ground, and a drag on the free screen turns the camera.
# Canvas px of the controls at 1280 x 720: Fly (180, 432), Run (80, 432), Sprint (284, 522), Jump
# (292, 632), the stick (130, 590), Aim (954, 624), the shoulder button (954, 542), Play (640, 480).
# check aiming.png not-blank
set GlobalScripts::CurrLevelIndex 10
load Game_Play
frames 2
input window touch down 9 640 480
input window touch up 9 640 480
expect Time::timeScale == 1
frames 5
expect @BasicBehaviour.touch == true

# Fly held for two seconds: flight on, the hero rising all the while, the bar draining but not out.
input window touch down 1 180 432
seconds 1
expect @FlyBehaviour.fly == true
expect #Player:Rigidbody.useGravity == false
expect #Player.position.y > 0.8
expect @Stamina_Controls.change_staminarate == false
# Meanwhile a second finger steers: forward flight at about a run, not a rocket.
input window touch down 2 130 590
input window touch move 2 130 500
seconds 1
expect #Player.position.y > 1.8
expect /Canvas/Controls/StaminaLow.active == false
expect #Player:Rigidbody.velocity.z > 3.5
expect #Player:Rigidbody.velocity.z < 6
input window touch up 2 130 500
# Let go: the drain ends and the bar refills; the flight stays on, as the fly button toggles it.
input window touch up 1 180 432
expect @Stamina_Controls.change_staminarate == true
seconds 0.5
expect @FlyBehaviour.fly == true
expect #Player:Rigidbody.velocity.z ~= 0 0.5
# The next tap ends the flight and the hero comes down.
input window touch down 1 180 432
input window touch up 1 180 432
seconds 3
expect @FlyBehaviour.fly == false
expect #Player:Rigidbody.useGravity == true
expect #Player.position.y < 0.1
# Held until the bar runs low: the warning shows and the flight toggles off by itself.
input window touch down 1 180 432
seconds 3.2
expect /Canvas/Controls/StaminaLow.active == true
expect @FlyBehaviour.fly == false
input window touch up 1 180 432
seconds 3
expect #Player.position.y < 0.1

# Sprint and run last as long as their finger, while the stick walks the hero (pushed halfway).
input window touch down 2 130 590
input window touch move 2 130 545
input window touch down 1 284 522
steps 10
expect @BasicBehaviour.sprint == true
expect @MoveBehaviour.speed == 2
input window touch up 1 284 522
steps 5
expect @BasicBehaviour.sprint == false
expect @MoveBehaviour.speed ~= 0.15
input window touch down 1 80 432
steps 10
expect @MoveBehaviour.run == true
expect @MoveBehaviour.speed == 1
input window touch up 1 80 432
steps 5
expect @MoveBehaviour.run == false
expect @MoveBehaviour.speed ~= 0.15
# A finger that slides off the sprint button lets it go.
input window touch down 1 284 522
steps 2
expect @BasicBehaviour.sprint == true
input window touch move 1 640 300
steps 2
expect @BasicBehaviour.sprint == false
input window touch up 1 640 300

# A jump while walking leaves the ground.
steps 20
expect #Player.position.y < 0.05
input window touch down 3 292 632
input window touch up 3 292 632
steps 12
expect #Player.position.y > 0.3
input window touch up 2 130 545
steps 60

# Aim held: the aiming mode and its crosshair; the shoulder button swaps sides; let go, it ends.
input window touch down 1 954 624
frames 3
expect /Canvas/Controls/Crosshair.activeInHierarchy == true
expect #Player:Animator.param.Aim == true
expect @AimBehaviour.aimCamOffset.x > 0
input window touch down 4 954 542
input window touch up 4 954 542
frames 3
expect @AimBehaviour.aimCamOffset.x < 0
seconds 0.5
screenshot @OUT@/aiming.png
input window touch up 1 954 624
frames 3
expect /Canvas/Controls/Crosshair.activeInHierarchy == false
expect #Player:Animator.param.Aim == false

# A finger dragged over the free screen turns the camera, and so does the mouse.
set @ThirdPersonOrbitCam.angleH 0
input window touch down 5 640 300
input window touch move 5 700 300
frames 1
expect @ThirdPersonOrbitCam.angleH > 5
input window touch up 5 700 300
set @ThirdPersonOrbitCam.angleH 0
input window down 640 300
input window move 580 300
frames 1
expect @ThirdPersonOrbitCam.angleH < -5
input window up 580 300
