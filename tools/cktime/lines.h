// Reading standard input one line at a time, in large blocks.
#ifndef CKTIME_LINES_H
#define CKTIME_LINES_H

#include <cstddef>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

namespace cktime {

class LineReader {
 public:
  // Reads from the file descriptor fd (0 for standard input) with read(2),
  // so a line typed at a terminal is handled as soon as it ends.
  explicit LineReader(int fd, size_t maxLine = 1 << 20);

  // Calls beforeWait each time a read would have to wait for more bytes
  // (none are ready yet): the moment to write out what the lines so far
  // produced, so that a program feeding the input line by line sees each
  // answer before it sends the next line.
  void set_before_wait(std::function<void()> beforeWait) {
    beforeWait_ = std::move(beforeWait);
  }

  // The next line, without its line feed (a carriage return before it is
  // left for the reader's white space handling); a UTF-8 byte-order mark
  // at the start of the input is not part of the first line. A last line
  // without a line feed counts; an empty input has no lines. Lines longer
  // than
  // maxLine are returned cut to maxLine with *tooLong set, and the rest of
  // them is skipped. Returns false at the end of the input or on a read
  // error (then error() is true). *line stays valid until the next call.
  bool Next(std::string_view* line, bool* tooLong);
  bool error() const { return error_; }

 private:
  bool Fill();  // reads more bytes after the kept ones; false at the end
  bool SkipToLineEnd();  // drops bytes through the next line feed
  bool NextRaw(std::string_view* line, bool* tooLong);
  void WaitIfNothingReady();

  int fd_;
  size_t maxLine_;
  std::vector<char> buffer_;
  size_t begin_ = 0;  // first byte not yet returned
  size_t end_ = 0;    // one past the last byte read
  bool eof_ = false;
  bool error_ = false;
  bool skipping_ = false;  // the rest of a too-long line is still to drop
  bool first_ = true;      // no line returned yet
  std::function<void()> beforeWait_;
};

}  // namespace cktime

#endif  // CKTIME_LINES_H
