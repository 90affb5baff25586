# "InventoryStoredToLoad" marks a run that ended by quitting in the middle of a level. Each case
# starts from the marker a quit left behind; a win, the time-up dialog and restart clear it.
load Game_Play
clear-scene

# A win clears it (the success dialog writes it even when a failure came first).
store set-int InventoryStoredToLoad 1
spawn-file fixtures/level.json
frames 1
press /Level/Canvas/PlayButton
call /Level/Flow:Game_PlayScript OnSuccess
expect Store::int.InventoryStoredToLoad == 0
destroy /Level
frames 1

# The time-up dialog clears it.
store set-int InventoryStoredToLoad 1
spawn-file fixtures/level.json
frames 1
press /Level/Canvas/PlayButton
call /Level/Dialogs:Dialogs_Panels Dia_TimesUp
expect Store::int.InventoryStoredToLoad == 0
expect /Level/Canvas/Failed.active == true
expect Time::timeScale == 0
destroy /Level
frames 1

# A failure or a pause leaves it; restart clears it.
store set-int InventoryStoredToLoad 1
spawn-file fixtures/level.json
frames 1
press /Level/Canvas/PlayButton
call /Level/Flow:Game_PlayScript OnFail
expect Store::int.InventoryStoredToLoad == 1
press /Level/Canvas/Failed/Restart
expect Store::int.InventoryStoredToLoad == 0
frames 3

# Quitting from a paused level marks it again for the next launch, which the script cannot see: it ends here.
spawn-file fixtures/level.json
frames 1
press /Level/Canvas/PlayButton
press /Level/Canvas/PauseBtn
expect Store::int.InventoryStoredToLoad == 0
quit
