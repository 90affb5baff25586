# Where a routine has no chain for the level index it ends in its first step and changes nothing:
# showscene on 5 and 7 to 11, showpickingscene1 anywhere but 1, showpickingscene outside 1, 2, 3 and 6.
frame-dt 0.02
set GlobalScripts::CurrLevelIndex 5
spawn-file fixtures/openings.json
frames 1
# Every chain of the three routines hides the controls, points the arrow or shows the camera within
# 3 s; the cases are all launched first, each reading its level index at once.
set GlobalScripts::CurrLevelIndex 7
call @RescueController showscene
set GlobalScripts::CurrLevelIndex 8
call @RescueController showscene
set GlobalScripts::CurrLevelIndex 9
call @RescueController showscene
set GlobalScripts::CurrLevelIndex 10
call @RescueController showscene
set GlobalScripts::CurrLevelIndex 11
call @RescueController showscene
set GlobalScripts::CurrLevelIndex 0
call @RescueController showpickingscene1
set GlobalScripts::CurrLevelIndex 2
call @RescueController showpickingscene1
set GlobalScripts::CurrLevelIndex 3
call @RescueController showpickingscene1
set GlobalScripts::CurrLevelIndex 4
call @RescueController showpickingscene1
set GlobalScripts::CurrLevelIndex 6
call @RescueController showpickingscene1
set GlobalScripts::CurrLevelIndex 0
call @RescueController showpickingscene
set GlobalScripts::CurrLevelIndex 4
call @RescueController showpickingscene
set GlobalScripts::CurrLevelIndex 5
call @RescueController showpickingscene
expect /S/UI.active == true
expect @TargetPod.arrowTarget == null
game-seconds 3.5
expect /S/Cam.active == false
expect /S/UI.active == true
expect @TargetPod.arrowTarget == null
expect Time::timeScale == 1
expect /S/Hero.active == true
expect /S/Hero:BasicBehaviour.offjoystickinput == false
expect /S/P/0.active == false
expect /S/P/7.active == true
expect /S/Q/0.active == false
expect /S/R/6.active == false
game-seconds 30
expect /S/Cam.active == false
expect /S/UI.active == true
expect @TargetPod.arrowTarget == null
expect Time::timeScale == 1
expect /S/Hero:Animator.param.carrystate == null
expect /S/L6.active == false

# A slot the scene left empty is skipped with a log line and the chain goes on: this fixture's Level1
# holds only slot 6, yet the level index 2 tour still brings the camera up, with nothing to follow.
log-clear
set GlobalScripts::CurrLevelIndex 2
call @RescueController showscene
expect-log RescueController: Level1 slot 5 is empty
expect-log RescueController: Level1 slot 9 is empty
expect @TargetPod.arrowTarget == null
game-seconds 3
expect-log RescueController: Level1 slot 0 is empty
expect /S/Cam.active == true
expect @SmoothFollow.target == null
game-seconds 4
expect /S/Cam.active == false
