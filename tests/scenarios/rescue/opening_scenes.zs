# The opening sequences of level indices 0, 4 and 6, played from the rescue controller's first frame.
frame-dt 0.01

# --- Level index 0: the controls stay hidden from the first frame to step 31, about 24.4 game seconds.
set GlobalScripts::CurrLevelIndex 0
spawn-file fixtures/openings.json
frames 1
expect /S/UI.active == false
expect /S/P/0.active == true
expect /S/P/1.active == true
expect /S/P/2.active == true
expect /S/P/6.active == true
expect /S/P/7.active == false
expect /S/Hero.active == true
expect /S/Cam.active == false
game-seconds 0.2
expect /S/Hero.active == false
expect /S/Cam.active == true
expect @SmoothFollow.target == /S/P/12
expect @SmoothFollow.distance == 5
expect @SmoothFollow.height == 1
expect /S/Hero:BasicBehaviour.offjoystickinput == false
# 6.1 s: B_FreeFall 13 appears and is nudged once along its forward axis.
game-seconds 6.1
expect /S/P/13.active == true
expect /S/P/13.position ~= "(0.02, 0, 0)" 0.001
expect /S/Cam.active == true
game-seconds 0.5
expect /S/P/13.position ~= "(0.02, 0, 0)" 0.001
# 7.1 s: B_FreeFall 3, the cut-scene camera goes.
game-seconds 0.5
expect /S/P/3.active == true
expect /S/Cam.active == false
expect /S/UI.active == false
# 11.6 s
game-seconds 4.5
expect /S/P/13.active == false
expect /S/P/15.active == true
# 12.6 s
game-seconds 1
expect /S/P/3.active == false
expect /S/P/4.active == true
expect /S/P/23.active == true
# 17.6 s
game-seconds 5
expect /S/P/23.active == false
expect /S/P/4.active == false
expect /S/P/15.active == false
expect /S/P/5.active == true
expect /S/P/6:Animator.param.FreeFall == true
expect Time::timeScale == 1
# 19.1 s: slow motion at 0.8, then 0.5 from 21.1 s, then fast at 2 from 22.6 s.
game-seconds 1.5
expect Time::timeScale ~= 0.8
expect /S/P/20.active == true
expect /S/P/19.active == true
game-seconds 2
expect Time::timeScale ~= 0.5
set /S/P/7.active true
game-seconds 1.5
expect Time::timeScale == 2
expect /S/P/7.active == false
expect /S/UI.active == false
# Step 31 at 24.4 s hands the hero back, carrying, at B_FreeFall 22; the stick is left as it is.
game-seconds 1.4
expect /S/UI.active == false
expect /S/Hero.active == false
set @Joystick.Horizontal 0.5
game-seconds 0.3
expect /S/UI.active == true
expect /S/P/20.active == false
expect /S/P/6.active == false
expect /S/P/19.active == false
expect /S/P/21.active == true
expect /S/Hero.active == true
expect /S/Hero:Animator.param.carrystate == true
expect /S/L6.active == true
expect Time::timeScale == 1
expect /S/Hero.position ~= "(5, 1, -3)"
expect /S/Hero.rotation ~= "(0, 135, 0)" 0.01
expect @TargetPod.arrowTarget == /S/P/21
expect @Joystick.Horizontal == 0.5
expect /S/Hero:BasicBehaviour.offjoystickinput == false
expect /S/Cam.active == false

# Any destination wins the level and leaves the count alone.
set /S/Hero.position "(20, 0, 0)"
steps 1
expect /S/Won.active == true
expect @RescueController.destinpickercount == 0
# The next one asks for the success dialog again (the dialog writes the marker on every call).
set GlobalScripts::CurrLevelIndex 0
set Time::timeScale 1
store set-int InventoryStoredToLoad 1
set /S/Hero.position "(40, 0, 0)"
steps 1
expect /S/D2.active == false
expect Store::int.InventoryStoredToLoad == 0
expect @RescueController.destinpickercount == 0
destroy /S
frames 1

# --- Level index 4: the time scale passes 0.4, 0.1, 0.6, 1, 0.3 and 1; the controls never go.
set GlobalScripts::CurrLevelIndex 4
spawn-file fixtures/openings.json
frames 1
game-seconds 1.5
expect /S/Cam.active == false
expect /S/Q/0.active == false
expect /S/UI.active == true
# 3 s: the actor is placed at FreeFall 4's local pose taken as world values; 3.1 s: it falls.
game-seconds 3.5
expect /S/Cam.active == true
expect /S/Q/0.active == true
expect /S/Q/2.active == true
expect /S/Q/0.position ~= "(1, 2, 3)"
expect /S/Q/0.rotation ~= "(0, 45, 0)" 0.01
expect /S/Q/0:Animator.param.FreeFall == true
expect @SmoothFollow.target == /S/Q/3
expect @SmoothFollow.distance == 10
expect @SmoothFollow.height == 5
expect Time::timeScale == 1
expect /S/UI.active == true
# 7.1 s
game-seconds 3
expect Time::timeScale ~= 0.4
expect @SmoothFollow.target == /S/Q/6
expect @SmoothFollow.distance == 1
expect @SmoothFollow.height == 0
expect @SmoothFollow.heightDamping == 5
expect @SmoothFollow.rotationDamping == 0
expect /S/UI.active == true
# 9.1 s, 10.1 s, 14.1 s
game-seconds 1.5
expect Time::timeScale ~= 0.1
expect /S/UI.active == true
game-seconds 2.4
expect Time::timeScale ~= 0.6
game-seconds 2.6
expect Time::timeScale == 1
expect @SmoothFollow.target == /S/Q/6
expect /S/UI.active == true
# 15.1 s
game-seconds 3.4
expect Time::timeScale == 1
expect @SmoothFollow.target == /S/Q/7
expect @SmoothFollow.distance == 5
expect @SmoothFollow.height == 1
expect @SmoothFollow.heightDamping == 2
expect @SmoothFollow.rotationDamping == 3
# 21.1 s, 22.1 s
game-seconds 3.6
expect Time::timeScale ~= 0.3
expect /S/UI.active == true
game-seconds 3.4
expect Time::timeScale == 1
expect @SmoothFollow.rotationDamping == 0
expect /S/Cam.active == true
# 27.1 s: the camera goes and the world stays at normal speed.
game-seconds 2.5
expect /S/Cam.active == false
expect Time::timeScale == 1
expect /S/UI.active == true
expect /S/Hero.active == true
# Destinations here only stop the rescue timer.
call @RescueController starton_failtime
set /S/Hero.position "(20, 0, 0)"
steps 1
expect /S/D1.active == false
expect @RescueController.timecheck == false
expect @RescueController.destinpickercount == 0
expect /S/Won.active == false
expect /S/Cam.active == false
destroy /S
frames 1

# --- Level index 6: LayonGround 6 and 4 are shown, the arrow points at 6, the camera tours 0.
set GlobalScripts::CurrLevelIndex 6
spawn-file fixtures/openings.json
frames 1
game-seconds 2
expect /S/Cam.active == false
expect /S/R/6.active == false
game-seconds 1
expect /S/Cam.active == true
expect /S/R/6.active == true
expect /S/R/4.active == true
expect @TargetPod.arrowTarget == /S/R/6
expect @SmoothFollow.target == /S/R/0
expect @SmoothFollow.distance == 10
expect @SmoothFollow.height == 5
expect /S/UI.active == true
game-seconds 4
expect /S/Cam.active == false
set /S/Hero.position "(20, 0, 0)"
steps 1
expect @RescueController.destinpickercount == 0
expect /S/UI.active == true

# No destination launches the lying-person chain; started by name it runs its four steps in 4 s.
call @RescueController showpickingscene
expect /S/Cam.active == true
expect @SmoothFollow.target == /S/R/1
expect @SmoothFollow.distance == 10
expect /S/UI.active == false
expect /S/Hero:BasicBehaviour.offjoystickinput == true
game-seconds 1.1
expect /S/Hero.position ~= "(-4, 0, 6)"
expect /S/Hero.rotation ~= "(0, 200, 0)" 0.01
expect /S/Hero:Animator.param.rescue == true
game-seconds 2
expect /S/R/3/4.parent == /S/R/3
expect /S/R/3/4.localPosition ~= "(2, 0, 1)"
expect /S/R/3/4.localRotation ~= "(0, 90, 0)" 0.01
set @Joystick.Horizontal 0.5
game-seconds 1
expect /S/R/3/4.active == false
expect /S/R/5.active == true
expect /S/Hero:Animator.param.carrystate == true
expect /S/R/6.active == false
expect /S/R/7.active == true
expect @TargetPod.arrowTarget == /S/R/7
expect /S/UI.active == true
expect /S/Cam.active == false
expect /S/Hero:BasicBehaviour.offjoystickinput == false
expect @Joystick.Horizontal == 0.5
