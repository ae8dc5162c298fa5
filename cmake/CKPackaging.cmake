# Debian packages through CPack, one per install component:
#
#   libck2      component runtime      libCK.so.2 and libCKbs.so.1
#   libck-dev   component development  the headers (in /usr/include/ck/),
#                                      the libCK.so and libCKbs.so links,
#                                      the CMake package, ck.pc, the README
#                                      and the guide; depends on libck2
#   cktime      component cktime       the command-line tool, its man page,
#                                      its bash completion, the README and
#                                      the guide; depends on libck2
#   python3-ck  component python       the Python package ck; depends on
#                                      libck2, python3 of the version it was
#                                      built for, and python3-numpy
#
# Each package has /usr/share/doc/<package>/copyright, in Debian's
# machine-readable format, made from LICENSE.
#
# Build them from a build tree configured for /usr, which gives Debian's
# multiarch library directory (lib/x86_64-linux-gnu):
#
#   cmake -S . -B build/packages -G Ninja -DCMAKE_BUILD_TYPE=Release \
#         -DCMAKE_INSTALL_PREFIX=/usr
#   cmake --build build/packages && (cd build/packages && cpack -G DEB)
#
# tools/check-debs.sh does that and checks what the packages hold.

# The Maintainer field. Debian's own tools (dch, dh_make) take the name and
# address from DEBFULLNAME and DEBEMAIL; so does the default here, at the
# first configure of a tree. Without them it is a placeholder, which the
# configure summary points out: packages for others to install name a real
# maintainer, -DCK_PACKAGE_MAINTAINER="Name <address>".
set(ck_maintainer_placeholder "CK developers <ck-maintainers@invalid>")
set(ck_maintainer_default "${ck_maintainer_placeholder}")
if(NOT "$ENV{DEBEMAIL}" STREQUAL "")
  set(ck_maintainer_name "$ENV{DEBFULLNAME}")
  if(ck_maintainer_name STREQUAL "")
    set(ck_maintainer_name "CK developers")
  endif()
  set(ck_maintainer_default "${ck_maintainer_name} <$ENV{DEBEMAIL}>")
endif()
# A tree configured by an older CK holds that CK's default, an address at
# localhost that no user chose; it gives way to the default above.
if(CK_PACKAGE_MAINTAINER STREQUAL "CK developers <ck@localhost>")
  set_property(CACHE CK_PACKAGE_MAINTAINER PROPERTY VALUE "${ck_maintainer_default}")
endif()
set(CK_PACKAGE_MAINTAINER "${ck_maintainer_default}" CACHE STRING
    "Maintainer field of the Debian packages, \"Name <address>\" (default: \
$DEBFULLNAME <$DEBEMAIL>, else a placeholder)")
if(NOT CK_PACKAGE_MAINTAINER MATCHES "^[^<>]+ <[^<>@ ]+@[^<>@ ]+>$")
  message(FATAL_ERROR "CK_PACKAGE_MAINTAINER is \"${CK_PACKAGE_MAINTAINER}\", "
                      "not of the form \"Name <address>\"")
endif()
set(ck_maintainer_note "")
if(CK_PACKAGE_MAINTAINER STREQUAL ck_maintainer_placeholder)
  set(ck_maintainer_note
      " (a placeholder: -DCK_PACKAGE_MAINTAINER=\"Name <address>\", or DEBFULLNAME and DEBEMAIL)")
endif()

# The packages' version. The numbers come from CK.h (the library's VERSION,
# the CMake package, ck.pc). A tree between two releases, whose CHANGELOG.md
# starts with "Unreleased", holds more than the last release: its packages
# are <last release>+dev, which Debian sorts after that release and before
# the next. CK_PACKAGE_VERSION overrides it (a dated snapshot, say,
# 2.0.9+git20260301).
include(${CMAKE_CURRENT_LIST_DIR}/CKVersion.cmake)
ck_read_release(${PROJECT_SOURCE_DIR}/CHANGELOG.md ${PROJECT_VERSION})
set(CK_PACKAGE_VERSION "" CACHE STRING
    "Upstream version of the Debian packages (empty: from CK.h, with +dev \
between releases)")
if(CK_PACKAGE_VERSION)
  set(ck_upstream_version "${CK_PACKAGE_VERSION}")
elseif(CK_RELEASED)
  set(ck_upstream_version "${PROJECT_VERSION}")
else()
  set(ck_upstream_version "${PROJECT_VERSION}+dev")
endif()
if(NOT ck_upstream_version MATCHES "^[0-9][A-Za-z0-9.+~]*$")
  message(FATAL_ERROR "\"${ck_upstream_version}\" is not a Debian upstream "
                      "version (a digit, then letters, digits and . + ~)")
endif()
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CK_DEBIAN_VERSION "${ck_upstream_version}-${CPACK_DEBIAN_PACKAGE_RELEASE}")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ck)
set(CPACK_PACKAGE_VERSION ${ck_upstream_version})
set(CPACK_DEBIAN_PACKAGE_VERSION ${ck_upstream_version})
set(CPACK_PACKAGE_CONTACT "${CK_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CK_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/packages)

set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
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

# Descriptions in Debian's form: the first line is the synopsis (under 80
# characters, no final full stop); CPack starts each later line with one
# space, and an empty line becomes " .". No line starts with a space of
# its own, which would make apt show it verbatim. No package-wide summary
# is set: CPack would put it before every component's synopsis.
set(ck_description_common
"CK holds media times as exact rational numbers of seconds and computes
with them without rounding: sums, frame counts and conversions between
frame rates. It shows and reads SMPTE timecode at any rate from 1 to
1000 frames per second (drop-frame at the NTSC rates n x 30000/1001:
29.97, 59.94 and 119.88), film feet+frames for the common gauges, frame
numbers and the SMPTE ST 12-1 time-address word.
")

set(CPACK_COMPONENTS_ALL runtime development)
set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME libck${PROJECT_VERSION_MAJOR})
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_RUNTIME_DESCRIPTION
"exact media times and SMPTE timecode - shared libraries
${ck_description_common}
This package holds the shared libraries, libCK and the base services it
loads, libCKbs.")

set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME libck-dev)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
set(CPACK_COMPONENT_DEVELOPMENT_DEPENDS runtime)
set(CPACK_DEBIAN_DEVELOPMENT_DESCRIPTION
"exact media times and SMPTE timecode - development files
${ck_description_common}
This package holds the headers (in /usr/include/ck: CK.h, CK_Timecode.h,
CK_FeetFrames.h, CK_TimecodeWord.h, CK_Names.h), the CMake package CK
(CK::CK), the pkg-config file ck.pc, and the README and integration
guide.")

if(TARGET cktime)
  list(APPEND CPACK_COMPONENTS_ALL cktime)
  set(CPACK_DEBIAN_CKTIME_PACKAGE_NAME cktime)
  set(CPACK_DEBIAN_CKTIME_PACKAGE_SECTION utils)
  set(CPACK_COMPONENT_CKTIME_DEPENDS runtime)
  set(CPACK_DEBIAN_CKTIME_DESCRIPTION
"calculator for SMPTE timecode, feet+frames and media times
${ck_description_common}
cktime shows, reads, converts and adds timecode, feet+frames and frame
numbers from the shell, one item or a million lines at a time, and reads
and writes one column of delimited lines. This package holds the tool,
its man page, its bash completion, and the README and guide of CK.")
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
  set(CPACK_DEBIAN_PYTHON_DESCRIPTION
"exact media times and SMPTE timecode - Python 3 module
${ck_description_common}
This package holds the Python module ck: ck.Time, ck.Rate and
ck.TimecodeFormat, with vectorised calls on NumPy arrays that release
the GIL.")
endif()

# /usr/share/doc/<package>/copyright for each package, in the
# machine-readable format (copyright-format 1.0), from LICENSE: its
# "Copyright" lines, and the licence text after them as the Expat
# licence's paragraph.
file(READ ${PROJECT_SOURCE_DIR}/LICENSE ck_license)
if(NOT ck_license MATCHES "^MIT License\n")
  message(FATAL_ERROR "LICENSE is not the MIT licence; give its Debian "
                      "short name in cmake/CKPackaging.cmake")
endif()
string(REGEX MATCHALL "\nCopyright[^\n]*" ck_copyright_lines "${ck_license}")
if(NOT ck_copyright_lines)
  message(FATAL_ERROR "LICENSE has no Copyright line")
endif()
set(ck_copyright_holders "")
foreach(line IN LISTS ck_copyright_lines)
  string(REGEX REPLACE "^\nCopyright +(\\([cC]\\) +)?" "" holder "${line}")
  list(APPEND ck_copyright_holders "${holder}")
endforeach()
# The licence text is what follows the last Copyright line.
list(GET ck_copyright_lines -1 ck_last_line)
string(FIND "${ck_license}" "${ck_last_line}" ck_at REVERSE)
string(LENGTH "${ck_last_line}" ck_length)
math(EXPR ck_at "${ck_at} + ${ck_length}")
string(SUBSTRING "${ck_license}" ${ck_at} -1 ck_license_text)
string(STRIP "${ck_license_text}" ck_license_text)
# Continuation lines start with one space; an empty line is " .".
string(REGEX REPLACE "\n\n" "\n.\n" ck_license_text "${ck_license_text}")
string(REPLACE "\n" "\n " ck_license_text "${ck_license_text}")
list(JOIN ck_copyright_holders "\n " ck_copyright_holders)
set(ck_copyright ${PROJECT_BINARY_DIR}/debian/copyright)
file(CONFIGURE OUTPUT ${ck_copyright} CONTENT
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: CK

Files: *
Copyright: ${ck_copyright_holders}
License: Expat
 ${ck_license_text}
")

set(ck_doc_packages runtime ${CPACK_DEBIAN_RUNTIME_PACKAGE_NAME}
                    development ${CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME})
if(TARGET cktime)
  list(APPEND ck_doc_packages cktime ${CPACK_DEBIAN_CKTIME_PACKAGE_NAME})
endif()
if(TARGET ck_python)
  list(APPEND ck_doc_packages python ${CPACK_DEBIAN_PYTHON_PACKAGE_NAME})
endif()
# The README and the guide, with the pictures they show, go with the
# packages a reader of them has: the development files, and cktime, whose
# man page points there (tools/cktime/cktime.h2m, SEE ALSO).
set(ck_docs_for development cktime)
file(GLOB ck_doc_figures ${PROJECT_SOURCE_DIR}/docs/figures/*.svg)
list(LENGTH ck_doc_packages ck_count)
math(EXPR ck_last "${ck_count} - 1")
foreach(index RANGE 0 ${ck_last} 2)
  math(EXPR next "${index} + 1")
  list(GET ck_doc_packages ${index} component)
  list(GET ck_doc_packages ${next} package)
  set(docdir ${CMAKE_INSTALL_DATADIR}/doc/${package})
  install(FILES ${ck_copyright} DESTINATION ${docdir} COMPONENT ${component})
  if(component IN_LIST ck_docs_for)
    install(FILES ${PROJECT_SOURCE_DIR}/README.md
                  ${PROJECT_SOURCE_DIR}/docs/guide.md
      DESTINATION ${docdir} COMPONENT ${component})
    install(FILES ${ck_doc_figures}
      DESTINATION ${docdir}/figures COMPONENT ${component})
    install(FILES ${PROJECT_SOURCE_DIR}/js/calculator.png
      DESTINATION ${docdir}/js COMPONENT ${component})
  endif()
endforeach()

include(CPack)
