// The handshake and the reference record as a host sees them: through the
// loaded CK shared library and the real base services.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BS.h"
#include "CK.h"

namespace {

using ::testing::EndsWith;
using ::testing::SizeIs;

struct Delivered {
  int32_t kind;
  std::string text;
};

void Collect(void* user, int32_t kind, const char* text) {
  static_cast<std::vector<Delivered>*>(user)->push_back({kind, text});
}

class LoadedPackageTest : public ::testing::Test {
 protected:
  void SetUp() override { BS_SetReportSink(Collect, &delivered_); }
  void TearDown() override { BS_SetReportSink(nullptr, nullptr); }

  std::vector<Delivered> delivered_;
};

TEST_F(LoadedPackageTest, MatchingHeaderPassesWithTheRealServices) {
  EXPECT_EQ(CK_CheckVersions(nullptr, CK_HEADER_VERSION), 0);
  EXPECT_EQ(CK_CheckVersions(nullptr, CK_HEADER_VERSION), 0);
  EXPECT_EQ(CK_PkgObjectVersion(), CK_OBJECT_VERSION);
  EXPECT_TRUE(delivered_.empty());
}

TEST_F(LoadedPackageTest, OtherHeaderIsReportedThroughTheBaseServices) {
  int context = 0;
  EXPECT_EQ(CK_CheckVersions(&context, 3), CK_ErrVersionMismatch);
  ASSERT_THAT(delivered_, SizeIs(1));
  EXPECT_EQ(delivered_[0].kind, 16);
  EXPECT_THAT(delivered_[0].text, EndsWith("(CK package v2 != CK.h v3)"));
}

// The address fields are relocated at load time; seen from the host they
// still point into the record the host sees.
TEST_F(LoadedPackageTest, ReferenceRecordPointsIntoItself) {
  EXPECT_EQ(CK_G_zref.nameRef, &CK_G_zref.name);
  EXPECT_STREQ(CK_G_zref.name, "CK");
  EXPECT_EQ(CK_G_zref.reservedRef, &CK_G_zref.reserved1);
  EXPECT_EQ(CK_G_zref.one, 1);
  EXPECT_EQ(CK_G_zref.minusOne0, -1);
  EXPECT_EQ(CK_G_zref.minusOne1, -1);
}

}  // namespace
