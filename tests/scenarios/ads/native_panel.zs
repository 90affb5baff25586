# A native ad slot asks for its ad on its first frame whatever the switches say, holds a delivered
# ad while native ads are not allowed, and displays it once, in the first frame they are.
load 0
seconds 1
spawn-file fixtures/native_slot.json
expect /Slot/Panel.active == false
ads calls
frames 1
expect @Admob.idNative == "ca-app-pub-0000000000000000/0000000002"
expect-ad-call admob native create ca-app-pub-0000000000000000/0000000002
expect-ad-call admob native load
seconds 1
expect @Admob.nativeLoaded == true
expect /Slot/Panel.active == false
expect-no-ad admob native

# Each switch alone keeps it waiting.
remote remote {"AdsOnSetting": true, "AdmobOnSetting": true, "PrioritySetting": 2}
frames 2
expect @Admob.nativeLoaded == true
expect /Slot/Panel.active == false
remote remote {"AdsOnSetting": false, "AdmobOnSetting": true, "AdmobNative": true, "PrioritySetting": 2}
frames 2
expect @Admob.nativeLoaded == true
expect /Slot/Panel.active == false

# All three on: the next frame fills the panel and shows it.
remote remote {"AdsOnSetting": true, "AdmobOnSetting": true, "AdmobNative": true, "PrioritySetting": 2}
expect /Slot/Panel.active == false
frames 1
expect @Admob.nativeLoaded == false
expect /Slot/Panel.active == true
expect /Slot/Panel/Icon:RawImage.texture == "native_icon"
expect /Slot/Panel/Choices:RawImage.texture == "native_adchoices"
expect /Slot/Panel/Headline:Text.text == "Test Ad: Zorvel"
expect /Slot/Panel/Action:Text.text == "Install"
expect /Slot/Panel/Advertiser:Text.text == "Zorvel Studio"
expect-ad admob native ca-app-pub-0000000000000000/0000000002 panel

# Shown once: the panel's texts are the slot's own from now on.
set /Slot/Panel/Headline:Text.text "kept"
frames 3
expect /Slot/Panel/Headline:Text.text == "kept"

# A new instance (the screen opened again) asks for a new ad.
destroy /Slot
frames 1
expect-no-ad admob native
spawn-file fixtures/native_slot.json
frames 1
expect-ad-call admob native load
seconds 0.6
expect /Slot/Panel.active == true
expect /Slot/Panel/Headline:Text.text == "Test Ad: Zorvel"
