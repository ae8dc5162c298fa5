# Finds what the Python module `ck` (python/) is built with, and decides
# whether it is built.
#
# CK_BUILD_PYTHON is AUTO, ON or OFF:
#   AUTO  (the default in a top-level build) builds the module when
#         pybind11 and the headers of the chosen interpreter are found, and
#         looks again at every configure, so a tree configured before
#         pybind11-dev was installed builds the module at its next
#         configure;
#   ON    requires them: configuring stops with the apt-get line otherwise;
#   OFF   builds no module and looks for nothing.
# After this file, CK_BUILD_PYTHON is the decision, ON or OFF, as a normal
# variable over the cache entry, which keeps the choice (AUTO, ON or OFF).
#
# The interpreter is Debian's own, /usr/bin/python3, whenever it exists:
# the Debian packages (python3-numpy, python3-pytest, python3-dask, ...) serve
# that interpreter, and another python3 that comes first on PATH (pyenv's,
# say, without NumPy) would build a module that the tests cannot import.
# Pass -DCK_PYTHON_EXECUTABLE=<path> to choose another.
#
# A project that builds CK as a subproject gets no Python module and no
# search for one unless it asks (-DCK_BUILD_PYTHON=ON or AUTO).

# A tree configured by an older CK holds CK_BUILD_PYTHON as a BOOL that
# CMake wrote once, from what was found then. Its OFF said "pybind11 was
# missing" as often as "the user turned it off", so it becomes AUTO once.
get_property(ck_python_type CACHE CK_BUILD_PYTHON PROPERTY TYPE)
get_property(ck_python_help CACHE CK_BUILD_PYTHON PROPERTY HELPSTRING)
if(ck_python_type STREQUAL "BOOL"
   AND ck_python_help STREQUAL "Build the Python module ck (pybind11)"
   AND NOT CK_BUILD_PYTHON AND CK_MAIN_PROJECT AND NOT EMSCRIPTEN)
  message(STATUS "CK: CK_BUILD_PYTHON, cached OFF by an earlier configure "
                 "of this tree, is now AUTO (looked for at every configure); "
                 "-DCK_BUILD_PYTHON=OFF keeps the module off")
  set_property(CACHE CK_BUILD_PYTHON PROPERTY VALUE AUTO)
endif()

set(ck_python_choice_default OFF)
if(CK_MAIN_PROJECT AND NOT EMSCRIPTEN)
  set(ck_python_choice_default AUTO)
endif()
set(CK_BUILD_PYTHON ${ck_python_choice_default} CACHE STRING
    "Build the Python module ck (pybind11): AUTO (where found), ON or OFF")
set_property(CACHE CK_BUILD_PYTHON PROPERTY STRINGS AUTO ON OFF)
set_property(CACHE CK_BUILD_PYTHON PROPERTY TYPE STRING)
set_property(CACHE CK_BUILD_PYTHON PROPERTY HELPSTRING
    "Build the Python module ck (pybind11): AUTO (where found), ON or OFF")

string(TOUPPER "${CK_BUILD_PYTHON}" ck_python_choice)
if(ck_python_choice STREQUAL "AUTO")
  set(ck_python_choice AUTO)
elseif(CK_BUILD_PYTHON)
  set(ck_python_choice ON)
else()
  set(ck_python_choice OFF)
endif()

set(ck_python_found OFF)
set(ck_python_missing "")
if(NOT ck_python_choice STREQUAL "OFF")
  set(ck_python_default "")
  if(EXISTS /usr/bin/python3)
    set(ck_python_default /usr/bin/python3)
  endif()
  set(CK_PYTHON_EXECUTABLE "${ck_python_default}" CACHE FILEPATH
      "Python interpreter the ck module is built and tested for")
  if(CK_PYTHON_EXECUTABLE)
    set(Python_EXECUTABLE "${CK_PYTHON_EXECUTABLE}")
  endif()

  find_package(Python 3.8 COMPONENTS Interpreter Development.Module QUIET)
  if(Python_FOUND)
    # pybind11 uses the Python found above (FindPython) instead of searching
    # again with the older modules, which would take the first python3 on PATH.
    set(PYBIND11_FINDPYTHON ON)
    find_package(pybind11 2.6 CONFIG QUIET)
  endif()
  if(NOT Python_Interpreter_FOUND)
    list(APPEND ck_python_missing python3)
  endif()
  if(NOT Python_Development.Module_FOUND)
    list(APPEND ck_python_missing python3-dev)
  endif()
  if(NOT pybind11_FOUND)
    list(APPEND ck_python_missing pybind11-dev)
  endif()
  if(Python_FOUND AND pybind11_FOUND)
    set(ck_python_found ON)
  endif()
endif()

if(ck_python_choice STREQUAL "ON" AND NOT ck_python_found)
  list(JOIN ck_python_missing " " ck_python_packages)
  message(FATAL_ERROR
    "CK_BUILD_PYTHON is ON but the Python module cannot be built: "
    "apt-get install ${ck_python_packages} "
    "(or -DCK_BUILD_PYTHON=AUTO to build it only where it can be)")
endif()

# The decision, for the rest of the configure (the summary at its end
# says it and, when the module is skipped, what to install).
set(CK_BUILD_PYTHON ${ck_python_found})
