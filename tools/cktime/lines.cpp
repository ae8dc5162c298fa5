// Line reading: the buffer holds at least one whole line of up to maxLine
// bytes plus room to read ahead; bytes already returned are moved out of
// the way only when a line reaches the buffer's end.
#include "lines.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace cktime {

LineReader::LineReader(int fd, size_t maxLine)
    : fd_(fd), maxLine_(maxLine), buffer_(maxLine + (1 << 16)) {}

bool LineReader::Fill() {
  if (eof_) return false;
  if (begin_ > 0) {
    std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
    end_ -= begin_;
    begin_ = 0;
  }
  WaitIfNothingReady();
  for (;;) {
    const ssize_t got = read(fd_, buffer_.data() + end_, buffer_.size() - end_);
    if (got > 0) {
      end_ += static_cast<size_t>(got);
      return true;
    }
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) error_ = true;
    eof_ = true;
    return false;
  }
}

bool LineReader::SkipToLineEnd() {
  for (;;) {
    const void* found =
        std::memchr(buffer_.data() + begin_, '\n', end_ - begin_);
    if (found != nullptr) {
      begin_ = static_cast<size_t>(static_cast<const char*>(found) -
                                   buffer_.data()) +
               1;
      skipping_ = false;
      return true;
    }
    begin_ = end_;
    if (!Fill()) return false;
  }
}

void LineReader::WaitIfNothingReady() {
  if (!beforeWait_) return;
  pollfd ready{fd_, POLLIN, 0};
  if (poll(&ready, 1, 0) == 0) beforeWait_();
}

bool LineReader::Next(std::string_view* line, bool* tooLong) {
  if (!NextRaw(line, tooLong)) return false;
  if (first_) {
    first_ = false;
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (line->substr(0, kByteOrderMark.size()) == kByteOrderMark) {
      line->remove_prefix(kByteOrderMark.size());
    }
  }
  return true;
}

bool LineReader::NextRaw(std::string_view* line, bool* tooLong) {
  *tooLong = false;
  if (skipping_ && !SkipToLineEnd()) return false;
  size_t scanned = begin_;
  for (;;) {
    const char* data = buffer_.data();
    const void* found = std::memchr(data + scanned, '\n', end_ - scanned);
    if (found != nullptr) {
      const auto at =
          static_cast<size_t>(static_cast<const char*>(found) - data);
      size_t length = at - begin_;
      if (length > maxLine_) {
        length = maxLine_;
        *tooLong = true;
      }
      *line = std::string_view(data + begin_, length);
      begin_ = at + 1;
      return true;
    }
    if (end_ - begin_ > maxLine_) {
      // Too long: hand out its start, drop the rest on the next call. The
      // bytes stay in place until then.
      *tooLong = true;
      *line = std::string_view(data + begin_, maxLine_);
      begin_ = end_;
      skipping_ = true;
      return true;
    }
    const size_t offset = end_ - begin_;
    if (!Fill()) break;
    scanned = begin_ + offset;
  }
  if (end_ > begin_) {
    *line = std::string_view(buffer_.data() + begin_, end_ - begin_);
    begin_ = end_;
    return true;
  }
  return false;
}

}  // namespace cktime
