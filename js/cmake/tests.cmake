# ck_js_add_tests(<package dir> <page dir> <native helper or "">)
function(ck_js_add_tests package_dir page_dir native_helper)
endfunction()
