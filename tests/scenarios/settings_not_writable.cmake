# Plays two new games with volpara-cli whose settings file cannot be written (a folder stands
# where it should be): the transcript tells so once, with the reason on a second line, in the
# language of LANG, and the game goes on to its end with exit code 0.
file(REMOVE_RECURSE ${WORKDIR})
file(MAKE_DIRECTORY ${WORKDIR}/volpara!.ini)
file(WRITE ${WORKDIR}/names.cli "new name1=Anna\nnew name1=Bert\nnext\n")
execute_process(
    COMMAND ${EMULATOR} ${CLI} --seed 1 --lang ${LANG} --settings ${WORKDIR}/volpara!.ini
        ${WORKDIR}/names.cli
    WORKING_DIRECTORY ${WORKDIR}
    OUTPUT_VARIABLE transcript
    ERROR_VARIABLE errors
    RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT errors STREQUAL "")
    message(FATAL_ERROR "exit code ${rc}, standard error: ${errors}")
endif()
if(LANG STREQUAL "en")
    set(told "message warning \"File error\" \"The settings could not be saved.\\nThere is already a folder with this name.\"\n")
else()
    set(told "message warning \"Dateifehler\" \"Die Einstellungen konnten nicht gespeichert werden.\\nUnter diesem Namen gibt es bereits einen Ordner.\"\n")
endif()
string(LENGTH "${transcript}" before)
string(REPLACE "${told}" "" rest "${transcript}")
string(LENGTH "${rest}" after)
string(LENGTH "${told}" each)
math(EXPR times "(${before} - ${after}) / ${each}")
if(NOT times EQUAL 1)
    message(FATAL_ERROR "told ${times} times, not once:\n${transcript}")
endif()
if(NOT transcript MATCHES "caption \"VOLPARA! - Bert in ")
    message(FATAL_ERROR "the second game did not start:\n${transcript}")
endif()
