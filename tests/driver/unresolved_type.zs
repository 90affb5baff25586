# expect-exit 2
# expect-output unresolved_type.zs:6: no loaded object carries Camera
# expect-output 0 passed, 0 failed
# An expression that resolves to nothing is a script error, not a failed expectation.
frames 1
expect @Camera.fieldOfView == 60
