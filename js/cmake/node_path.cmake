# Emscripten runs its JavaScript tools (the optimizer behind every optimised
# link) under the machine's node, and they require 'acorn'. Debian installs
# acorn for Debian's own node, in /usr/share/nodejs; a node from elsewhere
# does not look there. This finds a directory that makes acorn resolvable
# for the node Emscripten uses and sets CK_EMSCRIPTEN_NODE_PATH to it, or to
# "" when that node finds acorn by itself.
#
# ck_emscripten_node_env(<var>) then sets <var> to the command prefix that
# runs a tool with that NODE_PATH prepended to the caller's.

find_program(CK_NODE_EXECUTABLE NAMES node nodejs
  DOC "The node that Emscripten's JavaScript tools run under")

function(ck_node_resolves_acorn node_path result)
  set(env_prefix "")
  if(node_path)
    set(env_prefix ${CMAKE_COMMAND} -E env
        --modify NODE_PATH=path_list_prepend:${node_path})
  endif()
  execute_process(
    COMMAND ${env_prefix} ${CK_NODE_EXECUTABLE} -e "require.resolve('acorn')"
    RESULT_VARIABLE rc OUTPUT_QUIET ERROR_QUIET)
  if(rc EQUAL 0)
    set(${result} TRUE PARENT_SCOPE)
  else()
    set(${result} FALSE PARENT_SCOPE)
  endif()
endfunction()

if(NOT DEFINED CK_EMSCRIPTEN_NODE_PATH)
  if(NOT CK_NODE_EXECUTABLE)
    message(FATAL_ERROR "CK: node not found; Emscripten needs it to link")
  endif()
  ck_node_resolves_acorn("" ck_plain)
  if(ck_plain)
    set(ck_found "")
  else()
    set(ck_found NOTFOUND)
    foreach(dir /usr/share/nodejs /usr/lib/nodejs /usr/lib/node_modules
                /usr/local/lib/node_modules)
      if(EXISTS ${dir}/acorn)
        ck_node_resolves_acorn(${dir} ck_with_dir)
        if(ck_with_dir)
          set(ck_found ${dir})
          break()
        endif()
      endif()
    endforeach()
    if(NOT DEFINED ck_found OR ck_found STREQUAL "NOTFOUND")
      message(FATAL_ERROR
        "CK: ${CK_NODE_EXECUTABLE} cannot find the 'acorn' module that "
        "Emscripten's tools need. Install Debian's node-acorn (a dependency "
        "of emscripten), or pass -DCK_EMSCRIPTEN_NODE_PATH=<dir holding "
        "acorn/>.")
    endif()
  endif()
  set(CK_EMSCRIPTEN_NODE_PATH "${ck_found}" CACHE PATH
    "Directory prepended to NODE_PATH for Emscripten's tools (empty: none)")
  message(STATUS "CK: NODE_PATH for Emscripten's tools: "
    "${CK_EMSCRIPTEN_NODE_PATH}")
endif()

function(ck_emscripten_node_env var)
  if(CK_EMSCRIPTEN_NODE_PATH)
    set(${var} ${CMAKE_COMMAND} -E env
        --modify NODE_PATH=path_list_prepend:${CK_EMSCRIPTEN_NODE_PATH}
        PARENT_SCOPE)
  else()
    set(${var} "" PARENT_SCOPE)
  endif()
endfunction()
