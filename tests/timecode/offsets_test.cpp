// Every text reader of the C interface reports the first offending byte:
// the first byte that, after the bytes before it, no accepted form allows.
// One table of texts, their codes and their offsets, across the readers.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "CK_FeetFrames.h"
#include "CK_Timecode.h"
#include "CK_TimecodeWord.h"
#include "timecode_test_util.h"

namespace {

enum class Reader { kTimecode, kRate, kGauge, kFeetFrames, kWord };

struct OffsetCase {
  Reader reader;
  std::string text;
  int32_t code;
  size_t offset;  // length on success
};

// Reads the text, held in a heap block of exactly its length, with the
// reader; returns the code and writes the offset.
int32_t ReadWith(Reader reader, const std::string& text, size_t* offset) {
  std::unique_ptr<char[]> bytes(new char[text.size() + 1]);
  std::memcpy(bytes.get(), text.data(), text.size());
  const char* p = bytes.get();
  const size_t n = text.size();
  switch (reader) {
    case Reader::kTimecode: {
      static const CK_TimecodeFormat format =
          ck_test::MakeFormat(CK_RATE_29_97, 0);
      int64_t frame = 0;
      return CK_TimecodeParse(&format, p, n, &frame, offset);
    }
    case Reader::kRate: {
      CK_Rate rate{};
      return CK_RateParse(p, n, &rate, nullptr, offset);
    }
    case Reader::kGauge: {
      CK_Gauge gauge{};
      return CK_GaugeParse(p, n, &gauge, offset);
    }
    case Reader::kFeetFrames: {
      const CK_Gauge gauge = CK_GAUGE_35MM_4PERF;
      int64_t frame = 0;
      return CK_FeetFramesParse(&gauge, p, n, &frame, offset);
    }
    case Reader::kWord: {
      uint32_t word = 0;
      return CK_TimecodeWordParse(p, n, &word, offset);
    }
  }
  return -1;
}

TEST(FirstOffendingByte, EveryReader) {
  using R = Reader;
  const OffsetCase cases[] = {
      // Timecode: the separators in the whole text name the fields, so a
      // field with a digit too many is at fault before a bad byte later.
      {R::kTimecode, "123:45:x", CK_ErrParseMalformed, 2},  // MM:SS:FF
      {R::kTimecode, "123:45:67:890x", CK_ErrParseMalformed, 12},
      {R::kTimecode, "00:00:00;000x", CK_ErrParseMalformed, 11},
      {R::kTimecode, "123;x", CK_ErrParseMalformed, 2},
      {R::kTimecode, "1:234:5", CK_ErrParseMalformed, 4},
      {R::kTimecode, "12x34:56", CK_ErrParseMalformed, 2},
      {R::kTimecode, "000", CK_ErrParseMalformed, 2},
      {R::kTimecode, "00:00:00:00:0x", CK_ErrParseMalformed, 11},
      {R::kTimecode, "3:45:56;29", CK_ErrNone, 10},
      // Rates: a decimal beyond 32 bits in lowest terms is too large, at
      // the number; a byte out of the form comes first.
      {R::kRate, "29.123456789", CK_ErrParseTooLarge, 0},
      {R::kRate, "999.999999999", CK_ErrParseTooLarge, 0},
      {R::kRate, "29.123456789df", CK_ErrParseTooLarge, 0},
      {R::kRate, "29.1234567890x", CK_ErrParseMalformed, 13},
      {R::kRate, "4294967296x", CK_ErrParseMalformed, 10},
      {R::kRate, "25/4294967296d", CK_ErrParseMalformed, 14},
      {R::kRate, "29.500000000", CK_ErrNone, 12},  // 59/2
      {R::kRate, "1000.000000001", CK_ErrParseTooLarge, 0},
      // Gauges: the longest start that a name or a ratio accepts.
      {R::kGauge, "35mm-4perfx", CK_ErrParseMalformed, 10},
      {R::kGauge, "35mmx", CK_ErrParseMalformed, 4},
      {R::kGauge, "16mx", CK_ErrParseMalformed, 3},
      {R::kGauge, "65MM-8PERF ", CK_ErrParseMalformed, 10},
      {R::kGauge, "16/x", CK_ErrParseMalformed, 3},
      {R::kGauge, "16/", CK_ErrParseMalformed, 3},
      {R::kGauge, "4294967296x", CK_ErrParseMalformed, 10},
      {R::kGauge, "4294967296", CK_ErrBadGauge, 0},
      {R::kGauge, "16/4294967296", CK_ErrBadGauge, 3},
      {R::kGauge, "35MM-3perf", CK_ErrNone, 10},
      // Feet+frames.
      {R::kFeetFrames, "00a1+08", CK_ErrParseMalformed, 2},
      {R::kFeetFrames, "0001+08x", CK_ErrParseMalformed, 7},
      {R::kFeetFrames, "99999999999999999999+00x", CK_ErrParseMalformed, 23},
      // The word's hexadecimal form.
      {R::kWord, "0x123456789g", CK_ErrParseMalformed, 11},
      {R::kWord, "0x123456789", CK_ErrParseTooLarge, 2},
      {R::kWord, "0x", CK_ErrParseMalformed, 2},
      {R::kWord, "0xg", CK_ErrParseMalformed, 2},
      {R::kWord, "0X4200010a", CK_ErrNone, 10},
  };
  for (const OffsetCase& c : cases) {
    size_t offset = 999;
    EXPECT_EQ(ReadWith(c.reader, c.text, &offset), c.code)
        << "'" << c.text << "'";
    EXPECT_EQ(offset, c.offset) << "'" << c.text << "'";
  }
}

}  // namespace
