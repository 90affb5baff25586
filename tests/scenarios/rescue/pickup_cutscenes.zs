# Level indices 2 and 3: a camera tour opens the level, the first destination plays the pick-up
# cut-scene (7.5 game seconds on index 2, 6.9 on index 3) and hands the hero the person, the second wins.
frame-dt 0.02

# --- Level index 2
set GlobalScripts::CurrLevelIndex 2
spawn-file fixtures/pickup.json
frames 1
expect /S/Cam.active == false
expect /S/L/5.active == true
expect /S/L/8.active == true
expect /S/L/9.active == true
expect @TargetPod.arrowTarget == /S/L/9
# The tour: two and a half seconds in, the cut-scene camera shows Level1 0 for four seconds.
game-seconds 2.6
expect /S/Cam.active == true
expect @SmoothFollow.target == /S/L/0
expect @SmoothFollow.distance == 10
expect @SmoothFollow.height == 5
expect /S/UI.active == true
game-seconds 4
expect /S/Cam.active == false

# The first destination hides the controls and re-centres the stick at once.
set @Joystick.Horizontal 0.5
set /S/Hero.position "(20, 0, 0)"
steps 1
expect /S/D1.active == false
expect @RescueController.destinpickercount == 1
expect /S/UI.active == false
expect @Joystick.Horizontal == 0
expect /S/Hero.active == true
# 0.1 s later the hero is swapped for the actor and locked.
game-seconds 0.2
expect /S/Hero.active == false
expect /S/L/3.active == true
expect /S/L/3:Animator.param.boyanim == true
expect /S/Cam.active == true
expect @SmoothFollow.target == /S/L/1
expect @SmoothFollow.distance == 5
expect @SmoothFollow.height == 1
expect /S/Hero:BasicBehaviour.offjoystickinput == true
expect Time::timeScale == 1
# 3.2 s in: slow motion at 0.2 for 1.3 game seconds.
game-seconds 3.2
expect Time::timeScale ~= 0.2
expect /S/Hero.active == false
# 4.5 s in: 0.7, and the hero is back, carrying.
game-seconds 1.2
expect Time::timeScale ~= 0.7
expect /S/L/5.active == false
expect /S/L/4.active == true
expect /S/L/6.active == true
expect /S/Hero.active == true
expect /S/Hero:Animator.param.carrystate == true
expect /S/UI.active == false
# 5.5 s in: normal speed, the camera pulls back behind Level1 2.
game-seconds 1
expect Time::timeScale == 1
expect @SmoothFollow.target == /S/L/2
expect @SmoothFollow.distance == 10
expect @SmoothFollow.height == 5
# Just before 7.5 s the scene still plays; just after, control is back with the arrow on Level1 7.
game-seconds 1.8
expect /S/Cam.active == true
expect /S/UI.active == false
expect /S/Hero:BasicBehaviour.offjoystickinput == true
set @Joystick.Horizontal 0.5
game-seconds 0.2
expect /S/L/8.active == false
expect /S/L/3.active == false
expect /S/L/7.active == true
expect @TargetPod.arrowTarget == /S/L/7
expect /S/UI.active == true
expect /S/Cam.active == false
expect /S/Hero:BasicBehaviour.offjoystickinput == false
expect @Joystick.Horizontal == 0
expect /S/Hero:Animator.param.carrystate == true

# The second destination wins; a third does nothing but count.
expect /S/Won.active == false
set /S/Hero.position "(40, 0, 0)"
steps 1
expect /S/Won.active == true
expect GlobalScripts::CurrLevelIndex == 3
expect @RescueController.destinpickercount == 2
set GlobalScripts::CurrLevelIndex 2
set Time::timeScale 1
set /S/Hero.position "(60, 0, 0)"
steps 1
expect /S/D3.active == false
expect @RescueController.destinpickercount == 3
expect GlobalScripts::CurrLevelIndex == 2
game-seconds 8
expect /S/Cam.active == false
expect /S/UI.active == true
destroy /S
frames 1

# --- Level index 3: its own set and timings.
set GlobalScripts::CurrLevelIndex 3
spawn-file fixtures/pickup.json
frames 1
expect /S/H/5.active == true
expect /S/H/8.active == true
expect /S/H/9.active == true
expect /S/L/5.active == false
expect @TargetPod.arrowTarget == /S/H/9
game-seconds 2.6
expect /S/Cam.active == true
expect @SmoothFollow.target == /S/H/0
game-seconds 4
expect /S/Cam.active == false

set /S/Hero.position "(20, 0, 0)"
steps 1
expect /S/UI.active == false
game-seconds 0.2
expect /S/Hero.active == false
expect /S/Hero:BasicBehaviour.offjoystickinput == true
expect /S/H/3.active == true
expect /S/H/3:Animator.param.hanganim == true
expect /S/L/3.active == false
expect @SmoothFollow.target == /S/H/1
expect @SmoothFollow.distance == 5
expect @SmoothFollow.height == 1
expect Time::timeScale == 1
# 2.5 s in: 0.2 for 0.4 game seconds, then 0.7 for one.
game-seconds 2.5
expect Time::timeScale ~= 0.2
game-seconds 0.3
expect Time::timeScale ~= 0.7
expect /S/H/4.active == false
expect /S/Hero.active == false
# 3.9 s in: the hero is back, carrying, still at 0.7.
game-seconds 1
expect Time::timeScale ~= 0.7
expect /S/H/5.active == false
expect /S/H/4.active == true
expect /S/H/6.active == true
expect /S/Hero.active == true
expect /S/Hero:Animator.param.carrystate == true
# 4.9 s in: normal speed behind Hangwithwall 2.
game-seconds 1
expect Time::timeScale == 1
expect @SmoothFollow.target == /S/H/2
expect @SmoothFollow.distance == 10
expect @SmoothFollow.height == 5
# It ends at 6.9 s.
game-seconds 1.8
expect /S/Cam.active == true
expect /S/UI.active == false
game-seconds 0.2
expect /S/H/8.active == false
expect /S/H/3.active == false
expect /S/H/7.active == true
expect @TargetPod.arrowTarget == /S/H/7
expect /S/UI.active == true
expect /S/Cam.active == false
expect /S/Hero:BasicBehaviour.offjoystickinput == false
expect /S/L/7.active == false

set /S/Hero.position "(40, 0, 0)"
steps 1
expect /S/Won.active == true
expect GlobalScripts::CurrLevelIndex == 4
