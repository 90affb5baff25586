# Reading and writing objects, components and process-wide values through expressions.
spawn {"name": "Rig", "tag": "Fixture", "position": [1, 2, 3], "children": [{"name": "Eye", "tag": "Fixture", "position": [2, 0, 0], "components": [{"type": "Camera", "fieldOfView": 45}]}, {"name": "Spare", "tag": "Fixture", "active": false, "components": [{"type": "Camera"}]}]}
expect /Rig/Eye.position == "(3, 2, 3)"
expect /Rig/Eye.localPosition == "(2, 0, 0)"
expect /Rig/Eye:Camera.fieldOfView == 45
expect /Rig/Eye:Camera.farClipPlane == 1000
expect @Camera.fieldOfView == 45
# Tags and types count inactive objects, in hierarchy order.
expect #Fixture[2].name == "Spare"
expect #Fixture[2].parent == /Rig
expect #Fixture[2].parent == "/Rig"
expect @Camera[1].active == false
expect @Camera[1].activeInHierarchy == false
expect /Rig.layer == "Default"
expect /Rig.layer == 0
expect /Rig.tag == "Fixture"
# Fields through their setters.
set /Rig/Eye:Camera.fieldOfView 50.5
expect /Rig/Eye:Camera.fieldOfView == 50.5
expect /Rig/Eye:Camera.fieldOfView != 45
expect /Rig/Eye:Camera.fieldOfView > 50
expect /Rig/Eye:Camera.fieldOfView <= 50.5
expect /Rig/Eye:Camera.fieldOfView ~= 50.4 0.2
set /Rig/Eye:Camera.enabled false
expect /Rig/Eye:Camera.enabled == false
# World and local transforms: the parent turns a quarter round and its child follows.
set /Rig.rotation "(0, 90, 0)"
expect /Rig.rotation ~= "(0, 90, 0)"
expect /Rig/Eye.position ~= "(1, 2, 1)"
expect /Rig/Eye.position.z ~= 1
set /Rig/Eye.localPosition "(0, 1, 0)"
expect /Rig/Eye.position ~= "(1, 3, 3)"
set /Rig.position.y 4
expect /Rig/Eye.position ~= "(1, 5, 3)"
# Activation of a parent reaches the children, their own flag stays.
set /Rig.active false
expect /Rig/Eye.activeInHierarchy == false
expect /Rig/Eye.active == true
set /Rig.active true
expect /Rig/Eye.activeInHierarchy == true
set /Rig/Spare.tag "Spare Part"
expect /Rig/Spare.tag == "Spare Part"
# Process-wide values: numbers, enumerations by name or number.
set GlobalScripts::CurrLevelIndex 4
expect GlobalScripts::CurrLevelIndex == 4
expect GlobalScripts::gameState == "GameReady"
expect GlobalScripts::gameState == 0
set GlobalScripts::gameState "GamePlaying"
expect GlobalScripts::gameState == 1
set GlobalScripts::gameState 0
expect GlobalScripts::gameState == "GameReady"
set GlobalScripts::damage_player 2.5
expect GlobalScripts::damage_player ~= 2.5
# Operations by name, on a component or on the object that carries it; a registration followed further.
spawn {"name": "Ads", "components": [{"type": "AdsScript"}]}
expect AdsScript::instance == /Ads:AdsScript
expect AdsScript::instance.name == "Ads"
call @AdsScript Show_Interstitial
call AdsScript::instance Show_Interstitial
call /Ads Show_TopLeftB
expect AdsScript::interstitialRequests == 2
expect AdsScript::bannerRequests == 1
# A destroyed object reads as null through every reference to it.
destroy /Ads
expect AdsScript::instance == null
