// Line reading: the buffer holds at least one whole line of up to maxLine
// bytes plus room to read ahead; bytes already returned are moved out of
// the way only when a line reaches the buffer's end. Records (set_records)
// are found the same way, line feed by line feed: a line with no quote is
// a record as it is, and only a line with one is read byte by byte for
// whether its line feed is inside a quoted field.
#include "lines.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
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
    const char* data = buffer_.data();
    const void* found = std::memchr(data + begin_, '\n', end_ - begin_);
    if (found == nullptr) {
      if (records_) {
        skipState_ = ScanFields(std::string_view(data + begin_, end_ - begin_),
                                delimiter_, skipState_);
      }
      begin_ = end_;
      if (!Fill()) return false;
      continue;
    }
    const auto at = static_cast<size_t>(static_cast<const char*>(found) - data);
    ++number_;
    if (records_) {
      skipState_ = ScanFields(std::string_view(data + begin_, at - begin_),
                              delimiter_, skipState_);
    }
    begin_ = at + 1;
    if (skipState_ != FieldState::kQuoted) {
      skipping_ = false;
      skipState_ = FieldState::kStart;
      return true;
    }
  }
}

void LineReader::WaitIfNothingReady() {
  if (!beforeWait_) return;
  pollfd ready{fd_, POLLIN, 0};
  if (poll(&ready, 1, 0) == 0) beforeWait_();
}

void LineReader::SkipByteOrderMark() {
  constexpr std::string_view kMark = "\xEF\xBB\xBF";
  for (;;) {
    const size_t have = std::min(end_ - begin_, kMark.size());
    if (std::string_view(buffer_.data() + begin_, have) !=
        kMark.substr(0, have)) {
      return;
    }
    if (have == kMark.size()) {
      begin_ += have;
      return;
    }
    // Only while the bytes so far could begin the mark: a first line
    // typed at a terminal is never kept waiting for more.
    if (!Fill()) return;
  }
}

bool LineReader::Next(InputLine* line) {
  if (first_) {
    first_ = false;
    SkipByteOrderMark();
  }
  return NextRaw(line);
}

bool LineReader::QuotedLineFeed(size_t at, size_t* fed,
                                FieldState* state) const {
  const char* data = buffer_.data();
  if (*state != FieldState::kQuoted &&
      std::memchr(data + *fed, '"', at - *fed) == nullptr) {
    return false;  // no quote since the record's start: the common line
  }
  *state =
      ScanFields(std::string_view(data + *fed, at - *fed), delimiter_, *state);
  *fed = at + 1;  // a line feed leaves kQuoted as it is
  return *state == FieldState::kQuoted;
}

inline void LineReader::TakeLine(size_t at, size_t breaks, InputLine* line) {
  size_t length = at - begin_;
  if (length > maxLine_) {
    length = maxLine_;
    line->tooLong = true;
  }
  line->text = std::string_view(buffer_.data() + begin_, length);
  begin_ = at + 1;
  number_ += breaks + 1;
}

namespace {

// The first line feed in [from, end), or end: eight bytes at a time on a
// little-endian machine, where lines of a dozen bytes make a call to
// memchr for each cost more than the search.
const char* FindLineFeed(const char* from, const char* end) {
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
  constexpr uint64_t kOnes = 0x0101010101010101;
  constexpr uint64_t kHighs = 0x8080808080808080;
  constexpr uint64_t kFeeds = kOnes * '\n';
  for (; end - from >= 8; from += 8) {
    uint64_t word = 0;
    std::memcpy(&word, from, 8);
    word ^= kFeeds;  // a zero byte where a line feed was
    // The lowest high bit set marks the first zero byte exactly (a borrow
    // reaches only the bytes above it).
    const uint64_t zeros = (word - kOnes) & ~word & kHighs;
    if (zeros != 0) return from + __builtin_ctzll(zeros) / 8;
  }
  for (; from != end; ++from) {
    if (*from == '\n') return from;
  }
  return end;
#else
  const void* found = std::memchr(from, '\n', end - from);
  return found == nullptr ? end : static_cast<const char*>(found);
#endif
}

}  // namespace

bool LineReader::NextReady(InputLine* line) {
  if (first_ || skipping_ || records_) return false;
  const char* data = buffer_.data();
  const char* found = FindLineFeed(data + begin_, data + end_);
  if (found == data + end_) return false;
  line->tooLong = false;
  line->openQuote = false;
  line->number = number_;
  TakeLine(static_cast<size_t>(found - data), 0, line);
  return true;
}

inline bool LineReader::NextRaw(InputLine* line) {
  line->tooLong = false;
  line->openQuote = false;
  if (skipping_ && !SkipToLineEnd()) return false;
  line->number = number_;
  size_t scanned = begin_;  // no line feed before it ends the line
  size_t fed = begin_;      // records: the bytes before it are in state
  FieldState state = FieldState::kStart;
  size_t breaks = 0;  // records: line feeds inside quoted fields
  for (;;) {
    const char* data = buffer_.data();
    const void* found = std::memchr(data + scanned, '\n', end_ - scanned);
    if (found != nullptr) {
      const auto at =
          static_cast<size_t>(static_cast<const char*>(found) - data);
      if (records_ && QuotedLineFeed(at, &fed, &state)) {
        ++breaks;
        scanned = at + 1;
        continue;
      }
      TakeLine(at, breaks, line);
      return true;
    }
    if (end_ - begin_ > maxLine_) {
      // Too long: hand out its start, drop the rest on the next call. The
      // bytes stay in place until then.
      line->tooLong = true;
      line->text = std::string_view(data + begin_, maxLine_);
      if (records_) {
        skipState_ = ScanFields(std::string_view(data + fed, end_ - fed),
                                delimiter_, state);
      }
      begin_ = end_;
      number_ += breaks;
      skipping_ = true;
      return true;
    }
    // Fill moves the kept bytes to the buffer's start, read or not.
    const size_t offset = end_ - begin_;
    const size_t fedOffset = fed - begin_;
    const bool more = Fill();
    scanned = begin_ + offset;
    fed = begin_ + fedOffset;
    if (!more) break;
  }
  if (end_ > begin_) {
    line->text = std::string_view(buffer_.data() + begin_, end_ - begin_);
    if (records_) {
      line->openQuote =
          ScanFields(std::string_view(buffer_.data() + fed, end_ - fed),
                     delimiter_, state) == FieldState::kQuoted;
    }
    begin_ = end_;
    number_ += breaks;
    return true;
  }
  return false;
}

}  // namespace cktime
