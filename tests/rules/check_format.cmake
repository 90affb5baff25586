# The sources keep the house format (.clang-format at the root): clang-format changes nothing.
#   cmake -DCLANG_FORMAT=clang-format -DROOT=<source dir> -P check_format.cmake
file(GLOB_RECURSE sources RELATIVE ${ROOT}
     ${ROOT}/engine/*.cpp ${ROOT}/engine/*.h ${ROOT}/game/*.cpp ${ROOT}/game/*.h ${ROOT}/main/*.cpp ${ROOT}/main/*.h
     ${ROOT}/tests/*.cpp ${ROOT}/tests/*.h ${ROOT}/bench/*.cpp ${ROOT}/bench/*.h)
list(FILTER sources EXCLUDE REGEX "^tests/fuzz/corpus")
execute_process(COMMAND ${CLANG_FORMAT} --dry-run -Werror ${sources}
                WORKING_DIRECTORY ${ROOT} RESULT_VARIABLE result ERROR_VARIABLE output)
list(LENGTH sources count)
if(NOT result EQUAL 0)
    message("${output}")
    message(FATAL_ERROR "these sources are not in the house format: run clang-format -i on them")
endif()
message("${count} sources in the house format")
