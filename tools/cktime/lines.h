// Reading standard input one line (or one CSV record) at a time, in large
// blocks.
#ifndef CKTIME_LINES_H
#define CKTIME_LINES_H

#include <cstddef>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "csv.h"

namespace cktime {

// One line of the input, or one record.
struct InputLine {
  std::string_view text;   // without its last line feed
  size_t number = 0;       // the input line it starts on, from 1
  bool tooLong = false;    // cut to the limit; the rest was skipped
  bool openQuote = false;  // a record that the end of the input cut inside
                           // a quoted field (its closing quote is missing)
};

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

  // Reads CSV records in place of lines: a line feed inside a quoted field
  // (FieldState, csv.h) belongs to the record and does not end it.
  void set_records(char delimiter) {
    records_ = true;
    delimiter_ = delimiter;
  }

  // The next line (or record), without its line feed (a carriage return
  // before it is left for the reader's white space handling). A UTF-8
  // byte-order mark at the start of the input is not part of the first
  // line and does not count toward its length. A last line without a line
  // feed counts; an empty input has no lines. Lines longer than maxLine
  // bytes are returned cut to maxLine with tooLong set, and the rest of
  // them is skipped. Returns false at the end of the input or on a read
  // error (then error() is true). line->text stays valid until the next
  // call.
  bool Next(InputLine* line);
  // The next line as Next gives it, but only when the bytes read so far
  // hold all of it (its line feed among them): never reads, never waits,
  // and leaves the text of the lines returned before it valid, so that
  // lines can be gathered into a block. Returns false, having taken
  // nothing, where Next would have to read (or before the first line, or
  // for records).
  bool NextReady(InputLine* line);
  bool error() const { return error_; }

 private:
  bool Fill();  // reads more bytes after the kept ones; false at the end
  bool SkipToLineEnd();  // drops bytes through the end of the line
  void SkipByteOrderMark();
  [[gnu::always_inline]] bool NextRaw(InputLine* line);
  // Returns the line from begin_ to its line feed at `at`, breaks being
  // the line feeds inside it (records), cut to maxLine_.
  [[gnu::always_inline]] void TakeLine(size_t at, size_t breaks,
                                       InputLine* line);
  // Records: whether the line feed at `at` is inside a quoted field, the
  // bytes from *fed up to it read into *state (and *fed moved past them).
  bool QuotedLineFeed(size_t at, size_t* fed, FieldState* state) const;
  void WaitIfNothingReady();

  int fd_;
  size_t maxLine_;
  std::vector<char> buffer_;
  size_t begin_ = 0;   // first byte not yet returned
  size_t end_ = 0;     // one past the last byte read
  size_t number_ = 1;  // the input line at begin_
  bool eof_ = false;
  bool error_ = false;
  bool skipping_ = false;  // the rest of a too-long line is still to drop
  bool first_ = true;      // no line returned yet
  bool records_ = false;   // set_records
  char delimiter_ = ',';
  FieldState skipState_ = FieldState::kStart;  // at begin_, while skipping
  std::function<void()> beforeWait_;
};

}  // namespace cktime

#endif  // CKTIME_LINES_H
