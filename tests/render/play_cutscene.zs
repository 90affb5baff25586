# A cut-scene that hides the controls stills them too: during the opening scene of the first level
# and the pick-up scene of the third, a tap on the robot button (and its key) does nothing, the
# stick does not move the hero, and the controls come back with the step that returns them.
# Canvas px: the robot button (1192, 504), the stick (130, 590), Play (640, 480).
# check opening.png not-blank
# check fall_handed_back.png differs,@OUT@/fall_tour.png,300,200,680,400
set GlobalScripts::CurrLevelIndex 0
load Game_Play
frames 2
input window click 640 480
seconds 1
expect /Canvas/Controls.active == false
expect /Canvas/Controls/Mobile/Transform.activeInHierarchy == false
screenshot @OUT@/opening.png
input window touch down 1 1192 504
input window touch up 1 1192 504
input window key t
frames 5
expect RobotTransformManager::isHulk == false
expect @RobotTransformManager.Robot == true

# A finger starts the next level: touch play again after the key above.
set GlobalScripts::CurrLevelIndex 2
load Game_Play
frames 2
input window touch down 9 640 480
input window touch up 9 640 480
frames 2
walk #Player to /Levels/L2/Stretcher within 1.0
seconds 0.5
expect #Player:BasicBehaviour.offjoystickinput == true
expect /Canvas/Controls.active == false
input window touch down 1 1192 504
input window touch up 1 1192 504
input window touch down 2 130 590
input window touch move 2 130 500
frames 5
expect @Joystick.Vertical == 0
input window touch up 2 130 500
expect RobotTransformManager::isHulk == false
expect @RobotTransformManager.Robot == true
# Handed back: the controls show again and work.
game-seconds 8
expect /Canvas/Controls.active == true
expect #Player:BasicBehaviour.offjoystickinput == false
input window touch down 1 1192 504
input window touch up 1 1192 504
frames 2
expect RobotTransformManager::isHulk == true

# The staged fall of the fifth level tours with its own camera while the controls stay the player's:
# the first push of the stick gives the view back to the orbit camera, which shows the hero, and the
# later steps of the tour do not take it again.
set GlobalScripts::CurrLevelIndex 4
load Game_Play
frames 2
input window touch down 9 640 480
input window touch up 9 640 480
game-seconds 4
expect /SmoothCamera.active == true
expect /Canvas/Controls/Mobile/Stick.activeInHierarchy == true
screenshot @OUT@/fall_tour.png
input window touch down 2 130 590
input window touch move 2 130 520
frames 3
expect /SmoothCamera.active == false
input window touch up 2 130 520
game-seconds 12
expect /SmoothCamera.active == false
screenshot @OUT@/fall_handed_back.png
