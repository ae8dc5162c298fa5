/* The lists of CK_Names.h expanded by a C host, into tables of its own:
 * they are plain C99, every entry an integer constant expression and a
 * string literal. Compiled with warnings as errors by the test
 * package_names_lists_expand_in_c. */
#include <stddef.h>
#include <stdint.h>

#include "CK_Names.h"

struct HostCode {
  int32_t code;
  const char* cName;
  const char* name;
  const char* message;
};

struct HostValue {
  int64_t value;
  const char* cName;
  const char* name;
};

struct HostRatio {
  uint32_t num;
  uint32_t den;
  const char* cName;
  const char* name;
};

#define HOST_CODE(cName, value, name, message) {value, #cName, name, message},
#define HOST_VALUE(cName, value, name) {value, #cName, name},
#define HOST_RATIO(cName, num, den, name) {num, den, #cName, name},

const struct HostCode kHostCodes[] = {CK_RESULT_CODES(HOST_CODE)};
const struct HostValue kHostTimecodeFlags[] = {CK_TIMECODE_FLAGS(HOST_VALUE)};
const struct HostValue kHostWordFlags[] = {CK_WORD_FLAGS(HOST_VALUE)};
const struct HostValue kHostRoundings[] = {CK_FRAME_ROUNDINGS(HOST_VALUE)};
const struct HostRatio kHostRates[] = {CK_RATES(HOST_RATIO)};
const struct HostRatio kHostGauges[] = {CK_GAUGES(HOST_RATIO)};
const struct HostRatio kHostTimebases[] = {CK_TIMEBASES(HOST_RATIO)};
const struct HostValue kHostConstants[] = {CK_CONSTANTS(HOST_VALUE)};

/* A switch over the codes, as a host's own message function would be:
 * each value once. */
const char* HostMessage(int32_t code);
const char* HostMessage(int32_t code) {
  switch (code) {
#define HOST_CASE(cName, value, name, message) \
  case value:                                  \
    return message;
    CK_RESULT_CODES(HOST_CASE)
    default:
      return NULL;
  }
}
