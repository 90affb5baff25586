# Choosing the hero: "SelectedHorse" follows the shown character with wrap-around and is reset to 0
# each time the screen opens; the screen runs the world even when reached from a frozen level.
store set-int SelectedHorse 3
load Player_Selection
clear-scene
set Time::timeScale 0
spawn {"name": "Chars", "components": [{"type": "Players_Selection", "buttonSound": "click", "GOList": ["Chars/M0", "Chars/M1", "Chars/M2", "Chars/M3"], "playerunlock": ["Chars/U0", "Chars/U1", "Chars/U2", "Chars/U3"], "powerimg": ["Chars/P0", "Chars/P1", "Chars/P2", "Chars/P3"]}, {"type": "AudioSource"}], "children": [{"name": "M0"}, {"name": "M1"}, {"name": "M2"}, {"name": "M3"}, {"name": "U0", "active": false}, {"name": "U1", "active": false}, {"name": "U2", "active": false}, {"name": "U3", "active": false}, {"name": "P0", "active": false}, {"name": "P1", "active": false}, {"name": "P2", "active": false}, {"name": "P3", "active": false}, {"name": "Btn1", "components": [{"type": "Button", "interactable": true, "onClick": [{"target": "Chars", "operation": "OnPlayerbtn1"}]}]}, {"name": "Btn2", "components": [{"type": "Button", "interactable": true, "onClick": [{"target": "Chars", "operation": "OnPlayerbtn2"}]}]}, {"name": "Btn3", "components": [{"type": "Button", "interactable": true, "onClick": [{"target": "Chars", "operation": "OnPlayerbtn3"}]}]}, {"name": "Btn4", "components": [{"type": "Button", "interactable": true, "onClick": [{"target": "Chars", "operation": "OnPlayerbtn4"}]}]}, {"name": "NextArrow", "components": [{"type": "Button", "interactable": true, "onClick": [{"target": "Chars", "operation": "ShowNext"}]}]}, {"name": "PrevArrow", "components": [{"type": "Button", "interactable": true, "onClick": [{"target": "Chars", "operation": "ShowPrevious"}]}]}, {"name": "Back", "components": [{"type": "Button", "interactable": true, "onClick": [{"target": "Chars", "operation": "ButtonBack"}]}]}, {"name": "Next", "components": [{"type": "Button", "interactable": true, "onClick": [{"target": "Chars", "operation": "ButtonNexLevel"}]}]}]}
frames 1
expect Time::timeScale == 1
expect Store::int.SelectedHorse == 0
expect Store::int.Playerselect1 == 1
expect @Players_Selection.levelOpen == 4
expect /Chars/M0.active == true
expect /Chars/M1.active == false
expect /Chars/M3.active == false
expect /Chars/P0.active == true
frames 1
expect /Chars/U0.active == true
expect /Chars/U3.active == true

# Previous from the first model shows the last one; next from the last shows the first.
press /Chars/PrevArrow
expect @Players_Selection._currentID == 3
expect Store::int.SelectedHorse == 3
expect /Chars/M3.active == true
expect /Chars/M0.active == false
expect /Chars/P3.active == true
expect /Chars/P0.active == false
expect-log "SelectePlayerNo 3"
expect-log "_currentID No 3"
press /Chars/NextArrow
expect Store::int.SelectedHorse == 0
expect /Chars/M0.active == true
expect /Chars/M3.active == false
press /Chars/NextArrow
expect Store::int.SelectedHorse == 1
expect /Chars/M1.active == true
expect /Chars/M0.active == false

# A character button shows that character with only its power picture.
press /Chars/Btn3
expect Store::int.SelectedHorse == 2
expect /Chars/M2.active == true
expect /Chars/M1.active == false
expect /Chars/P2.active == true
expect /Chars/P0.active == false
expect /Chars/P1.active == false
expect /Chars/P3.active == false
expect /Chars:AudioSource.playCount == 1

# Opening the screen again starts from character 0; "Playerselect1" above 3 becomes 4.
store set-int Playerselect1 9
load Player_Selection
clear-scene
spawn {"name": "Chars", "components": [{"type": "Players_Selection", "buttonSound": "click", "GOList": ["Chars/M0", "Chars/M1", "Chars/M2", "Chars/M3"], "playerunlock": ["Chars/U0", "Chars/U1", "Chars/U2", "Chars/U3"], "powerimg": ["Chars/P0", "Chars/P1", "Chars/P2", "Chars/P3"]}, {"type": "AudioSource"}], "children": [{"name": "M0"}, {"name": "M1"}, {"name": "M2"}, {"name": "M3"}, {"name": "U0", "active": false}, {"name": "U1", "active": false}, {"name": "U2", "active": false}, {"name": "U3", "active": false}, {"name": "P0", "active": false}, {"name": "P1", "active": false}, {"name": "P2", "active": false}, {"name": "P3", "active": false}, {"name": "Btn1", "components": [{"type": "Button", "interactable": true, "onClick": [{"target": "Chars", "operation": "OnPlayerbtn1"}]}]}, {"name": "Btn2", "components": [{"type": "Button", "interactable": true, "onClick": [{"target": "Chars", "operation": "OnPlayerbtn2"}]}]}, {"name": "Btn3", "components": [{"type": "Button", "interactable": true, "onClick": [{"target": "Chars", "operation": "OnPlayerbtn3"}]}]}, {"name": "Btn4", "components": [{"type": "Button", "interactable": true, "onClick": [{"target": "Chars", "operation": "OnPlayerbtn4"}]}]}, {"name": "NextArrow", "components": [{"type": "Button", "interactable": true, "onClick": [{"target": "Chars", "operation": "ShowNext"}]}]}, {"name": "PrevArrow", "components": [{"type": "Button", "interactable": true, "onClick": [{"target": "Chars", "operation": "ShowPrevious"}]}]}, {"name": "Back", "components": [{"type": "Button", "interactable": true, "onClick": [{"target": "Chars", "operation": "ButtonBack"}]}]}, {"name": "Next", "components": [{"type": "Button", "interactable": true, "onClick": [{"target": "Chars", "operation": "ButtonNexLevel"}]}]}]}
frames 1
expect Store::int.SelectedHorse == 0
expect Store::int.Playerselect1 == 4
expect /Chars/M0.active == true
expect /Chars/M2.active == false
