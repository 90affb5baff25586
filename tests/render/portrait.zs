# A phone held upright (1080 x 2400 window px): the game shows only the turn screen, nothing of the
# level or its controls, and takes no taps until it is turned back.
# args --window 1080x2400
# screen 1080x2400
# check upright.png size,1080,2400 share,0,0,1080,2400,15,20,36,6,80 text,0,1290,1080,105
set GlobalScripts::CurrLevelIndex 4
load Game_Play
frames 2
expect /Canvas/PlayButton.active == true
screenshot @OUT@/upright.png
# The play button would be here in a landscape window; upright, a tap there does nothing.
input window touch down 1 360 800
input window touch up 1 360 800
input window click 360 800
frames 2
expect Time::timeScale == 0
expect /Canvas/PlayButton.active == true
