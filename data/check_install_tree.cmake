# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Tintbox developers

# Installs the project into a fresh staging tree laid out like the package
# and checks that the installed pieces find one another: the metainfo's
# launchable names an installed desktop file, whose Exec names an installed
# program with a manual page and whose Icon names an installed hicolor icon.
# Then checks that the package's Depends bring what the program loads from
# the system: a Japanese gothic font, the narrow font of the tag boxes and
# Qt's Japanese texts, each owned by a package the .deb depends on.
# Run by CTest: cmake -DBUILD_DIR= -DSTAGE= -DAPPSTREAMCLI= -DAPP_ID=
#   -DVERSION= -DBINDIR= -DDATADIR= -DMANDIR= -DQTPATHS= -DGOTHIC_FAMILIES=
#   -DNARROW_FAMILIES= -P check_install_tree.cmake
# (the font families are separated by "|").

cmake_minimum_required(VERSION 3.25)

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

# The software centre shows the version the program and the package have.
file(READ "${root}/${DATADIR}/metainfo/${APP_ID}.metainfo.xml" metainfo)
if(NOT metainfo MATCHES "<release version=\"${VERSION}\"")
  message(FATAL_ERROR "the installed metainfo has no release ${VERSION}")
endif()

file(STRINGS "${desktop}" icon_line REGEX "^Icon=")
string(REGEX REPLACE "^Icon=" "" icon "${icon_line}")
file(GLOB icons "${root}/${DATADIR}/icons/hicolor/*/apps/${icon}.png"
                "${root}/${DATADIR}/icons/hicolor/scalable/apps/${icon}.svg")
if(NOT icons)
  message(FATAL_ERROR "Icon=${icon}, but no such icon is installed in hicolor")
endif()

# The package's Depends as cpack builds them, one list entry per
# dependency, each a list of its alternatives.
include("${BUILD_DIR}/CPackConfig.cmake")
string(REPLACE "," ";" depends "${CPACK_DEBIAN_PACKAGE_DEPENDS}")
set(alternatives_of_depends "")
foreach(dependency IN LISTS depends)
  string(REPLACE "|" ";" alternatives "${dependency}")
  list(TRANSFORM alternatives STRIP)
  list(TRANSFORM alternatives REPLACE " .*" "")
  list(JOIN alternatives "|" joined)
  list(APPEND alternatives_of_depends "${joined}")
endforeach()

# Fails unless the package owning file is one of the Depends' alternatives.
function(require_owner_in_depends what file)
  execute_process(COMMAND dpkg-query -S "${file}" OUTPUT_VARIABLE owner RESULT_VARIABLE result
                  OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${what}: no package owns ${file}")
  endif()
  string(REGEX REPLACE "[:,].*" "" owner "${owner}")
  foreach(dependency IN LISTS alternatives_of_depends)
    string(REPLACE "|" ";" alternatives "${dependency}")
    if(owner IN_LIST alternatives)
      message(STATUS "${what}: ${file} from ${owner}, in Depends as ${dependency}")
      return()
    endif()
  endforeach()
  message(FATAL_ERROR "${what}: ${file} comes from ${owner}, which the package does not depend on "
                      "(Depends: ${CPACK_DEBIAN_PACKAGE_DEPENDS})")
endfunction()

execute_process(COMMAND "${QTPATHS}" --query QT_INSTALL_TRANSLATIONS OUTPUT_VARIABLE translations
                OUTPUT_STRIP_TRAILING_WHITESPACE)
set(qm "${translations}/qtbase_ja.qm")
if(NOT EXISTS "${qm}")
  message(FATAL_ERROR "Qt's Japanese texts are not installed at ${qm}")
endif()
require_owner_in_depends("Qt's Japanese texts" "${qm}")

# The first family the system has of each list is the one the window gets.
foreach(kind GOTHIC NARROW)
  string(REPLACE "|" ";" families "${${kind}_FAMILIES}")
  set(found "")
  foreach(family IN LISTS families)
    execute_process(COMMAND fc-list ":family=${family}" file OUTPUT_VARIABLE files
                    OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(files)
      string(REGEX REPLACE ":[^\n]*(\n.*)?$" "" found "${files}")
      set(found_family "${family}")
      break()
    endif()
  endforeach()
  if(NOT found)
    message(FATAL_ERROR "none of the fonts ${${kind}_FAMILIES} is installed")
  endif()
  require_owner_in_depends("font ${found_family}" "${found}")
endforeach()
