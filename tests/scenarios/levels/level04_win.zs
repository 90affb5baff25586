# Level 4: the ambulance ahead of the cell is the first checkpoint and the first rescue destination.
# Touching it plays the pick-up of the man hanging from the wall (hero hidden, slow motion, the
# cut-scene camera) and hands the hero back carrying him. At the yard gate the fight begins: the two
# guards rush the hero, and two punches from close in put each one down (30 HP, a punch landing
# through both relays). After the last one the office key lights, then the main gate, the second
# destination, which wins at once.
set GlobalScripts::CurrLevelIndex 3
load Game_Play
frames 2
expect /Levels/L3.active == true
expect /Levels/L4.active == false
expect #Player:Health_Bar.hp == 250
expect /Canvas/Controls/Mission.text == "Reinforcement is coming, They know you are here so stay Protected & get remaining 11 policemen with in Time."
expect /Canvas/Controls/ExtraTime.active == false
expect /Levels/L3/Ambulance.active == true
expect /Levels/L3/AmbulanceRescue.active == true
expect /Levels/L3/OfficeKey.active == false
expect /Levels/L3/Guard0.active == false
expect /Levels/L3/Guard1.active == false
press /Canvas/PlayButton
expect /Canvas/Controls/Mobile.active == true
# The trigger reaches 2.3 m from the ambulance bay's centre; the hero's stride carries him into it.
walk #Player to /Levels/L3/Ambulance within 2.2
seconds 0.5
expect @Levels_Handler.Progress == 1
expect /Levels/L3/Ambulance.active == false
expect #Player.active == false
expect /Canvas/Controls.active == false
expect /SmoothCamera.active == true
seconds 3
expect Time::timeScale == 0.2
# The guards wait while the hero is not his own.
expect /Levels/L3/Guard0.active == false
seconds 6
expect #Player.active == true
expect #Player:Animator.param.carrystate == true
expect /Canvas/Controls.active == true
expect #Player:BasicBehaviour.offjoystickinput == false
expect Time::timeScale == 1
# Only the armed guard's bullets can reach him meanwhile.
expect #Player:Health_Bar.hp >= 200
# A second into the fade after the yard gate the guards come out.
walk #Player to /Levels/L3/YardGate
expect @Levels_Handler.Progress == 2
expect @Levels_Handler.Enemies == 0
seconds 1.2
expect @Levels_Handler.Enemies == 2
expect /Levels/L3/Guard0.active == true
expect /Levels/L3/Guard1.active == true
walk #Player to /Levels/L3/Guard0 within 1.0
game-seconds 0.35
press /Canvas/Controls/Mobile/Punch
game-seconds 0.8
expect /Levels/L3/Guard0:Health_Bar.hp == 10
expect /Levels/L3/Guard0:FightingPed.dead == false
game-seconds 0.8
walk #Player to /Levels/L3/Guard0 within 1.0
game-seconds 0.35
press /Canvas/Controls/Mobile/Punch
game-seconds 0.8
expect /Levels/L3/Guard0:FightingPed.dead == true
expect @Levels_Handler.Enemies == 1
walk #Player to /Levels/L3/Guard1 within 1.0
game-seconds 0.35
press /Canvas/Controls/Mobile/Punch
game-seconds 1.6
walk #Player to /Levels/L3/Guard1 within 1.0
game-seconds 0.35
press /Canvas/Controls/Mobile/Punch
game-seconds 0.8
expect /Levels/L3/Guard1:FightingPed.dead == true
expect @Levels_Handler.Enemies == 0
expect @Levels_Handler.Progress == 3
expect #Player:Health_Bar.hp > 0
seconds 1.2
expect /Levels/L3/OfficeKey.active == true
walk #Player to /Levels/L3/OfficeKey
expect @Levels_Handler.Progress == 4
seconds 1.2
expect /Levels/L3/MainGate.active == true
expect /Levels/L3/MainGateRescue.active == true
expect /Canvas/Success.active == false
# The gate wins on the first touch, freezing the world before the walk would end: stop at the
# trigger's edge and let the stride finish.
walk #Player to /Levels/L3/MainGate within 2.2
seconds 0.3
expect /Canvas/Success.active == true
expect /Canvas/Failed.active == false
expect Time::timeScale == 0
expect GlobalScripts::CurrLevelIndex == 4
expect Store::int.Tank1 == 5
# Next leads back through the character selection.
press /Canvas/Success/Next
frames 2
expect Scene::name == "Player_Selection"
expect Time::timeScale == 1
