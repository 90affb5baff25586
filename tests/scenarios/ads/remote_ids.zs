# Placement ids: the first launch seeds the store from the scene; a remote delivery writes all ten
# stored ids at once (empty for the keys it lacks) but the ids in use change only when the controller
# is created again, as at the next launch.
load 0
expect Store::int.start == 1
expect Store::text.MainBannerId == "ca-app-pub-0000000000000000/0000000001"
expect Store::text.MainNativeId == "ca-app-pub-0000000000000000/0000000002"
expect Store::text.FbMainRewardedId == "0000000000000000_0000000000000006"
expect Store::text.VexloId == "0000001"
expect @AdsScript.BannerId == "ca-app-pub-0000000000000000/0000000001"
expect @AdsScript.FbInterstitialID == "0000000000000000_0000000000000005"
expect @AdsScript.NativeId == "ca-app-pub-0000000000000000/0000000002"

remote remote {"AdsOnSetting": true, "BannerId": "ca-app-pub-1111111111111111/1111111111", "InterstitialID": "ca-app-pub-1111111111111111/2222222222", "FbLeftBannerId": "1111_1", "VexloId": "7777777"}
expect Store::text.MainBannerId == "ca-app-pub-1111111111111111/1111111111"
expect Store::text.MainInterstitialID == "ca-app-pub-1111111111111111/2222222222"
expect Store::text.FbMainLeftBannerId == "1111_1"
expect Store::text.VexloId == "7777777"
expect Store::text.MainNativeId == ""
expect Store::has.MainNativeId == true
expect Store::text.FbMainRewardedId == ""
expect @AdsScript.MainBannerId1 == "ca-app-pub-1111111111111111/1111111111"
# This run goes on with the ids it started with.
expect @AdsScript.BannerId == "ca-app-pub-0000000000000000/0000000001"
expect @AdsScript.MainBannerId == "ca-app-pub-0000000000000000/0000000001"
ads calls
call @AdsScript RequestInterstitial
expect-ad-call admob Interstitial create ca-app-pub-0000000000000000/0000000003

# The next creation of the controller reads the delivered ids back; the seeds do not come again.
# (The running controller goes first, as with its process: while it lives, a new one removes itself.)
destroy /AdsManager
load 0
expect AdsScript::instance.BannerId == "ca-app-pub-1111111111111111/1111111111"
expect AdsScript::instance.InterstitialID == "ca-app-pub-1111111111111111/2222222222"
expect AdsScript::instance.FbLeftBannerId == "1111_1"
expect AdsScript::instance.NativeId == ""
expect Store::text.MainNativeId == ""
expect-ad-call admob TopLeftBanner create ca-app-pub-1111111111111111/1111111111
expect-ad-call fan FbLeftBanner create 1111_1
expect-ad-call admob Interstitial create ca-app-pub-1111111111111111/2222222222
expect-ad-call vexlo sdk initialize 7777777 false
