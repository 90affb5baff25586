# expect-exit 2
# expect-output unknown_command.zs:8: unknown command "wait"
# expect-output ok 7
# expect-no-output ok 9
# expect-output 1 passed, 0 failed
# A typo stops the script at its line; nothing after it runs.
expect Time::frameCount == 0
wait 3
expect Time::frameCount == 0
