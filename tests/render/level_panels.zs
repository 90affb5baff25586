# The level's panels as the player meets them, through real clicks and keys. Pausing with the back
# key (Escape) dims the HUD under the paused panel, and a click on Resume brings it back lit: the
# health bar red, the countdown's text on the top bar. When the countdown runs out, "Time's Up"
# stands in red on the failed panel, over the reason. On the rating panel that the success panel's
# Rate us opens, a click on the third star colours the first three green and leaves the last two
# white.
# check paused.png not-color,200,123,215,75,75,40
# check resumed.png share,60,117,250,10,215,75,75,60,60
# check resumed.png text,560,110,160,36
# check timeup.png share,560,195,160,30,200,60,60,70,5
# check timeup.png text,560,265,160,30
# check rated.png share,480,320,80,80,0,255,0,30,60
# check rated.png share,600,320,80,80,0,255,0,30,60
# check rated.png share,720,320,80,80,0,200,0,50,60
# check rated.png share,840,320,80,80,255,255,255,20,60
# check rated.png share,960,320,80,80,255,255,255,20,60
set GlobalScripts::CurrLevelIndex 7
load Game_Play
frames 3
# The play button, then the back key.
input window click 640 480
frames 3
expect Time::timeScale == 1
seconds 1
input window key escape
frames 3
expect /Canvas/Paused.active == true
screenshot @OUT@/paused.png
input window click 440 320
frames 3
expect /Canvas/Paused.active == false
expect Time::timeScale == 1
expect /Canvas/Controls.activeInHierarchy == true
expect /Canvas/Controls/Mobile.activeInHierarchy == true
seconds 1
screenshot @OUT@/resumed.png

# Two seconds left on the clock.
set @Time_Controller.timeToCompleteLevel 2
seconds 1
expect /Canvas/Failed.active == false
seconds 3
expect /Canvas/Failed.active == true
expect /Canvas/Failed/TimeUp.activeInHierarchy == true
expect /Canvas/Failed/TimeUp.text == "Time's Up"
screenshot @OUT@/timeup.png

# A won level: the success panel, its Rate us button, the third star.
load Game_Play
frames 3
input window click 640 480
frames 3
call @Game_PlayScript OnSuccess
frames 3
expect /Canvas/Success.active == true
input window click 640 590
frames 3
expect /Canvas/RateUs.active == true
input window click 760 360
frames 3
screenshot @OUT@/rated.png
