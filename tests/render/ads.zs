# The ads the networks put on screen: a banner at the rectangle it was shown at, and a full-screen
# interstitial over everything whose close button, clicked in the window, runs the close callbacks.
# The window tells the networks its size in their units: 1280 x 720 px is 640 x 360 of them.
# check banner.png color,1100,50,247,247,242,8 color,1260,50,247,247,242,8
# check interstitial.png color,640,300,46,89,166,12 color,1224,24,242,242,242,14 color,60,660,13,15,23,10
# check closed.png not-color,640,300,46,89,166,12
load 0
seconds 1
remote remote {"AdsOnSetting": true, "AdmobOnSetting": true, "FacebookOnSetting": true, "PrioritySetting": 2}
call @AdsScript Show_TopRightB
expect-ad fan banner 0000000000000000_0000000000000002 320 0 320 50
frames 1
screenshot @OUT@/banner.png
call @AdsScript Show_Interstitial
expect-ad fan interstitial 0000000000000000_0000000000000005 fullscreen
frames 1
screenshot @OUT@/interstitial.png
log-clear
input window click 1224 56
expect-log "Interstitial ad did close."
expect-no-ad fan interstitial
frames 1
screenshot @OUT@/closed.png
