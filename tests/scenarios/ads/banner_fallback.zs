# Priority 1 tries AdMob first; with the AdMob top-left banner not loaded it falls back on the
# Audience Network left view. Loads are real seconds and run on while the world is frozen.
ads fill admob off
load 0
set Time::timeScale 0
seconds 1
set Time::timeScale 1
expect @AdsScript.TLBanner == false
expect @AdsScript.FLBanner == true
remote remote {"AdsOnSetting": true, "AdmobOnSetting": true, "FacebookOnSetting": true, "PrioritySetting": 1}
call @AdsScript Show_TopLeftB
expect-ad fan banner 0000000000000000_0000000000000001 0 0 320 50
expect-no-ad admob

# A position whose AdMob view was never requested still shows the loaded shared view.
call @AdsScript Show_BottomLeftB
expect-ad fan banner 0000000000000000_0000000000000001 0 310 320 50
expect @AdsScript.BLBanner == false

# A banner load that completes only after the start-up step has asked for the top banners: they stay
# hidden until the next screen asks for them.
ads fill admob on
ads latency fan 4
call @AdsScript Hide_TopLeftB
seconds 3.1
expect Scene::name == "Main_Menu"
expect @AdsScript.FLBanner == false
expect-no-ad fan banner 0000000000000000_0000000000000001
seconds 1
expect @AdsScript.FLBanner == true
expect-no-ad fan banner 0000000000000000_0000000000000001
call @AdsScript Show_TopLeftB
expect-ad fan banner 0000000000000000_0000000000000001 0 0 320 50
