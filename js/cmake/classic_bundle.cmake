# cmake -DWASM=<ck_wasm.js> -DAPI=<api.js> -DOUTPUT=<file> -P classic_bundle.cmake
#
# Writes the calculator page's one script: Emscripten's classic-script
# module, then the package's API, then the line that starts them and sets
# the global CKTimecode to a promise of the API. A page opened as a file
# cannot load ES modules, so the page takes the API as a classic script:
# api.js is written to allow it, a module whose only export is its last
# statement, `export { createApi };`, which is left out here.
set(ck_export_line "export { createApi };")

file(READ "${WASM}" ck_wasm)
file(READ "${API}" ck_api)
# The first and last lines that start an export statement must both be the
# final line, and no line may import.
string(FIND "\n${ck_api}" "\nexport" ck_first_export)
string(FIND "\n${ck_api}" "\nexport" ck_last_export REVERSE)
string(FIND "\n${ck_api}" "\nimport" ck_import)
string(FIND "${ck_api}" "\n${ck_export_line}\n" ck_line_at REVERSE)
string(LENGTH "${ck_api}" ck_api_length)
string(LENGTH "\n${ck_export_line}\n" ck_line_length)
math(EXPR ck_line_end "${ck_line_at} + ${ck_line_length}")
math(EXPR ck_line_in_prefixed "${ck_line_at} + 1")
if(ck_line_at EQUAL -1 OR NOT ck_line_end EQUAL ck_api_length
   OR NOT ck_first_export EQUAL ck_last_export
   OR NOT ck_first_export EQUAL ck_line_in_prefixed
   OR NOT ck_import EQUAL -1)
  message(FATAL_ERROR
    "${API} must import nothing, end with the line '${ck_export_line}' and "
    "have no other export, so that the page can load it as a classic script")
endif()
string(SUBSTRING "${ck_api}" 0 ${ck_line_at} ck_api_body)

file(WRITE "${OUTPUT}.tmp"
  "// ck-timecode for classic scripts: the CK WebAssembly module and its\n"
  "// JavaScript API. Sets CKTimecode to a promise of the API.\n"
  "(() => {\n"
  "${ck_wasm}\n"
  "${ck_api_body}\n"
  "globalThis.CKTimecode = createCKWasm().then(createApi);\n"
  "})();\n")
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
