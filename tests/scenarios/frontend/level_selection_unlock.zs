# The level selection unlocks level buttons by the stored count "Tank1", which it normalises to 1..10.
# The fixture: twelve locked level buttons, each with its lock mark as first child.

# The ad controller as the start-up scene creates it: it stays for the whole run and opens the
# main menu three seconds after its creation, asking for the two top banners.
load Main_Menu
clear-scene
spawn {"name": "Ads", "components": [{"type": "AdsScript"}]}
game-seconds 3.1
expect AdsScript::bannerRequests == 4

# First launch: nothing stored, so 1 is written back and only level button 1 is playable.
load Level_Selection
clear-scene
spawn {"name": "Levels", "components": [{"type": "Levels_Selection", "loading": "Levels/Loading", "buttonSound": "click", "levelsContent": ["Levels/B1", "Levels/B2", "Levels/B3", "Levels/B4", "Levels/B5", "Levels/B6", "Levels/B7", "Levels/B8", "Levels/B9", "Levels/B10", "Levels/B11", "Levels/B12"]}, {"type": "AudioSource"}], "children": [{"name": "B1", "components": [{"type": "Button", "interactable": false, "onClick": [{"target": "Levels", "operation": "OnBtnLevel1"}]}], "children": [{"name": "Lock"}]}, {"name": "B2", "components": [{"type": "Button", "interactable": false, "onClick": [{"target": "Levels", "operation": "OnBtnLevel2"}]}], "children": [{"name": "Lock"}]}, {"name": "B3", "components": [{"type": "Button", "interactable": false, "onClick": [{"target": "Levels", "operation": "OnBtnLevel3"}]}], "children": [{"name": "Lock"}]}, {"name": "B4", "components": [{"type": "Button", "interactable": false, "onClick": [{"target": "Levels", "operation": "OnBtnLevel4"}]}], "children": [{"name": "Lock"}]}, {"name": "B5", "components": [{"type": "Button", "interactable": false, "onClick": [{"target": "Levels", "operation": "OnBtnLevel5"}]}], "children": [{"name": "Lock"}]}, {"name": "B6", "components": [{"type": "Button", "interactable": false, "onClick": [{"target": "Levels", "operation": "OnBtnLevel6"}]}], "children": [{"name": "Lock"}]}, {"name": "B7", "components": [{"type": "Button", "interactable": false, "onClick": [{"target": "Levels", "operation": "OnBtnLevel7"}]}], "children": [{"name": "Lock"}]}, {"name": "B8", "components": [{"type": "Button", "interactable": false, "onClick": [{"target": "Levels", "operation": "OnBtnLevel8"}]}], "children": [{"name": "Lock"}]}, {"name": "B9", "components": [{"type": "Button", "interactable": false, "onClick": [{"target": "Levels", "operation": "OnBtnLevel9"}]}], "children": [{"name": "Lock"}]}, {"name": "B10", "components": [{"type": "Button", "interactable": false, "onClick": [{"target": "Levels", "operation": "OnBtnLevel10"}]}], "children": [{"name": "Lock"}]}, {"name": "B11", "components": [{"type": "Button", "interactable": false, "onClick": [{"target": "Levels", "operation": "OnBtnLevel11"}]}], "children": [{"name": "Lock"}]}, {"name": "B12", "components": [{"type": "Button", "interactable": false, "onClick": [{"target": "Levels", "operation": "OnBtnLevel12"}]}], "children": [{"name": "Lock"}]}, {"name": "Loading", "active": false}, {"name": "Back", "components": [{"type": "Button", "interactable": true, "onClick": [{"target": "Levels", "operation": "OnBtnBack"}]}]}]}
frames 1
expect Store::int.Tank1 == 1
expect @Levels_Selection.levelOpen == 1
expect-log "Open Tanks1 Level: 0"
expect AdsScript::bannerRequests == 6
expect /Levels/B1:Button.interactable == true
expect /Levels/B1/Lock.active == false
expect /Levels/B2:Button.interactable == false
expect /Levels/B2/Lock.active == true
expect /Levels/B12:Button.interactable == false
# A locked button does nothing when pressed.
press /Levels/B2
expect /Levels/Loading.active == false
expect GlobalScripts::CurrLevelIndex == 0

# A count inside the range stays as stored.
store set-int Tank1 5
load Level_Selection
clear-scene
spawn {"name": "Levels", "components": [{"type": "Levels_Selection", "loading": "Levels/Loading", "buttonSound": "click", "levelsContent": ["Levels/B1", "Levels/B2", "Levels/B3", "Levels/B4", "Levels/B5", "Levels/B6", "Levels/B7", "Levels/B8", "Levels/B9", "Levels/B10", "Levels/B11", "Levels/B12"]}, {"type": "AudioSource"}], "children": [{"name": "B1", "components": [{"type": "Button", "interactable": false, "onClick": [{"target": "Levels", "operation": "OnBtnLevel1"}]}], "children": [{"name": "Lock"}]}, {"name": "B2", "components": [{"type": "Button", "interactable": false, "onClick": [{"target": "Levels", "operation": "OnBtnLevel2"}]}], "children": [{"name": "Lock"}]}, {"name": "B3", "components": [{"type": "Button", "interactable": false, "onClick": [{"target": "Levels", "operation": "OnBtnLevel3"}]}], "children": [{"name": "Lock"}]}, {"name": "B4", "components": [{"type": "Button", "interactable": false, "onClick": [{"target": "Levels", "operation": "OnBtnLevel4"}]}], "children": [{"name": "Lock"}]}, {"name": "B5", "components": [{"type": "Button", "interactable": false, "onClick": [{"target": "Levels", "operation": "OnBtnLevel5"}]}], "children": [{"name": "Lock"}]}, {"name": "B6", "components": [{"type": "Button", "interactable": false, "onClick": [{"target": "Levels", "operation": "OnBtnLevel6"}]}], "children": [{"name": "Lock"}]}, {"name": "B7", "components": [{"type": "Button", "interactable": false, "onClick": [{"target": "Levels", "operation": "OnBtnLevel7"}]}], "children": [{"name": "Lock"}]}, {"name": "B8", "components": [{"type": "Button", "interactable": false, "onClick": [{"target": "Levels", "operation": "OnBtnLevel8"}]}], "children": [{"name": "Lock"}]}, {"name": "B9", "components": [{"type": "Button", "interactable": false, "onClick": [{"target": "Levels", "operation": "OnBtnLevel9"}]}], "children": [{"name": "Lock"}]}, {"name": "B10", "components": [{"type": "Button", "interactable": false, "onClick": [{"target": "Levels", "operation": "OnBtnLevel10"}]}], "children": [{"name": "Lock"}]}, {"name": "B11", "components": [{"type": "Button", "interactable": false, "onClick": [{"target": "Levels", "operation": "OnBtnLevel11"}]}], "children": [{"name": "Lock"}]}, {"name": "B12", "components": [{"type": "Button", "interactable": false, "onClick": [{"target": "Levels", "operation": "OnBtnLevel12"}]}], "children": [{"name": "Lock"}]}, {"name": "Loading", "active": false}, {"name": "Back", "components": [{"type": "Button", "interactable": true, "onClick": [{"target": "Levels", "operation": "OnBtnBack"}]}]}]}
frames 1
expect Store::int.Tank1 == 5
expect /Levels/B5:Button.interactable == true
expect /Levels/B5/Lock.active == false
expect /Levels/B6:Button.interactable == false
expect /Levels/B6/Lock.active == true

# A stored 12 is written back as 10: buttons 1 to 10 unlock, 11 and 12 never do.
store set-int Tank1 12
load Level_Selection
clear-scene
spawn {"name": "Levels", "components": [{"type": "Levels_Selection", "loading": "Levels/Loading", "buttonSound": "click", "levelsContent": ["Levels/B1", "Levels/B2", "Levels/B3", "Levels/B4", "Levels/B5", "Levels/B6", "Levels/B7", "Levels/B8", "Levels/B9", "Levels/B10", "Levels/B11", "Levels/B12"]}, {"type": "AudioSource"}], "children": [{"name": "B1", "components": [{"type": "Button", "interactable": false, "onClick": [{"target": "Levels", "operation": "OnBtnLevel1"}]}], "children": [{"name": "Lock"}]}, {"name": "B2", "components": [{"type": "Button", "interactable": false, "onClick": [{"target": "Levels", "operation": "OnBtnLevel2"}]}], "children": [{"name": "Lock"}]}, {"name": "B3", "components": [{"type": "Button", "interactable": false, "onClick": [{"target": "Levels", "operation": "OnBtnLevel3"}]}], "children": [{"name": "Lock"}]}, {"name": "B4", "components": [{"type": "Button", "interactable": false, "onClick": [{"target": "Levels", "operation": "OnBtnLevel4"}]}], "children": [{"name": "Lock"}]}, {"name": "B5", "components": [{"type": "Button", "interactable": false, "onClick": [{"target": "Levels", "operation": "OnBtnLevel5"}]}], "children": [{"name": "Lock"}]}, {"name": "B6", "components": [{"type": "Button", "interactable": false, "onClick": [{"target": "Levels", "operation": "OnBtnLevel6"}]}], "children": [{"name": "Lock"}]}, {"name": "B7", "components": [{"type": "Button", "interactable": false, "onClick": [{"target": "Levels", "operation": "OnBtnLevel7"}]}], "children": [{"name": "Lock"}]}, {"name": "B8", "components": [{"type": "Button", "interactable": false, "onClick": [{"target": "Levels", "operation": "OnBtnLevel8"}]}], "children": [{"name": "Lock"}]}, {"name": "B9", "components": [{"type": "Button", "interactable": false, "onClick": [{"target": "Levels", "operation": "OnBtnLevel9"}]}], "children": [{"name": "Lock"}]}, {"name": "B10", "components": [{"type": "Button", "interactable": false, "onClick": [{"target": "Levels", "operation": "OnBtnLevel10"}]}], "children": [{"name": "Lock"}]}, {"name": "B11", "components": [{"type": "Button", "interactable": false, "onClick": [{"target": "Levels", "operation": "OnBtnLevel11"}]}], "children": [{"name": "Lock"}]}, {"name": "B12", "components": [{"type": "Button", "interactable": false, "onClick": [{"target": "Levels", "operation": "OnBtnLevel12"}]}], "children": [{"name": "Lock"}]}, {"name": "Loading", "active": false}, {"name": "Back", "components": [{"type": "Button", "interactable": true, "onClick": [{"target": "Levels", "operation": "OnBtnBack"}]}]}]}
frames 1
expect-log "Open Tanks1 Level: 12"
expect Store::int.Tank1 == 10
expect @Levels_Selection.levelOpen == 10
expect /Levels/B1:Button.interactable == true
expect /Levels/B10:Button.interactable == true
expect /Levels/B10/Lock.active == false
expect /Levels/B11:Button.interactable == false
expect /Levels/B11/Lock.active == true
expect /Levels/B12:Button.interactable == false
expect /Levels/B12/Lock.active == true

# A negative count is stored as 1.
store set-int Tank1 -3
load Level_Selection
clear-scene
spawn {"name": "Levels", "components": [{"type": "Levels_Selection", "loading": "Levels/Loading", "buttonSound": "click", "levelsContent": ["Levels/B1", "Levels/B2", "Levels/B3", "Levels/B4", "Levels/B5", "Levels/B6", "Levels/B7", "Levels/B8", "Levels/B9", "Levels/B10", "Levels/B11", "Levels/B12"]}, {"type": "AudioSource"}], "children": [{"name": "B1", "components": [{"type": "Button", "interactable": false, "onClick": [{"target": "Levels", "operation": "OnBtnLevel1"}]}], "children": [{"name": "Lock"}]}, {"name": "B2", "components": [{"type": "Button", "interactable": false, "onClick": [{"target": "Levels", "operation": "OnBtnLevel2"}]}], "children": [{"name": "Lock"}]}, {"name": "B3", "components": [{"type": "Button", "interactable": false, "onClick": [{"target": "Levels", "operation": "OnBtnLevel3"}]}], "children": [{"name": "Lock"}]}, {"name": "B4", "components": [{"type": "Button", "interactable": false, "onClick": [{"target": "Levels", "operation": "OnBtnLevel4"}]}], "children": [{"name": "Lock"}]}, {"name": "B5", "components": [{"type": "Button", "interactable": false, "onClick": [{"target": "Levels", "operation": "OnBtnLevel5"}]}], "children": [{"name": "Lock"}]}, {"name": "B6", "components": [{"type": "Button", "interactable": false, "onClick": [{"target": "Levels", "operation": "OnBtnLevel6"}]}], "children": [{"name": "Lock"}]}, {"name": "B7", "components": [{"type": "Button", "interactable": false, "onClick": [{"target": "Levels", "operation": "OnBtnLevel7"}]}], "children": [{"name": "Lock"}]}, {"name": "B8", "components": [{"type": "Button", "interactable": false, "onClick": [{"target": "Levels", "operation": "OnBtnLevel8"}]}], "children": [{"name": "Lock"}]}, {"name": "B9", "components": [{"type": "Button", "interactable": false, "onClick": [{"target": "Levels", "operation": "OnBtnLevel9"}]}], "children": [{"name": "Lock"}]}, {"name": "B10", "components": [{"type": "Button", "interactable": false, "onClick": [{"target": "Levels", "operation": "OnBtnLevel10"}]}], "children": [{"name": "Lock"}]}, {"name": "B11", "components": [{"type": "Button", "interactable": false, "onClick": [{"target": "Levels", "operation": "OnBtnLevel11"}]}], "children": [{"name": "Lock"}]}, {"name": "B12", "components": [{"type": "Button", "interactable": false, "onClick": [{"target": "Levels", "operation": "OnBtnLevel12"}]}], "children": [{"name": "Lock"}]}, {"name": "Loading", "active": false}, {"name": "Back", "components": [{"type": "Button", "interactable": true, "onClick": [{"target": "Levels", "operation": "OnBtnBack"}]}]}]}
frames 1
expect Store::int.Tank1 == 1
expect /Levels/B2:Button.interactable == false
