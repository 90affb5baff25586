# Level 10: a hero who touches the cell door and then stands among the guards without fighting back is beaten
# down from his 100 health; the failed panel opens two seconds after his death (his death animation, two
# seconds long, has just played through when the world freezes), no guard is counted as beaten, the level index
# stays, and Retry brings the level back from the start.
set GlobalScripts::CurrLevelIndex 9
load Game_Play
frames 2
expect #Player:Health_Bar.hp == 100
press /Canvas/PlayButton
walk #Player to /Levels/L9/CellDoor within 1.0
expect @Levels_Handler.Progress == 1
seconds 1.2
expect /Levels/L9/Guard0.active == true
# The three guards and the sentry at the main gate.
expect @Levels_Handler.Enemies == 4
# Ten seconds of standing there: the guards' fists land and the bar shows it, but he is still up.
seconds 10
expect #Player:Health_Bar.hp < 100
expect #Player:Health_Bar.hp > 0
expect "/Canvas/Controls/Health/Fill:Image.fillAmount" < 1
expect #Player:Health_Bar.died == false
expect /Canvas/Failed.active == false
# Long enough for the end: the world freezes when the failed panel opens, so waiting on changes nothing.
seconds 30
expect #Player:Health_Bar.hp <= 0
expect #Player:Health_Bar.died == true
expect #Player:Animator.state == "Dying"
expect #Player:Animator.normalizedTime ~= 1 0.02
expect /Canvas/Failed.active == true
expect /Canvas/Success.active == false
expect Time::timeScale == 0
expect @Levels_Handler.Progress == 1
# The fight is not won: some of the four are still up.
expect @Levels_Handler.Enemies > 0
expect GlobalScripts::CurrLevelIndex == 9
# Retry reloads the level: full health, the guards hidden again, the chain at its start, behind the play button.
press /Canvas/Failed/Restart
frames 30
expect Scene::name == "Game_Play"
expect /Canvas/PlayButton.active == true
expect /Canvas/Failed.active == false
expect #Player:Health_Bar.hp == 100
expect #Player:Animator.state == "Idle"
expect @Levels_Handler.Progress == 0
expect /Levels/L9/CellDoor.active == true
expect /Levels/L9/Guard0.active == false
expect /Canvas/Controls/Timer.text == "05:30"
expect GlobalScripts::CurrLevelIndex == 9
