# Warning set for every target of the project. -Wconversion and
# -Wsign-conversion catch the 64-to-32-bit slips a rational time library is
# prone to; -Wshadow catches local records hiding parameters.
add_library(ck_warnings INTERFACE)
target_compile_options(ck_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wconversion -Wsign-conversion -Wshadow
  -Wold-style-cast -Wnon-virtual-dtor -Wcast-align -Wnull-dereference
  $<$<BOOL:${CK_WERROR}>:-Werror>)
