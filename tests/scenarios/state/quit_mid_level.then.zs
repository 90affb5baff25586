# The launch after quitting mid-level: the mark is still there, and a win clears it.
expect Store::int.InventoryStoredToLoad == 1
load Game_Play
clear-scene
spawn-file fixtures/level.json
frames 1
press /Level/Canvas/PlayButton
call /Level/Flow:Game_PlayScript OnSuccess
expect Store::int.InventoryStoredToLoad == 0
