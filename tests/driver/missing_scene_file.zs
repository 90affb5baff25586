# expect-exit 2
# args --assets @DIR@/fixtures/assets
# expect-output missing_scene_file.zs:7: cannot load scene "Missing":
# expect-output Missing.json: cannot be read
# A scene named by the build list but without a file fails the load with the file's name.
load Fine
load Missing
