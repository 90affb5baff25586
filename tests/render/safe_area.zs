# A phone's notch and rounded corners stood in for by --safe-area (window px off the left, top,
# right and bottom edges): the HUD keeps out of those strips, where only the world shows (the same
# picture with the canvas hidden; the hero's feet, moving, are left out of the bottom strip), and the
# stick and the punch button sit just inside them.
# args --window 2400x1080 --safe-area 120,0,120,90
# screen 2400x1080
# check safe.png size,2400,1080
# check safe.png same-as,@OUT@/bare.png,0,0,110,1080 same-as,@OUT@/bare.png,2290,0,110,1080
# check safe.png same-as,@OUT@/bare.png,0,996,850,84 same-as,@OUT@/bare.png,1200,996,1200,84
# check safe.png differs,@OUT@/bare.png,160,700,300,300 differs,@OUT@/bare.png,2050,820,220,200
set GlobalScripts::CurrLevelIndex 10
load Game_Play
frames 2
input window touch down 1 800 480
input window touch up 1 800 480
seconds 0.5
expect Time::timeScale == 1
screenshot @OUT@/safe.png
set /Canvas.active false
frames 1
screenshot @OUT@/bare.png
