# Level 2: a hero who walks up to the gangster and stands idle without striking loses the duel. Each
# of the gangster's kicks and punches that meets the hero standing open takes one tenth off the duel
# bar, however long the limb stays on him, so the bar lasts ten blows; the strike that empties it
# opens the failed panel at once: the world freezes with the hero still reeling from that blow.
set GlobalScripts::CurrLevelIndex 1
load Game_Play
frames 2
press /Canvas/PlayButton
walk #Player to /Gangster0 within 1.0
# The gangster woke as the hero stepped onto the yard; a walking hero is not open to his blows.
expect /Gangster0.active == true
expect /Canvas/Controls/DuelLife/Fill:Image.fillAmount == 1
seconds 5
expect /Canvas/Controls/DuelLife/Fill:Image.fillAmount >= 0.7
expect /Canvas/Controls/DuelLife/Fill:Image.fillAmount <= 0.9
expect /Canvas/Failed.active == false
seconds 20
expect /Canvas/Controls/DuelLife/Fill:Image.fillAmount > 0
expect /Canvas/Failed.active == false
seconds 40
expect /Canvas/Controls/DuelLife/Fill:Image.fillAmount == 0
expect /Canvas/Failed.active == true
expect /Canvas/Failed/Reason.text == "The hero fell"
expect /Canvas/Success.active == false
expect Time::timeScale == 0
expect #Player:Animator.state == "Reaction"
# The duel bar alone ends it: the hero's health is untouched and the gangster was never struck.
expect #Player:Health_Bar.hp == 100
expect /Gangster0:FighterEnemy.enemyHealthAmount == 1
expect GlobalScripts::CurrLevelIndex == 1
