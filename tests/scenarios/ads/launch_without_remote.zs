# A launch whose remote settings never deliver values of remote origin shows no ad at all: not the
# top banners of the start-up step, the main menu or the level selection, no interstitial, not even
# the video network, and the native panel stays hidden. Every network loads and fills meanwhile.
load 0
expect Scene::name == "Startup"
expect AdsScript::instance != null
expect @AdsScript.AdsOn == false
expect @AdsScript.Priority == 2
expect-ad-call admob sdk initialize
expect-ad-call fan sdk initialize
expect-ad-call vexlo sdk initialize 0000001 false
frames 1
expect-log "No settings loaded this session; using default values."
seconds 1
expect @AdsScript.TLBanner == true
expect @AdsScript.FLBanner == true
expect @AdsScript.isLoaded == true
ads ready vexlo default on
call @AdsScript Show_Interstitial
call @AdsScript Show_TopLeftB
call @AdsScript Show_TopRightB
expect-no-ad admob
expect-no-ad fan
expect-no-ad vexlo

# Three seconds after its creation the controller asks for the top banners and opens the main menu.
seconds 2.1
expect Scene::name == "Main_Menu"
expect AdsScript::bannerRequests >= 2
expect AdsScript::interstitialRequests == 1
expect-no-ad admob
expect-no-ad fan

# The controller outlives the scene it came with, and so does the video network's component.
expect AdsScript::instance != null
expect /AdsManager:VexloAdLoad.myPlacementId == "rewardedVideo"
load Level_Selection
clear-scene
frames 2
expect AdsScript::instance != null
call AdsScript::instance Show_Interstitial
expect-no-ad admob
expect-no-ad fan
expect-no-ad vexlo

# A native slot on a screen asks for its ad but never shows it while the switches stay shut.
spawn-file fixtures/native_slot.json
seconds 1
expect @Admob.nativeLoaded == true
expect /Slot/Panel.active == false
expect-no-ad admob native

# A cached result is no remote delivery either.
remote cached {"AdsOnSetting": true, "PrioritySetting": 2, "AdmobOnSetting": true, "FacebookOnSetting": true}
expect-log "No settings loaded this session; using cached values from a previous session."
expect @AdsScript.AdsOn == false
call AdsScript::instance Show_TopLeftB
call AdsScript::instance Show_Interstitial
frames 1
expect-no-ad admob
expect-no-ad fan
expect-no-ad vexlo
expect /Slot/Panel.active == false
