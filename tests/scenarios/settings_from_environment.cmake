# Plays a new game with volpara-cli, told the settings file only by VOLPARA_SETTINGS, and checks
# that the player's name went into that file. EMULATOR, when set, runs CLI (Node for the
# WebAssembly build, which gets no environment unless it is handed on).
file(REMOVE_RECURSE ${WORKDIR})
file(MAKE_DIRECTORY ${WORKDIR})
file(WRITE ${WORKDIR}/new.cli "new name1=Anna\n")
execute_process(
    COMMAND ${CMAKE_COMMAND} -E env VOLPARA_SETTINGS=${WORKDIR}/from-environment.ini
        ${EMULATOR} ${CLI} --seed 1 ${WORKDIR}/new.cli
    WORKING_DIRECTORY ${WORKDIR}
    OUTPUT_QUIET
    RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT EXISTS ${WORKDIR}/from-environment.ini)
    message(FATAL_ERROR "no settings file where VOLPARA_SETTINGS points (exit code ${rc})")
endif()
file(READ ${WORKDIR}/from-environment.ini settings)
if(NOT settings MATCHES "Spieler1=Anna")
    message(FATAL_ERROR "the settings file lacks the player's name:\n${settings}")
endif()
