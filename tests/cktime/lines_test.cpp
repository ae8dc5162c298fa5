// The input reader: lines and CSV records out of a file read in blocks,
// against a model that splits the whole input at once.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "csv.h"
#include "lines.h"

namespace cktime {
namespace {

struct Got {
  std::string text;
  size_t number;
  bool tooLong;
  bool openQuote;
  bool operator==(const Got& other) const {
    return text == other.text && number == other.number &&
           tooLong == other.tooLong && openQuote == other.openQuote;
  }
};

std::ostream& operator<<(std::ostream& out, const Got& got) {
  return out << "{line " << got.number << (got.tooLong ? ", too long" : "")
             << (got.openQuote ? ", open quote" : "") << ", " << got.text.size()
             << " bytes}";
}

// What LineReader gives for input, read from a file; with blocks, as the
// block route reads: a line from Next, then up to that many from
// NextReady, each of which must still hold its text when the block ends.
std::vector<Got> Read(const std::string& input, size_t maxLine, bool records,
                      size_t blocks = 0) {
  char path[] = "/tmp/cktime_lines_test_XXXXXX";
  const int fd = mkstemp(path);
  EXPECT_GE(fd, 0);
  unlink(path);
  EXPECT_EQ(write(fd, input.data(), input.size()),
            static_cast<ssize_t>(input.size()));
  lseek(fd, 0, SEEK_SET);
  LineReader reader(fd, maxLine);
  if (records) reader.set_records(',');
  std::vector<Got> got;
  InputLine line;
  std::vector<InputLine> block(blocks + 1);
  while (reader.Next(&line)) {
    block[0] = line;
    size_t count = 1;
    while (count <= blocks && reader.NextReady(&block[count])) ++count;
    for (size_t i = 0; i < count; ++i) {
      got.push_back({std::string(block[i].text), block[i].number,
                     block[i].tooLong, block[i].openQuote});
    }
  }
  EXPECT_FALSE(reader.error());
  close(fd);
  return got;
}

// The same, from the whole input at once: a record ends at a line feed
// outside a quoted field (or at the end of the input); one longer than
// maxLine is cut to it.
std::vector<Got> Model(std::string input, size_t maxLine, bool records) {
  if (input.compare(0, 3, "\xEF\xBB\xBF") == 0) input.erase(0, 3);
  std::vector<Got> got;
  size_t begin = 0;
  size_t number = 1;
  size_t breaks = 0;
  FieldState state = FieldState::kStart;
  const auto add = [&](size_t end, bool openQuote) {
    const size_t length = end - begin;
    const bool tooLong = length > maxLine;
    got.push_back({input.substr(begin, tooLong ? maxLine : length), number,
                   tooLong, openQuote && !tooLong});
  };
  for (size_t i = 0; i < input.size(); ++i) {
    if (input[i] == '\n' && !(records && state == FieldState::kQuoted)) {
      add(i, false);
      begin = i + 1;
      number += breaks + 1;
      breaks = 0;
      state = FieldState::kStart;
      continue;
    }
    if (input[i] == '\n') ++breaks;
    bool endsField = false;
    state = NextFieldState(state, input[i], ',', &endsField);
  }
  if (begin < input.size()) {
    add(input.size(), records && state == FieldState::kQuoted);
  }
  return got;
}

// Random text of the bytes that matter to records, in lines mostly short
// and sometimes past the limit, so that lines and records cross the ends
// of the reader's blocks everywhere.
std::string RandomInput(std::mt19937& random, size_t size) {
  static const char kBytes[] = "a1 ,\"\"\n\r";
  std::string text;
  std::uniform_int_distribution<size_t> pick(0, sizeof kBytes - 2);
  std::uniform_int_distribution<int> percent(0, 99);
  while (text.size() < size) {
    if (percent(random) == 0) {
      text.append(200, 'x');  // past a limit of 64
    } else {
      text += kBytes[pick(random)];
    }
  }
  return text;
}

TEST(Lines, RecordsAndLinesAsTheModelSplitsThem) {
  std::mt19937 random(20261230);
  for (const size_t maxLine : {size_t{64}, size_t{1000}}) {
    for (int round = 0; round < 4; ++round) {
      std::string input = RandomInput(random, 300000);
      if (round % 2 == 1) input.insert(0, "\xEF\xBB\xBF");
      for (const bool records : {false, true}) {
        const std::vector<Got> got = Read(input, maxLine, records);
        const std::vector<Got> want = Model(input, maxLine, records);
        ASSERT_EQ(got.size(), want.size()) << "limit " << maxLine << ", round "
                                           << round << ", records " << records;
        for (size_t i = 0; i < got.size(); ++i) {
          ASSERT_EQ(got[i], want[i]) << "record " << i;
        }
      }
    }
  }
}

// Lines taken in blocks, Next then NextReady, are the lines Next alone
// gives, each text intact until the block ends; records never come from
// NextReady.
TEST(Lines, LinesInBlocksAsTheModelSplitsThem) {
  std::mt19937 random(20270103);
  for (const size_t maxLine : {size_t{64}, size_t{1000}}) {
    for (int round = 0; round < 2; ++round) {
      std::string input = RandomInput(random, 300000);
      if (round == 1) input.insert(0, "\xEF\xBB\xBF");
      for (const size_t blocks : {size_t{1}, size_t{255}}) {
        EXPECT_EQ(Read(input, maxLine, false, blocks),
                  Model(input, maxLine, false))
            << "limit " << maxLine << ", round " << round << ", blocks "
            << blocks;
        EXPECT_EQ(Read(input, maxLine, true, blocks),
                  Model(input, maxLine, true));
      }
    }
  }
}

// A byte-order mark is passed over before the limit counts the first
// line: the mark and maxLine bytes are a line at the limit.
TEST(Lines, TheByteOrderMarkIsNotCountedInTheLimit) {
  const std::string line(64, '1');
  const std::vector<Got> got = Read("\xEF\xBB\xBF" + line + "\n2", 64, false);
  ASSERT_EQ(got.size(), 2U);
  EXPECT_EQ(got[0], (Got{line, 1, false, false}));
  EXPECT_EQ(got[1], (Got{"2", 2, false, false}));
  EXPECT_TRUE(Read("\xEF\xBB\xBF", 64, false).empty());
  EXPECT_EQ(Read("\xEF\xBB", 64, false),
            (std::vector<Got>{{"\xEF\xBB", 1, false, false}}));
  EXPECT_EQ(Read("a\xEF\xBB\xBF", 64, false),
            (std::vector<Got>{{"a\xEF\xBB\xBF", 1, false, false}}));
}

// Records longer than the reader's whole buffer (the limit and a block
// of read-ahead) are skipped through their end, quoted line feeds and all,
// and counted; plain lines likewise to their line feed.
TEST(Lines, RecordsPastTheBufferAreSkippedThroughTheirEnd) {
  std::string quoted = "\"";
  for (int i = 0; i < 3000; ++i) quoted += std::string(60, 'x') + "\n";
  std::string bare(200000, 'y');
  for (const bool records : {false, true}) {
    const std::string input =
        "a,1\n" + quoted + "\",2\nb,3\n" + bare + "\nc,\"4\"\n";
    const std::vector<Got> got = Read(input, 64, records);
    EXPECT_EQ(got, Model(input, 64, records)) << records;
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(got.back(), (Got{"c,\"4\"", 3005, false, false}));
    EXPECT_EQ(got.size(), records ? 5U : 3005U);
  }
}

TEST(Lines, AQuotedLineFeedBelongsToItsRecord) {
  const std::string input = "a,\"x\ny\",1\nb,\"\"\"\n\",2\r\nc,3\n\"open\n";
  EXPECT_EQ(Read(input, 64, true),
            (std::vector<Got>{{"a,\"x\ny\",1", 1, false, false},
                              {"b,\"\"\"\n\",2\r", 3, false, false},
                              {"c,3", 5, false, false},
                              {"\"open\n", 6, false, true}}));
}

}  // namespace
}  // namespace cktime
