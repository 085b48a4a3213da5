# Plays SCRIPT with volpara-cli in a fresh WORKDIR and compares the transcript with the
# .expected file beside it. A first line "#! ARGS" gives extra arguments (default: --seed 1).
# The program must end with exit code 0, or the one a line "# exit code N" of the script
# names, and print nothing on standard error.
# Every run gets its own settings file in WORKDIR, so scenarios never touch the player's.
# EMULATOR, when set, runs CLI (Node for the WebAssembly build).
# With LANG the game speaks that language and the transcript is compared with NAME.LANG.expected.
file(REMOVE_RECURSE ${WORKDIR})
file(MAKE_DIRECTORY ${WORKDIR})
file(STRINGS ${SCRIPT} lines LIMIT_COUNT 1)
set(args --seed 1)
if(lines MATCHES "^#! (.*)$")
    separate_arguments(args UNIX_COMMAND "${CMAKE_MATCH_1}")
endif()
if(LANG)
    list(APPEND args --lang ${LANG})
    string(REGEX REPLACE "\\.cli$" ".${LANG}.expected" expected_file ${SCRIPT})
else()
    string(REGEX REPLACE "\\.cli$" ".expected" expected_file ${SCRIPT})
endif()
execute_process(
    COMMAND ${EMULATOR} ${CLI} ${args} --settings ${WORKDIR}/volpara!.ini ${SCRIPT}
    WORKING_DIRECTORY ${WORKDIR}
    OUTPUT_VARIABLE actual
    ERROR_VARIABLE errors
    RESULT_VARIABLE rc)
file(WRITE ${WORKDIR}/actual.txt "${actual}")
file(READ ${expected_file} expected)
if(NOT actual STREQUAL expected)
    execute_process(COMMAND diff -u ${expected_file} ${WORKDIR}/actual.txt)
    message(FATAL_ERROR "transcript differs from ${expected_file} (exit code ${rc}) ${errors}")
endif()
set(expected_rc 0)
file(STRINGS ${SCRIPT} rc_lines REGEX "^# exit code [0-9]+$")
if(rc_lines)
    string(REGEX REPLACE "^# exit code ([0-9]+)$" "\\1" expected_rc "${rc_lines}")
endif()
if(NOT rc STREQUAL expected_rc)
    message(FATAL_ERROR "exit code ${rc}, expected ${expected_rc} ${errors}")
endif()
if(NOT errors STREQUAL "")
    message(FATAL_ERROR "unexpected output on standard error:\n${errors}")
endif()
