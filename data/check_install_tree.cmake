# Installs the project into a fresh staging tree laid out like the package
# and checks that the installed pieces find one another: the metainfo's
# launchable names an installed desktop file, whose Exec names an installed
# program with a manual page and whose Icon names an installed hicolor icon.
# Run by CTest: cmake -DBUILD_DIR= -DSTAGE= -DAPPSTREAMCLI= -DAPP_ID=
#   -DBINDIR= -DDATADIR= -DMANDIR= -P check_install_tree.cmake

file(REMOVE_RECURSE "${STAGE}")
set(ENV{DESTDIR} "${STAGE}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix /usr
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "installing into ${STAGE} failed")
endif()
set(root "${STAGE}/usr")

execute_process(COMMAND "${APPSTREAMCLI}" validate-tree --no-net --explain "${STAGE}"
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "appstreamcli validate-tree failed on the installed tree")
endif()

set(desktop "${root}/${DATADIR}/applications/${APP_ID}.desktop")
if(NOT EXISTS "${desktop}")
  message(FATAL_ERROR "no desktop file at ${desktop}")
endif()

file(STRINGS "${desktop}" exec_line REGEX "^Exec=")
string(REGEX REPLACE "^Exec=([^ ]+).*" "\\1" program "${exec_line}")
if(NOT EXISTS "${root}/${BINDIR}/${program}")
  message(FATAL_ERROR "Exec=${program}, but ${BINDIR}/${program} is not installed")
endif()
file(GLOB man_pages "${root}/${MANDIR}/man1/${program}.1*")
if(NOT man_pages)
  message(FATAL_ERROR "no manual page ${MANDIR}/man1/${program}.1 for Exec=${program}")
endif()

file(STRINGS "${desktop}" icon_line REGEX "^Icon=")
string(REGEX REPLACE "^Icon=" "" icon "${icon_line}")
file(GLOB icons "${root}/${DATADIR}/icons/hicolor/*/apps/${icon}.png"
                "${root}/${DATADIR}/icons/hicolor/scalable/apps/${icon}.svg")
if(NOT icons)
  message(FATAL_ERROR "Icon=${icon}, but no such icon is installed in hicolor")
endif()
