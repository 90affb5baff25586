# A GameTest build does no network work: no remote settings fetch, Audience Network off and never
# started, no screen measurement, nothing pre-loaded. AdMob is still started and the start-up step
# still opens the main menu three seconds later.
spawn {"name": "Ads", "components": [{"type": "AdsScript", "GameTest": true, "vexlo": "Ads", "MainBannerId": "ca-app-pub-0000000000000000/0000000001", "VexloId": "0000001"}, {"type": "VexloAdLoad", "ads": "Ads"}]}
expect AdsScript::instance != null
expect @AdsScript.FacebookOn == false
expect @AdsScript.AdsOn == false
expect @AdsScript.width == 0
expect @AdsScript.height == 0
expect @AdsScript.center == 0
expect @AdsScript.BannerId == "ca-app-pub-0000000000000000/0000000001"
expect-ad-call admob sdk initialize
expect-ad-call vexlo sdk initialize 0000001 false
ads calls
frames 2
seconds 1
# No fetch: the remote settings handler never hears a result.
expect-no-log "No settings loaded this session; using default values."
# Nothing was pre-loaded, so nothing has loaded.
expect @AdsScript.TLBanner == false
expect @AdsScript.TRBanner == false
expect @AdsScript.BLLBanner == false
expect @AdsScript.FLBanner == false
expect @AdsScript.isLoaded == false
expect-no-log "Interstitial ad loaded."

# Still the start-up step: just before three seconds the main menu is not open, just after it is.
seconds 1.9
expect Scene::name != "Main_Menu"
seconds 0.2
expect Scene::name == "Main_Menu"
expect AdsScript::instance != null

# The controller never subscribed to the remote settings, so even a delivery of remote origin
# changes nothing and nothing shows.
log-clear
remote remote {"AdsOnSetting": true, "AdmobOnSetting": true, "FacebookOnSetting": true, "PrioritySetting": 2}
expect-no-log "New settings loaded this session; update values accordingly."
expect @AdsScript.AdsOn == false
expect @AdsScript.FacebookOn == false
call AdsScript::instance Show_TopLeftB
call AdsScript::instance Show_Interstitial
expect-no-ad admob
expect-no-ad fan
