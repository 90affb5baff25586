# The first sight of every level: before the play button is pressed the orbit camera stands clear of
# the level's walls (the cell block is right behind most spawns) and the hero is on screen, left of
# the middle: the picture changes where he stands when he is hidden. The box keeps clear of the
# controls and of the play button. Every HUD text there reads at 4.5:1 or better against what lies
# right around its strokes: the mission (its middle line), the clock and the
# warning of the timed prison levels. (The first level opens on its cut-scene, the HUD hidden: its
# texts are read once the scene hands over.)
# check l00_hud.png contrast,352,184,576,28,255,204,56,4.5 contrast,552,108,176,40,245,245,250,4.5
# check l00.png differs,@OUT@/l00_empty.png,420,200,220,230
# check l01.png differs,@OUT@/l01_empty.png,420,200,220,230
# check l01.png contrast,352,184,576,28,255,204,56,4.5 contrast,552,108,176,40,245,245,250,4.5
# check l02.png differs,@OUT@/l02_empty.png,420,200,220,230
# check l02.png contrast,352,184,576,28,255,204,56,4.5 contrast,552,108,176,40,245,245,250,4.5
# check l03.png differs,@OUT@/l03_empty.png,420,200,220,230
# check l03.png contrast,352,184,576,28,255,204,56,4.5 contrast,552,108,176,40,245,245,250,4.5
# check l04.png differs,@OUT@/l04_empty.png,420,200,220,230
# check l04.png contrast,352,184,576,28,255,204,56,4.5 contrast,552,108,176,40,245,245,250,4.5
# check l04.png contrast,961,115,214,30,255,128,115,4.5
# check l05.png differs,@OUT@/l05_empty.png,420,200,220,230
# check l05.png contrast,352,184,576,28,255,204,56,4.5 contrast,552,108,176,40,245,245,250,4.5
# check l06.png differs,@OUT@/l06_empty.png,420,200,220,230
# check l06.png contrast,352,184,576,28,255,204,56,4.5 contrast,552,108,176,40,245,245,250,4.5
# check l07.png differs,@OUT@/l07_empty.png,420,200,220,230
# check l07.png contrast,352,184,576,28,255,204,56,4.5 contrast,552,108,176,40,245,245,250,4.5
# check l07.png contrast,961,115,214,30,255,128,115,4.5
# check l08.png differs,@OUT@/l08_empty.png,420,200,220,230
# check l08.png contrast,352,184,576,28,255,204,56,4.5 contrast,552,108,176,40,245,245,250,4.5
# check l09.png differs,@OUT@/l09_empty.png,420,200,220,230
# check l09.png contrast,352,184,576,28,255,204,56,4.5 contrast,552,108,176,40,245,245,250,4.5
# check l10.png differs,@OUT@/l10_empty.png,420,200,220,230
# check l10.png contrast,352,184,576,28,255,204,56,4.5 contrast,552,108,176,40,245,245,250,4.5
# check l11.png differs,@OUT@/l11_empty.png,420,200,220,230
# check l11.png contrast,352,184,576,28,255,204,56,4.5 contrast,552,108,176,40,245,245,250,4.5
set GlobalScripts::CurrLevelIndex 0
load Game_Play
frames 3
expect @ThirdPersonOrbitCam.insideWall == false
expect @ThirdPersonOrbitCam.castDistance > 1.5
screenshot @OUT@/l00.png
set #Player.active false
frames 1
screenshot @OUT@/l00_empty.png
set GlobalScripts::CurrLevelIndex 1
load Game_Play
frames 3
expect @ThirdPersonOrbitCam.insideWall == false
expect @ThirdPersonOrbitCam.castDistance > 1.5
screenshot @OUT@/l01.png
set #Player.active false
frames 1
screenshot @OUT@/l01_empty.png
set GlobalScripts::CurrLevelIndex 2
load Game_Play
frames 3
expect @ThirdPersonOrbitCam.insideWall == false
expect @ThirdPersonOrbitCam.castDistance > 1.5
screenshot @OUT@/l02.png
set #Player.active false
frames 1
screenshot @OUT@/l02_empty.png
set GlobalScripts::CurrLevelIndex 3
load Game_Play
frames 3
expect @ThirdPersonOrbitCam.insideWall == false
expect @ThirdPersonOrbitCam.castDistance > 1.5
screenshot @OUT@/l03.png
set #Player.active false
frames 1
screenshot @OUT@/l03_empty.png
set GlobalScripts::CurrLevelIndex 4
load Game_Play
frames 3
expect @ThirdPersonOrbitCam.insideWall == false
expect @ThirdPersonOrbitCam.castDistance > 1.5
screenshot @OUT@/l04.png
set #Player.active false
frames 1
screenshot @OUT@/l04_empty.png
set GlobalScripts::CurrLevelIndex 5
load Game_Play
frames 3
expect @ThirdPersonOrbitCam.insideWall == false
expect @ThirdPersonOrbitCam.castDistance > 1.5
screenshot @OUT@/l05.png
set #Player.active false
frames 1
screenshot @OUT@/l05_empty.png
set GlobalScripts::CurrLevelIndex 6
load Game_Play
frames 3
expect @ThirdPersonOrbitCam.insideWall == false
expect @ThirdPersonOrbitCam.castDistance > 1.5
screenshot @OUT@/l06.png
set #Player.active false
frames 1
screenshot @OUT@/l06_empty.png
set GlobalScripts::CurrLevelIndex 7
load Game_Play
frames 3
expect @ThirdPersonOrbitCam.insideWall == false
expect @ThirdPersonOrbitCam.castDistance > 1.5
screenshot @OUT@/l07.png
set #Player.active false
frames 1
screenshot @OUT@/l07_empty.png
set GlobalScripts::CurrLevelIndex 8
load Game_Play
frames 3
expect @ThirdPersonOrbitCam.insideWall == false
expect @ThirdPersonOrbitCam.castDistance > 1.5
screenshot @OUT@/l08.png
set #Player.active false
frames 1
screenshot @OUT@/l08_empty.png
set GlobalScripts::CurrLevelIndex 9
load Game_Play
frames 3
expect @ThirdPersonOrbitCam.insideWall == false
expect @ThirdPersonOrbitCam.castDistance > 1.5
screenshot @OUT@/l09.png
set #Player.active false
frames 1
screenshot @OUT@/l09_empty.png
set GlobalScripts::CurrLevelIndex 10
load Game_Play
frames 3
expect @ThirdPersonOrbitCam.insideWall == false
expect @ThirdPersonOrbitCam.castDistance > 1.5
screenshot @OUT@/l10.png
set #Player.active false
frames 1
screenshot @OUT@/l10_empty.png
set GlobalScripts::CurrLevelIndex 11
load Game_Play
frames 3
expect @ThirdPersonOrbitCam.insideWall == false
expect @ThirdPersonOrbitCam.castDistance > 1.5
screenshot @OUT@/l11.png
set #Player.active false
frames 1
screenshot @OUT@/l11_empty.png
# The first level's HUD shows once its opening scene hands over: its texts read as well.
set GlobalScripts::CurrLevelIndex 0
load Game_Play
frames 2
input window click 640 480
game-seconds 26
expect /Canvas/Controls.active == true
expect @ThirdPersonOrbitCam.insideWall == false
screenshot @OUT@/l00_hud.png
