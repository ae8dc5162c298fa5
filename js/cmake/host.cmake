# The host side of js/, in a build with tests:
#   - cklabels (native/cklabels.cpp): the host library's labels, which the
#     node tests compare the package's with, and its native loop, which the
#     benchmark times;
#   - when Emscripten and node are installed and CK_BUILD_JS is on (the
#     debug preset), the WebAssembly tree of the wasm preset, built beside
#     this one in js/wasm, and the node tests of the package registered
#     here, so that this tree's ctest runs them;
#   - otherwise one test that reports them skipped, and why.
add_executable(cklabels native/cklabels.cpp)
target_link_libraries(cklabels PRIVATE CK ck_warnings)

# Off by default, so that the other trees (release, the sanitizers) do not
# each build the WebAssembly tree again; the debug preset turns it on.
option(CK_BUILD_JS
  "Build the WebAssembly tree and run the JavaScript package's tests when Emscripten is installed"
  OFF)
find_program(CK_EMCMAKE_EXECUTABLE emcmake
  DOC "Emscripten's emcmake, for the WebAssembly tree")
find_program(CK_NODE_EXECUTABLE NAMES node nodejs
  DOC "node, for the JavaScript package's tests")

set(ck_js_missing "")
if(NOT CK_BUILD_JS)
  set(ck_js_missing "CK_BUILD_JS is off")
elseif(NOT CK_EMCMAKE_EXECUTABLE)
  set(ck_js_missing "emcmake not found (Debian: apt-get install emscripten)")
elseif(NOT CK_NODE_EXECUTABLE)
  set(ck_js_missing "node not found")
endif()

if(ck_js_missing)
  message(STATUS "CK: JavaScript package not built or tested: ${ck_js_missing}")
  # The test prints why; ctest counts a run whose output matches
  # SKIP_REGULAR_EXPRESSION as skipped.
  add_test(NAME js.skipped
    COMMAND ${CMAKE_COMMAND} -E echo
      "JavaScript package tests skipped: ${ck_js_missing}")
  set_tests_properties(js.skipped PROPERTIES
    SKIP_REGULAR_EXPRESSION "JavaScript package tests skipped")
  return()
endif()

# The wasm preset's tree, in this tree's js/wasm: the preset's settings,
# this tree's helper for the tests there.
include(ExternalProject)
set(ck_js_wasm_dir ${CMAKE_CURRENT_BINARY_DIR}/wasm)
ExternalProject_Add(ck_js_wasm_tree
  SOURCE_DIR ${PROJECT_SOURCE_DIR}
  BINARY_DIR ${ck_js_wasm_dir}
  CONFIGURE_COMMAND ${CK_EMCMAKE_EXECUTABLE} ${CMAKE_COMMAND}
    -S <SOURCE_DIR> --preset wasm -B <BINARY_DIR>
    -DCK_JS_NATIVE_HELPER=$<TARGET_FILE:cklabels>
  BUILD_COMMAND ${CMAKE_COMMAND} --build <BINARY_DIR>
  INSTALL_COMMAND ""
  BUILD_ALWAYS ON
  USES_TERMINAL_CONFIGURE ON
  USES_TERMINAL_BUILD ON)

include(${CMAKE_CURRENT_LIST_DIR}/tests.cmake)
ck_js_add_tests(${ck_js_wasm_dir}/js/package ${ck_js_wasm_dir}/js/page
  $<TARGET_FILE:cklabels>)
