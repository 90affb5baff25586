# A level button stores its level index, shows the loading panel, requests an interstitial and
# loads "Game_Play" three seconds of game time later.
# The ad controller as the start-up scene creates it: it stays for the whole run and opens the
# main menu three seconds after its creation, asking for the two top banners.
# The levels here are small fixtures: the game's own scenes stand aside.
use-scenes ../stand-in-scenes
load Main_Menu
clear-scene
spawn {"name": "Ads", "components": [{"type": "AdsScript"}]}
game-seconds 3.1
expect AdsScript::bannerRequests == 2

store set-int Tank1 10
load Level_Selection
clear-scene
spawn {"name": "Levels", "components": [{"type": "Levels_Selection", "loading": "Levels/Loading", "buttonSound": "click", "levelsContent": ["Levels/B1", "Levels/B2", "Levels/B3", "Levels/B4", "Levels/B5", "Levels/B6", "Levels/B7", "Levels/B8", "Levels/B9", "Levels/B10", "Levels/B11", "Levels/B12"]}, {"type": "AudioSource"}], "children": [{"name": "B1", "components": [{"type": "Button", "interactable": false, "onClick": [{"target": "Levels", "operation": "OnBtnLevel1"}]}], "children": [{"name": "Lock"}]}, {"name": "B2", "components": [{"type": "Button", "interactable": false, "onClick": [{"target": "Levels", "operation": "OnBtnLevel2"}]}], "children": [{"name": "Lock"}]}, {"name": "B3", "components": [{"type": "Button", "interactable": false, "onClick": [{"target": "Levels", "operation": "OnBtnLevel3"}]}], "children": [{"name": "Lock"}]}, {"name": "B4", "components": [{"type": "Button", "interactable": false, "onClick": [{"target": "Levels", "operation": "OnBtnLevel4"}]}], "children": [{"name": "Lock"}]}, {"name": "B5", "components": [{"type": "Button", "interactable": false, "onClick": [{"target": "Levels", "operation": "OnBtnLevel5"}]}], "children": [{"name": "Lock"}]}, {"name": "B6", "components": [{"type": "Button", "interactable": false, "onClick": [{"target": "Levels", "operation": "OnBtnLevel6"}]}], "children": [{"name": "Lock"}]}, {"name": "B7", "components": [{"type": "Button", "interactable": false, "onClick": [{"target": "Levels", "operation": "OnBtnLevel7"}]}], "children": [{"name": "Lock"}]}, {"name": "B8", "components": [{"type": "Button", "interactable": false, "onClick": [{"target": "Levels", "operation": "OnBtnLevel8"}]}], "children": [{"name": "Lock"}]}, {"name": "B9", "components": [{"type": "Button", "interactable": false, "onClick": [{"target": "Levels", "operation": "OnBtnLevel9"}]}], "children": [{"name": "Lock"}]}, {"name": "B10", "components": [{"type": "Button", "interactable": false, "onClick": [{"target": "Levels", "operation": "OnBtnLevel10"}]}], "children": [{"name": "Lock"}]}, {"name": "B11", "components": [{"type": "Button", "interactable": false, "onClick": [{"target": "Levels", "operation": "OnBtnLevel11"}]}], "children": [{"name": "Lock"}]}, {"name": "B12", "components": [{"type": "Button", "interactable": false, "onClick": [{"target": "Levels", "operation": "OnBtnLevel12"}]}], "children": [{"name": "Lock"}]}, {"name": "Loading", "active": false}, {"name": "Back", "components": [{"type": "Button", "interactable": true, "onClick": [{"target": "Levels", "operation": "OnBtnBack"}]}]}]}
frames 1
press /Levels/B7
expect GlobalScripts::CurrLevelIndex == 6
expect /Levels/Loading.active == true
expect AdsScript::interstitialRequests == 1
expect /Levels:AudioSource.playCount == 1
game-seconds 2.9
expect Scene::name == "Level_Selection"
expect /Levels/Loading.active == true
game-seconds 0.2
expect Scene::name == "Game_Play"
expect GlobalScripts::CurrLevelIndex == 6

# Several presses within the three seconds: the last one pressed decides the index, and the first
# routine to finish loads the scene.
load Level_Selection
clear-scene
spawn {"name": "Levels", "components": [{"type": "Levels_Selection", "loading": "Levels/Loading", "buttonSound": "click", "levelsContent": ["Levels/B1", "Levels/B2", "Levels/B3", "Levels/B4", "Levels/B5", "Levels/B6", "Levels/B7", "Levels/B8", "Levels/B9", "Levels/B10", "Levels/B11", "Levels/B12"]}, {"type": "AudioSource"}], "children": [{"name": "B1", "components": [{"type": "Button", "interactable": false, "onClick": [{"target": "Levels", "operation": "OnBtnLevel1"}]}], "children": [{"name": "Lock"}]}, {"name": "B2", "components": [{"type": "Button", "interactable": false, "onClick": [{"target": "Levels", "operation": "OnBtnLevel2"}]}], "children": [{"name": "Lock"}]}, {"name": "B3", "components": [{"type": "Button", "interactable": false, "onClick": [{"target": "Levels", "operation": "OnBtnLevel3"}]}], "children": [{"name": "Lock"}]}, {"name": "B4", "components": [{"type": "Button", "interactable": false, "onClick": [{"target": "Levels", "operation": "OnBtnLevel4"}]}], "children": [{"name": "Lock"}]}, {"name": "B5", "components": [{"type": "Button", "interactable": false, "onClick": [{"target": "Levels", "operation": "OnBtnLevel5"}]}], "children": [{"name": "Lock"}]}, {"name": "B6", "components": [{"type": "Button", "interactable": false, "onClick": [{"target": "Levels", "operation": "OnBtnLevel6"}]}], "children": [{"name": "Lock"}]}, {"name": "B7", "components": [{"type": "Button", "interactable": false, "onClick": [{"target": "Levels", "operation": "OnBtnLevel7"}]}], "children": [{"name": "Lock"}]}, {"name": "B8", "components": [{"type": "Button", "interactable": false, "onClick": [{"target": "Levels", "operation": "OnBtnLevel8"}]}], "children": [{"name": "Lock"}]}, {"name": "B9", "components": [{"type": "Button", "interactable": false, "onClick": [{"target": "Levels", "operation": "OnBtnLevel9"}]}], "children": [{"name": "Lock"}]}, {"name": "B10", "components": [{"type": "Button", "interactable": false, "onClick": [{"target": "Levels", "operation": "OnBtnLevel10"}]}], "children": [{"name": "Lock"}]}, {"name": "B11", "components": [{"type": "Button", "interactable": false, "onClick": [{"target": "Levels", "operation": "OnBtnLevel11"}]}], "children": [{"name": "Lock"}]}, {"name": "B12", "components": [{"type": "Button", "interactable": false, "onClick": [{"target": "Levels", "operation": "OnBtnLevel12"}]}], "children": [{"name": "Lock"}]}, {"name": "Loading", "active": false}, {"name": "Back", "components": [{"type": "Button", "interactable": true, "onClick": [{"target": "Levels", "operation": "OnBtnBack"}]}]}]}
frames 1
press /Levels/B3
expect GlobalScripts::CurrLevelIndex == 2
game-seconds 1
press /Levels/B9
expect GlobalScripts::CurrLevelIndex == 8
expect AdsScript::interstitialRequests == 3
game-seconds 1.9
expect Scene::name == "Level_Selection"
game-seconds 0.2
expect Scene::name == "Game_Play"
expect GlobalScripts::CurrLevelIndex == 8

# The wait counts game time: a frozen world keeps the loading panel up.
load Level_Selection
clear-scene
spawn {"name": "Levels", "components": [{"type": "Levels_Selection", "loading": "Levels/Loading", "buttonSound": "click", "levelsContent": ["Levels/B1", "Levels/B2", "Levels/B3", "Levels/B4", "Levels/B5", "Levels/B6", "Levels/B7", "Levels/B8", "Levels/B9", "Levels/B10", "Levels/B11", "Levels/B12"]}, {"type": "AudioSource"}], "children": [{"name": "B1", "components": [{"type": "Button", "interactable": false, "onClick": [{"target": "Levels", "operation": "OnBtnLevel1"}]}], "children": [{"name": "Lock"}]}, {"name": "B2", "components": [{"type": "Button", "interactable": false, "onClick": [{"target": "Levels", "operation": "OnBtnLevel2"}]}], "children": [{"name": "Lock"}]}, {"name": "B3", "components": [{"type": "Button", "interactable": false, "onClick": [{"target": "Levels", "operation": "OnBtnLevel3"}]}], "children": [{"name": "Lock"}]}, {"name": "B4", "components": [{"type": "Button", "interactable": false, "onClick": [{"target": "Levels", "operation": "OnBtnLevel4"}]}], "children": [{"name": "Lock"}]}, {"name": "B5", "components": [{"type": "Button", "interactable": false, "onClick": [{"target": "Levels", "operation": "OnBtnLevel5"}]}], "children": [{"name": "Lock"}]}, {"name": "B6", "components": [{"type": "Button", "interactable": false, "onClick": [{"target": "Levels", "operation": "OnBtnLevel6"}]}], "children": [{"name": "Lock"}]}, {"name": "B7", "components": [{"type": "Button", "interactable": false, "onClick": [{"target": "Levels", "operation": "OnBtnLevel7"}]}], "children": [{"name": "Lock"}]}, {"name": "B8", "components": [{"type": "Button", "interactable": false, "onClick": [{"target": "Levels", "operation": "OnBtnLevel8"}]}], "children": [{"name": "Lock"}]}, {"name": "B9", "components": [{"type": "Button", "interactable": false, "onClick": [{"target": "Levels", "operation": "OnBtnLevel9"}]}], "children": [{"name": "Lock"}]}, {"name": "B10", "components": [{"type": "Button", "interactable": false, "onClick": [{"target": "Levels", "operation": "OnBtnLevel10"}]}], "children": [{"name": "Lock"}]}, {"name": "B11", "components": [{"type": "Button", "interactable": false, "onClick": [{"target": "Levels", "operation": "OnBtnLevel11"}]}], "children": [{"name": "Lock"}]}, {"name": "B12", "components": [{"type": "Button", "interactable": false, "onClick": [{"target": "Levels", "operation": "OnBtnLevel12"}]}], "children": [{"name": "Lock"}]}, {"name": "Loading", "active": false}, {"name": "Back", "components": [{"type": "Button", "interactable": true, "onClick": [{"target": "Levels", "operation": "OnBtnBack"}]}]}]}
frames 1
press /Levels/B1
expect GlobalScripts::CurrLevelIndex == 0
set Time::timeScale 0
seconds 5
expect Scene::name == "Level_Selection"
set Time::timeScale 1
game-seconds 3.1
expect Scene::name == "Game_Play"

# loadmainscene loads the gameplay scene at once.
load Level_Selection
clear-scene
spawn {"name": "Levels", "components": [{"type": "Levels_Selection", "loading": "Levels/Loading", "buttonSound": "click", "levelsContent": ["Levels/B1", "Levels/B2", "Levels/B3", "Levels/B4", "Levels/B5", "Levels/B6", "Levels/B7", "Levels/B8", "Levels/B9", "Levels/B10", "Levels/B11", "Levels/B12"]}, {"type": "AudioSource"}], "children": [{"name": "B1", "components": [{"type": "Button", "interactable": false, "onClick": [{"target": "Levels", "operation": "OnBtnLevel1"}]}], "children": [{"name": "Lock"}]}, {"name": "B2", "components": [{"type": "Button", "interactable": false, "onClick": [{"target": "Levels", "operation": "OnBtnLevel2"}]}], "children": [{"name": "Lock"}]}, {"name": "B3", "components": [{"type": "Button", "interactable": false, "onClick": [{"target": "Levels", "operation": "OnBtnLevel3"}]}], "children": [{"name": "Lock"}]}, {"name": "B4", "components": [{"type": "Button", "interactable": false, "onClick": [{"target": "Levels", "operation": "OnBtnLevel4"}]}], "children": [{"name": "Lock"}]}, {"name": "B5", "components": [{"type": "Button", "interactable": false, "onClick": [{"target": "Levels", "operation": "OnBtnLevel5"}]}], "children": [{"name": "Lock"}]}, {"name": "B6", "components": [{"type": "Button", "interactable": false, "onClick": [{"target": "Levels", "operation": "OnBtnLevel6"}]}], "children": [{"name": "Lock"}]}, {"name": "B7", "components": [{"type": "Button", "interactable": false, "onClick": [{"target": "Levels", "operation": "OnBtnLevel7"}]}], "children": [{"name": "Lock"}]}, {"name": "B8", "components": [{"type": "Button", "interactable": false, "onClick": [{"target": "Levels", "operation": "OnBtnLevel8"}]}], "children": [{"name": "Lock"}]}, {"name": "B9", "components": [{"type": "Button", "interactable": false, "onClick": [{"target": "Levels", "operation": "OnBtnLevel9"}]}], "children": [{"name": "Lock"}]}, {"name": "B10", "components": [{"type": "Button", "interactable": false, "onClick": [{"target": "Levels", "operation": "OnBtnLevel10"}]}], "children": [{"name": "Lock"}]}, {"name": "B11", "components": [{"type": "Button", "interactable": false, "onClick": [{"target": "Levels", "operation": "OnBtnLevel11"}]}], "children": [{"name": "Lock"}]}, {"name": "B12", "components": [{"type": "Button", "interactable": false, "onClick": [{"target": "Levels", "operation": "OnBtnLevel12"}]}], "children": [{"name": "Lock"}]}, {"name": "Loading", "active": false}, {"name": "Back", "components": [{"type": "Button", "interactable": true, "onClick": [{"target": "Levels", "operation": "OnBtnBack"}]}]}]}
frames 1
call @Levels_Selection loadmainscene
frames 1
expect Scene::name == "Game_Play"
