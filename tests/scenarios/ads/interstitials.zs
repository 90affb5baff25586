# Interstitials by the mediation rule, with the video network as the last resort.
load 0
seconds 1
expect-log "Interstitial ad loaded."
expect @AdsScript.isLoaded == true
expect @AdsScript.didClose == false

# Priority 2, both loaded: the Audience Network interstitial; the loaded AdMob one waits.
remote remote {"AdsOnSetting": true, "AdmobOnSetting": true, "FacebookOnSetting": true, "PrioritySetting": 2}
ads calls
call @AdsScript Show_Interstitial
expect-ad fan interstitial 0000000000000000_0000000000000005 fullscreen
expect-no-ad admob interstitial
expect-ad-call fan interstitialAd show
frames 1
expect-log "Interstitial ad logged impression."
ads click
expect-log "Interstitial ad clicked."

# A second request while it is on screen asks the same object to show again.
ads calls
call @AdsScript LevelPause
expect-ad-call fan interstitialAd show
expect @AdsScript.isLoaded == true

# Closing it disposes it and loads the next one before the next request.
log-clear
ads calls
ads close
expect-log "Interstitial ad did close."
expect-no-log "Interstitial activity destroyed without being closed first."
expect @AdsScript.didClose == true
expect @AdsScript.isLoaded == false
expect-ad-call fan interstitialAd dispose
expect-ad-call fan interstitialAd create 0000000000000000_0000000000000005
expect-ad-call fan interstitialAd load
expect-no-ad fan interstitial

# Priority 2 with the Audience Network one not loaded yet: AdMob shows and the next AdMob
# interstitial is requested in the same call.
ads calls
call @AdsScript LevelComplete
expect-ad admob interstitial ca-app-pub-0000000000000000/0000000003 fullscreen
expect-ad-call admob Interstitial ready?
expect-ad-call admob Interstitial show
expect-ad-call admob Interstitial create ca-app-pub-0000000000000000/0000000003
expect-ad-call admob Interstitial load
ads close
expect-no-ad admob interstitial
seconds 0.6
expect-log "Interstitial ad loaded."
expect @AdsScript.isLoaded == true
expect @AdsScript.didClose == false

# Priority 1 tries AdMob first.
remote remote {"AdsOnSetting": true, "AdmobOnSetting": true, "FacebookOnSetting": true, "PrioritySetting": 1}
call @AdsScript LevelFail
expect-ad admob interstitial
expect-no-ad fan interstitial
ads close

# Priority 1 with the AdMob one not loaded yet: the Audience Network one shows.
call @AdsScript Show_Interstitial
expect-ad fan interstitial 0000000000000000_0000000000000005 fullscreen
expect-no-ad admob interstitial
# The system ends its activity without the player closing it: two lines, and nothing else happens.
log-clear
ads activity-destroyed
expect-log "Interstitial activity destroyed without being closed first."
expect-log "Game should resume."
expect-no-log "Interstitial ad did close."
expect @AdsScript.isLoaded == true
