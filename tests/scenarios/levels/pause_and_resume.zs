# Any level pauses from its pause button: the countdown holds under the paused panel, resume runs it
# on, and restart from the panel reloads the same level behind its play button.
set GlobalScripts::CurrLevelIndex 7
load Game_Play
frames 2
expect /Canvas/PauseBtn.active == false
press /Canvas/PlayButton
expect /Canvas/PauseBtn.active == true
game-seconds 5
expect /Canvas/Controls/Timer.text == "05:10"
press /Canvas/PauseBtn
expect Time::timeScale == 0
expect /Canvas/Paused.active == true
seconds 3
expect /Canvas/Controls/Timer.text == "05:10"
press /Canvas/Paused/Resume
expect Time::timeScale == 1
expect /Canvas/Paused.active == false
game-seconds 2
expect /Canvas/Controls/Timer.text == "05:08"
press /Canvas/PauseBtn
press /Canvas/Paused/Restart
frames 30
expect Scene::name == "Game_Play"
expect GlobalScripts::CurrLevelIndex == 7
expect /Canvas/Controls/Timer.text == "05:15"
expect /Canvas/PlayButton.active == true
expect /Levels/L7.active == true
