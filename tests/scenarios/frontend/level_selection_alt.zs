# The alternative level screen: "LevelOpen" normalised to 1..3 on creation, scenes loaded by name.
load Level_Selection
clear-scene
spawn {"name": "Alt", "components": [{"type": "LevelSelection", "loading": "Alt/Loading", "bg": "Alt/Bg", "scroll": "Alt/Scroll", "btns": "Alt/Btns", "buttonSound": "click", "levelsContent": ["Alt/Scroll/L1", "Alt/Scroll/L2", "Alt/Scroll/L3", "Alt/Scroll/L4"]}, {"type": "AudioSource"}], "children": [{"name": "Loading", "active": false}, {"name": "Bg"}, {"name": "Btns"}, {"name": "Scroll", "children": [{"name": "L1", "components": [{"type": "Button", "interactable": false, "onClick": [{"target": "Alt", "operation": "ChangeScene", "argument": "Game_Play"}]}], "children": [{"name": "Lock"}]}, {"name": "L2", "components": [{"type": "Button", "interactable": false, "onClick": [{"target": "Alt", "operation": "ChangeScene", "argument": "Game_Play"}]}], "children": [{"name": "Lock"}]}, {"name": "L3", "components": [{"type": "Button", "interactable": false, "onClick": [{"target": "Alt", "operation": "ChangeScene", "argument": "Game_Play"}]}], "children": [{"name": "Lock"}]}, {"name": "L4", "components": [{"type": "Button", "interactable": false, "onClick": [{"target": "Alt", "operation": "ChangeScene", "argument": "Game_Play"}]}], "children": [{"name": "Lock"}]}]}, {"name": "Back", "components": [{"type": "Button", "interactable": true, "onClick": [{"target": "Alt", "operation": "OnBtnBack"}]}]}]}
expect Store::int.LevelOpen == 1
expect @LevelSelection.levelOpen == 1
expect-log "Levlssss0"
frames 1
expect MainMenu_Script::mainmenufirst == true
expect /Alt/Scroll/L1:Button.interactable == true
expect /Alt/Scroll/L1/Lock.active == false
expect /Alt/Scroll/L2:Button.interactable == false

# Above 2 becomes 3, and the first three buttons unlock.
store set-int LevelOpen 5
load Level_Selection
clear-scene
spawn {"name": "Alt", "components": [{"type": "LevelSelection", "loading": "Alt/Loading", "bg": "Alt/Bg", "scroll": "Alt/Scroll", "btns": "Alt/Btns", "buttonSound": "click", "levelsContent": ["Alt/Scroll/L1", "Alt/Scroll/L2", "Alt/Scroll/L3", "Alt/Scroll/L4"]}, {"type": "AudioSource"}], "children": [{"name": "Loading", "active": false}, {"name": "Bg"}, {"name": "Btns"}, {"name": "Scroll", "children": [{"name": "L1", "components": [{"type": "Button", "interactable": false, "onClick": [{"target": "Alt", "operation": "ChangeScene", "argument": "Game_Play"}]}], "children": [{"name": "Lock"}]}, {"name": "L2", "components": [{"type": "Button", "interactable": false, "onClick": [{"target": "Alt", "operation": "ChangeScene", "argument": "Game_Play"}]}], "children": [{"name": "Lock"}]}, {"name": "L3", "components": [{"type": "Button", "interactable": false, "onClick": [{"target": "Alt", "operation": "ChangeScene", "argument": "Game_Play"}]}], "children": [{"name": "Lock"}]}, {"name": "L4", "components": [{"type": "Button", "interactable": false, "onClick": [{"target": "Alt", "operation": "ChangeScene", "argument": "Game_Play"}]}], "children": [{"name": "Lock"}]}]}, {"name": "Back", "components": [{"type": "Button", "interactable": true, "onClick": [{"target": "Alt", "operation": "OnBtnBack"}]}]}]}
expect Store::int.LevelOpen == 3
frames 1
expect /Alt/Scroll/L3:Button.interactable == true
expect /Alt/Scroll/L4:Button.interactable == false
expect /Alt/Scroll/L4/Lock.active == true

# A level button passes its scene name: the loading panel replaces the screen and the scene loads.
press /Alt/Scroll/L2
expect LevelSelection::levelLoaded == "Game_Play"
expect /Alt/Loading.active == true
expect /Alt/Bg.active == false
expect /Alt/Scroll.active == false
expect /Alt/Btns.active == false
expect /Alt:AudioSource.playCount == 1
frames 1
expect Scene::name == "Game_Play"

# Back opens the scene one build index below.
load Level_Selection
clear-scene
spawn {"name": "Alt", "components": [{"type": "LevelSelection", "loading": "Alt/Loading", "bg": "Alt/Bg", "scroll": "Alt/Scroll", "btns": "Alt/Btns", "buttonSound": "click", "levelsContent": ["Alt/Scroll/L1", "Alt/Scroll/L2", "Alt/Scroll/L3", "Alt/Scroll/L4"]}, {"type": "AudioSource"}], "children": [{"name": "Loading", "active": false}, {"name": "Bg"}, {"name": "Btns"}, {"name": "Scroll", "children": [{"name": "L1", "components": [{"type": "Button", "interactable": false, "onClick": [{"target": "Alt", "operation": "ChangeScene", "argument": "Game_Play"}]}], "children": [{"name": "Lock"}]}, {"name": "L2", "components": [{"type": "Button", "interactable": false, "onClick": [{"target": "Alt", "operation": "ChangeScene", "argument": "Game_Play"}]}], "children": [{"name": "Lock"}]}, {"name": "L3", "components": [{"type": "Button", "interactable": false, "onClick": [{"target": "Alt", "operation": "ChangeScene", "argument": "Game_Play"}]}], "children": [{"name": "Lock"}]}, {"name": "L4", "components": [{"type": "Button", "interactable": false, "onClick": [{"target": "Alt", "operation": "ChangeScene", "argument": "Game_Play"}]}], "children": [{"name": "Lock"}]}]}, {"name": "Back", "components": [{"type": "Button", "interactable": true, "onClick": [{"target": "Alt", "operation": "OnBtnBack"}]}]}]}
frames 1
press /Alt/Back
frames 1
expect Scene::name == "Player_Selection"
