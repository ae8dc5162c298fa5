# Reads the package's object version (0xMMmmpp: major, minor, patch) from the
# public header so the header, the handshake, VERSION and SOVERSION agree.
function(ck_read_version header)
  file(STRINGS "${header}" line REGEX "^#define CK_OBJECT_VERSION ")
  string(REGEX MATCH "0x[0-9A-Fa-f]+" hex "${line}")
  if(NOT hex)
    message(FATAL_ERROR "CK_OBJECT_VERSION not found in ${header}")
  endif()
  math(EXPR value "${hex}")
  math(EXPR major "${value} >> 16")
  math(EXPR minor "(${value} >> 8) & 255")
  math(EXPR patch "${value} & 255")
  set(CK_VERSION "${major}.${minor}.${patch}" PARENT_SCOPE)
  set(CK_VERSION_MAJOR "${major}" PARENT_SCOPE)
endfunction()

# Whether this tree is a release: the newest section of CHANGELOG.md is the
# version read from CK.h ("## 2.0.9"), not "## Unreleased". Between
# releases the numbers of CK.h stay those of the last release and the
# Debian packages carry "+dev" after them (cmake/CKPackaging.cmake). Sets
# CK_RELEASED in the caller.
function(ck_read_release changelog version)
  set(released ON)
  if(EXISTS "${changelog}")
    file(STRINGS "${changelog}" headings REGEX "^## ")
    list(GET headings 0 newest)
    if(newest MATCHES "^## +Unreleased")
      set(released OFF)
    elseif(newest MATCHES "^## +([0-9]+\\.[0-9]+\\.[0-9]+)")
      if(NOT CMAKE_MATCH_1 STREQUAL version)
        message(FATAL_ERROR
          "CHANGELOG.md's newest section is ${CMAKE_MATCH_1}, but "
          "CK_OBJECT_VERSION in include/CK.h gives ${version}: at a release "
          "both move together")
      endif()
    endif()
  endif()
  set(CK_RELEASED ${released} PARENT_SCOPE)
endfunction()
