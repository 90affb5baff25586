# The remote settings open the switches. A delivery that lacks a key applies its default: switches
# off, priority 0. "AdsOnSetting" alone therefore still shows nothing.
ads ready vexlo default on
load 0
seconds 1
remote remote {"AdsOnSetting": true}
expect-log "New settings loaded this session; update values accordingly."
expect @AdsScript.AdsOn == true
expect @AdsScript.Priority == 0
expect @AdsScript.AdmobOn == false
expect @AdsScript.FacebookOn == false
expect @AdsScript.AdmobNative == false
call @AdsScript Show_TopLeftB
call @AdsScript Show_TopRightB
call @AdsScript Show_Interstitial
expect-no-ad admob
expect-no-ad fan
expect-no-ad vexlo

# Priority 0 even with both networks on: no network is tried and the video network is not asked.
remote remote {"AdsOnSetting": true, "AdmobOnSetting": true, "FacebookOnSetting": true}
expect @AdsScript.Priority == 0
call @AdsScript Show_TopLeftB
call @AdsScript Show_Interstitial
expect-no-ad admob
expect-no-ad fan
expect-no-ad vexlo

# Priority 2 with Audience Network off shows only AdMob, although both networks have loaded.
remote remote {"AdsOnSetting": true, "AdmobOnSetting": true, "FacebookOnSetting": false, "PrioritySetting": 2}
expect @AdsScript.FLBanner == true
expect @AdsScript.isLoaded == true
call @AdsScript Show_TopLeftB
call @AdsScript Show_TopRightB
call @AdsScript Show_Interstitial
expect-ad admob banner ca-app-pub-0000000000000000/0000000001 top-left
expect-ad admob banner ca-app-pub-0000000000000000/0000000001 top-right
expect-ad admob interstitial ca-app-pub-0000000000000000/0000000003 fullscreen
expect-no-ad fan
ads close
expect-no-ad admob interstitial

# Every show request of this run follows the latest delivery: AdMob switched off as well leaves
# nothing for the next show, while what is already on screen stays there.
remote remote {"AdsOnSetting": true, "AdmobOnSetting": false, "FacebookOnSetting": false, "PrioritySetting": 1}
call @AdsScript Show_BottomRightLargeB
expect-no-ad admob medium-rectangle
expect-ad admob banner ca-app-pub-0000000000000000/0000000001 top-left

# A value of the wrong type refuses the whole delivery, with a line that says why: the result is the
# cache the good deliveries above left, which the controller does not apply.
log-clear
remote remote {"AdsOnSetting": "yes", "PrioritySetting": 2}
expect-log "Remote settings: \"AdsOnSetting\" is a text, not a bool; using the settings cached by an earlier session."
expect-log "No settings loaded this session; using cached values from a previous session."
expect @AdsScript.Priority == 1
remote default {}
expect-log "No settings loaded this session; using default values."
