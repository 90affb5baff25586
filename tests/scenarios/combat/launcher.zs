# The projectile launcher: a shot copies the template at every muzzle (projectilesPerShot each),
# pushes the copies along the muzzle's forward at the launcher's force and plays its sound; requests
# inside the fire interval and past the ammunition shoot nothing.
spawn {"name":"Level","children":[{"name":"Shot","tag":"Shot","active":false,"position":[0,-20,0],"components":[{"type":"Rigidbody","useGravity":false},{"type":"SphereCollider","radius":0.05,"isTrigger":true}]},{"name":"Gun","position":[0,1,0],"rotation":[0,90,0],"components":[{"type":"AudioSource"},{"type":"ProjectileLauncher","projectile":"Shot","muzzles":["Gun/Left","Gun/Right"],"fireInterval":0.5,"ammunition":2,"projectilesPerShot":2,"force":10,"projectileLifetime":2,"fireSound":"gunshot"}],"children":[{"name":"Left","position":[-0.3,0,0.5]},{"name":"Right","position":[0.3,0,0.5]}]}]}
frames 1
call /Level/Gun Fire
expect /Level/Gun:ProjectileLauncher.shotsFired == 1
expect /Level/Gun:ProjectileLauncher.ammunition == 1
expect /Level/Gun:AudioSource.playCount == 1
expect "/Shot(Clone).active" == true
expect #Shot[4].name == "Shot(Clone)"
expect #Shot[1].position ~= "(0.5, 1, 0.3)" 0.001
steps 1
expect #Shot[1]:Rigidbody.velocity ~= "(10, 0, 0)" 0.001

# Inside the interval nothing leaves; after it the last round does; then the weapon is empty.
call /Level/Gun Fire
expect /Level/Gun:ProjectileLauncher.shotsFired == 1
game-seconds 0.5
call /Level/Gun Fire
expect /Level/Gun:ProjectileLauncher.shotsFired == 2
expect /Level/Gun:ProjectileLauncher.ammunition == 0
game-seconds 0.6
call /Level/Gun Fire
expect /Level/Gun:ProjectileLauncher.shotsFired == 2
expect /Level/Gun:AudioSource.playCount == 2
