# ck_js_add_tests(<package dir> <page dir> <cklabels, or "">)
#
# Registers the node tests of js/test, one ctest test per file, run by
# node's own test runner against the built package and page. A file whose
# prerequisite is missing (the host helper, npm's development dependencies
# from `npm ci` in js/, Chromium) prints a line starting "ck-js-skip:" and
# is counted skipped.
find_program(CK_NODE_EXECUTABLE NAMES node nodejs
  DOC "node, for the JavaScript package's tests")

function(ck_js_add_tests package_dir page_dir native_helper)
  set(test_dir ${PROJECT_SOURCE_DIR}/js/test)
  set(environment
    "CK_JS_PACKAGE=${package_dir}"
    "CK_JS_PAGE=${page_dir}"
    "CK_JS_NATIVE_HELPER=${native_helper}"
    "CK_JS_WORK=${CMAKE_CURRENT_BINARY_DIR}/test-work")
  foreach(name api names hostile timestamps native smpte package browser)
    add_test(NAME js.${name}
      COMMAND ${CK_NODE_EXECUTABLE} --test --test-reporter=spec
        ${test_dir}/${name}.test.mjs
      WORKING_DIRECTORY ${test_dir})
    set_tests_properties(js.${name} PROPERTIES
      ENVIRONMENT "${environment}"
      SKIP_REGULAR_EXPRESSION "ck-js-skip:"
      LABELS js
      TIMEOUT 900)
  endforeach()
endfunction()
