// The outcome of one step of the tool: success, or a message for the user.
#ifndef CKTIME_STATUS_H
#define CKTIME_STATUS_H

#include <string>
#include <utility>

namespace cktime {

struct Status {
  std::string message;  // empty on success

  bool ok() const { return message.empty(); }
  static Status Ok() { return Status{}; }
  static Status Error(std::string text) { return Status{std::move(text)}; }
};

}  // namespace cktime

#endif  // CKTIME_STATUS_H
