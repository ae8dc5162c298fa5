# Finds what the Python module `ck` (python/) is built with, and sets the
# option CK_BUILD_PYTHON: on by default in a top-level build where pybind11
# and the headers of the chosen interpreter are found, off otherwise.
#
# The interpreter is Debian's own, /usr/bin/python3, whenever it exists:
# the Debian packages (python3-numpy, python3-pytest, python3-dask, ...) serve
# that interpreter, and another python3 that comes first on PATH (pyenv's,
# say, without NumPy) would build a module that the tests cannot import.
# Pass -DCK_PYTHON_EXECUTABLE=<path> to choose another.
#
# A project that builds CK as a subproject gets no Python module and no
# search for one unless it asks (-DCK_BUILD_PYTHON=ON).
if(CK_MAIN_PROJECT OR CK_BUILD_PYTHON)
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
endif()

set(ck_python_found OFF)
if(Python_FOUND AND pybind11_FOUND)
  set(ck_python_found ON)
endif()
set(ck_python_default OFF)
if(ck_python_found AND CK_MAIN_PROJECT)
  set(ck_python_default ON)
endif()
option(CK_BUILD_PYTHON "Build the Python module ck (pybind11)"
       ${ck_python_default})

if(CK_BUILD_PYTHON AND NOT ck_python_found)
  message(FATAL_ERROR
    "CK_BUILD_PYTHON is on but pybind11 or the Python headers were not found "
    "(apt-get install pybind11-dev python3-dev)")
elseif(NOT CK_BUILD_PYTHON AND CK_MAIN_PROJECT)
  message(STATUS "CK: Python module ck not built (pybind11-dev and "
                 "python3-dev are needed, or CK_BUILD_PYTHON is off)")
endif()
