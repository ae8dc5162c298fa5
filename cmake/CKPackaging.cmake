# Debian packages through CPack, one per install component:
#
#   libck2      component runtime      libCK.so.2 and libCKbs.so.1
#   libck-dev   component development  the headers, the libCK.so and
#                                      libCKbs.so links, the CMake package,
#                                      ck.pc; depends on libck2
#   cktime      component cktime       the command-line tool; depends on
#                                      libck2
#   python3-ck  component python       the Python package ck; depends on
#                                      libck2, python3 of the version it was
#                                      built for, and python3-numpy
#
# Build them from a build tree configured for /usr, which gives Debian's
# multiarch library directory (lib/x86_64-linux-gnu):
#
#   cmake -S . -B build/packages -G Ninja -DCMAKE_BUILD_TYPE=Release \
#         -DCMAKE_INSTALL_PREFIX=/usr
#   cmake --build build/packages && (cd build/packages && cpack -G DEB)
#
# tools/check-debs.sh does that and checks what the packages hold.
set(CK_PACKAGE_MAINTAINER "CK developers <ck@localhost>" CACHE STRING
    "Maintainer field of the Debian packages")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ck)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${CK_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "exact media times, frame rates and timecode")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/packages)

set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
# dpkg-shlibdeps adds the system libraries each binary needs (libc6,
# libstdc++6, ...). libCK.so.2 belongs to no installed package yet, so it
# is looked up in the build tree and left to the dependencies between the
# components, which pin the exact version.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS
    ${PROJECT_BINARY_DIR}/src ${PROJECT_BINARY_DIR}/platform/bs)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY "=")
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)

set(CPACK_COMPONENTS_ALL runtime development)
set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME libck${PROJECT_VERSION_MAJOR})
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SECTION libs)
set(CPACK_COMPONENT_RUNTIME_DESCRIPTION
    "CK, exact media times: shared libraries
 libCK computes with exact rational media times, counts frames and shows
 and reads SMPTE timecode (drop-frame at every multiple of 30, any rate
 from 1 to 1000 frames per second), feet+frames and frame numbers.")

set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME libck-dev)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
set(CPACK_COMPONENT_DEVELOPMENT_DEPENDS runtime)
set(CPACK_COMPONENT_DEVELOPMENT_DESCRIPTION
    "CK, exact media times: development files
 The headers CK.h and CK_Timecode.h, the CMake package CK (CK::CK) and the
 pkg-config file ck.pc.")

if(TARGET cktime)
  list(APPEND CPACK_COMPONENTS_ALL cktime)
  set(CPACK_DEBIAN_CKTIME_PACKAGE_NAME cktime)
  set(CPACK_DEBIAN_CKTIME_PACKAGE_SECTION utils)
  set(CPACK_COMPONENT_CKTIME_DEPENDS runtime)
  set(CPACK_COMPONENT_CKTIME_DESCRIPTION
      "CK, exact media times: the cktime command-line tool
 cktime shows, reads, converts and adds timecode, feet+frames and frame
 numbers from the shell, one item or a million lines at a time.")
endif()

if(TARGET ck_python)
  list(APPEND CPACK_COMPONENTS_ALL python)
  set(CPACK_DEBIAN_PYTHON_PACKAGE_NAME python3-ck)
  set(CPACK_DEBIAN_PYTHON_PACKAGE_SECTION python)
  set(CPACK_COMPONENT_PYTHON_DEPENDS runtime)
  # The extension is built for one interpreter version (its file name says
  # cpython-3XY); NumPy is loaded at run time, for the vectorised calls.
  math(EXPR ck_python_next "${Python_VERSION_MINOR} + 1")
  set(CPACK_DEBIAN_PYTHON_PACKAGE_DEPENDS
      "python3 (>= ${Python_VERSION_MAJOR}.${Python_VERSION_MINOR}), \
python3 (<< ${Python_VERSION_MAJOR}.${ck_python_next}), python3-numpy")
  set(CPACK_COMPONENT_PYTHON_DESCRIPTION
      "CK, exact media times: the Python module ck
 ck.Time, ck.Rate and ck.TimecodeFormat bind CK's exact times and timecode,
 with vectorised calls on NumPy arrays that release the GIL.")
endif()

include(CPack)
