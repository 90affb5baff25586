# The headless demo: load the demo scene, let it run a moment and read a few values back.
load Demo
frames 3
get Scene::name
get Scene::buildIndex
get "/Main Camera.position"
get #MainCamera:Camera.fieldOfView
get #MainCamera:Camera.farClipPlane
# The marker sits one unit along its parent's x axis; the parent is twice the size, so it is two away.
get /Stage/Marker.localPosition
get /Stage/Marker.position
set /Stage.position "(0, 1, 5)"
get /Stage/Marker.position
get #Marker[1].active
call @AdsScript Show_Interstitial
get AdsScript::interstitialRequests
seconds 1
get Time::frameCount
get Time::time
expect Scene::name == "Demo"
expect /Stage/Marker.position ~= "(2, 1, 5)"
