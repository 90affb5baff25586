# Without a display: the game says why and falls back to the headless demo; pictures are still
# drawn off screen, for a headless script's screenshot and for --screenshot.
set(dir ${OUT}/no_display)
file(REMOVE_RECURSE ${dir})
file(MAKE_DIRECTORY ${dir})
set(no_display ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=SDL_VIDEODRIVER
               LIBGL_ALWAYS_SOFTWARE=1 LSAN_OPTIONS=suppressions=${DIR}/lsan.supp:print_suppressions=0)

execute_process(COMMAND ${no_display} ${ZORVEL} --data-dir ${dir}/data
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the fallback demo exited with ${rc}")
endif()
if(NOT out MATCHES "no display: DISPLAY and WAYLAND_DISPLAY are not set; running the headless demo")
    message(FATAL_ERROR "the fallback did not say why it runs without a window")
endif()
if(NOT out MATCHES "Scene::name = Demo")
    message(FATAL_ERROR "the fallback did not run the demo")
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
