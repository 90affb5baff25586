# Level 1, the staged fall: the opening scene hides the hero and the controls while the man slips
# from the ledge, then hands the hero back with the rescued man at the marker, the arrow on the
# ambulance. Carrying him there wins at once.
set GlobalScripts::CurrLevelIndex 0
load Game_Play
frames 2
expect /Levels/L0.active == true
expect #Player:Health_Bar.hp == 130
expect /Canvas/Controls/Mission.text == "Go Fight with Gangster."
expect /Canvas/Controls/Timer.text == "05:00"
press /Canvas/PlayButton
seconds 1
expect #Player.active == false
expect /Canvas/Controls.active == false
expect /SmoothCamera.active == true
expect /Levels/L0/Fall/B6_Faller.active == true
# The hero is free again once the scene has played out; the stick does nothing before that.
input joystick 0 1
seconds 5
input joystick 0 0
expect #Player.position ~= "(-12, 0, -14)" 0.01
seconds 22
expect #Player.active == true
expect /Canvas/Controls.active == true
expect #Player.position ~= "(-12, 0, -8)" 0.05
expect /Levels/L0/Fall/B21_Ambulance.activeInHierarchy == true
expect /Player/Arrow:TargetPod.arrowTarget == /Levels/L0/Fall/B21_Ambulance
expect /Canvas/Success.active == false
input joystick 0 1
seconds 3
input joystick 0 0
expect /Canvas/Success.active == true
expect /Canvas/Failed.active == false
expect Time::timeScale == 0
expect GlobalScripts::CurrLevelIndex == 1
expect Store::int.Tank1 == 2
# Next leads back through the character selection.
press /Canvas/Success/Next
frames 2
expect Scene::name == "Player_Selection"
expect Time::timeScale == 1
