# The video network is asked only when neither network showed an interstitial, and only with
# priority 1 or 2; its default placement is shown when ready, with no reward attached.
ads fill fan off
load 0
seconds 1
expect-log "Interstitial ad failed to load with error: No fill"
expect @AdsScript.isLoaded == false
ads ready vexlo default on

# Both networks switched off: the default video placement.
remote remote {"AdsOnSetting": true, "AdmobOnSetting": false, "FacebookOnSetting": false, "PrioritySetting": 1}
ads calls
call @AdsScript Show_Interstitial
expect-ad-call vexlo default ready?
expect-ad-call vexlo default show
expect-ad vexlo video default fullscreen
log-clear
ads result finished
expect-no-ad vexlo
expect-no-log "in ad show 1"

# Priority 2 with the AdMob interstitial not loaded and the Audience Network one failed.
remote remote {"AdsOnSetting": true, "AdmobOnSetting": true, "FacebookOnSetting": true, "PrioritySetting": 2}
ads fill admob off
call @AdsScript RequestInterstitial
seconds 1
call @AdsScript Show_Interstitial
expect-ad vexlo video default fullscreen
expect-no-ad admob
ads close
expect-no-ad vexlo

# Not ready: nothing at all.
ads ready vexlo default off
call @AdsScript Show_Interstitial
expect-no-ad vexlo

# Priority 0 never reaches the video network, even with a video ready.
ads ready vexlo default on
remote remote {"AdsOnSetting": true, "AdmobOnSetting": true, "FacebookOnSetting": true}
call @AdsScript Show_Interstitial
expect-no-ad vexlo
