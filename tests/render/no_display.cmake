# Without a display: the game says why and falls back to the headless demo; pictures are still
# drawn off screen, for a headless script's screenshot and for --screenshot.
set(dir ${OUT}/no_display)
file(REMOVE_RECURSE ${dir})
file(MAKE_DIRECTORY ${dir})
set(no_display ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=SDL_VIDEODRIVER
               LIBGL_ALWAYS_SOFTWARE=1 LSAN_OPTIONS=suppressions=${DIR}/lsan.supp:print_suppressions=0)

# A player without a display gets one line saying so and how to play under a virtual one; the demo
# then runs quietly, and it never touches the data dir it was given (the player's save).
file(MAKE_DIRECTORY ${dir}/data)
file(WRITE ${dir}/data/keep.txt "the player's own\n")
execute_process(COMMAND ${no_display} ${ZORVEL} --data-dir ${dir}/data
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the fallback demo exited with ${rc}")
endif()
if(NOT out MATCHES "^zorvel: no display: DISPLAY and WAYLAND_DISPLAY are not set; running the headless demo quietly. To play without a display, start the game under a virtual one: xvfb-run ./run\n$")
    message(FATAL_ERROR "the fallback did not say in one line why it runs without a window and how to play")
endif()
file(GLOB data_files RELATIVE ${dir}/data ${dir}/data/*)
if(NOT data_files STREQUAL "keep.txt")
    message(FATAL_ERROR "the demo wrote into the data dir it was given: ${data_files}")
endif()
# Asked for, the demo's own lines show.
execute_process(COMMAND ${no_display} ${ZORVEL} --verbose --data-dir ${dir}/data
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT out MATCHES "Scene::name = Demo")
    message(FATAL_ERROR "--verbose did not show the demo's lines (exit ${rc}):\n${out}${err}")
endif()
execute_process(COMMAND ${no_display} ${ZORVEL} --headless --data-dir ${dir}/data
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT out MATCHES "Scene::name = Demo")
    message(FATAL_ERROR "--headless did not show the demo's lines (exit ${rc}):\n${out}${err}")
endif()
file(GLOB data_files RELATIVE ${dir}/data ${dir}/data/*)
if(NOT data_files STREQUAL "keep.txt")
    message(FATAL_ERROR "the headless demo wrote into the data dir it was given: ${data_files}")
endif()

# Nor the player's own data folder when none is given.
file(REMOVE_RECURSE ${dir}/xdg)
file(MAKE_DIRECTORY ${dir}/xdg)
execute_process(COMMAND ${no_display} XDG_DATA_HOME=${dir}/xdg ${ZORVEL} --headless
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
file(GLOB xdg_files ${dir}/xdg/*)
if(NOT rc EQUAL 0 OR xdg_files)
    message(FATAL_ERROR "the headless demo (exit ${rc}) wrote into the player's data folder: ${xdg_files}")
endif()

# A display that does not answer: the game says it cannot open a window and falls back the same way,
# instead of running with nothing to see. The bound is the case ending at all (a run that spins in
# place is stopped at the timeout); the time it took is printed.
string(TIMESTAMP t0 "%s")
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=WAYLAND_DISPLAY --unset=SDL_VIDEODRIVER DISPLAY=:77
                        ${ZORVEL} --data-dir ${dir}/data
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
string(TIMESTAMP t1 "%s")
math(EXPR took "${t1} - ${t0}")
message("DISPLAY=:77: exit ${rc} after about ${took} s\n${out}${err}")
if(NOT rc EQUAL 0 OR NOT out MATCHES "cannot open a window: no display answers at DISPLAY=:77"
   OR NOT out MATCHES "xvfb-run ./run")
    message(FATAL_ERROR "a dead DISPLAY did not end in the fallback with a clear line (exit ${rc})")
endif()

file(WRITE ${dir}/shot.zs "load Demo\nframes 1\nscreenshot ${dir}/shot.png\nscreenshot ${dir}/missing/shot.png\n")
execute_process(COMMAND ${no_display} ${ZORVEL} --headless --script ${dir}/shot.zs
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
if(NOT rc EQUAL 2 OR NOT out MATCHES "shot.zs:4: screenshot [^\n]*/missing/shot.png: no folder")
    message(FATAL_ERROR "a screenshot into a missing folder was not a script error naming it (exit ${rc})")
endif()
execute_process(COMMAND ${PNG_CHECK} ${dir}/shot.png size,1280,720 color,640,50,140,184,224,6 RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the headless screenshot does not show the demo's sky")
endif()

execute_process(COMMAND ${no_display} ${ZORVEL} --data-dir ${dir}/data --scene Main_Menu --screenshot ${dir}/menu.png
                        --after 0.2
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "--screenshot without a display exited with ${rc}")
endif()
execute_process(COMMAND ${PNG_CHECK} ${dir}/menu.png size,1280,720 not-blank RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "--screenshot without a display drew nothing")
endif()
