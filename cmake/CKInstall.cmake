# Install rules: the public headers, libCK.so with its SONAME and version
# links, the base services it loads (libCKbs.so), a CMake package giving
# CK::CK, and a pkg-config file, ck.pc. Included when CK_INSTALL is on.
#
# The headers go into a directory of their own, include/ck/ (CK_INSTALL_
# INCLUDEDIR): FR.h and BS.h are names too short to put straight into
# /usr/include. The CMake package and ck.pc give -I<prefix>/include/ck, so
# consumers keep writing #include "CK.h".
#
# Each rule names its component, which is its Debian package
# (cmake/CKPackaging.cmake): "runtime" the shared libraries, "development"
# the rest of this file.
#
# The ratio services are linked into libCK.so and stay hidden there, so only
# their header is installed (CK.h includes FR.h). The base services are a
# shared library of their own that libCK.so needs at run time.
include(CMakePackageConfigHelpers)

set(CK_INSTALL_CMAKEDIR "${CMAKE_INSTALL_LIBDIR}/cmake/CK" CACHE STRING
    "Where CKConfig.cmake is installed, relative to the prefix")
set(CK_INSTALL_PKGCONFIGDIR "${CMAKE_INSTALL_LIBDIR}/pkgconfig" CACHE STRING
    "Where ck.pc is installed, relative to the prefix")
set(CK_INSTALL_INCLUDEDIR "${CMAKE_INSTALL_INCLUDEDIR}/ck" CACHE STRING
    "Where CK.h and the headers that go with it are installed, relative to \
the prefix")

# The names consumers see under CK::.
set_target_properties(ck_bs PROPERTIES EXPORT_NAME bs)
set_target_properties(ck_fr_headers PROPERTIES EXPORT_NAME fr_headers)
set_target_properties(ck_bs_headers PROPERTIES EXPORT_NAME bs_headers)
# Installed side by side, libCK.so finds libCKbs.so next to itself, both
# when a consumer links and when it runs.
set_target_properties(CK PROPERTIES INSTALL_RPATH "$ORIGIN")

set(ck_installed_targets CK ck_fr_headers)
set(ck_installed_headers include/CK.h include/CK_Timecode.h
    include/CK_FeetFrames.h include/CK_TimecodeWord.h include/CK_Names.h
    include/CK_Timestamp.h
    platform/fr/include/FR.h)
# A host that brings its own base services installs them itself.
if(CK_BS_LIBRARY STREQUAL "ck_bs")
  list(APPEND ck_installed_targets ck_bs ck_bs_headers)
  list(APPEND ck_installed_headers platform/bs/include/BS.h)
endif()

# The targets name the include directory of an installed tree as
# $<INSTALL_INTERFACE:...>; the exported package gives CK_INSTALL_INCLUDEDIR
# in its place.
foreach(target IN LISTS ck_installed_targets)
  get_target_property(dirs ${target} INTERFACE_INCLUDE_DIRECTORIES)
  if(NOT dirs)
    continue()
  endif()
  list(FILTER dirs EXCLUDE REGEX "^\\$<INSTALL_INTERFACE:")
  list(APPEND dirs "$<INSTALL_INTERFACE:${CK_INSTALL_INCLUDEDIR}>")
  set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${dirs}")
endforeach()

install(TARGETS ${ck_installed_targets} EXPORT CKTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
    COMPONENT runtime NAMELINK_COMPONENT development)
install(FILES ${ck_installed_headers}
  DESTINATION ${CK_INSTALL_INCLUDEDIR} COMPONENT development)

# CMake package: find_package(CK CONFIG) gives CK::CK. A library of another
# major version has another SONAME, so only the same major version matches.
install(EXPORT CKTargets NAMESPACE CK:: FILE CKTargets.cmake
  DESTINATION ${CK_INSTALL_CMAKEDIR} COMPONENT development)
configure_package_config_file(
  ${CMAKE_CURRENT_LIST_DIR}/CKConfig.cmake.in
  ${PROJECT_BINARY_DIR}/CKConfig.cmake
  INSTALL_DESTINATION ${CK_INSTALL_CMAKEDIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/CKConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES
  ${PROJECT_BINARY_DIR}/CKConfig.cmake
  ${PROJECT_BINARY_DIR}/CKConfigVersion.cmake
  DESTINATION ${CK_INSTALL_CMAKEDIR} COMPONENT development)
# The same package from the build tree, for trying CK without installing:
# point CK_DIR at the build directory.
export(EXPORT CKTargets NAMESPACE CK::
  FILE ${PROJECT_BINARY_DIR}/CKTargets.cmake)

# pkg-config: the prefix is found from the file's own place, so the
# installed tree may be moved or installed with cmake --install --prefix.
if(IS_ABSOLUTE "${CK_INSTALL_PKGCONFIGDIR}")
  set(CK_PC_PREFIX "${CMAKE_INSTALL_PREFIX}")
else()
  file(RELATIVE_PATH ck_up "/${CK_INSTALL_PKGCONFIGDIR}" "/")
  string(REGEX REPLACE "/$" "" ck_up "${ck_up}")
  set(CK_PC_PREFIX "\${pcfiledir}/${ck_up}")
endif()
foreach(dir CMAKE_INSTALL_LIBDIR CK_INSTALL_INCLUDEDIR)
  if(IS_ABSOLUTE "${${dir}}")
    set(CK_PC_${dir} "${${dir}}")
  else()
    set(CK_PC_${dir} "\${prefix}/${${dir}}")
  endif()
endforeach()
configure_file(${CMAKE_CURRENT_LIST_DIR}/ck.pc.in ${PROJECT_BINARY_DIR}/ck.pc
  @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/ck.pc
  DESTINATION ${CK_INSTALL_PKGCONFIGDIR} COMPONENT development)
