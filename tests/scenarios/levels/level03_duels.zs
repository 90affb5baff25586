# Level 3 by the duels: the other way to win it. The hero steps left out of the cell, wide of the
# stretcher so the rescue never starts, and beats the three gangsters of the yard one after the
# other with the two-limb Punch2; each shows five seconds after the one before him falls, and the
# third defeat wins at once with the objective chain still at its first checkpoint.
set GlobalScripts::CurrLevelIndex 2
load Game_Play
frames 2
expect /Gangster0.active == true
expect /Gangster1.active == false
expect /Gangster2.active == false
press /Canvas/PlayButton
walk #Player to "(-8, 0, -12)" within 0.5
walk #Player to /Gangster0 within 1.0
seconds 0.35
press /Canvas/Controls/Mobile/Combo/Punch2
seconds 6
expect /Gangster0.active == false
expect /Gangster1.active == true
expect /Gangster2.active == false
walk #Player to /Gangster1 within 1.0
seconds 0.35
press /Canvas/Controls/Mobile/Combo/Punch2
seconds 6
expect /Gangster1.active == false
expect /Gangster2.active == true
expect /Canvas/Success.active == false
walk #Player to /Gangster2 within 1.0
seconds 0.35
press /Canvas/Controls/Mobile/Combo/Punch2
seconds 1
expect /Gangster2:FighterEnemy.enemyHealthAmount <= 0
expect /Canvas/Success.active == false
seconds 4.5
expect /Gangster2.active == false
expect /Canvas/Success.active == true
expect /Canvas/Failed.active == false
expect /Canvas/Controls/DuelLife/Fill:Image.fillAmount > 0
expect @Levels_Handler.Progress == 0
expect /Levels/L2/Stretcher.active == true
expect #Player:Animator.param.carrystate == false
expect Time::timeScale == 0
expect GlobalScripts::CurrLevelIndex == 3
expect Store::int.Tank1 == 4
