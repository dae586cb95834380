# Runs the launcher as a person would from a shell, and checks what it leaves behind.
# -DTESSIVO=<launcher> -DSCRIPTS=<dir of scripts> -DWORK=<empty working directory>
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/c ${WORK}/outside)
# The user's settings and data stay out of the way.
set(user_env ${CMAKE_COMMAND} -E env HOME=${WORK}/home XDG_CONFIG_HOME=${WORK}/config XDG_DATA_HOME=${WORK}/data)
file(WRITE ${WORK}/config/tessivo/drives.ini "# drives\nQ = ${WORK}/gone\nnonsense\n")

# Drive C: by default, in the data folder, and the drive setting with its mistakes.
execute_process(COMMAND ${user_env} ${TESSIVO} --headless --screen 320x200 --script ${SCRIPTS}/desktop.txt
                WORKING_DIRECTORY ${WORK} RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "desktop script: exit ${rc}: ${err}")
endif()
if(NOT err MATCHES "drive Q: shows [^\n]*/gone \\([^\n]*drives.ini:2\\), which is no folder"
   OR NOT err MATCHES "drives.ini:3: wants LETTER = FOLDER")
  message(FATAL_ERROR "the drive setting's mistakes must be reported:\n${err}")
endif()
if(NOT EXISTS ${WORK}/data/tessivo/drive_c/WINDOWS/WIN.INI OR NOT EXISTS ${WORK}/data/tessivo/drive_c/WINDOWS/YUUHI.BMP)
  message(FATAL_ERROR "the default drive C: got no WIN.INI and samples")
endif()
file(READ ${WORK}/desktop.png png HEX LIMIT 24)
# The PNG signature, then IHDR with width 320 (0x140) and height 200 (0xc8).
if(NOT png MATCHES "^89504e470d0a1a0a0000000d4948445200000140000000c8")
  message(FATAL_ERROR "desktop.png is no 320x200 PNG: ${png}")
endif()
file(READ ${WORK}/desktop.txt dump)
if(NOT dump MATCHES "^[^ ][^\n]* \"\" \\(0,0\\)-\\(320,200\\) visible enabled\n")
  message(FATAL_ERROR "the dump does not start with the desktop:\n${dump}")
endif()
execute_process(COMMAND ${user_env} ${TESSIVO} --headless --drive C=${WORK}/c --script ${SCRIPTS}/failing.txt
                WORKING_DIRECTORY ${WORK} RESULT_VARIABLE rc ERROR_VARIABLE err)
if(rc EQUAL 0 OR NOT err MATCHES "failing.txt:3: menu: " OR EXISTS ${WORK}/never.txt)
  message(FATAL_ERROR "a failing step must end the run with its line: exit ${rc}: ${err}")
endif()

# A program that quits with steps left ends the run as a failure.
file(MAKE_DIRECTORY ${WORK}/quit)
execute_process(COMMAND ${user_env} ${TESSIVO} --headless --drive C=${WORK}/quit --script ${SCRIPTS}/quit_early.txt
                WORKING_DIRECTORY ${WORK} RESULT_VARIABLE rc ERROR_VARIABLE err)
if(rc EQUAL 0 OR NOT err MATCHES "quit_early.txt: the program ended before the script did" OR EXISTS ${WORK}/never.txt)
  message(FATAL_ERROR "a program ending with steps left must fail the run: exit ${rc}: ${err}")
endif()

# The same script in a real window, where there is a display (./test gives it one).
# The display may be the developer's own: its desktop is left alone.
if(DEFINED ENV{DISPLAY} OR DEFINED ENV{WAYLAND_DISPLAY})
  file(REMOVE ${WORK}/desktop.png)
  execute_process(COMMAND ${user_env} ${TESSIVO} --screen 320x200 --host-wallpaper=off --script ${SCRIPTS}/desktop.txt
                  WORKING_DIRECTORY ${WORK} RESULT_VARIABLE rc ERROR_VARIABLE err)
  set(png "")
  if(EXISTS ${WORK}/desktop.png)
    file(READ ${WORK}/desktop.png png HEX LIMIT 24)
  endif()
  if(NOT rc EQUAL 0 OR NOT png MATCHES "^89504e470d0a1a0a0000000d4948445200000140000000c8")
    message(FATAL_ERROR "the desktop script in a real window: exit ${rc}: ${err}")
  endif()
endif()

# What --help explains, and --version.
execute_process(COMMAND ${TESSIVO} --help OUTPUT_VARIABLE help RESULT_VARIABLE rc)
foreach(told "--version" "PROGRAM is the program" "--clock-start MS starts" "--autostart=on starts")
  if(NOT rc EQUAL 0 OR NOT help MATCHES "${told}")
    message(FATAL_ERROR "--help does not explain ${told}:\n${help}")
  endif()
endforeach()
execute_process(COMMAND ${TESSIVO} --version OUTPUT_VARIABLE version RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT version MATCHES "^tessivo [0-9]+\\.[0-9]+\n$")
  message(FATAL_ERROR "--version: exit ${rc}: ${version}")
endif()
# A script that is a folder, and a restore with nowhere to look, are errors in words of their own.
execute_process(COMMAND ${user_env} ${TESSIVO} --headless --script ${WORK} RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 2 OR NOT err MATCHES "cannot read the script [^\n]*: it is a folder")
  message(FATAL_ERROR "a folder named as the script: exit ${rc}: ${err}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=HOME --unset=XDG_DATA_HOME ${TESSIVO} --restore-host-wallpaper
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 1 OR NOT err MATCHES "neither XDG_DATA_HOME nor HOME is set" OR err MATCHES "nothing in")
  message(FATAL_ERROR "a restore without HOME: exit ${rc}: ${out}${err}")
endif()

# --autostart=on writes the installed desktop entry, started at login; off removes it.
set(entry ${WORK}/config/autostart/tessivo.desktop)
execute_process(COMMAND ${user_env} ${TESSIVO} --autostart=on --host-wallpaper=off RESULT_VARIABLE rc OUTPUT_VARIABLE out)
file(READ ${entry} autostart)
file(READ ${SCRIPTS}/../../../../data/tessivo.desktop installed)
string(REGEX REPLACE "\nExec=[^\n]*" "" autostart_rest "${autostart}")
string(REGEX REPLACE "\nExec=[^\n]*" "" installed_rest "${installed}")
if(NOT rc EQUAL 0 OR NOT out MATCHES "starts when you log in"
   OR NOT autostart MATCHES "\nExec=${TESSIVO} --at-login --host-wallpaper=off\n"
   OR NOT autostart_rest STREQUAL installed_rest)
  message(FATAL_ERROR "--autostart=on: exit ${rc}: ${out}\n${autostart}")
endif()
find_program(validate desktop-file-validate)
if(validate)
  execute_process(COMMAND ${validate} ${entry} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the autostart entry is not valid: ${out}")
  endif()
endif()
execute_process(COMMAND ${user_env} ${TESSIVO} --autostart=on RESULT_VARIABLE rc OUTPUT_QUIET)
file(READ ${entry} autostart)
if(NOT autostart MATCHES "\nExec=${TESSIVO} --at-login\n")
  message(FATAL_ERROR "--autostart=on without --host-wallpaper leaves it to launcher.ini:\n${autostart}")
endif()
foreach(told "no longer starts at login" "was not starting at login")
  execute_process(COMMAND ${user_env} ${TESSIVO} --autostart=off RESULT_VARIABLE rc OUTPUT_VARIABLE out)
  if(NOT rc EQUAL 0 OR NOT out MATCHES "${told}" OR EXISTS ${entry})
    message(FATAL_ERROR "--autostart=off: exit ${rc}: ${out}")
  endif()
endforeach()

# Without a display the first line says so, and nothing is set up for a program that cannot run.
execute_process(COMMAND ${CMAKE_COMMAND} -E env HOME=${WORK}/home XDG_CONFIG_HOME=${WORK}/config
                        XDG_DATA_HOME=${WORK}/no_display --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=SDL_VIDEODRIVER
                        ${TESSIVO}
                WORKING_DIRECTORY ${WORK} RESULT_VARIABLE rc ERROR_VARIABLE err)
if(rc EQUAL 0 OR NOT err MATCHES "^tessivo: cannot show a window [^\n]*\n[^\n]*--headless --script FILE\n$"
   OR EXISTS ${WORK}/no_display)
  message(FATAL_ERROR "without a display the launcher must only say how to run headless: exit ${rc}: ${err}")
endif()

# A picture dropped from outside every drive becomes the wallpaper through a
# drive of its own, and that drive is there again at the next start. A fresh
# drive C: keeps the windows where a first start puts them.
set(user_env ${CMAKE_COMMAND} -E env HOME=${WORK}/home XDG_CONFIG_HOME=${WORK}/config XDG_DATA_HOME=${WORK}/fresh)
file(COPY_FILE ${WORK}/data/tessivo/drive_c/WINDOWS/YAMA.BMP "${WORK}/outside/Evening sky.bmp")
execute_process(COMMAND ${user_env} ${TESSIVO} --headless --script ${SCRIPTS}/dropped.txt
                WORKING_DIRECTORY ${WORK} RESULT_VARIABLE rc ERROR_VARIABLE err)
file(READ ${WORK}/config/tessivo/drives.ini drives)
file(READ ${WORK}/fresh/tessivo/drive_c/WINDOWS/WIN.INI winini)
if(NOT rc EQUAL 0 OR NOT drives MATCHES "\nD = ${WORK}/outside\n$" OR NOT winini MATCHES "Wallpaper=D:.Evening sky.bmp")
  message(FATAL_ERROR "the dropped picture must arrive on drive D: and be kept: exit ${rc}: ${err}\n"
                      "drives.ini:\n${drives}\nWIN.INI:\n${winini}")
endif()
execute_process(COMMAND ${user_env} ${TESSIVO} --headless --script ${SCRIPTS}/restarted.txt
                WORKING_DIRECTORY ${WORK} RESULT_VARIABLE rc ERROR_VARIABLE err)
file(READ ${WORK}/restarted.txt dump)
if(NOT rc EQUAL 0 OR NOT dump MATCHES "\"\\[-d-\\]\"")
  message(FATAL_ERROR "drive D: must be back at the next start: exit ${rc}: ${err}\n${dump}")
endif()

# One drop of pictures from 40 folders: the program takes the first, and only
# its folder becomes a drive; a drop of / is refused with a line.
set(many_script "idle\nclick 500 182\nidle\ndrop 500 400")
foreach(k RANGE 1 40)
  file(MAKE_DIRECTORY ${WORK}/many/f${k})
  file(COPY_FILE ${WORK}/data/tessivo/drive_c/WINDOWS/YAMA.BMP ${WORK}/many/f${k}/P${k}.BMP)
  string(APPEND many_script " \"many/f${k}/P${k}.BMP\"")
endforeach()
file(WRITE ${WORK}/many.txt "${many_script}\nidle\ndrop 500 400 \"/\"\nidle\n")
execute_process(COMMAND ${user_env} ${TESSIVO} --headless --script ${WORK}/many.txt
                WORKING_DIRECTORY ${WORK} RESULT_VARIABLE rc ERROR_VARIABLE err)
file(READ ${WORK}/config/tessivo/drives.ini drives)
file(READ ${WORK}/fresh/tessivo/drive_c/WINDOWS/WIN.INI winini)
if(NOT rc EQUAL 0 OR NOT drives MATCHES "\nD = ${WORK}/outside\nE = ${WORK}/many/f1\n$"
   OR NOT winini MATCHES "Wallpaper=E:.P1.BMP" OR NOT err MATCHES "tessivo: / is not made a drive")
  message(FATAL_ERROR "a drop from 40 folders must add one drive, and / none: exit ${rc}: ${err}\n"
                      "drives.ini:\n${drives}\nWIN.INI:\n${winini}")
endif()
