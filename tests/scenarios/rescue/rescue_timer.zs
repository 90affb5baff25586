# The rescue timer: 80 s armed by intial_timesetting on level indices 1 to 3 only, 10 s by
# starton_failtime on any level; whole seconds and "s" on the label, game time only, stopped and
# cleared by any destination, and the level failed once when it reaches zero.
frame-dt 0.02
set GlobalScripts::CurrLevelIndex 5
spawn-file fixtures/pickup.json
frames 1
expect @RescueController.timecheck == false
expect @RescueController.time == 0

# intial_timesetting does nothing outside level indices 1 to 3.
set GlobalScripts::CurrLevelIndex 0
call @RescueController intial_timesetting
expect @RescueController.timecheck == false
set GlobalScripts::CurrLevelIndex 4
call @RescueController intial_timesetting
expect @RescueController.timecheck == false
set GlobalScripts::CurrLevelIndex 6
call @RescueController intial_timesetting
expect @RescueController.timecheck == false
expect @RescueController.time == 0
frames 2
expect /S/UI/Clock.text == ""

# On 1, 2 and 3 it arms 80 s, also over a running timer.
set GlobalScripts::CurrLevelIndex 2
call @RescueController intial_timesetting
expect @RescueController.time == 80
expect @RescueController.timecheck == true
set @RescueController.time 5
set GlobalScripts::CurrLevelIndex 3
call @RescueController intial_timesetting
expect @RescueController.time == 80
set @RescueController.time 5
set GlobalScripts::CurrLevelIndex 1
call @RescueController intial_timesetting
expect @RescueController.time == 80
# The frame's time comes off before the label is written: 79.98 shows as 79.
frames 1
expect /S/UI/Clock.text == "79s"
expect @RescueController.time ~= 79.98 0.0001

# A frozen world holds it.
set Time::timeScale 0
seconds 2
expect @RescueController.time ~= 79.98 0.0001
expect /S/UI/Clock.text == "79s"
set Time::timeScale 1

# With 12 s left a destination stops it and clears the label; a later one does not restart it.
set GlobalScripts::CurrLevelIndex 5
set @RescueController.time 12.5
frames 1
expect /S/UI/Clock.text == "12s"
set /S/Hero.position "(20, 0, 0)"
steps 1
expect /S/D1.active == false
expect @RescueController.timecheck == false
expect /S/UI/Clock.text == ""
game-seconds 1
expect @RescueController.time ~= 12.48 0.0001
set /S/Hero.position "(40, 0, 0)"
steps 1
expect /S/D2.active == false
game-seconds 1
expect @RescueController.timecheck == false
expect @RescueController.time ~= 12.48 0.0001
expect /S/UI/Clock.text == ""
expect /S/Lost.active == false

# starton_failtime gives 10 s on any level; the last second shows 0, and zero fails the level once.
set GlobalScripts::CurrLevelIndex 9
call @RescueController starton_failtime
expect @RescueController.time == 10
expect @RescueController.timecheck == true
game-seconds 8.5
expect /S/UI/Clock.text == "1s"
game-seconds 1
expect /S/UI/Clock.text == "0s"
expect /S/Lost.active == false
expect /S/Controls.active == true
# The world freezes behind the failed panel, so count frames rather than game time.
frames 40
expect /S/Lost.active == true
expect /S/Controls.active == false
expect Time::timeScale == 0
expect @RescueController.timecheck == false
expect @RescueController.time <= 0
expect /S/UI/Clock.text == "0s"
# Running on, nothing fails again and the label keeps its text.
set /S/Controls.active true
set Time::timeScale 1
game-seconds 2
expect /S/Controls.active == true
expect /S/UI/Clock.text == "0s"

# Armed again after it stopped, it runs again.
call @RescueController starton_failtime
frames 1
expect /S/UI/Clock.text == "9s"
expect @RescueController.timecheck == true
