# Loading by name and by build index; loading the active scene loads it afresh; spawned objects go with their scene.
load Demo
expect Scene::name == "Demo"
expect Scene::buildIndex == 5
expect #MainCamera:Camera.farClipPlane == 500
expect /Stage/Marker.position ~= "(2, 0, 5)"
set #MainCamera:Camera.farClipPlane 20
# A spawned object's creation calls run: with the scene's ad controller gone, the spawned one registers.
destroy /Ads
spawn {"name": "Extra", "components": [{"type": "AdsScript"}]}
expect AdsScript::instance.name == "Extra"
load Demo
expect #MainCamera:Camera.farClipPlane == 500
# It keeps itself across loads, and the controller each load brings removes itself.
expect AdsScript::instance.name == "Extra"
expect AdsScript::controllers == 1
load 0
expect Scene::name == "Startup"
expect Scene::buildIndex == 0
expect AdsScript::instance.name == "Extra"
expect AdsScript::controllers == 1
load 5
expect Scene::name == "Demo"
