# A first launch from start-up to level 1, through the menus as they ship: the start-up scene opens
# the main menu after three seconds with the two top banners, play leads to the character screen,
# next to the level selection with only level 1 open, and level 1's button loads the gameplay scene
# three seconds later.
load 0
expect Scene::name == "Startup"
expect Store::has.Tank1 == false
remote remote {"AdsOnSetting": true, "AdmobOnSetting": true, "FacebookOnSetting": true, "PrioritySetting": 2}
ads calls

# Nothing leaves the start-up scene before its three seconds.
game-seconds 2.9
expect Scene::name == "Startup"
expect AdsScript::bannerRequests == 0
game-seconds 0.2
expect Scene::name == "Main_Menu"
expect Scene::buildIndex == 1
expect-ad fan banner 0000000000000000_0000000000000001 0 0 320 50
expect-ad fan banner 0000000000000000_0000000000000002 480 0 320 50

# The menu asks for the same two banners again on its first frame; the controller stayed.
frames 1
expect AdsScript::bannerRequests == 4
expect AdsScript::instance != null
expect MainMenu_Script::ins == @MainMenu_Script
expect #MainCamera:AudioSource.isPlaying == true
expect /Hero.active == true
expect /Canvas/DialogExit.active == false
expect-ad-call admob native create ca-app-pub-0000000000000000/0000000002

# Exit asks first; no brings back exactly what it hid, and only exit asked for an interstitial.
press /Canvas/ExitBt
expect /Canvas/DialogExit.active == true
expect /Canvas/Play.active == false
expect /Hero.active == false
expect AdsScript::interstitialRequests == 1
press /Canvas/DialogExit/Box/No
expect /Canvas/DialogExit.active == false
expect /Canvas/Play.active == true
expect /Canvas/Feedback.active == true
expect /Canvas/ExitBt.active == true
expect /Hero.active == true
expect AdsScript::interstitialRequests == 1

# The privacy text opens over the menu and closes again.
press /Canvas/PrivacyBt
expect /Canvas/PrivacyView.active == true
expect /Canvas/PrivacyBt.active == false
press /Canvas/PrivacyClose
expect /Canvas/PrivacyView.active == false
expect /Canvas/PrivacyBt.active == true

press /Canvas/Play
frames 1
expect Scene::name == "Player_Selection"
expect Scene::buildIndex == 2

# The first free hero is on show with its power; every free hero is marked available.
frames 1
expect Store::int.SelectedHorse == 0
expect /HeroSpot/Hero1.active == true
expect /HeroSpot/Hero2.active == false
expect /Canvas/Power1.active == true
expect /Canvas/Power2.active == false
expect /Canvas/Available1.active == true
expect /Canvas/Available4.active == true
press /Canvas/Card3
expect Store::int.SelectedHorse == 2
expect /HeroSpot/Hero3.active == true
expect /HeroSpot/Hero1.active == false
expect /Canvas/Power3.active == true
expect /Canvas/Power1.active == false

# A first launch has no coins: the shop's next hero shows its price and buying only shows the notice.
expect /Canvas/ShopUi/Panel/CoinBox/Coins.text == "$0"
expect /ShopSpot/ShopHero1.active == true
press /Canvas/ShopUi/Panel/Right
expect /ShopSpot/ShopHero2.active == true
expect /ShopSpot/ShopHero1.active == false
expect /Canvas/ShopUi/Panel/Price:Text.text == "$500"
expect /Canvas/ShopUi/Panel/Lock.active == true
expect /Canvas/ShopUi/Panel/Buy.active == true
press /Canvas/ShopUi/Panel/Buy
expect /Canvas/ShopUi/NotEnoughCoins.active == true
expect /Canvas/ShopUi/AreYouSure.active == false
game-seconds 0.6
expect /Canvas/ShopUi/NotEnoughCoins.active == false
expect Store::int.Total_Currency == 0
press /Canvas/ShopUi/Panel/Left
expect /ShopSpot/ShopHero1.active == true
expect /Canvas/ShopUi/Panel/Next.active == true
expect /Canvas/ShopUi/Panel/Buy.active == false

press /Canvas/Next
frames 1
expect Scene::name == "Level_Selection"
expect Scene::buildIndex == 3

# Only level 1 is open on a first launch, and the stored count says so.
frames 1
expect Store::int.Tank1 == 1
expect @Levels_Selection.levelOpen == 1
expect @Levels_Selection.levelsContent.length == 12
expect /Canvas/Grid/Level1:Button.interactable == true
expect /Canvas/Grid/Level1/Lock.active == false
expect /Canvas/Grid/Level2:Button.interactable == false
expect /Canvas/Grid/Level2/Lock.active == true
expect /Canvas/Grid/Level12:Button.interactable == false
expect /Canvas/Grid/Level12/Lock.active == true

# A locked level does nothing when pressed.
press /Canvas/Grid/Level2
expect /Canvas/Loading.active == false
expect AdsScript::interstitialRequests == 1

press /Canvas/Grid/Level1
expect /Canvas/Loading.active == true
expect GlobalScripts::CurrLevelIndex == 0
expect AdsScript::interstitialRequests == 2
game-seconds 2.9
expect Scene::name == "Level_Selection"
# The level loads and waits frozen behind its play button, so real seconds carry the load.
seconds 0.2
expect Scene::name == "Game_Play"
expect Time::timeScale == 0
expect @Game_PlayScript.PlayButton.active == true
expect GlobalScripts::CurrLevelIndex == 0
expect AdsScript::instance != null
