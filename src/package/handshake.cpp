// The package's version handshake and its reference record.
//
// State: one byte, gDependenciesChecked, clear when the library is loaded and
// set by the first CK_CheckVersions; it is never cleared. The dependency
// checks therefore run once per loading, and later calls count them as
// passed, also after a failure. The flag and the base services' report
// buffers are written without a lock (see CK.h: one thread at a time).
//
// CK_G_zref is constant-initialised: its address fields are relocations the
// loader fills in, and no code of the package reads or writes it.
#include <cstdio>

#include "BS.h"
#include "CK.h"

// The header version a caller passes is the major number of the object
// version, which is also the library's SOVERSION.
static_assert(CK_HEADER_VERSION == (CK_OBJECT_VERSION >> 16),
              "CK_HEADER_VERSION must be the major of CK_OBJECT_VERSION");

namespace {

// The package's name, as CK_G_zref points to it and the mismatch message
// prints it.
constexpr char kPackageName[] = "CK";

// The interface version and lowest revisions the package needs of the
// libraries it calls.
constexpr int32_t kDependencyInterface = 0x3F000F;
constexpr int32_t kBaseRevision = 61;
constexpr int32_t kTextRevision = 3;
constexpr int32_t kRatioRevision = 18;

// Filled in with the package's name and header version, then the name again
// and the caller's version.
constexpr char kMismatchFormat[] =
    "Plug-in version mismatch detected (did you install over an older "
    "version of Kinetrix?). Try uninstalling and re-installing. (%s package "
    "v%ld != %s.h v%ld)";

bool gDependenciesChecked = false;
static_assert(sizeof gDependenciesChecked == 1, "the flag is one byte");

// Runs the three dependency checks, all of them and in this order, and
// combines their results: non-zero when any library is incompatible.
int32_t CheckDependencies() {
  int32_t combined = BS_CheckVersions(kDependencyInterface, kBaseRevision);
  combined |= TXT_CheckVersions(kDependencyInterface, kTextRevision);
  combined |= FR_CheckVersions(kDependencyInterface, kRatioRevision);
  return combined;
}

// Formats the mismatch message into the shared buffer and reports it.
// callerVersion is a 64-bit long, so the text can run past the 160
// characters a 32-bit caller version would need; snprintf bounds it by the
// buffer's size and always terminates it.
void ReportMismatch(void* reportContext, long callerVersion) {
  BSp_G_err_buf[0] = 0;
  static_cast<void>(std::snprintf(
      BSp_G_buffer, BSp_kBufferSize, kMismatchFormat, kPackageName,
      long{CK_HEADER_VERSION}, kPackageName, callerVersion));
  BSp_ReportError(reportContext, BS_kReportKindError);
}

}  // namespace

extern "C" {

constexpr CK_PackageRef CK_G_zref = {
    /* nameRef */ &CK_G_zref.name,
    /* name */ kPackageName,
    /* one */ 1,
    /* reservedRef */ &CK_G_zref.reserved1,
    /* reserved0 */ 0,
    /* reserved1 */ 0,
    /* minusOne0 */ -1,
    /* minusOne1 */ -1,
    /* reserved2 */ 0,
};
static_assert(sizeof CK_G_zref == 9 * sizeof(void*),
              "nine pointer-sized fields, no padding");

long CK_PkgObjectVersion() { return CK_OBJECT_VERSION; }

int32_t CK_CheckVersions(void* reportContext, long callerVersion) {
  int32_t dependencies = 0;
  if (!gDependenciesChecked) {
    gDependenciesChecked = true;
    dependencies = CheckDependencies();
  }
  if (callerVersion == CK_HEADER_VERSION) {
    return dependencies != 0 ? CK_ErrVersionMismatch : CK_ErrNone;
  }
  ReportMismatch(reportContext, callerVersion);
  return CK_ErrVersionMismatch;
}

}  // extern "C"
