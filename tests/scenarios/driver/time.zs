# Frames, real seconds, game seconds and physics steps move the clock as the driver promises.
expect Time::frameCount == 0
frames 60
expect Time::frameCount == 60
expect Time::time ~= 1
expect Time::physicsSteps == 50
# Two real seconds at the default 1/60 s a frame are 120 frames.
seconds 2
expect Time::frameCount == 180
expect Time::time ~= 3
frame-dt 0.25
frames 2
expect Time::frameCount == 182
expect Time::time ~= 3.5
expect Time::unscaledDeltaTime == 0.25
# Seconds round up to whole frames: 0.3 s at 0.25 s a frame takes two.
seconds 1
expect Time::frameCount == 186
seconds 0.3
expect Time::frameCount == 188
expect Time::time ~= 5
expect Time::physicsSteps == 250
# At half speed a game second takes two real ones.
set Time::timeScale 0.5
expect Time::timeScale == 0.5
game-seconds 1
expect Time::frameCount == 196
expect Time::time ~= 6
expect Time::unscaledTime ~= 7
# Each frame now holds 6.25 steps of 0.02 s: ten more steps need two frames.
steps 10
expect Time::frameCount == 198
expect Time::physicsSteps == 312
expect Time::time ~= 6.25
# A frozen world counts frames but no game time and no steps.
set Time::timeScale 0
frames 5
expect Time::frameCount == 203
expect Time::time ~= 6.25
expect Time::physicsSteps == 312
game-seconds 0
steps 0
expect Time::frameCount == 203
# A long frame catches up at most 0.333 s of game time.
set Time::timeScale 1
frame-dt 1
frames 1
expect Time::time ~= 6.583
expect Time::unscaledTime ~= 9.75
