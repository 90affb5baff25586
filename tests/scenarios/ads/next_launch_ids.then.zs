# The next launch on the same data dir uses the delivered ids and does not seed again; its switches
# start shut, since this launch has had no remote delivery of its own.
load 0
expect Store::int.start == 1
expect @AdsScript.BannerId == "ca-app-pub-1111111111111111/1111111111"
expect @AdsScript.FbRightBannerId == "1111_2"
expect @AdsScript.InterstitialID == ""
expect @AdsScript.NativeId == ""
expect @AdsScript.AdsOn == false
expect-ad-call admob TopRightBanner create ca-app-pub-1111111111111111/1111111111
expect-ad-call fan FbRightBanner create 1111_2
expect-ad-call admob Interstitial create ""
expect-ad-call vexlo sdk initialize 7777777 false
# An empty id silences its slot: the AdMob interstitial never loads.
ads ready vexlo default off
seconds 1
remote remote {"AdsOnSetting": true, "AdmobOnSetting": true, "PrioritySetting": 1}
call @AdsScript Show_Interstitial
expect-no-ad admob interstitial
