// Base services: byte order, version checks, reports reaching the sink and
// the deferral bracket.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "BS.h"

namespace {

using Report = std::pair<int32_t, std::string>;

// Captures every report delivered to the sink while it lives.
class ReportCapture {
 public:
  // Hands this object's address to the sink as its user pointer. A copy is ruled out below because
  // its destructor would clear the sink while the original still counts on it.
  ReportCapture() { BS_SetReportSink(&ReportCapture::Sink, this); }
  // Clears the sink, so no later report can arrive through a pointer to a destroyed object.
  ~ReportCapture() { BS_SetReportSink(nullptr, nullptr); }
  ReportCapture(const ReportCapture&) = delete;
  ReportCapture& operator=(const ReportCapture&) = delete;

  const std::vector<Report>& reports() const { return reports_; }

 private:
  // Static, so it converts to a plain function pointer; user is the pointer registered in the
  // constructor. The text is copied into a std::string, so a captured report stays intact when the
  // caller's buffer is overwritten.
  static void Sink(void* user, int32_t kind, const char* text) {
    static_cast<ReportCapture*>(user)->reports_.emplace_back(kind, text);
  }
  std::vector<Report> reports_;
};

// Each row is checked in both directions, because swapping twice must give the first word back.
// For example 600 is 0x00000258, and its bytes 00 00 02 58 become 58 02 00 00.
TEST(BsLongSwap, ReversesTheFourBytes) {
  const struct {
    uint32_t word;
    uint32_t swapped;
  } cases[] = {
      {1, 0x01000000u}, {600, 0x58020000u},         {0x12345678u, 0x78563412u},
      {0, 0},           {0xFFFFFFFFu, 0xFFFFFFFFu}, {0x80000000u, 0x00000080u},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(BS_LongSwap(c.word), c.swapped);
    EXPECT_EQ(BS_LongSwap(c.swapped), c.word);
  }
}

// A result of 0 means compatible. The upper 16 bits of the version must match exactly, while the
// lower 16 may be at most 0x000F: 0x3F0010 asks for a newer minor and 0x40000F for another major.
// The second argument is the lowest acceptable revision, so the current one passes and one more
// fails.
TEST(BsCheckVersions, CompatibleWithTheSameMajorAndOlderMinorOrRevision) {
  EXPECT_EQ(BS_CheckVersions(0x3F000F, 61), 0);
  EXPECT_EQ(BS_CheckVersions(0x3F000F, BS_Revision), 0);
  EXPECT_NE(BS_CheckVersions(0x3F000F, BS_Revision + 1), 0);
  EXPECT_NE(BS_CheckVersions(0x3F0010, 0), 0);
  EXPECT_NE(BS_CheckVersions(0x40000F, 0), 0);
  EXPECT_NE(BS_CheckVersions(-1, 0), 0);
  EXPECT_EQ(TXT_CheckVersions(0x3F000F, 3), 0);
  EXPECT_EQ(TXT_CheckVersions(0x3F000F, TXT_Revision), 0);
  EXPECT_NE(TXT_CheckVersions(0x3F000F, TXT_Revision + 1), 0);
  EXPECT_NE(TXT_CheckVersions(0x3E000F, 0), 0);
}

TEST(BsReports, ReachTheSinkWithTheirKindAndText) {
  ReportCapture capture;
  // BSp_ReportError is given no text of its own; it reports what this global buffer holds, so the
  // buffer must be filled before the call.
  ASSERT_GT(
      std::snprintf(BSp_G_buffer, BSp_kBufferSize, "%s", "version mismatch"),
      0);
  BSp_G_err_buf[0] = 0;
  EXPECT_EQ(BSp_ReportError(nullptr, 16), 0);
  EXPECT_EQ(BSp_ReportErrString(0, 8, "Time argument is out of range."), 0);
  // Null text still produces a report, delivered as an empty string, which is the third expected
  // entry.
  EXPECT_EQ(BSp_ReportErrString(0, 8, nullptr), 0);
  EXPECT_EQ(BS_ReportFailedVerification(0x3F000E, 734, 0, "ratio overflow."),
            0);
  const std::vector<Report> expected = {
      {16, "version mismatch"},
      {8, "Time argument is out of range."},
      {8, ""},
      {0, "ratio overflow."},
  };
  EXPECT_EQ(capture.reports(), expected);
}

TEST(BsReports, BufferWithoutTerminatingZeroIsReadWithinItsSize) {
  ReportCapture capture;
  // Overwrites every byte, so there is no terminator to find. The reader must stop at
  // BSp_kBufferSize, or it would run past the end of the array.
  std::memset(BSp_G_buffer, 'x', BSp_kBufferSize);
  EXPECT_EQ(BSp_ReportError(nullptr, 16), 0);
  ASSERT_EQ(capture.reports().size(), 1u);
  EXPECT_EQ(capture.reports()[0].second, std::string(BSp_kBufferSize, 'x'));
  // The buffer is global and outlives the test, so it goes back to an empty, terminated string.
  BSp_G_buffer[0] = '\0';
}

TEST(BsDeferral, HeldReportsDeliveredOnlyWhenTheEndReports) {
  ReportCapture capture;
  BS_DeferContext context{};
  ASSERT_EQ(BS_DeferredReportingStart(16, &context), 0);
  BSp_ReportErrString(0, 8, "held");
  EXPECT_TRUE(capture.reports().empty());
  // The first argument decides the fate of held reports: 1 delivers them, 0 discards them.
  ASSERT_EQ(BS_DeferredReportingEndAsync(1, 0, 0, &context), 0);
  EXPECT_EQ(capture.reports(), (std::vector<Report>{{8, "held"}}));

  // A context can open a new bracket once its earlier one has ended.
  ASSERT_EQ(BS_DeferredReportingStart(16, &context), 0);
  BSp_ReportErrString(0, 8, "dropped");
  ASSERT_EQ(BS_DeferredReportingEndAsync(0, 0, 0, &context), 0);
  EXPECT_EQ(capture.reports().size(), 1u);

  // After the bracket, reports go straight to the sink again.
  BSp_ReportErrString(0, 8, "direct");
  EXPECT_EQ(capture.reports().back(), (Report{8, "direct"}));
}

TEST(BsDeferral, NestedBracketsHandHeldReportsOutward) {
  ReportCapture capture;
  BS_DeferContext outer{};
  BS_DeferContext inner{};
  ASSERT_EQ(BS_DeferredReportingStart(16, &outer), 0);
  BSp_ReportErrString(0, 1, "outer");
  ASSERT_EQ(BS_DeferredReportingStart(16, &inner), 0);
  BSp_ReportErrString(0, 2, "kept");
  // Reporting the inner bracket passes its reports to the outer one.
  ASSERT_EQ(BS_DeferredReportingEndAsync(1, 0, 0, &inner), 0);
  EXPECT_TRUE(capture.reports().empty());
  ASSERT_EQ(BS_DeferredReportingStart(16, &inner), 0);
  BSp_ReportErrString(0, 3, "dropped");
  ASSERT_EQ(BS_DeferredReportingEndAsync(0, 0, 0, &inner), 0);
  ASSERT_EQ(BS_DeferredReportingEndAsync(1, 0, 0, &outer), 0);
  // Delivery keeps the order of reporting across both brackets: the outer's own report, then the
  // one passed up. Kind 3 vanished with the second inner bracket.
  EXPECT_EQ(capture.reports(),
            (std::vector<Report>{{1, "outer"}, {2, "kept"}}));
}

TEST(BsDeferral, DroppingTheOuterBracketDropsWhatTheInnerKept) {
  ReportCapture capture;
  BS_DeferContext outer{};
  BS_DeferContext inner{};
  ASSERT_EQ(BS_DeferredReportingStart(16, &outer), 0);
  ASSERT_EQ(BS_DeferredReportingStart(16, &inner), 0);
  BSp_ReportErrString(0, 2, "kept, then dropped");
  ASSERT_EQ(BS_DeferredReportingEndAsync(1, 0, 0, &inner), 0);
  // The inner end only moved its report outward, so this 0 discards that one too.
  ASSERT_EQ(BS_DeferredReportingEndAsync(0, 0, 0, &outer), 0);
  EXPECT_TRUE(capture.reports().empty());
}

TEST(BsDeferral, EndingABracketThatIsNotOpenIsRefused) {
  ReportCapture capture;
  BS_DeferContext never{};
  EXPECT_EQ(BS_DeferredReportingEndAsync(1, 0, 0, &never), BS_ErrNotOpen);

  BS_DeferContext outer{};
  BS_DeferContext inner{};
  ASSERT_EQ(BS_DeferredReportingStart(16, &outer), 0);
  ASSERT_EQ(BS_DeferredReportingStart(16, &inner), 0);
  BSp_ReportErrString(0, 2, "inner");
  // The outer bracket is not the innermost: refused, nothing delivered.
  EXPECT_EQ(BS_DeferredReportingEndAsync(1, 0, 0, &outer), BS_ErrNotOpen);
  EXPECT_TRUE(capture.reports().empty());
  // The refused call changed nothing: both brackets are still open and close innermost first.
  ASSERT_EQ(BS_DeferredReportingEndAsync(1, 0, 0, &inner), 0);
  ASSERT_EQ(BS_DeferredReportingEndAsync(1, 0, 0, &outer), 0);
  // A bracket already ended cannot be ended again.
  EXPECT_EQ(BS_DeferredReportingEndAsync(1, 0, 0, &outer), BS_ErrNotOpen);
  EXPECT_EQ(capture.reports(), (std::vector<Report>{{2, "inner"}}));
}

TEST(BsDeferral, ContextOfAClosedBracketCannotCloseALaterOne) {
  ReportCapture capture;
  BS_DeferContext first{};
  ASSERT_EQ(BS_DeferredReportingStart(16, &first), 0);
  ASSERT_EQ(BS_DeferredReportingEndAsync(1, 0, 0, &first), 0);
  // Copied after the end call, so it carries the state of a closed bracket.
  const BS_DeferContext stale = first;
  BS_DeferContext second{};
  ASSERT_EQ(BS_DeferredReportingStart(16, &second), 0);
  BSp_ReportErrString(0, 8, "held by the second");
  BS_DeferContext copy = stale;
  // Had this been accepted, the 0 would have discarded the second bracket's report; its delivery
  // below proves the bracket was left alone.
  EXPECT_EQ(BS_DeferredReportingEndAsync(0, 0, 0, &copy), BS_ErrNotOpen);
  ASSERT_EQ(BS_DeferredReportingEndAsync(1, 0, 0, &second), 0);
  EXPECT_EQ(capture.reports(),
            (std::vector<Report>{{8, "held by the second"}}));
}

TEST(BsDeferral, HeldReportKeepsTheWholeBuffer) {
  ReportCapture capture;
  // The longest text that still leaves room for the terminator, which the copy below includes
  // through size() + 1.
  const std::string text(BSp_kBufferSize - 1, 'y');
  std::memcpy(BSp_G_buffer, text.c_str(), text.size() + 1);
  BS_DeferContext context{};
  ASSERT_EQ(BS_DeferredReportingStart(16, &context), 0);
  EXPECT_EQ(BSp_ReportError(nullptr, 16), 0);
  ASSERT_EQ(BS_DeferredReportingEndAsync(1, 0, 0, &context), 0);
  EXPECT_EQ(capture.reports(), (std::vector<Report>{{16, text}}));
  BSp_G_buffer[0] = '\0';
}

TEST(BsDeferral, ReportsBeyondTheHeldPoolAreDeliveredAtOnce) {
  ReportCapture capture;
  BS_DeferContext context{};
  ASSERT_EQ(BS_DeferredReportingStart(16, &context), 0);
  for (int i = 0; i < 20; ++i) BSp_ReportErrString(0, i, "many");
  // The bracket is still open here, so whatever has arrived must have overflowed the pool.
  EXPECT_FALSE(capture.reports().empty());
  ASSERT_EQ(BS_DeferredReportingEndAsync(1, 0, 0, &context), 0);
  // No report is lost or doubled. Only the count is checked, since overflowing reports arrive
  // ahead of the held ones.
  EXPECT_EQ(capture.reports().size(), 20u);
}

}  // namespace
