# A first launch played through: start-up to the menus, level 1 won as a player would, then back
# through the character and level selections, where level 2 is now open, and into level 2.
load 0
expect Scene::name == "Startup"
remote remote {"AdsOnSetting": true, "AdmobOnSetting": true, "FacebookOnSetting": true, "PrioritySetting": 2}
game-seconds 3.1
expect Scene::name == "Main_Menu"
frames 1
press /Canvas/Play
frames 2
expect Scene::name == "Player_Selection"
press /Canvas/Next
frames 2
expect Scene::name == "Level_Selection"
expect /Canvas/Grid/Level2:Button.interactable == false
press /Canvas/Grid/Level1
# The player closes the interstitial the level button brought up.
ads close
# The loading panel loads the level after three seconds; the level then waits frozen.
game-seconds 2.9
seconds 0.5
expect Scene::name == "Game_Play"
frames 2
expect GlobalScripts::CurrLevelIndex == 0
expect /Canvas/PlayButton.active == true

# Level 1: the staged fall plays out, then the hero carries the man to the ambulance.
press /Canvas/PlayButton
seconds 28
expect #Player.active == true
input joystick 0 1
seconds 3
input joystick 0 0
expect /Canvas/Success.active == true
expect GlobalScripts::CurrLevelIndex == 1
expect Store::int.Tank1 == 2

# Next: the character selection, then the level selection with level 2 open.
press /Canvas/Success/Next
frames 2
expect Scene::name == "Player_Selection"
press /Canvas/Next
frames 2
expect Scene::name == "Level_Selection"
expect /Canvas/Grid/Level2:Button.interactable == true
expect /Canvas/Grid/Level2/Lock.active == false
expect /Canvas/Grid/Level3:Button.interactable == false
press /Canvas/Grid/Level2
expect GlobalScripts::CurrLevelIndex == 1
ads close
# The loading panel loads the level after three seconds; the level then waits frozen.
game-seconds 2.9
seconds 0.5
expect Scene::name == "Game_Play"
frames 2
expect /Canvas/Controls/Timer.text == "05:10"
expect #Player:Health_Bar.hp == 100
expect /Levels/L1.active == true
expect /Levels/L0.active == false
expect /Canvas/PlayButton.active == true
