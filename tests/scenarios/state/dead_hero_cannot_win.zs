# A hero already dead cannot win: his body sliding onto the last checkpoint, or the last guard falling
# in the same moment, asks for a success that is refused; the failed panel opens 2 s after the death.
set GlobalScripts::CurrLevelIndex 5
load Game_Play
frames 2
press /Canvas/PlayButton
frames 2
log-clear
call #Player:Health_Bar OnHit
expect #Player:Health_Bar.died == true
call @Game_PlayScript OnSuccessAfter
call @Game_PlayScript OnSuccess
expect-log success ignored: the hero has died
game-seconds 1.2
expect /Canvas/Success.active == false
expect GlobalScripts::CurrLevelIndex == 5
seconds 1
expect /Canvas/Failed.active == true
expect /Canvas/Success.active == false
# A living hero still wins.
press /Canvas/Failed/Restart
frames 30
press /Canvas/PlayButton
call @Game_PlayScript OnSuccess
expect /Canvas/Success.active == true
expect GlobalScripts::CurrLevelIndex == 6
