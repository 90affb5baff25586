# Level index 1, the fire rescue: destination 1 plays the fire cut-scene, three sprays 5 s apart in a
# fire zone put the fire down, the fourth spray command picks a person up, destination 2 sets them
# down, destination 3 plays the second fire cut-scene and hands over the second person, destination 4 wins.
frame-dt 0.02
set GlobalScripts::CurrLevelIndex 1
spawn-file fixtures/fire.json
frames 1
expect /S/F/0.active == true
expect /S/F/3.active == true
expect /S/F/4.active == true
expect /S/F/5.active == true
expect @TargetPod.arrowTarget == /S/F/5
# The camera tour shows Firerescue 6 from 2.5 to 6.5 s, with the controls left up.
game-seconds 2.6
expect /S/Cam.active == true
expect @SmoothFollow.target == /S/F/6
expect /S/UI.active == true
game-seconds 4
expect /S/Cam.active == false

# Outside a fire zone the spray command is ignored.
expect Firechecker::Firecheck == false
call @RescueController startsprayanim
expect @RescueController.totalfirecount == 0
expect @RescueController.isfire == true
expect /S/F/12.active == false
expect /S/Hero:Animator.param.Paint == null

# Destination 1: the fire cut-scene stops the rescue timer and runs 5.1 game seconds.
call @RescueController intial_timesetting
frames 1
expect /S/UI/Clock.text == "79s"
set /S/Hero.position "(20, 0, 0)"
steps 1
expect @RescueController.destinpickercount == 1
expect @RescueController.timecheck == false
expect /S/UI/Clock.text == ""
expect /S/UI.active == false
game-seconds 0.2
expect /S/Hero.active == false
expect /S/F/8.active == true
expect /S/F/8:Animator.param.Fireanim == true
expect /S/Cam.active == true
expect @SmoothFollow.target == /S/F/9
expect @SmoothFollow.distance == 5
expect @SmoothFollow.height == 1
expect /S/Hero:BasicBehaviour.offjoystickinput == true
game-seconds 2.4
expect Time::timeScale ~= 0.7
game-seconds 2.4
expect /S/Cam.active == true
expect /S/Hero.active == false
game-seconds 0.2
expect /S/F/8.active == false
expect /S/Cam.active == false
expect /S/Hero.active == true
expect /S/Hero.position ~= "(0, 0, 30)"
expect /S/F/11.active == true
expect /S/F/19.active == true
expect @TargetPod.arrowTarget == /S/F/7
expect /S/UI.active == true
expect /S/Hero:BasicBehaviour.offjoystickinput == false
expect /S/F/0.active == false
expect /S/F/1.active == false
expect /S/F/16.active == false
expect /S/F/18.active == true
expect /S/Hero:Animator.param.carrystate == null
# Nothing sets the time scale back: play goes on at 0.7.
expect Time::timeScale ~= 0.7
# The fire message goes 5 s after the cut-scene.
game-seconds 4.8
expect /S/F/19.active == true
game-seconds 0.3
expect /S/F/19.active == false

# The hero stands at Firerescue 7, inside the fire zone: the first spray starts.
expect Firechecker::Firecheck == true
call @RescueController startsprayanim
expect @RescueController.totalfirecount == 1
expect @RescueController.isfire == false
expect /S/Hero:Animator.param.Paint == true
expect /S/F/12.active == true
expect /S/F/13.active == true
# A command 2 s later is ignored; the spray still ends 5 s after it began.
game-seconds 2
set /S/Hero:Animator.param.Paint false
call @RescueController startsprayanim
expect @RescueController.totalfirecount == 1
expect /S/Hero:Animator.param.Paint == false
game-seconds 2.9
expect /S/F/12.active == true
game-seconds 0.2
expect @RescueController.isfire == true
expect /S/F/12.active == false
expect /S/F/13.active == false
# Sprays two and three.
call @RescueController startsprayanim
game-seconds 5.1
call @RescueController startsprayanim
expect @RescueController.totalfirecount == 3
game-seconds 5.1
expect /S/F/12.active == false

# The fourth command picks the person up.
call @RescueController startsprayanim
expect @RescueController.totalfirecount == 3
expect @RescueController.isfire == true
expect /S/F/12.active == false
expect /S/F/4.active == false
expect /S/F/10.active == true
expect @TargetPod.arrowTarget == /S/F/10
expect /S/F/0:Animator.param.Idle == false
expect /S/F/0:Animator.param.staticidle == true
expect /S/F/1:Animator.param.Idle == false
expect /S/F/2:Animator.param.staticidle == true
expect /S/F/3:Animator.param.Idle == false
expect /S/F/3:Animator.param.staticidle == true
expect /S/Hero:Animator.param.carrystate == true
expect /S/F/0.active == false
expect /S/F/1.active == false
expect /S/F/14.active == true
expect /S/F/15.active == true
expect /S/F/16.active == true
expect /S/F/11.active == false
expect /S/F/18.active == false
# A fifth repeats the pick-up step and changes no counter.
set /S/F/11.active true
call @RescueController startsprayanim
expect /S/F/11.active == false
expect @RescueController.totalfirecount == 3
expect /S/F/12.active == false

# Destination 2 sets the person down and shows the message for 5 s.
set /S/Hero.position "(40, 0, 0)"
steps 1
expect @RescueController.destinpickercount == 2
expect /S/F/15.active == false
expect /S/F/14.active == false
expect /S/F/5.active == true
expect @TargetPod.arrowTarget == /S/F/5
expect /S/Hero:Animator.param.carrystate == false
expect /S/Msg.active == true
expect /S/UI.active == true
game-seconds 4.9
expect /S/Msg.active == true
game-seconds 0.2
expect /S/Msg.active == false

# Destination 3: the second fire cut-scene, again 5.1 s and again ending at 0.7.
set Time::timeScale 1
set /S/F/8:Animator.param.Fireanim false
set /S/Hero.position "(60, 0, 0)"
steps 1
expect @RescueController.destinpickercount == 3
expect /S/UI.active == false
game-seconds 0.2
expect /S/Hero.active == false
expect /S/F/8.active == true
expect /S/F/8:Animator.param.Fireanim == true
expect /S/Cam.active == true
expect @SmoothFollow.target == /S/F/9
expect /S/Hero:BasicBehaviour.offjoystickinput == true
expect Time::timeScale == 1
game-seconds 2.4
expect Time::timeScale ~= 0.7
game-seconds 2.4
expect /S/Cam.active == true
game-seconds 0.2
expect /S/F/8.active == false
expect /S/Cam.active == false
expect /S/Hero.active == true
expect /S/Hero.position ~= "(0, 0, 30)"
expect /S/UI.active == true
expect /S/Hero:BasicBehaviour.offjoystickinput == false
expect /S/F/2.active == false
expect /S/F/3.active == false
expect /S/F/17.active == true
expect /S/F/15.active == true
expect /S/F/10.active == true
expect @TargetPod.arrowTarget == /S/F/10
expect /S/Hero:Animator.param.carrystate == true
expect Time::timeScale ~= 0.7

# Destination 4 wins.
expect /S/Won.active == false
set /S/Hero.position "(80, 0, 0)"
steps 1
expect /S/Won.active == true
expect @RescueController.destinpickercount == 4
expect GlobalScripts::CurrLevelIndex == 2

# A fifth destination on this level only counts.
set GlobalScripts::CurrLevelIndex 1
set Time::timeScale 1
set /S/Hero.position "(100, 0, 0)"
steps 1
expect /S/D5.active == false
expect @RescueController.destinpickercount == 5
expect GlobalScripts::CurrLevelIndex == 1
expect /S/UI.active == true
game-seconds 6
expect /S/Cam.active == false
expect /S/F/8.active == false
