# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Tintbox developers

# Fails when a test of the build has no TIMEOUT, so that a hang ends the
# test run instead of stalling it.
# Run by CTest: cmake -DCTEST= -DBUILD_DIR= -P check_test_timeouts.cmake
execute_process(COMMAND "${CTEST}" --test-dir "${BUILD_DIR}" --show-only=json-v1
                OUTPUT_VARIABLE listing RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "ctest could not list the tests")
endif()

string(JSON count LENGTH "${listing}" tests)
set(untimed "")
math(EXPR last "${count} - 1")
foreach(i RANGE ${last})
  string(JSON name GET "${listing}" tests ${i} name)
  set(timed FALSE)
  string(JSON properties ERROR_VARIABLE none GET "${listing}" tests ${i} properties)
  if(NOT none)
    string(JSON property_count LENGTH "${properties}")
    math(EXPR last_property "${property_count} - 1")
    foreach(p RANGE ${last_property})
      string(JSON property_name GET "${properties}" ${p} name)
      if(property_name STREQUAL "TIMEOUT")
        set(timed TRUE)
      endif()
    endforeach()
  endif()
  if(NOT timed)
    list(APPEND untimed "${name}")
  endif()
endforeach()
if(untimed)
  list(JOIN untimed "\n  " shown)
  message(FATAL_ERROR "tests without a TIMEOUT:\n  ${shown}")
endif()
message(STATUS "${count} tests, each with a TIMEOUT")
