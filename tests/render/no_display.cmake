# Without a display the game says why and falls back to the headless demo; a script's screenshot
# without a window is a script error that says a window is needed.
file(MAKE_DIRECTORY ${OUT}/no_display)
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=SDL_VIDEODRIVER
                        ${ZORVEL} --data-dir ${OUT}/no_display/data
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

file(WRITE ${OUT}/no_display/shot.zs "load Demo\nframes 1\nscreenshot ${OUT}/no_display/shot.png\n")
execute_process(COMMAND ${ZORVEL} --headless --script ${OUT}/no_display/shot.zs
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
if(NOT rc EQUAL 2)
    message(FATAL_ERROR "a headless screenshot exited with ${rc}, not 2")
endif()
if(NOT out MATCHES "shot.zs:3: screenshot .*shot.png: screenshot needs a window")
    message(FATAL_ERROR "a headless screenshot did not say that it needs a window")
endif()
if(EXISTS ${OUT}/no_display/shot.png)
    message(FATAL_ERROR "a headless run wrote a picture")
endif()
