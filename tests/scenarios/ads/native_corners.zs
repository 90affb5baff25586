# While native ads are off, an enabled slot shows the controller's corner rectangles for its flagged
# corners and hides them when it is disabled.
load 0
seconds 1

# Before any remote delivery "AdmobNative" is still true: enabling and disabling a slot touches no
# corner rectangle (a hide would have started a new Audience Network load).
spawn {"name": "Early", "components": [{"type": "Admob", "BottomLeft": true, "TopRight": true}]}
frames 1
set /Early.active false
frames 1
expect @AdsScript.FLLBanner == true
expect @AdsScript.FRLBanner == true
destroy /Early

remote remote {"AdsOnSetting": true, "AdmobOnSetting": true, "FacebookOnSetting": true, "AdmobNative": false, "PrioritySetting": 2}
spawn {"name": "Slot", "components": [{"type": "Admob", "BottomLeft": true, "TopRight": true}]}
expect-ad fan medium-rectangle 0000000000000000_0000000000000003 0 110 300 250
expect-ad fan medium-rectangle 0000000000000000_0000000000000004 500 0 300 250
frames 2
expect /Slot:Admob.nativeLoaded == false
ads calls
set /Slot.active false
expect-ad-call fan FbLeftLargeBanner dispose
expect-ad-call fan FbRightLargeBanner dispose
expect-ad-call admob BottomLeftLargeBanner hide
expect-no-ad fan medium-rectangle
expect @AdsScript.FLLBanner == false
expect @AdsScript.FRLBanner == false

# Enabled again while the rectangles reload: the AdMob bottom-left rectangle stands in; the AdMob
# top-right one was never requested, so that corner stays empty until its view has loaded.
set /Slot.active true
expect-ad admob medium-rectangle ca-app-pub-0000000000000000/0000000001 bottom-left
expect-no-ad admob medium-rectangle ca-app-pub-0000000000000000/0000000001 top-right
expect-no-ad fan medium-rectangle

# A slot without flags shows nothing.
set /Slot.active false
seconds 1
spawn {"name": "Plain", "components": [{"type": "Admob"}]}
frames 1
expect-no-ad fan medium-rectangle
