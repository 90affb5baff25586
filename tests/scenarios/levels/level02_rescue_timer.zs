# Level 2 lost in the fire: once the fire scene leaves the hero in the burning wing, the rescue timer
# gives him 80 seconds to get the man to the drop point. A hero who stands there without spraying
# sees it count down in whole seconds, and at zero the level fails, the index unchanged.
set GlobalScripts::CurrLevelIndex 1
load Game_Play
frames 2
press /Canvas/PlayButton
seconds 7
walk #Player to /Rescue/Firerescue/Firerescue5 within 0.5
game-seconds 5.2
expect @RescueController.timecheck == true
frames 1
expect /Canvas/Controls/RescueTime.text == "79s"
game-seconds 79
expect /Canvas/Controls/RescueTime.text == "0s"
expect /Canvas/Failed.active == false
seconds 2
expect /Canvas/Failed.active == true
expect @RescueController.timecheck == false
expect GlobalScripts::CurrLevelIndex == 1
