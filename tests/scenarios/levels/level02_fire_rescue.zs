# Level 2 the other way: the fire rescue. The arrow shows the burning wing's door; reaching it plays the
# fire scene and leaves the hero in the fire zone, where three sprays of five seconds put the fire down
# and the fourth lifts the man onto his shoulders. The drop point by the cells sets him down, the door
# again plays the scene for the second person, and carrying him to the drop point wins the level.
set GlobalScripts::CurrLevelIndex 1
load Game_Play
frames 2
press /Canvas/PlayButton
frames 2
expect /Canvas/Controls/Mobile/Spray.active == true
expect /Player/Arrow:TargetPod.arrowTarget == /Rescue/Firerescue/Firerescue5
# The opening tour of the fire site, then the door.
seconds 7
walk #Player to /Rescue/Firerescue/Firerescue5 within 0.5
expect @RescueController.destinpickercount == 1
expect /Rescue/Firerescue/Firerescue5.active == false
# A spray outside the fire zone does nothing.
expect Firechecker::Firecheck == false
press /Canvas/Controls/Mobile/Spray
expect @RescueController.totalfirecount == 0
# The scene (5.1 game seconds, the last part in slow motion) puts the hero at his mark inside the zone.
game-seconds 5.2
expect #Player.position ~= "(-2, 0, -5)" 0.1
expect Firechecker::Firecheck == true
# Stepping into the fire starts the rescue timer: 80 seconds to get the man out.
expect @RescueController.timecheck == true
expect /Canvas/Controls/RescueTime.text != ""
expect /Canvas/Controls/Mobile.active == true
press /Canvas/Controls/Mobile/Spray
expect @RescueController.totalfirecount == 1
expect /Rescue/Firerescue/Firerescue12.active == true
# A second press while the hose runs is ignored.
game-seconds 2
press /Canvas/Controls/Mobile/Spray
expect @RescueController.totalfirecount == 1
game-seconds 3.1
expect /Rescue/Firerescue/Firerescue12.active == false
press /Canvas/Controls/Mobile/Spray
game-seconds 5.1
press /Canvas/Controls/Mobile/Spray
game-seconds 5.1
expect @RescueController.totalfirecount == 3
expect #Player:Animator.param.carrystate == false
press /Canvas/Controls/Mobile/Spray
expect #Player:Animator.param.carrystate == true
expect /Player/Carry/Person.active == true
expect /Player/Arrow:TargetPod.arrowTarget == /Rescue/Firerescue/Firerescue10
# Set down at the drop point, with the man's thanks; the arrow goes back to the door.
walk #Player to /Rescue/Firerescue/Firerescue16 within 0.5
expect @RescueController.destinpickercount == 2
expect #Player:Animator.param.carrystate == false
expect /Player/Carry/Person.active == false
expect /Canvas/Controls/PersonMsg.active == true
expect @RescueController.timecheck == false
expect /Canvas/Controls/RescueTime.text == ""
expect /Player/Arrow:TargetPod.arrowTarget == /Rescue/Firerescue/Firerescue5
walk #Player to /Rescue/Firerescue/Firerescue5 within 0.5
expect @RescueController.destinpickercount == 3
game-seconds 5.2
expect #Player:Animator.param.carrystate == true
expect /Rescue/Firerescue/Firerescue17.active == true
expect /Canvas/Success.active == false
# The last destination freezes the world as it wins, so the walk ends on the disc's edge.
walk #Player to /Rescue/Firerescue/Firerescue17 within 0.5
expect /Canvas/Success.active == true
expect /Canvas/Failed.active == false
expect GlobalScripts::CurrLevelIndex == 2
