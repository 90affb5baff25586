# Loading the start-up scene again, straight away or from the main menu, keeps the first ad
# controller: the newcomer takes its object away at creation, before it registers, reads the store or
# starts anything, so one controller (and its video network component) lives on.
load 0
expect AdsScript::controllers == 1
# Marks on the first controller and in the store, which a second creation would not carry or would read.
set @AdsScript.Priority 7
store set-text MainBannerId "ca-app-pub-9/9"
load Startup
expect Scene::name == "Startup"
expect AdsScript::controllers == 1
expect AdsScript::instance.Priority == 7
expect AdsScript::instance.MainBannerId == "ca-app-pub-0000000000000000/0000000001"
# Objects of the loaded scene come before the kept ones: a newcomer left behind would answer here.
expect /AdsManager:AdsScript.Priority == 7
expect /AdsManager:VexloAdLoad.myPlacementId == "rewardedVideo"

# The first controller's start-up step still opens the main menu, three seconds after its creation.
seconds 3.5
expect Scene::name == "Main_Menu"
load 0
frames 2
expect Scene::name == "Startup"
expect AdsScript::controllers == 1
expect AdsScript::instance.Priority == 7
expect /AdsManager:AdsScript.Priority == 7
expect Store::text.MainBannerId == "ca-app-pub-9/9"
