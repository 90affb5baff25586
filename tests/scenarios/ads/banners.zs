# Banners at their positions. The simulated screen is 800 x 360 Audience Network units, so the right
# edge positions start at 480 (banners) and 500 (rectangles), the bottom ones at 310 and 110.
load 0
seconds 1
remote remote {"AdsOnSetting": true, "AdmobOnSetting": true, "FacebookOnSetting": true, "PrioritySetting": 2}
expect @AdsScript.width == 800
expect @AdsScript.center == 400
expect @AdsScript.TRBanner == true
expect @AdsScript.FRBanner == true

# Priority 2, both loaded: the Audience Network view at (width - 320, 0, 320, 50); AdMob stays hidden.
call @AdsScript Show_TopRightB
expect-ad fan banner 0000000000000000_0000000000000002 480 0 320 50
expect-no-ad admob banner ca-app-pub-0000000000000000/0000000001 top-right

# The shared left view goes wherever the last position asked for it.
call @AdsScript Show_TopLeftB
expect-ad fan banner 0000000000000000_0000000000000001 0 0 320 50
call @AdsScript Show_TopCenterB
expect-ad fan banner 0000000000000000_0000000000000001 240 0 320 50
expect-no-ad fan banner 0000000000000000_0000000000000001 0 0 320 50
call @AdsScript Show_BottomCenterB
expect-ad fan banner 0000000000000000_0000000000000001 240 310 320 50

# The game's own flows never request the AdMob top-left rectangle: only the Audience Network
# rectangle can show there.
call @AdsScript Show_TopLeftLargeB
expect-ad fan medium-rectangle 0000000000000000_0000000000000003 0 0 300 250
expect-no-ad admob medium-rectangle

# Hiding a position replaces its shared view by a fresh load; a show right after it falls back on
# the AdMob rectangle that LoadAllAds loaded.
ads calls
call @AdsScript Hide_BottomLeftLargeB
expect-ad-call admob BottomLeftLargeBanner hide
expect-ad-call fan FbLeftLargeBanner dispose
expect-ad-call fan FbLeftLargeBanner create 0000000000000000_0000000000000003
expect-ad-call fan FbLeftLargeBanner load
expect @AdsScript.FLLBanner == false
expect-no-ad fan medium-rectangle 0000000000000000_0000000000000003
call @AdsScript Show_BottomLeftLargeB
expect-ad admob medium-rectangle ca-app-pub-0000000000000000/0000000001 bottom-left
seconds 0.6
expect @AdsScript.FLLBanner == true
call @AdsScript Show_BottomLeftLargeB
expect-ad fan medium-rectangle 0000000000000000_0000000000000003 0 110 300 250

# Hiding works whatever the switches say, and always starts a new Audience Network load.
remote remote {}
expect @AdsScript.AdsOn == false
ads calls
call @AdsScript Hide_TopRightB
expect-ad-call fan FbRightBanner dispose
expect-ad-call fan FbRightBanner create 0000000000000000_0000000000000002
expect-no-ad fan banner 0000000000000000_0000000000000002
expect @AdsScript.FRBanner == false
# A hide while the view is still loading only requests it again.
ads calls
call @AdsScript Hide_BottomRightB
expect-ad-call fan FbRightBanner dispose
expect-ad-call fan FbRightBanner create 0000000000000000_0000000000000002
seconds 0.6
expect @AdsScript.FRBanner == true
# An AdMob position stays loaded when hidden and comes back at once when shown again.
remote remote {"AdsOnSetting": true, "AdmobOnSetting": true, "FacebookOnSetting": false, "PrioritySetting": 1}
call @AdsScript Show_TopRightB
expect-ad admob banner ca-app-pub-0000000000000000/0000000001 top-right
call @AdsScript Hide_TopRightB
expect-no-ad admob banner ca-app-pub-0000000000000000/0000000001 top-right
expect @AdsScript.TRBanner == true
call @AdsScript Show_TopRightB
expect-ad admob banner ca-app-pub-0000000000000000/0000000001 top-right

# The smart banner loads only when requested and has no Audience Network branch.
call @AdsScript Show_SmartB
expect-no-ad admob smart-banner
call @AdsScript Request_SmartB
expect-ad-call admob SmartBanner create ca-app-pub-0000000000000000/0000000001
seconds 0.6
call @AdsScript Show_SmartB
expect-ad admob smart-banner ca-app-pub-0000000000000000/0000000001 top
call @AdsScript Hide_SmartB
expect-no-ad admob smart-banner

# A second request of a position replaces its AdMob view; the old one goes with it.
ads calls
call @AdsScript Request_TopRightB
expect-ad-call admob TopRightBanner dispose
expect-ad-call admob TopRightBanner create
expect-no-ad admob banner ca-app-pub-0000000000000000/0000000001 top-right

# Banners stay on screen across scene loads until something hides them.
call @AdsScript Show_TopLeftB
load Level_Selection
clear-scene
frames 1
expect-ad admob banner ca-app-pub-0000000000000000/0000000001 top-left
