# Level 7: once its opening has handed the hero his controls, the arrow over his head points at the
# level's first goal, the watchtower steps straight ahead of the cell (a heading of 0 degrees), and
# turns to keep pointing there as he walks: from two metres west of the cell's column, two short of
# the steps, it points north-east (45 degrees).
set GlobalScripts::CurrLevelIndex 6
load Game_Play
frames 2
press /Canvas/PlayButton
game-seconds 4
expect #Player.active == true
expect /Player/Arrow.activeInHierarchy == true
expect /Player/Arrow:TargetPod.arrowTarget.position == /Levels/L6/Watchtower.position
expect /Player/Arrow.rotation.y ~= 0 15
walk #Player to "(10, 0, -12)" within 0.3
seconds 0.5
expect /Player/Arrow.rotation.y ~= 45 15
expect /Player/Arrow:TargetPod.arrowTarget.position == /Levels/L6/Watchtower.position
