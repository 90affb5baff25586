# expect-exit 2
# expect-output frozen_game_time.zs:6: game-seconds 2: game time stood still for 10000 frames
# A frozen world never reaches the asked-for game time: the driver gives up instead of hanging.
set Time::timeScale 0
frames 10
game-seconds 2
