# First launch: the store is seeded from the start-up scene, then a remote delivery replaces the
# stored ids (empty for every id key it lacks) while this run keeps the ids it started with.
load 0
expect Store::text.MainBannerId == "ca-app-pub-0000000000000000/0000000001"
remote remote {"AdsOnSetting": true, "PrioritySetting": 2, "BannerId": "ca-app-pub-1111111111111111/1111111111", "FbRightBannerId": "1111_2", "VexloId": "7777777"}
expect Store::text.MainBannerId == "ca-app-pub-1111111111111111/1111111111"
expect Store::text.MainInterstitialID == ""
expect @AdsScript.BannerId == "ca-app-pub-0000000000000000/0000000001"
expect @AdsScript.InterstitialID == "ca-app-pub-0000000000000000/0000000003"
quit
