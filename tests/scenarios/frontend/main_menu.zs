# The main menu: banners on its first frame, the exit dialog, the store page, addresses and privacy text.

# The ad controller as the start-up scene creates it: it stays for the whole run and opens the
# main menu three seconds after its creation, asking for the two top banners; the main menu itself asks for them again.
load Main_Menu
clear-scene
spawn {"name": "Ads", "components": [{"type": "AdsScript"}]}
game-seconds 3.1
expect AdsScript::bannerRequests == 4

load Main_Menu
clear-scene
spawn {"name": "Menu", "components": [{"type": "MainMenu_Script", "dialogexit": "Menu/DialogExit", "play": "Menu/Play", "feedback": "Menu/Feedback", "exitbt": "Menu/ExitBt", "playerobj1": "Menu/Hero", "buttonSound": "click"}, {"type": "privacypolicy", "scrollview": "Menu/Privacy", "crossbt": "Menu/Cross", "privacyButton": "Menu/PrivacyBt"}, {"type": "AudioSource"}], "children": [{"name": "Play", "components": [{"type": "Button", "interactable": true, "onClick": [{"target": "Menu", "operation": "Play"}]}]}, {"name": "Continue", "components": [{"type": "Button", "interactable": true, "onClick": [{"target": "Menu", "operation": "Continue"}]}]}, {"name": "Feedback", "components": [{"type": "Button", "interactable": true, "onClick": [{"target": "Menu", "operation": "FeedBack"}]}]}, {"name": "ExitBt", "components": [{"type": "Button", "interactable": true, "onClick": [{"target": "Menu", "operation": "Exit"}]}]}, {"name": "Hero"}, {"name": "Title"}, {"name": "Spare", "active": false}, {"name": "DialogExit", "active": false, "children": [{"name": "Yes", "components": [{"type": "Button", "interactable": true, "onClick": [{"target": "Menu", "operation": "ButtonYes"}]}]}, {"name": "No", "components": [{"type": "Button", "interactable": true, "onClick": [{"target": "Menu", "operation": "ButtonNo"}]}]}]}, {"name": "MoreApps", "components": [{"type": "Button", "interactable": true, "onClick": [{"target": "Menu", "operation": "moreapps"}]}]}, {"name": "PrivacyBt", "components": [{"type": "Button", "interactable": true, "onClick": [{"target": "Menu", "operation": "OnPrivacyButtonClicked"}]}]}, {"name": "Privacy", "active": false, "children": [{"name": "Body", "components": [{"type": "Text", "text": "placeholder"}]}]}, {"name": "Cross", "active": false, "components": [{"type": "Button", "interactable": true, "onClick": [{"target": "Menu", "operation": "OnExitButtonClicked"}]}]}]}
frames 1
expect AdsScript::bannerRequests == 6
expect AdsScript::interstitialRequests == 0
# The privacy text comes from the build settings, not from the scene.
expect /Menu/Privacy/Body:Text.text != "placeholder"
expect /Menu/Privacy/Body:Text.text != ""

# Exit opens the dialog, hides the four menu objects and requests an interstitial.
press /Menu/ExitBt
expect /Menu/DialogExit.active == true
expect /Menu/Play.active == false
expect /Menu/Feedback.active == false
expect /Menu/ExitBt.active == false
expect /Menu/Hero.active == false
expect /Menu/Continue.active == true
expect /Menu/Title.active == true
expect AdsScript::interstitialRequests == 1

# No restores exactly the four hidden objects and hides the dialog; no further ad is asked for.
press /Menu/DialogExit/No
expect /Menu/DialogExit.active == false
expect /Menu/Play.active == true
expect /Menu/Feedback.active == true
expect /Menu/ExitBt.active == true
expect /Menu/Hero.active == true
expect /Menu/Spare.active == false
expect /Menu/Title.active == true
expect AdsScript::interstitialRequests == 1
expect /Menu:AudioSource.playCount == 2

# Feedback opens the game's store page, a build setting; more games only clicks.
log-clear
press /Menu/Feedback
expect-log "openUrl: market://details?id=com.zorvel.game"
press /Menu/MoreApps
expect /Menu:AudioSource.playCount == 4
expect AdsScript::interstitialRequests == 1

# OpenUrl hands on web and store addresses only, and plays no click.
log-clear
call @MainMenu_Script OpenUrl "https://example.com/more?a=1&b=$(id)"
expect-log "openUrl: https://example.com/more?a=1&b=$(id)"
call @MainMenu_Script OpenUrl "file:///etc/passwd"
expect-log "openUrl refused \"file:///etc/passwd\": the scheme \"file\" is not one of http, https, market"
call @MainMenu_Script OpenUrl "--help"
expect-log "openUrl refused \"--help\": the address starts with \"-\""
expect-no-log "openUrl: file:///etc/passwd"
expect-no-log "openUrl: --help"
expect /Menu:AudioSource.playCount == 4

# The privacy view opens and closes independently of the menu.
press /Menu/PrivacyBt
expect /Menu/Privacy.active == true
expect /Menu/Cross.active == true
expect /Menu/PrivacyBt.active == false
expect /Menu/Play.active == true
press /Menu/Cross
expect /Menu/Privacy.active == false
expect /Menu/Cross.active == false
expect /Menu/PrivacyBt.active == true
