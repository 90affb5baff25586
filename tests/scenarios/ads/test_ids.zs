# isTest picks the test set for every id in use whatever the store holds; the store is still seeded
# on the first launch and still takes remote deliveries, and the video network runs in test mode
# with the stored game id.
store set-int start 1
store set-text MainBannerId "ca-app-pub-2222222222222222/3333333333"
store set-text FbMainLeftBannerId "2222_3"
store set-text VexloId "5555555"
spawn {"name": "Ads", "components": [{"type": "AdsScript", "isTest": true, "vexlo": "Ads", "MainBannerId": "seed-banner"}, {"type": "VexloAdLoad", "ads": "Ads"}]}
expect @AdsScript.MainBannerId == "ca-app-pub-2222222222222222/3333333333"
expect @AdsScript.BannerId == "ca-app-pub-3940256099942544/6300978111"
expect @AdsScript.InterstitialID == "ca-app-pub-3940256099942544/1033173712"
expect @AdsScript.NativeId == "ca-app-pub-3940256099942544/2247696110"
expect @AdsScript.FbLeftBannerId != "2222_3"
expect @AdsScript.FbLeftBannerId != ""
expect @AdsScript.FbRewardedId != ""
expect Store::text.MainBannerId == "ca-app-pub-2222222222222222/3333333333"
expect-ad-call admob TopLeftBanner create ca-app-pub-3940256099942544/6300978111
expect-ad-call admob Interstitial create ca-app-pub-3940256099942544/1033173712
expect-ad-call vexlo sdk initialize 5555555 true

remote remote {"AdsOnSetting": true, "PrioritySetting": 1, "AdmobOnSetting": true, "BannerId": "ca-app-pub-4444444444444444/5555555555"}
expect Store::text.MainBannerId == "ca-app-pub-4444444444444444/5555555555"
expect @AdsScript.BannerId == "ca-app-pub-3940256099942544/6300978111"
seconds 1
call @AdsScript Show_TopLeftB
expect-ad admob banner ca-app-pub-3940256099942544/6300978111 top-left

# A first launch with isTest: the seeds still go into the store. (A new launch has no controller
# yet: while one lives, a new one removes itself.)
destroy /Ads
store clear
spawn {"name": "Ads2", "components": [{"type": "AdsScript", "isTest": true, "MainBannerId": "seed-banner", "VexloId": "seed-game"}]}
expect Store::int.start == 1
expect Store::text.MainBannerId == "seed-banner"
expect Store::text.VexloId == "seed-game"
expect AdsScript::instance.BannerId == "ca-app-pub-3940256099942544/6300978111"
