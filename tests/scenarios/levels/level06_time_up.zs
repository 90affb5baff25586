# Level 6: waiting for the countdown to run out loses it: the label says so and the failed panel
# freezes the world, leaving the level index where it was.
set GlobalScripts::CurrLevelIndex 5
load Game_Play
frames 2
expect /Canvas/Controls/Timer.text == "05:10"
expect Time::timeScale == 0
press /Canvas/PlayButton
expect Time::timeScale == 1
# Long frames: the countdown counts game time however it is sliced.
frame-dt 0.1
game-seconds 308
expect /Canvas/Failed.active == false
expect /Canvas/Failed/TimeUp.text == ""
game-seconds 1.9
expect /Canvas/Failed.active == false
seconds 1
expect /Canvas/Failed/TimeUp.text == "Time's Up"
expect /Canvas/Failed.active == true
expect /Canvas/Success.active == false
expect Time::timeScale == 0
expect GlobalScripts::CurrLevelIndex == 5
# Retry reloads the level with its full allowance, waiting behind the play button again.
press /Canvas/Failed/Restart
frames 30
expect Time::timeScale == 0
expect /Canvas/PlayButton.active == true
expect Scene::name == "Game_Play"
expect /Canvas/Controls/Timer.text == "05:10"
