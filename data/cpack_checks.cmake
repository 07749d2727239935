# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Tintbox developers

# Read by cpack for each generator. Without dpkg-shlibdeps (or file, which
# CPack uses to find the binaries) a .deb would be built that declares no
# dependencies at all, with only a note in cpack's output.
if(CPACK_GENERATOR STREQUAL "DEB")
  find_program(TINTBOX_DPKG_SHLIBDEPS dpkg-shlibdeps)
  find_program(TINTBOX_FILE file)
  if(NOT TINTBOX_DPKG_SHLIBDEPS OR NOT TINTBOX_FILE)
    message(FATAL_ERROR "cpack -G DEB needs dpkg-shlibdeps and file to compute the "
                        "package's dependencies: apt-get install dpkg-dev file")
  endif()
endif()
