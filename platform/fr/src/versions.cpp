// The version check of the ratio services.
//
// An interface version is (major << 16) | minor. A caller built against an
// interface is served when the major matches this implementation's, its
// minor is no newer, and the revision it asks for is no newer than
// FR_Revision.
#include "FR.h"

extern "C" {

int32_t FR_CheckVersions(int32_t interfaceVersion, int32_t minRevision) {
  const int32_t major = interfaceVersion >> 16;
  const int32_t minor = interfaceVersion & 0xFFFF;
  const bool compatible = major == (FR_InterfaceVersion >> 16) &&
                          minor <= (FR_InterfaceVersion & 0xFFFF) &&
                          minRevision <= FR_Revision;
  return compatible ? 0 : 1;
}

}  // extern "C"
