# Level 2, the duels: two gangsters in the yard by the west end of the cell row, one after the
# other, hurt only by the six-button combo. The hero walks up to the first, lets his stride settle
# into Idle and throws the two-limb Punch2, which drains the gangster's bar before his own kick
# lands; five seconds after the fall the second gangster shows, and the same strike puts him down.
# The second defeat wins at once, with no one-second delay.
set GlobalScripts::CurrLevelIndex 1
load Game_Play
frames 2
expect /Levels/L1.active == true
expect /Levels/L2.active == false
expect #Player:Health_Bar.hp == 100
expect /Canvas/Controls/Mission.text == "Go Fight with two Gangsters."
expect /Canvas/Controls/ExtraTime.active == false
expect /Gangster0.active == true
expect /Gangster1.active == false
expect /Canvas/Controls/DuelLife.active == true
expect /Canvas/Controls/DuelLife/Fill:Image.fillAmount == 1
press /Canvas/PlayButton
expect /Canvas/Controls/Mobile/Combo.activeInHierarchy == true
walk #Player to /Gangster0 within 1.0
seconds 0.35
expect #Player:Animator.state == "Idle"
press /Canvas/Controls/Mobile/Combo/Punch2
seconds 1
expect /Gangster0:FighterEnemy.enemyHealthAmount <= 0
expect /Gangster0:Animator.state == "Dying"
expect /Gangster1.active == false
# The fallen gangster leaves five seconds after his death and the next one steps in.
seconds 4.5
expect /Gangster0.active == false
expect /Gangster1.active == true
expect /Player/Arrow:TargetPod.arrowTarget == /Gangster1
expect /Canvas/Success.active == false
walk #Player to /Gangster1 within 1.0
seconds 0.35
press /Canvas/Controls/Mobile/Combo/Punch2
seconds 1
expect /Gangster1:FighterEnemy.enemyHealthAmount <= 0
seconds 3.8
expect /Gangster1.active == true
expect /Canvas/Success.active == false
# The frame he leaves is the frame the level is won: well inside the second the chain would wait.
seconds 0.6
expect /Gangster1.active == false
expect /Canvas/Success.active == true
expect /Canvas/Failed.active == false
expect /Canvas/Controls/DuelLife/Fill:Image.fillAmount > 0
expect @Levels_Handler.Progress == 0
expect Time::timeScale == 0
expect GlobalScripts::CurrLevelIndex == 2
expect Store::int.Tank1 == 3
# Next leads back through the character selection.
press /Canvas/Success/Next
frames 2
expect Scene::name == "Player_Selection"
expect Time::timeScale == 1
