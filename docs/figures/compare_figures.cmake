# Draws the guide's figures afresh and compares each with its copy committed
# under docs/figures/ (run by the test docs_committed_figures_current).
#
#   cmake -DGENERATOR=<make_figures> -DSCRATCH=<dir> -DCOMMITTED=<dir>
#         -DNAMES=<a.svg;b.svg> -P compare_figures.cmake
file(REMOVE_RECURSE ${SCRATCH})
file(MAKE_DIRECTORY ${SCRATCH})
execute_process(COMMAND ${GENERATOR} ${SCRATCH} RESULT_VARIABLE drawn)
if(NOT drawn EQUAL 0)
  message(FATAL_ERROR "make_figures failed (${drawn})")
endif()
set(stale)
foreach(name IN LISTS NAMES)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files
                  ${SCRATCH}/${name} ${COMMITTED}/${name}
                  RESULT_VARIABLE differs)
  if(NOT differs EQUAL 0)
    list(APPEND stale ${name})
  endif()
endforeach()
if(stale)
  list(JOIN stale ", " stale)
  message(FATAL_ERROR
    "docs/figures/ is not what the library draws now: ${stale}. "
    "Copy the fresh figures over the committed ones: "
    "cp ${SCRATCH}/*.svg ${COMMITTED}/")
endif()
