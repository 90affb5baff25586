# Level 5: walking into the fuel spilt by the building ends the escape. The touch takes the controls
# away and cuts to the camera on the building at once; the building catches fire two seconds later,
# its walls char at 2.6 s, and the failed panel opens at 6 s, the level index unchanged. The hero
# first lets the opening's staged fall play out, so the cut to the building's camera is the spill's.
set GlobalScripts::CurrLevelIndex 4
load Game_Play
frames 2
expect /Levels/L4/FuelSpill.active == true
expect /Prison/Building/Fire.active == false
press /Canvas/PlayButton
game-seconds 29
expect /SmoothCamera.active == false
# Round the yard gate's checkpoint, then up to the spill from the west: the walk ends as the hero's
# side reaches its edge (2 m from its centre) and his stride carries him in over the next physics steps.
walk #Player to "(9, 0, -13)" within 0.5
walk #Player to "(9, 0, -8)" within 0.5
expect @Levels_Handler.Progress == 0
walk #Player to /Levels/L4/FuelSpill within 2.4
steps 2
expect /SmoothCamera.active == true
expect /Canvas/Controls/Mobile.active == false
expect /Canvas/PauseBtn.active == false
expect /Prison/Building/Fire.active == false
game-seconds 1.8
expect /Prison/Building/Fire.active == false
game-seconds 0.4
expect /Prison/Building/Fire.active == true
expect /Prison/Building:MeshRenderer.materials[0] ~= "(0.52, 0.52, 0.5, 1)" 0.001
game-seconds 0.6
expect /Prison/Building:MeshRenderer.materials[0] ~= "(0.12, 0.08, 0.06, 1)" 0.001
expect /Canvas/Failed.active == false
game-seconds 3
expect /Canvas/Failed.active == false
seconds 0.5
expect /Canvas/Failed.active == true
expect /Canvas/Success.active == false
expect Time::timeScale == 0
expect GlobalScripts::CurrLevelIndex == 4
