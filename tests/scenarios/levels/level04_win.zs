# Level 4: the ambulance ahead of the cell is the first checkpoint and the first rescue destination.
# Touching it plays the pick-up of the man hanging from the wall (hero hidden, slow motion, the
# cut-scene camera) and hands the hero back carrying him. At the yard gate the fight begins: the ten
# guards of "remaining 11 policemen" (the armed guard is the eleventh) rush the hero. He takes the
# large robot form, in which one relayed blow fells a guard, and goes for them one by one, passing
# over those the crowd keeps out of reach. The level's kill quota (3) wins it: the success panel
# opens a second after the third fall, with the rest of the chain left undone.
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
# The man off the wall rides on the hero's shoulders (his carry marker).
expect /Player/Carry/Hanger.activeInHierarchy == true
expect /Canvas/Controls.active == true
# The arrow points at the next goal, the yard gate straight ahead (a heading of 0 degrees): its
# target stands on the gate's spot.
expect /Player/Arrow:TargetPod.arrowTarget.position == /Levels/L3/YardGate.position
expect /Player/Arrow.rotation.y ~= 0 15
expect #Player:BasicBehaviour.offjoystickinput == false
expect Time::timeScale == 1
# Only the armed guard's bullets can reach him meanwhile.
expect #Player:Health_Bar.hp >= 200
# A second into the fade after the yard gate the guards come out.
walk #Player to /Levels/L3/YardGate
expect @Levels_Handler.Progress == 2
# He came along to the yard gate.
expect /Player/Carry/Hanger.activeInHierarchy == true
expect /Player/Carry/Hanger.position.x ~= #Player.position.x 0.5
expect /Player/Carry/Hanger.position.z ~= #Player.position.z 0.5
expect @Levels_Handler.Enemies == 0
seconds 1.2
expect @Levels_Handler.Enemies == 10
expect /Levels/L3/Guard0.active == true
expect /Levels/L3/Guard1.active == true
press /Canvas/Controls/Mobile/Transform
expect RobotTransformManager::isHulk == true
game-seconds 2.6
walk #Player to /Levels/L3/Guard0 within 1.5 timeout 8
seconds 0.35
press /Canvas/Controls/Mobile/Punch
seconds 0.5
walk #Player to /Levels/L3/Guard0 within 1.5 timeout 8
seconds 0.35
press /Canvas/Controls/Mobile/Punch
seconds 0.5
expect /Levels/L3/Guard0:FightingPed.dead == true
walk #Player to /Levels/L3/Guard1 within 1.5 timeout 8
seconds 0.35
press /Canvas/Controls/Mobile/Punch
seconds 0.5
walk #Player to /Levels/L3/Guard1 within 1.5 timeout 8
seconds 0.35
press /Canvas/Controls/Mobile/Punch
seconds 0.5
expect /Levels/L3/Guard1:FightingPed.dead == true
walk #Player to /Levels/L3/Guard7 within 1.5 timeout 8
seconds 0.35
press /Canvas/Controls/Mobile/Punch
seconds 0.5
walk #Player to /Levels/L3/Guard7 within 1.5 timeout 8
seconds 0.35
press /Canvas/Controls/Mobile/Punch
seconds 0.5
expect /Levels/L3/Guard7:FightingPed.dead == true
# The quota has fallen: the success panel a second later.
seconds 1.2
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
