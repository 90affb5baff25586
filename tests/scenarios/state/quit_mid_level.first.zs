# Quitting in the middle of a level marks the run; the next launch finds the mark.
load Game_Play
clear-scene
spawn-file fixtures/level.json
frames 1
press /Level/Canvas/PlayButton
frames 10
press /Level/Canvas/PauseBtn
quit
