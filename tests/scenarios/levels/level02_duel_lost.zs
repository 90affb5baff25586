# Level 2: a hero who walks up to the gangster and stands idle without striking loses the duel. The
# gangster's strikes drain the duel bar while the hero stands open, and the strike that empties it
# opens the failed panel at once: the world freezes with the hero still reeling from that blow.
set GlobalScripts::CurrLevelIndex 1
load Game_Play
frames 2
press /Canvas/PlayButton
walk #Player to /Gangster0 within 1.0
# His first kick began while the hero was still walking, and a walking hero is not open to it.
seconds 1
expect #Player:Animator.state == "Idle"
expect /Canvas/Controls/DuelLife/Fill:Image.fillAmount == 1
expect /Canvas/Failed.active == false
seconds 24
expect /Canvas/Controls/DuelLife/Fill:Image.fillAmount == 0
expect /Canvas/Failed.active == true
expect /Canvas/Success.active == false
expect Time::timeScale == 0
expect #Player:Animator.state == "Reaction"
# The duel bar alone ends it: the hero's health is untouched and the gangster was never struck.
expect #Player:Health_Bar.hp == 100
expect /Gangster0:FighterEnemy.enemyHealthAmount == 1
expect GlobalScripts::CurrLevelIndex == 1
