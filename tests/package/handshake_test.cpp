// The version handshake against the scripted services.
//
// CK_CheckVersions keeps one flag for the life of the loaded library. A test
// that depends on the flag being clear runs its scenario in a fresh process
// (InFreshProcess), so the tests stay independent however they are run: one
// per process under ctest, or all together from the binary.
#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

#include "CK.h"
#include "support/fake_services.h"

namespace {

using ck_test::Fakes;
using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::IsEmpty;
using ::testing::SizeIs;

constexpr char kMessageStart[] =
    "Plug-in version mismatch detected (did you install over an older "
    "version of Kinetrix?). Try uninstalling and re-installing. ";

const char* const kBaseCheck = "BS_CheckVersions(0x3f000f, 61)";
const char* const kTextCheck = "TXT_CheckVersions(0x3f000f, 3)";
const char* const kRatioCheck = "FR_CheckVersions(0x3f000f, 18)";

std::string Tail(long callerVersion) {
  return "(CK package v2 != CK.h v" + std::to_string(callerVersion) + ")";
}

class HandshakeTest : public ck_test::FakeServicesTest {
 protected:
  void SetUp() override {
    FakeServicesTest::SetUp();
    // The child re-runs this binary, so it starts with the package freshly
    // loaded rather than with a copy of this process's flag.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
  }

  // Runs scenario in a new process and expects its assertions to pass there.
  // The child's failures are echoed to its standard error, which the parent
  // shows when the child fails.
  static void InFreshProcess(const std::function<void()>& scenario) {
    EXPECT_EXIT(std::exit(RunAndEcho(scenario)), ::testing::ExitedWithCode(0),
                "");
  }

 private:
  static int RunAndEcho(const std::function<void()>& scenario) {
    ::testing::TestPartResultArray results;
    {
      const ::testing::ScopedFakeTestPartResultReporter intercept(
          ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ALL_THREADS,
          &results);
      scenario();
    }
    int failures = 0;
    for (int i = 0; i < results.size(); ++i) {
      const ::testing::TestPartResult& result = results.GetTestPartResult(i);
      if (result.failed()) {
        ++failures;
        static_cast<void>(std::fprintf(stderr, "%s:%d: %s\n",
                                       result.file_name(), result.line_number(),
                                       result.message()));
      }
    }
    return failures == 0 ? 0 : 1;
  }
};

TEST_F(HandshakeTest, ObjectVersionIsConstant) {
  for (int call = 0; call < 3; ++call) {
    EXPECT_EQ(CK_PkgObjectVersion(), 0x20009);
  }
  EXPECT_EQ(CK_PkgObjectVersion(), CK_OBJECT_VERSION);
  EXPECT_EQ(CK_HEADER_VERSION, 2);
  EXPECT_THAT(Fakes().calls, IsEmpty());
}

TEST_F(HandshakeTest, FirstCallRunsTheThreeChecksOnceInOrder) {
  InFreshProcess([] {
    EXPECT_EQ(CK_CheckVersions(nullptr, CK_HEADER_VERSION), 0);
    EXPECT_THAT(Fakes().calls,
                ElementsAre(kBaseCheck, kTextCheck, kRatioCheck));
    EXPECT_THAT(Fakes().reports, IsEmpty());
  });
}

TEST_F(HandshakeTest, AnIncompatibleDependencyGivesMismatchWithoutOwnReport) {
  struct Case {
    int32_t base, text, ratio;
  };
  const Case cases[] = {{1, 0, 0},  {0, 1, 0},     {0, 0, 1},
                        {0, 0, -1}, {0x100, 0, 0}, {1, 2, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.base << " " << c.text << " " << c.ratio);
    InFreshProcess([c] {
      Fakes().bsCheckVersions = [c](int32_t, int32_t) { return c.base; };
      Fakes().txtCheckVersions = [c](int32_t, int32_t) { return c.text; };
      Fakes().frCheckVersions = [c](int32_t, int32_t) { return c.ratio; };
      EXPECT_EQ(CK_CheckVersions(nullptr, CK_HEADER_VERSION),
                CK_ErrVersionMismatch);
      // A failing check does not cut the others short.
      EXPECT_THAT(Fakes().calls,
                  ElementsAre(kBaseCheck, kTextCheck, kRatioCheck));
      EXPECT_THAT(Fakes().reports, IsEmpty());
    });
  }
}

TEST_F(HandshakeTest, LaterCallsRunNoChecksEvenAfterAFailedFirst) {
  InFreshProcess([] {
    Fakes().frCheckVersions = [](int32_t, int32_t) { return 1; };
    EXPECT_EQ(CK_CheckVersions(nullptr, CK_HEADER_VERSION),
              CK_ErrVersionMismatch);
    Fakes().calls.clear();
    // The ratio services still answer "incompatible": they are not asked.
    EXPECT_EQ(CK_CheckVersions(nullptr, CK_HEADER_VERSION), 0);
    EXPECT_EQ(CK_CheckVersions(nullptr, CK_HEADER_VERSION), 0);
    EXPECT_THAT(Fakes().calls, IsEmpty());
    EXPECT_THAT(Fakes().reports, IsEmpty());
  });
}

TEST_F(HandshakeTest, CallerVersionThreeIsReportedOnceWithItsContext) {
  InFreshProcess([] {
    int context = 0;
    BSp_G_err_buf[0] = 0x5555;
    EXPECT_EQ(CK_CheckVersions(&context, 3), CK_ErrVersionMismatch);
    EXPECT_THAT(Fakes().calls, ElementsAre(kBaseCheck, kTextCheck, kRatioCheck,
                                           "BSp_ReportError(16)"));
    ASSERT_THAT(Fakes().reports, SizeIs(1));
    EXPECT_EQ(Fakes().reports[0].kind, 16);
    EXPECT_THAT(Fakes().reports[0].text,
                EndsWith("(CK package v2 != CK.h v3)"));
    EXPECT_EQ(Fakes().reports[0].text, kMessageStart + Tail(3));
    EXPECT_EQ(Fakes().lastReportContext, &context);
    EXPECT_EQ(BSp_G_err_buf[0], 0);
  });
}

TEST_F(HandshakeTest, CallerMismatchWinsOverDependencyResults) {
  InFreshProcess([] {
    Fakes().txtCheckVersions = [](int32_t, int32_t) { return 1; };
    EXPECT_EQ(CK_CheckVersions(nullptr, 1), CK_ErrVersionMismatch);
    ASSERT_THAT(Fakes().reports, SizeIs(1));
    EXPECT_THAT(Fakes().reports[0].text, EndsWith(Tail(1)));
  });
}

// Whatever the flag holds, a wrong caller version is reported on every call.
TEST_F(HandshakeTest, EveryMismatchedCallReports) {
  for (int call = 1; call <= 3; ++call) {
    EXPECT_EQ(CK_CheckVersions(nullptr, 3), CK_ErrVersionMismatch);
    ASSERT_THAT(Fakes().reports, SizeIs(call));
    EXPECT_THAT(Fakes().reports.back().text, EndsWith(Tail(3)));
  }
}

// callerVersion is 64-bit: its widest values make the message longer than a
// 32-bit one would, and it must still fit the buffer with its zero.
TEST_F(HandshakeTest, ExtremeCallerVersionsFormatBoundedAndTerminated) {
  const long versions[] = {LONG_MIN, LONG_MAX,       LONG_MIN + 1,  -1, 0, 1,
                           10,       INT32_MAX + 1L, INT32_MIN - 1L};
  for (const long version : versions) {
    SCOPED_TRACE(version);
    Fakes().Reset();
    std::memset(BSp_G_buffer, 'x', BSp_kBufferSize);
    EXPECT_EQ(CK_CheckVersions(nullptr, version), CK_ErrVersionMismatch);
    const void* zero = std::memchr(BSp_G_buffer, '\0', BSp_kBufferSize);
    ASSERT_NE(zero, nullptr);
    const std::string expected = kMessageStart + Tail(version);
    EXPECT_EQ(std::string(BSp_G_buffer), expected);
    ASSERT_THAT(Fakes().reports, SizeIs(1));
    EXPECT_EQ(Fakes().reports[0].text, expected);
  }
  // The longest message, LONG_MIN's, exceeds what a 32-bit version needs.
  EXPECT_GT(std::strlen(kMessageStart) + Tail(LONG_MIN).size(), 160U);
}

TEST_F(HandshakeTest, PackageRefHoldsItsFieldsInOrder) {
  EXPECT_EQ(CK_G_zref.nameRef, &CK_G_zref.name);
  EXPECT_STREQ(CK_G_zref.name, "CK");
  EXPECT_EQ(CK_G_zref.one, 1);
  EXPECT_EQ(CK_G_zref.reservedRef, &CK_G_zref.reserved1);
  EXPECT_EQ(CK_G_zref.reserved0, 0);
  EXPECT_EQ(CK_G_zref.reserved1, 0);
  EXPECT_EQ(CK_G_zref.minusOne0, -1);
  EXPECT_EQ(CK_G_zref.minusOne1, -1);
  EXPECT_EQ(CK_G_zref.reserved2, 0);
}

TEST_F(HandshakeTest, PackageRefIsNinePointerSizedWords) {
  constexpr size_t kWord = sizeof(void*);
  static_assert(sizeof(CK_PackageRef) == 9 * kWord, "nine words");
  const size_t offsets[] = {
      offsetof(CK_PackageRef, nameRef),   offsetof(CK_PackageRef, name),
      offsetof(CK_PackageRef, one),       offsetof(CK_PackageRef, reservedRef),
      offsetof(CK_PackageRef, reserved0), offsetof(CK_PackageRef, reserved1),
      offsetof(CK_PackageRef, minusOne0), offsetof(CK_PackageRef, minusOne1),
      offsetof(CK_PackageRef, reserved2)};
  for (size_t field = 0; field < 9; ++field) {
    EXPECT_EQ(offsets[field], field * kWord) << "field " << field + 1;
  }
}

}  // namespace
