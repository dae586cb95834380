# Runs one script on a fresh drive C: as a person would from a shell, then
# checks what it left behind with the script's own .check.cmake beside it.
# -DTESSIVO=<launcher> -DSCRIPT=<script> -DWORK=<working directory>
get_filename_component(name ${SCRIPT} NAME_WE)
get_filename_component(dir ${SCRIPT} DIRECTORY)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/c)
# The user's drive setting, pictures folder and data stay out of the way.
execute_process(COMMAND ${CMAKE_COMMAND} -E env HOME=${WORK}/home XDG_CONFIG_HOME=${WORK}/config
                        XDG_DATA_HOME=${WORK}/data
                        ${TESSIVO} --headless --screen 640x480 --drive C=${WORK}/c --script ${SCRIPT}
                WORKING_DIRECTORY ${WORK} RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${name}: exit ${rc}: ${err}")
endif()

# Fails unless the file holds the text.
function(expect_in file text)
  file(READ ${WORK}/${file} content)
  string(FIND "${content}" "${text}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${file} does not hold \"${text}\":\n${content}")
  endif()
endfunction()
function(expect_not_in file text)
  file(READ ${WORK}/${file} content)
  string(FIND "${content}" "${text}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "${file} holds \"${text}\":\n${content}")
  endif()
endfunction()

# Fails unless a line of the file matches the regular expression.
function(expect_line file regex)
  file(STRINGS ${WORK}/${file} lines ENCODING UTF-8 REGEX "${regex}")
  if(NOT lines)
    file(READ ${WORK}/${file} content)
    message(FATAL_ERROR "${file} has no line matching \"${regex}\":\n${content}")
  endif()
endfunction()

include(${dir}/${name}.check.cmake)
