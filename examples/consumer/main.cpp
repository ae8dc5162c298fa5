// Uses CK as a plug-in would: makes the version handshake, adds two times and
// shows the sum as 30 fps timecode.
#include <cstdio>

#include "CK.h"

int main() {
  // Before anything else: is the library that was loaded the one CK.h
  // describes? A mismatch has been reported through the base services.
  if (CK_CheckVersions(nullptr, CK_HEADER_VERSION) != 0) {
    std::fprintf(stderr, "consumer: CK does not match its header\n");
    return 1;
  }

  const CK_Time hour = {3600, 1};
  const CK_Time half = {1, 2};
  CK_Time sum;
  const int32_t rc = CK_AddTime(&hour, &half, &sum);
  if (rc != 0) {
    std::fprintf(stderr, "consumer: CK_AddTime failed with code %d\n", rc);
    return 1;
  }
  std::printf("%d/%u s + %d/%u s = %d/%u s\n", hour.value, hour.scale,
              half.value, half.scale, sum.value, sum.scale);

  // Non-drop timecode at 30 frames per second (30 in 16.16 fixed point).
  const CK_TimeFormatInfo timecode = {1, 0, 0, 30, 0, 0, {0, 1}};
  const long fps30 = 30L << 16;
  char text[CK_kTimeTextMax];
  try {
    CK_GeneralFormatTime(&sum, &timecode, CK_TimeFormat_Position, fps30, true,
                         text, sizeof text);
  } catch (long code) {
    std::fprintf(stderr, "consumer: formatting failed with code %ld\n", code);
    return 1;
  }
  std::printf("as timecode at 30 fps: %s\n", text);
  return 0;
}
