# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Tintbox developers

# Fails when a C++ file of the tree differs from .clang-format (`./dev format`
# fixes that) or lacks the licence header.
# Run by CTest: cmake -DCLANG_FORMAT= -DSOURCE_DIR= -P check_sources.cmake
file(GLOB_RECURSE files RELATIVE "${SOURCE_DIR}"
     "${SOURCE_DIR}/src/*.cpp" "${SOURCE_DIR}/src/*.h"
     "${SOURCE_DIR}/tests/*.cpp" "${SOURCE_DIR}/tests/*.h"
     "${SOURCE_DIR}/bench/*.cpp" "${SOURCE_DIR}/bench/*.h"
     "${SOURCE_DIR}/fuzz/*.cpp" "${SOURCE_DIR}/tools/*.cpp")
list(SORT files)

set(unlicensed "")
foreach(file IN LISTS files)
  file(STRINGS "${SOURCE_DIR}/${file}" first LIMIT_COUNT 1)
  if(NOT first STREQUAL "// SPDX-License-Identifier: MIT")
    list(APPEND unlicensed "${file}")
  endif()
endforeach()
if(unlicensed)
  list(JOIN unlicensed "\n  " shown)
  message(SEND_ERROR "no \"// SPDX-License-Identifier: MIT\" first line in:\n  ${shown}")
endif()

execute_process(COMMAND "${CLANG_FORMAT}" --dry-run --Werror ${files}
                WORKING_DIRECTORY "${SOURCE_DIR}" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the files above differ from .clang-format; ./dev format fixes them")
endif()
