# The kick volume: the straight kick into a traffic car (its root three levels above the struck
# collider) blows the car up through the level's explosion controller and hides the car 2 s later.
set BasicBehaviour::kick_mode false
spawn {"name":"Level","children":[{"name":"Camera","tag":"MainCamera","position":[0,5,-10],"components":[{"type":"AudioSource"}]},{"name":"Flow","components":[{"type":"Game_PlayScript","Controls":"Canvas/Controls"}]},{"name":"Dialogs","components":[{"type":"AudioSource"},{"type":"Dialogs_Panels","successPanel":"Canvas/Success","failedPanel":"Canvas/Failed","pausedPanel":"Canvas/Paused","RateUsPanel":"Canvas/RateUs","PauseBtn":"Canvas/PauseBtn"}]},{"name":"GameController","tag":"GameController","components":[{"type":"Explosion_G_Controllers","explosioncar":"explosion"}]},{"name":"Player","tag":"Player","position":[0,0,0],"components":[{"type":"Rigidbody","isKinematic":true,"useGravity":false}],"children":[{"name":"Foot","position":[0,0,1.3],"components":[{"type":"SphereCollider","isTrigger":true,"radius":0.5,"enabled":false},{"type":"Kickcollidercontrols"}]}]},{"name":"Player2","tag":"Player","position":[6,0,0],"components":[{"type":"Rigidbody","isKinematic":true,"useGravity":false}],"children":[{"name":"Foot","position":[0,0,1.3],"components":[{"type":"SphereCollider","isTrigger":true,"radius":0.5,"enabled":false},{"type":"Kickcollidercontrols"}]}]},{"name":"Player3","tag":"Player","position":[12,0,0],"components":[{"type":"Rigidbody","isKinematic":true,"useGravity":false}],"children":[{"name":"Foot","position":[0,0,1.3],"components":[{"type":"SphereCollider","isTrigger":true,"radius":0.5,"enabled":false},{"type":"Kickcollidercontrols"}]}]},{"name":"Car","tag":"TrafficCar","position":[0,0,2],"components":[{"type":"Rigidbody","mass":1000,"useGravity":false}],"children":[{"name":"Body","children":[{"name":"Frame","children":[{"name":"Bumper","components":[{"type":"BoxCollider","size":[2,1,1]}]}]}]}]},{"name":"Crate","tag":"Untagged","position":[6,0,2],"components":[{"type":"Rigidbody","mass":1000,"useGravity":false}],"children":[{"name":"Body","children":[{"name":"Frame","children":[{"name":"Bumper","components":[{"type":"BoxCollider","size":[2,1,1]}]}]}]}]},{"name":"Post","position":[12,0,2],"components":[{"type":"Rigidbody","isKinematic":true},{"type":"BoxCollider","size":[2,1,1]}]},{"name":"Canvas","children":[{"name":"PauseBtn"},{"name":"Controls"},{"name":"Paused","active":false},{"name":"Success","active":false},{"name":"Failed","active":false},{"name":"RateUs","active":false}]}]}
frames 1

# Without the straight kick the touch is only logged.
log-clear
set /Level/Player/Foot:SphereCollider.enabled true
steps 2
expect-log Bumper-TrafficCar
expect #MainCamera:AudioSource.playCount == 0
set /Level/Player/Foot:SphereCollider.enabled false
game-seconds 2.1
expect /Level/Car.active == true

# With it: the explosion plays at the camera, the car is pushed along the kick and hidden 2 s later.
set BasicBehaviour::kick_mode true
set /Level/Player/Foot:SphereCollider.enabled true
steps 2
expect #MainCamera:AudioSource.playCount == 1
expect /Level/Car:Rigidbody.velocity.z > 10
game-seconds 1.9
expect /Level/Car.active == true
game-seconds 0.15
expect /Level/Car.active == false

# A root with another tag, or a collider with no object three levels up, is not a car.
log-clear
set /Level/Player2/Foot:SphereCollider.enabled true
set /Level/Player3/Foot:SphereCollider.enabled true
steps 2
expect-log Bumper-Untagged
expect #MainCamera:AudioSource.playCount == 1
game-seconds 2.1
expect /Level/Crate.active == true
expect /Level/Post.active == true
set BasicBehaviour::kick_mode false
