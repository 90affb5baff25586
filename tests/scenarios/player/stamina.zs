# The flight stamina bar: +0.03 a frame refilling, -0.025 a frame draining, per frame and not per
# second, so it also moves while the world is frozen; the low-stamina effects at 0.1.
frame-dt 0.02
spawn {"name":"World","children":[{"name":"Floor","position":[0,-0.5,0],"components":[{"type":"BoxCollider","size":[80,1,80]}]},{"name":"Player","tag":"Player","position":[0,1,0],"components":[{"type":"Rigidbody","mass":70,"freezeRotation":true},{"type":"CapsuleCollider","radius":0.4,"height":2},{"type":"Animator","controller":"player_locomotion","applyRootMotion":true},{"type":"BasicBehaviour","playerCamera":"Rig","touch":true},{"type":"MoveBehaviour"},{"type":"FlyBehaviour"},{"type":"Stamina_Controls","player_stamina":"Canvas/Stamina","staminatext":"Canvas/Warning"}]},{"name":"Rig","tag":"MainCamera","components":[{"type":"Camera"},{"type":"AudioSource"},{"type":"ThirdPersonOrbitCam","player":"Player"}]},{"name":"Stick","components":[{"type":"Joystick"}]},{"name":"Canvas","children":[{"name":"Stamina","components":[{"type":"Image","fillAmount":0.4}]},{"name":"Warning","active":false,"components":[{"type":"Text","text":"Low stamina"}]}]}]}
frames 1
expect @Stamina_Controls.change_staminarate == true
expect @Stamina_Controls.decrease_stamina_rate ~= 0.1
expect @Stamina_Controls.controller == "/World/Player:CapsuleCollider"
expect @Stamina_Controls.anim == "/World/Player:Animator"

# Refilling: 0.03 a frame, held at 1.
set /World/Canvas/Stamina:Image.fillAmount 0.5
frames 1
expect /World/Canvas/Stamina:Image.fillAmount ~= 0.53
frames 10
expect /World/Canvas/Stamina:Image.fillAmount ~= 0.83
frames 10
expect /World/Canvas/Stamina:Image.fillAmount == 1

# Holding the fly button drains 0.025 a frame; from full the 37th frame crosses 0.1.
call @FlyBehaviour flybtndown
expect @Stamina_Controls.change_staminarate == false
frames 36
expect /World/Canvas/Stamina:Image.fillAmount ~= 0.1 0.00001
expect /World/Canvas/Stamina:Image.fillAmount > 0.1
expect /World/Canvas/Stamina:Image.fillAmount > 0.1
expect /World/Canvas/Warning.active == false
expect @FlyBehaviour.fly == true
frames 1
expect /World/Canvas/Stamina:Image.fillAmount ~= 0.075 0.00001
expect /World/Canvas/Warning.active == true
expect @Stamina_Controls.change_staminarate == true
expect @FlyBehaviour.goupcheck == true
# The effects pressed fly again: the flight toggles at the flight's next per-frame step.
frames 1
expect @FlyBehaviour.fly == false
expect #Player:Rigidbody.useGravity == true

# The bar refills although the button is still held: 31 frames back to full.
frames 29
expect /World/Canvas/Stamina:Image.fillAmount < 1
frames 1
expect /World/Canvas/Stamina:Image.fillAmount == 1
expect /World/Canvas/Warning.active == true

# The warning stays 3 seconds of game time; the lift restarted with the effects stops after 2.
game-seconds 1.3
expect @FlyBehaviour.goupcheck == false
game-seconds 0.9
expect /World/Canvas/Warning.active == true
game-seconds 0.2
expect /World/Canvas/Warning.active == false

# Letting go of the button refills the bar.
call @FlyBehaviour flybtndown
frames 4
expect /World/Canvas/Stamina:Image.fillAmount ~= 0.9 0.00001
call @FlyBehaviour flybtnup
expect @Stamina_Controls.change_staminarate == true
frames 4
expect /World/Canvas/Stamina:Image.fillAmount == 1

# With the world frozen the bar still moves every frame.
set Time::timeScale 0
set /World/Canvas/Stamina:Image.fillAmount 0.5
frames 10
expect /World/Canvas/Stamina:Image.fillAmount ~= 0.8
call @Stamina_Controls set_stamina_order false
frames 4
expect /World/Canvas/Stamina:Image.fillAmount ~= 0.7
call @Stamina_Controls set_stamina_order true
set Time::timeScale 1

# The flight animation flag can be cleared by a binding.
set #Player:Animator.param.flymode true
call @Stamina_Controls falseflyanim
expect #Player:Animator.param.flymode == false
