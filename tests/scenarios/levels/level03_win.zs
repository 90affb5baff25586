# Level 3 by the rescue: the stretcher ahead of the cell is the first checkpoint and the first rescue
# destination. Touching it plays the pick-up scene (hero hidden, controls hidden, cut-scene camera)
# and hands the hero back carrying the boy, with the office key lit; the key lights the main gate,
# the second destination, and carrying the boy through it wins at once. The three duels, the other
# way to win, are left alone; the walks keep clear of the gangsters' yard, so the gangsters sleep and
# the pick-up scene plays its slow motion (0.2) as written. The boy rides on the hero's shoulders
# (his carry marker) all the way to the gate.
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
expect /Gangster0.active == false
expect /Canvas/Controls/DuelLife.active == false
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
seconds 3.5
expect Time::timeScale == 0.2
expect #Player.active == false
seconds 6.5
expect #Player.active == true
expect #Player:Animator.param.carrystate == true
expect /Player/Carry/Rescued.activeInHierarchy == true
expect /Levels/L2/OfficeKey.active == true
seconds 3
expect /Canvas/Controls.active == true
expect /SmoothCamera.active == false
expect #Player:BasicBehaviour.offjoystickinput == false
# The arrow points at the next goal, the key straight ahead (a heading of 0 degrees): its target
# stands on the key's spot.
expect /Player/Arrow:TargetPod.arrowTarget.position == /Levels/L2/OfficeKey.position
expect /Player/Arrow.rotation.y ~= 0 15
walk #Player to /Levels/L2/OfficeKey within 1.5
expect @Levels_Handler.Progress == 2
# Walked with the hero: the boy is over his shoulders at the key, metres from where he was handed.
expect /Player/Carry/Rescued.activeInHierarchy == true
expect /Player/Carry/Rescued.position.x ~= #Player.position.x 0.5
expect /Player/Carry/Rescued.position.z ~= #Player.position.z 0.5
expect #Player:Animator.state == "Carry"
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
