# cmake -DWASM=<ck_wasm.js> -DAPI=<api.js> -DOUTPUT=<file> -P classic_bundle.cmake
#
# Writes the calculator page's one script: Emscripten's classic-script
# module, then the package's API, then the line that starts them and sets
# the global CKTimecode to a promise of the API. A page opened as a file
# cannot load ES modules, so the page takes the API as a classic script.
#
# api.js and its modules are written to allow it. api.js imports each
# module on a line of its own, `import {createX} from './api/x.js';`, and
# its only export is its last line, `export { createApi };`. Each module
# imports nothing and exports one thing, the function it is imported for,
# on a line starting `export function createX(`. The script holds the
# modules in the order api.js imports them, each with that one `export `
# left out, then api.js without its imports and its last line, all inside
# one strict function, as the modules are strict: so the functions of the
# modules are the script's only names, and none leaks into the page.
set(ck_export_line "export { createApi };")

function(ck_bundle_fail what)
  message(FATAL_ERROR "${what}, so that the page can load the API as a "
    "classic script (see js/cmake/classic_bundle.cmake)")
endfunction()

# Sets <out> to how many times <pattern> matches <text>.
function(ck_count_matches text pattern out)
  string(REGEX MATCHALL "${pattern}" matches "${text}")
  list(LENGTH matches count)
  set(${out} ${count} PARENT_SCOPE)
endfunction()

file(READ "${WASM}" ck_wasm)
file(READ "${API}" ck_api)
cmake_path(GET API PARENT_PATH ck_api_dir)

# api.js: its imports, in order, and its one export, the last line.
set(ck_import_pattern
  "\nimport {(create[A-Za-z]+)} from '\\./(api/[a-z_]+\\.js)'")
string(REGEX MATCHALL "${ck_import_pattern}" ck_imports "\n${ck_api}")
list(LENGTH ck_imports ck_import_count)
ck_count_matches("\n${ck_api}" "\nimport" ck_import_lines)
if(NOT ck_import_lines EQUAL ck_import_count)
  ck_bundle_fail("${API} must import only as `import {createX} from "
    "'./api/x.js';`")
endif()
string(FIND "${ck_api}" "\n${ck_export_line}\n" ck_line_at REVERSE)
string(LENGTH "${ck_api}" ck_api_length)
string(LENGTH "\n${ck_export_line}\n" ck_line_length)
math(EXPR ck_line_end "${ck_line_at} + ${ck_line_length}")
ck_count_matches("\n${ck_api}" "\nexport" ck_api_exports)
if(ck_line_at EQUAL -1 OR NOT ck_line_end EQUAL ck_api_length
   OR NOT ck_api_exports EQUAL 1)
  ck_bundle_fail("${API} must end with the line '${ck_export_line}' and "
    "have no other export")
endif()
string(SUBSTRING "${ck_api}" 0 ${ck_line_at} ck_api_body)
string(REGEX REPLACE "${ck_import_pattern}[^\n]*" "" ck_api_body
  "\n${ck_api_body}")

# The modules, each with the export of its function left out.
set(ck_modules "")
foreach(ck_import IN LISTS ck_imports)
  string(REGEX MATCH "${ck_import_pattern}" ck_match "${ck_import}")
  set(ck_name "${CMAKE_MATCH_1}")
  set(ck_file "${ck_api_dir}/${CMAKE_MATCH_2}")
  if(NOT EXISTS "${ck_file}")
    ck_bundle_fail("${API} imports ${ck_file}, which does not exist")
  endif()
  file(READ "${ck_file}" ck_module)
  set(ck_module "\n${ck_module}")
  ck_count_matches("${ck_module}" "\nimport" ck_module_imports)
  ck_count_matches("${ck_module}" "\nexport" ck_module_exports)
  string(FIND "${ck_module}" "\nexport function ${ck_name}(" ck_export_at)
  if(NOT ck_module_imports EQUAL 0 OR NOT ck_module_exports EQUAL 1
     OR ck_export_at EQUAL -1)
    ck_bundle_fail("${ck_file} must import nothing and export only "
      "${ck_name}, on a line starting 'export function ${ck_name}('")
  endif()
  string(REPLACE "\nexport function ${ck_name}(" "\nfunction ${ck_name}("
    ck_module "${ck_module}")
  string(APPEND ck_modules "${ck_module}")
endforeach()

file(WRITE "${OUTPUT}.tmp"
  "// ck-timecode for classic scripts: the CK WebAssembly module and its\n"
  "// JavaScript API. Sets CKTimecode to a promise of the API.\n"
  "(() => {\n"
  "${ck_wasm}\n"
  "const createApi = (() => {\n"
  "'use strict';\n"
  "${ck_modules}\n"
  "${ck_api_body}\n"
  "return createApi;\n"
  "})();\n"
  "globalThis.CKTimecode = createCKWasm().then(createApi);\n"
  "})();\n")
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
