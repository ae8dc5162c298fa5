# cmake -P skip.cmake, with CK_JS_SKIP_MESSAGE in the environment: prints
# the message and exits with 77, which the test calling it counts skipped.
message("$ENV{CK_JS_SKIP_MESSAGE}")
cmake_language(EXIT 77)
