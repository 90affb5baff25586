# Level 2, the duels: two gangsters in the yard by the west end of the cell row, one after the
# other, hurt only by the six-button combo. The first sleeps until the hero steps onto the yard. A
# duel is an exchange of blows: the hero throws a combo button whenever he stands open (every half
# second; a press while he reels or strikes does nothing), each limb lands once per move while it
# sweeps through the gangster, and the gangster's kicks and punches land on the duel bar one blow
# each while the hero stands open. Five seconds after the fall the second gangster shows; his
# defeat wins at once, with no one-second delay.
set GlobalScripts::CurrLevelIndex 1
load Game_Play
frames 2
expect /Levels/L1.active == true
expect /Levels/L2.active == false
expect #Player:Health_Bar.hp == 100
expect /Canvas/Controls/Mission.text == "Go Fight with two Gangsters."
expect /Canvas/Controls/ExtraTime.active == false
expect /Gangster0.active == false
expect /Gangster1.active == false
expect /Canvas/Controls/DuelLife.active == false
press /Canvas/PlayButton
expect /Canvas/Controls/Mobile/Combo.activeInHierarchy == true
walk #Player to /Gangster0 within 1.2
expect /Gangster0.active == true
expect /Canvas/Controls/DuelLife.active == true
# Four seconds of the exchange: blows landed both ways, and neither bar is near empty.
press /Canvas/Controls/Mobile/Combo/Punch2
seconds 0.5
press /Canvas/Controls/Mobile/Combo/Punch1
seconds 0.5
press /Canvas/Controls/Mobile/Combo/Kick1
seconds 0.5
press /Canvas/Controls/Mobile/Combo/Punch2
seconds 0.5
press /Canvas/Controls/Mobile/Combo/Punch2
seconds 0.5
press /Canvas/Controls/Mobile/Combo/Punch1
seconds 0.5
press /Canvas/Controls/Mobile/Combo/Kick1
seconds 0.5
press /Canvas/Controls/Mobile/Combo/Punch2
seconds 0.5
expect /Gangster0:FighterEnemy.enemyHealthAmount < 0.8
expect /Gangster0:FighterEnemy.enemyHealthAmount > 0.3
expect /Canvas/Controls/DuelLife/Fill:Image.fillAmount < 1
expect /Canvas/Controls/DuelLife/Fill:Image.fillAmount >= 0.7
expect /Gangster0:Animator.state != "Dying"
press /Canvas/Controls/Mobile/Combo/Punch2
seconds 0.5
press /Canvas/Controls/Mobile/Combo/Punch1
seconds 0.5
press /Canvas/Controls/Mobile/Combo/Kick1
seconds 0.5
press /Canvas/Controls/Mobile/Combo/Punch2
seconds 0.5
press /Canvas/Controls/Mobile/Combo/Punch2
seconds 0.5
press /Canvas/Controls/Mobile/Combo/Punch1
seconds 0.5
press /Canvas/Controls/Mobile/Combo/Kick1
seconds 0.5
press /Canvas/Controls/Mobile/Combo/Punch2
seconds 0.5
press /Canvas/Controls/Mobile/Combo/Punch2
seconds 0.5
press /Canvas/Controls/Mobile/Combo/Punch1
seconds 0.5
press /Canvas/Controls/Mobile/Combo/Kick1
seconds 0.5
press /Canvas/Controls/Mobile/Combo/Punch2
seconds 0.5
press /Canvas/Controls/Mobile/Combo/Punch2
seconds 0.5
press /Canvas/Controls/Mobile/Combo/Punch1
seconds 0.5
press /Canvas/Controls/Mobile/Combo/Kick1
seconds 0.5
press /Canvas/Controls/Mobile/Combo/Punch2
seconds 0.5
press /Canvas/Controls/Mobile/Combo/Punch2
seconds 0.5
press /Canvas/Controls/Mobile/Combo/Punch1
seconds 0.5
press /Canvas/Controls/Mobile/Combo/Kick1
seconds 0.5
press /Canvas/Controls/Mobile/Combo/Punch2
seconds 0.5
expect /Gangster0:FighterEnemy.enemyHealthAmount <= 0
expect /Gangster1.active == false
# The fallen gangster leaves five seconds after his death and the next one steps in.
game-seconds 5.2
expect /Gangster0.active == false
expect /Gangster1.active == true
expect /Player/Arrow:TargetPod.arrowTarget == /Gangster1
expect /Canvas/Success.active == false
walk #Player to /Gangster1 within 1.2
press /Canvas/Controls/Mobile/Combo/Punch2
seconds 0.5
press /Canvas/Controls/Mobile/Combo/Punch1
seconds 0.5
press /Canvas/Controls/Mobile/Combo/Kick1
seconds 0.5
press /Canvas/Controls/Mobile/Combo/Punch2
seconds 0.5
press /Canvas/Controls/Mobile/Combo/Punch2
seconds 0.5
press /Canvas/Controls/Mobile/Combo/Punch1
seconds 0.5
press /Canvas/Controls/Mobile/Combo/Kick1
seconds 0.5
press /Canvas/Controls/Mobile/Combo/Punch2
seconds 0.5
expect /Gangster1:FighterEnemy.enemyHealthAmount > 0
expect /Canvas/Success.active == false
press /Canvas/Controls/Mobile/Combo/Punch2
seconds 0.5
press /Canvas/Controls/Mobile/Combo/Punch1
seconds 0.5
press /Canvas/Controls/Mobile/Combo/Kick1
seconds 0.5
press /Canvas/Controls/Mobile/Combo/Punch2
seconds 0.5
press /Canvas/Controls/Mobile/Combo/Punch2
seconds 0.5
press /Canvas/Controls/Mobile/Combo/Punch1
seconds 0.5
press /Canvas/Controls/Mobile/Combo/Kick1
seconds 0.5
press /Canvas/Controls/Mobile/Combo/Punch2
seconds 0.5
press /Canvas/Controls/Mobile/Combo/Punch2
seconds 0.5
press /Canvas/Controls/Mobile/Combo/Punch1
seconds 0.5
press /Canvas/Controls/Mobile/Combo/Kick1
seconds 0.5
press /Canvas/Controls/Mobile/Combo/Punch2
seconds 0.5
press /Canvas/Controls/Mobile/Combo/Punch2
seconds 0.5
press /Canvas/Controls/Mobile/Combo/Punch1
seconds 0.5
press /Canvas/Controls/Mobile/Combo/Kick1
seconds 0.5
press /Canvas/Controls/Mobile/Combo/Punch2
seconds 0.5
press /Canvas/Controls/Mobile/Combo/Punch2
seconds 0.5
press /Canvas/Controls/Mobile/Combo/Punch1
seconds 0.5
press /Canvas/Controls/Mobile/Combo/Kick1
seconds 0.5
press /Canvas/Controls/Mobile/Combo/Punch2
seconds 0.5
expect /Gangster1:FighterEnemy.enemyHealthAmount <= 0
# His fall is the level's second counted kill, the quota of its mission: the level is won as he
# goes down (the panel freezes him where he falls).
seconds 1
expect /Gangster1:Animator.state == "Dying"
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
