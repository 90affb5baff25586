# A 20:9 phone held sideways (2400 x 1080 window px, a 1600 x 720 canvas): the HUD spans the whole
# width, anchored to both edges, and the two top banners the ads keep on screen in every level sit
# above it, covering no control, bar or text. Picture px are window px (1.5 a canvas px).
# args --window 2400x1080
# screen 2400x1080
# check wide.png size,2400,1080
# check wide.png color,150,75,247,247,242,8 color,2250,75,247,247,242,8
# check wide.png not-color,2310,222,247,247,242,40 not-color,300,180,247,247,242,40 not-color,1200,190,247,247,242,40
# check wide.png differs,@OUT@/bare.png,40,720,330,320 differs,@OUT@/bare.png,2040,820,340,200
load 0
seconds 1
remote remote {"AdsOnSetting": true, "AdmobOnSetting": true, "FacebookOnSetting": true, "PrioritySetting": 2}
call @AdsScript Show_TopLeftB
call @AdsScript Show_TopRightB
expect-ad fan banner
set GlobalScripts::CurrLevelIndex 10
load Game_Play
frames 2
input window touch down 1 800 480
input window touch up 1 800 480
seconds 0.5
expect Time::timeScale == 1
screenshot @OUT@/wide.png
set /Canvas.active false
frames 1
screenshot @OUT@/bare.png
