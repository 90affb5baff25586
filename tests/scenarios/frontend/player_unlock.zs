# The character-unlock screen enables entries by "Tank1", at most seven, and never lowers the count.
store set-int Tank1 10
load Player_Selection
clear-scene
spawn {"name": "Unlock", "components": [{"type": "PlayerUnlockSelection", "levelsContent": ["Unlock/E1", "Unlock/E2", "Unlock/E3", "Unlock/E4", "Unlock/E5", "Unlock/E6", "Unlock/E7", "Unlock/E8"], "playerunlock": ["Unlock/Mark"], "nextbtn": "Unlock/Next"}], "children": [{"name": "E1", "components": [{"type": "Button", "interactable": false}], "children": [{"name": "Lock"}]}, {"name": "E2", "components": [{"type": "Button", "interactable": false}], "children": [{"name": "Lock"}]}, {"name": "E3", "components": [{"type": "Button", "interactable": false}], "children": [{"name": "Lock"}]}, {"name": "E4", "components": [{"type": "Button", "interactable": false}], "children": [{"name": "Lock"}]}, {"name": "E5", "components": [{"type": "Button", "interactable": false}], "children": [{"name": "Lock"}]}, {"name": "E6", "components": [{"type": "Button", "interactable": false}], "children": [{"name": "Lock"}]}, {"name": "E7", "components": [{"type": "Button", "interactable": false}], "children": [{"name": "Lock"}]}, {"name": "E8", "components": [{"type": "Button", "interactable": false}], "children": [{"name": "Lock"}]}, {"name": "Mark"}, {"name": "Next", "active": false}]}
frames 1
expect-log "Open Tanks1 Level: 10"
expect Store::int.Tank1 == 10
expect @PlayerUnlockSelection.levelOpen == 7
expect /Unlock/E1:Button.interactable == true
expect /Unlock/E7:Button.interactable == true
expect /Unlock/E7/Lock.active == false
expect /Unlock/E8:Button.interactable == false
expect /Unlock/E8/Lock.active == true
# Its first unlock mark exists, so the next button shows; once the mark is gone it hides.
expect /Unlock/Next.active == true
destroy /Unlock/Mark
frames 1
expect /Unlock/Next.active == false

# First launch: 1 is stored and one entry unlocks; without an unlock mark the next button hides.
store clear
load Player_Selection
clear-scene
spawn {"name": "Unlock", "components": [{"type": "PlayerUnlockSelection", "levelsContent": ["Unlock/E1", "Unlock/E2"], "playerunlock": [], "nextbtn": "Unlock/Next"}], "children": [{"name": "E1", "components": [{"type": "Button", "interactable": false}], "children": [{"name": "Lock"}]}, {"name": "E2", "components": [{"type": "Button", "interactable": false}], "children": [{"name": "Lock"}]}, {"name": "Next"}]}
frames 1
expect Store::int.Tank1 == 1
expect @PlayerUnlockSelection.levelOpen == 1
expect /Unlock/E1:Button.interactable == true
expect /Unlock/E2:Button.interactable == false
expect /Unlock/Next.active == false
