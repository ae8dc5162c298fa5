// The outcome of one step of the tool: success, or a result code with a
// message for the user.
#ifndef CKTIME_STATUS_H
#define CKTIME_STATUS_H

#include <cstdint>
#include <string>
#include <utility>

namespace cktime {

struct Status {
  // 0 on success; else a result code of CK (CK.h, CK_Timecode.h, FR.h) or
  // one of the tool's own (codes.h). CodeName() names each.
  int32_t code = 0;
  std::string message;  // empty on success

  bool ok() const { return code == 0; }
  static Status Ok() { return Status{}; }
  static Status Error(int32_t code, std::string text) {
    return Status{code, std::move(text)};
  }
  // The library's message for code (CK_TimecodeErrorText).
  static Status FromCode(int32_t code);
  // The same failure, its message preceded by prefix ("source: ").
  Status Prefixed(const std::string& prefix) const {
    return Status{code, prefix + message};
  }
};

}  // namespace cktime

#endif  // CKTIME_STATUS_H
