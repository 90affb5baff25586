# Level 8: touch the yard gate, beat the three guards with the kick button, take the office key and leave by the
# main gate. A kick lands on the guard's chest relay only, 15 of his 30, one blow per 1.5 s; the kick that
# empties his bar leaves him standing and the third fells him. The hero walks up to the guard again before each
# kick: the kick's lunge and the guard's stagger move them apart. The guards' fists cost the hero some of his 300.
set GlobalScripts::CurrLevelIndex 7
load Game_Play
frames 2
expect /Levels/L7.active == true
expect /Levels/L8.active == false
expect #Player:Health_Bar.hp == 300
expect /Canvas/Controls/Mission.text == "Your freedom is near! Now quickly kill remaining 7 policemen & get out from this prison!!!"
expect /Canvas/Controls/ExtraTime.active == true
expect /Levels/L7/YardGate.active == true
expect /Levels/L7/OfficeKey.active == false
expect /Levels/L7/Guard1.active == false
press /Canvas/PlayButton
expect /Canvas/Controls/Mobile.active == true
walk #Player to /Levels/L7/YardGate within 1.0
expect @Levels_Handler.Progress == 1
seconds 1.2
expect /Levels/L7/Guard1.active == true
expect @Levels_Handler.Enemies == 3
walk #Player to /Levels/L7/Guard0 within 1.0
seconds 0.35
press /Canvas/Controls/Mobile/Kick
seconds 0.1
expect #Player:Animator.state == "KB_p_MidKickStraight_R"
expect /Levels/L7/Guard0:Health_Bar.hp == 15
expect /Levels/L7/Guard0/BarBox/Bar:Image.fillAmount ~= 0.5 0.001
seconds 1.5
walk #Player to /Levels/L7/Guard0 within 1.0
seconds 0.35
press /Canvas/Controls/Mobile/Kick
seconds 0.1
# An empty bar, and still on his feet.
expect /Levels/L7/Guard0:Health_Bar.hp == 0
expect /Levels/L7/Guard0:FightingPed.dead == false
expect @Levels_Handler.Enemies == 3
seconds 1.5
walk #Player to /Levels/L7/Guard0 within 1.0
seconds 0.35
press /Canvas/Controls/Mobile/Kick
seconds 0.1
expect /Levels/L7/Guard0:FightingPed.dead == true
expect @Levels_Handler.Enemies == 2
walk #Player to /Levels/L7/Guard1 within 1.0
seconds 0.35
press /Canvas/Controls/Mobile/Kick
seconds 1.6
walk #Player to /Levels/L7/Guard1 within 1.0
seconds 0.35
press /Canvas/Controls/Mobile/Kick
seconds 1.6
walk #Player to /Levels/L7/Guard1 within 1.0
seconds 0.35
press /Canvas/Controls/Mobile/Kick
seconds 0.1
expect /Levels/L7/Guard1:FightingPed.dead == true
expect @Levels_Handler.Enemies == 1
walk #Player to /Levels/L7/Guard2 within 1.0
seconds 0.35
press /Canvas/Controls/Mobile/Kick
seconds 1.6
walk #Player to /Levels/L7/Guard2 within 1.0
seconds 0.35
press /Canvas/Controls/Mobile/Kick
seconds 1.6
walk #Player to /Levels/L7/Guard2 within 1.0
seconds 0.35
press /Canvas/Controls/Mobile/Kick
seconds 0.1
expect /Levels/L7/Guard2:FightingPed.dead == true
expect @Levels_Handler.Enemies == 0
expect @Levels_Handler.Progress == 2
# The fight left its marks, and the health bar shows them.
expect #Player:Health_Bar.hp < 300
expect #Player:Health_Bar.hp > 0
expect "/Canvas/Controls/Health/Fill:Image.fillAmount" < 1
seconds 1.2
expect /Levels/L7/OfficeKey.active == true
walk #Player to /Levels/L7/OfficeKey within 1.0
expect @Levels_Handler.Progress == 3
seconds 1.2
walk #Player to /Levels/L7/MainGate within 1.5
expect @Levels_Handler.Progress == 4
expect #Player:Health_Bar.died == false
seconds 1.5
expect /Canvas/Success.active == true
expect /Canvas/Failed.active == false
expect Time::timeScale == 0
expect GlobalScripts::CurrLevelIndex == 8
expect Store::int.Tank1 == 9
# Next leads back through the character selection.
press /Canvas/Success/Next
frames 2
expect Scene::name == "Player_Selection"
expect Time::timeScale == 1
