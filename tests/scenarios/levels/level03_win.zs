# Level 3 by the rescue: the stretcher ahead of the cell is the first checkpoint and the first rescue
# destination. Touching it plays the pick-up scene (hero hidden, controls hidden, cut-scene camera)
# and hands the hero back carrying the boy, with the office key lit; the key lights the main gate,
# the second destination, and carrying the boy through it wins at once. The three duels, the other
# way to win, are left alone; the walks keep clear of the gangsters' yard.
set GlobalScripts::CurrLevelIndex 2
load Game_Play
frames 2
expect /Levels/L2.active == true
expect /Levels/L3.active == false
expect #Player:Health_Bar.hp == 200
expect /Canvas/Controls/Mission.text == "Go Fight with three Gangsters."
expect /Canvas/Controls/ExtraTime.active == false
expect /Levels/L2/Stretcher.active == true
expect /Levels/L2/StretcherRescue.active == true
expect /Levels/L2/OfficeKey.active == false
expect /Levels/L2/MainGate.active == false
expect /Gangster0.active == true
press /Canvas/PlayButton
expect /Canvas/Controls/Mobile.active == true
# The trigger reaches 2.3 m from the stretcher's centre; the hero's stride carries him into it.
walk #Player to /Levels/L2/Stretcher within 2.2
seconds 0.5
expect @Levels_Handler.Progress == 1
expect /Levels/L2/Stretcher.active == false
expect /Levels/L2/StretcherRescue.active == false
expect #Player.active == false
expect /Canvas/Controls.active == false
expect /SmoothCamera.active == true
expect /Canvas/HintBox.active == true
expect /Canvas/HintBox/Hint.text == "Get The Key"
seconds 5
expect #Player.active == true
expect #Player:Animator.param.carrystate == true
expect #Player:BasicBehaviour.offjoystickinput == true
expect /Levels/L2/OfficeKey.active == true
seconds 3
expect /Canvas/Controls.active == true
expect /SmoothCamera.active == false
expect #Player:BasicBehaviour.offjoystickinput == false
walk #Player to /Levels/L2/OfficeKey within 1.5
expect @Levels_Handler.Progress == 2
seconds 1.2
expect /Levels/L2/MainGate.active == true
expect /Levels/L2/MainGateRescue.active == true
expect /Canvas/HintBox/Hint.text == "Get the Key to Unlock the Door"
expect /Canvas/Success.active == false
# The gate wins on the first touch, freezing the world before the walk would end: stop at the
# trigger's edge and let the stride finish.
walk #Player to /Levels/L2/MainGate within 2.2
seconds 0.3
expect /Canvas/Success.active == true
expect /Canvas/Failed.active == false
expect #Player:Animator.param.carrystate == true
expect Time::timeScale == 0
expect GlobalScripts::CurrLevelIndex == 3
expect Store::int.Tank1 == 4
# Next leads back through the character selection.
press /Canvas/Success/Next
frames 2
expect Scene::name == "Player_Selection"
expect Time::timeScale == 1
