# Loading by name and by build index; loading the active scene loads it afresh; spawned objects go with their scene.
load Demo
expect Scene::name == "Demo"
expect Scene::buildIndex == 5
expect #MainCamera:Camera.farClipPlane == 500
expect /Stage/Marker.position ~= "(2, 0, 5)"
set #MainCamera:Camera.farClipPlane 20
spawn {"name": "Extra", "components": [{"type": "AdsScript"}]}
expect AdsScript::instance.name == "Extra"
load Demo
expect #MainCamera:Camera.farClipPlane == 500
expect AdsScript::instance.name == "Ads"
load 0
expect Scene::name == "Startup"
expect Scene::buildIndex == 0
expect AdsScript::instance.name == "AdsManager"
load 5
expect Scene::name == "Demo"
