# The WebAssembly build: the module of the C interface, linked twice from
# the same objects, and the two things made from it.
#   package/  the npm package ck-timecode: the ES-module build of the
#             module (ck_wasm.mjs), the API on top of it, its TypeScript
#             declarations; `npm pack` there makes the tarball.
#   page/     the timecode calculator: static files that work from a file
#             or any static server, on the classic-script build.
include(${CMAKE_CURRENT_LIST_DIR}/node_path.cmake)

set(ck_js_source ${CMAKE_CURRENT_SOURCE_DIR})
set(ck_js_package_dir ${CMAKE_CURRENT_BINARY_DIR}/package)
set(ck_js_page_dir ${CMAKE_CURRENT_BINARY_DIR}/page)

# What the module exports: the time arithmetic of CK.h, the timecode
# interface of CK_Timecode.h, the feet+frames of CK_FeetFrames.h and the
# time-address word of CK_TimecodeWord.h and the timestamps of
# CK_Timestamp.h that the package binds, the
# tables of CK_Names.h that its names are read from, and the arena calls of
# wasm/bindings.cpp.
set(ck_js_exports
  CK_AddTime CK_SubTime CK_MulTime CK_DivTime CK_CompareTime CK_ReduceTime
  CK_FpLong2Time
  CK_RateMake CK_RateFromFixed CK_RateFromDouble CK_RateParse
  CK_TimecodeFormatInit CK_TimecodeFormatCheck
  CK_TimecodeLabelToFrame CK_TimecodeNextLabel CK_TimecodePreviousLabel
  CK_TimeToFrame CK_TimecodeLabelText CK_TimecodeParse CK_TimecodeErrorText
  CK_GaugeMake CK_GaugeParse CK_FeetFramesToFrame CK_FeetFramesParse
  CK_TimecodeWordPackLabel CK_TimecodeWordUnpack CK_TimecodeWordText
  CK_TimecodeWordParse
  CK_TimebaseMake CK_TimebaseFromRate CK_TimebaseCommon CK_TimebaseParse
  CK_TimebaseText CK_TimestampRescale CK_TimestampCompare CK_TimestampAdd
  CK_TimestampSub CK_TimestampToTime CK_TimeToTimestamp
  CK_TimestampSecondsText CK_TimestampParseSeconds CK_SecondsTextToFrame
  CK_TimestampToFrame CK_TimestampTimecodeText CK_TimecodeParseArray
  CK_ResultCodeTable CK_TimecodeFlagTable CK_WordFlagTable
  CK_FrameRoundingTable CK_RateTable CK_GaugeTable CK_TimebaseTable
  CK_ConstantTable
  CK_ErrorName
  ckjs_arena ckjs_layout ckjs_layout_count ckjs_text ckjs_frame_to_label
  ckjs_frame_to_time ckjs_text_many ckjs_parse_many ckjs_frames_of_many
  ckjs_feet_frames_text ckjs_frame_to_feet_frames ckjs_foot_start
  ckjs_word_pack ckjs_cells_many ckjs_frames_of_ticks
  ckjs_frame_to_timestamp ckjs_frame_to_frame ckjs_rows_ok)
list(TRANSFORM ck_js_exports PREPEND _)
list(JOIN ck_js_exports "," ck_js_exports_joined)

# Link settings shared by both builds:
#   - no malloc at all (MALLOC=none) and memory that never grows: no call
#     can allocate, so none can leak; the arena is static;
#   - the wasm binary embedded in the JavaScript (SINGLE_FILE), so nothing
#     has to find, fetch or read a second file: node 20's fetch has no
#     file: URLs and pages opened from a file cannot fetch at all;
#   - the web and worker environments only. Emscripten 3.1.6's node support
#     is CommonJS (require, __dirname), which an ES module under node 20
#     does not have; with the binary embedded, the web build needs nothing
#     node lacks;
#   - 64-bit integers as BigInt (WASM_BIGINT) where an export takes one;
#   - no eval or new Function (DYNAMIC_EXECUTION=0), for pages with a
#     content security policy;
#   - linked at -O2 (the objects are compiled at -O3): at -O3 the link also
#     renames the exports, and api.js calls them by their own names, not
#     through Emscripten's wrappers.
set(ck_js_link_options
  --no-entry
  "-sEXPORTED_FUNCTIONS=${ck_js_exports_joined}"
  -sMODULARIZE=1
  -sEXPORT_NAME=createCKWasm
  -sENVIRONMENT=web,worker
  -sSINGLE_FILE=1
  -sWASM_BIGINT=1
  -sMALLOC=none
  -sALLOW_MEMORY_GROWTH=0
  -sINITIAL_MEMORY=1048576
  -sTOTAL_STACK=65536
  -sFILESYSTEM=0
  -sDYNAMIC_EXECUTION=0
  -O2)

ck_emscripten_node_env(ck_js_link_env)

# The objects of the C interface: the time arithmetic (src/time) but its
# C++ operators, the timecode interface and its word (src/timecode) but the
# bridge from the display's records, feet+frames (src/film), the timestamps
# (src/timestamp), and of
# src/package the message table and the tables of every name (names,
# ratio_names), not the version handshake. The display and the C++
# operators throw, and a throw links an allocator for its exception; left
# out, nothing in the module can allocate (MALLOC=none links no malloc, and
# fails the link should any of these start to need one).
set(ck_js_package_objects "/package/(result_text|names|ratio_names)[.]")
set(ck_js_objects "$<TARGET_OBJECTS:ck_objects>")
set(ck_js_objects
  "$<FILTER:${ck_js_objects},INCLUDE,/(time|timecode|film|timestamp)/|${ck_js_package_objects}>")
set(ck_js_objects
  "$<FILTER:${ck_js_objects},EXCLUDE,/time/operators[.]|/timecode/bridge[.]>")

# ck_js_module(<target> <output file>): the module linked as <output file>.
function(ck_js_module target output)
  add_executable(${target} wasm/bindings.cpp ${ck_js_objects})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/include)
  target_link_libraries(${target} PRIVATE ck_fr ck_bs ck_warnings)
  add_dependencies(${target} ck_objects)
  cmake_path(GET output FILENAME name)
  cmake_path(GET output PARENT_PATH dir)
  string(REGEX REPLACE "\\.[^.]*$" "" stem "${name}")
  string(REGEX MATCH "\\.[^.]*$" suffix "${name}")
  set_target_properties(${target} PROPERTIES
    OUTPUT_NAME ${stem} SUFFIX ${suffix} RUNTIME_OUTPUT_DIRECTORY ${dir})
  target_link_options(${target} PRIVATE ${ck_js_link_options} ${ARGN})
  if(ck_js_link_env)
    set_target_properties(${target} PROPERTIES
      CXX_LINKER_LAUNCHER "${ck_js_link_env}")
  endif()
endfunction()

# The package's module: Emscripten's ES-module output. import.meta is not
# needed with the binary embedded.
ck_js_module(ck_wasm_esm ${ck_js_package_dir}/ck_wasm.mjs
  -sEXPORT_ES6=1 -sUSE_ES6_IMPORT_META=0)
# The page's module: a classic script, since browsers load no ES module
# from a page opened as a file.
ck_js_module(ck_wasm_classic ${CMAKE_CURRENT_BINARY_DIR}/classic/ck_wasm.js)

# --- The package ----------------------------------------------------------
# package.json as it stands, with the library's version (read from CK.h)
# written in: one version for the library and the package.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${ck_js_source}/package.json)
file(READ ${ck_js_source}/package.json ck_js_manifest)
string(REGEX REPLACE "\"version\": \"[^\"]*\""
  "\"version\": \"${PROJECT_VERSION}\"" ck_js_manifest "${ck_js_manifest}")
file(CONFIGURE OUTPUT ${ck_js_package_dir}/package.json
  CONTENT "${ck_js_manifest}" @ONLY)
# The API is api.js and the modules of its families, src/api/*.js.
file(GLOB ck_js_api_modules CONFIGURE_DEPENDS
  RELATIVE ${ck_js_source}/src ${ck_js_source}/src/api/*.js)
foreach(file index.js api.js index.d.ts ${ck_js_api_modules})
  configure_file(${ck_js_source}/src/${file} ${ck_js_package_dir}/${file}
    COPYONLY)
endforeach()
list(TRANSFORM ck_js_api_modules PREPEND ${ck_js_source}/src/)
configure_file(${ck_js_source}/README.md ${ck_js_package_dir}/README.md
  COPYONLY)

# --- The page ---------------------------------------------------------------
foreach(file index.html style.css app.js)
  configure_file(${ck_js_source}/page/${file} ${ck_js_page_dir}/${file}
    COPYONLY)
endforeach()
# ck-timecode.js: the classic module, then the API (its modules and api.js
# without their imports and exports), then the line that starts them.
add_custom_command(
  OUTPUT ${ck_js_page_dir}/ck-timecode.js
  COMMAND ${CMAKE_COMMAND}
    -DWASM=${CMAKE_CURRENT_BINARY_DIR}/classic/ck_wasm.js
    -DAPI=${ck_js_source}/src/api.js
    -DOUTPUT=${ck_js_page_dir}/ck-timecode.js
    -P ${CMAKE_CURRENT_LIST_DIR}/classic_bundle.cmake
  DEPENDS ck_wasm_classic ${CMAKE_CURRENT_BINARY_DIR}/classic/ck_wasm.js
    ${ck_js_source}/src/api.js ${ck_js_api_modules}
    ${CMAKE_CURRENT_LIST_DIR}/classic_bundle.cmake
  COMMENT "Bundling the calculator page's script"
  VERBATIM)
add_custom_target(ck_js_page ALL DEPENDS ${ck_js_page_dir}/ck-timecode.js)

# The node tests run in this tree too (ctest --preset wasm); the comparison
# with the host library needs its helper, -DCK_JS_NATIVE_HELPER=<cklabels>.
set(CK_JS_NATIVE_HELPER "" CACHE FILEPATH
  "The host's cklabels, for the node tests' comparison with the host library")
include(${CMAKE_CURRENT_LIST_DIR}/tests.cmake)
ck_js_add_tests(${ck_js_package_dir} ${ck_js_page_dir} "${CK_JS_NATIVE_HELPER}")
