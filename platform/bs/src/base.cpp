// Base services: byte order, version checks, reports and the deferral
// bracket.
//
// Deferral: each thread keeps a stack of held reports in a fixed pool; an
// open bracket remembers, in the caller's 16-byte context, its serial
// number (unique on the thread), where its reports begin and the serial of
// the bracket it is nested in. Only the innermost open bracket can be
// closed: a context that was never opened, was closed already, or encloses
// another open bracket is refused. Closing a bracket either keeps its
// reports for the enclosing bracket (or delivers them when none is open) or
// drops them. Reports beyond the pool's capacity are delivered at once
// rather than lost. A held report keeps as much text as BSp_G_buffer holds,
// so deferring a report from the buffer does not shorten it.
#include <cstdio>
#include <cstring>

#include "BS.h"

extern "C" {
BS_API char BSp_G_buffer[BSp_kBufferSize];
BS_API int32_t BSp_G_err_buf[4];
}

namespace {

constexpr int kHeldMax = 8;
constexpr std::size_t kHeldTextMax = BSp_kBufferSize + 1;

struct HeldReport {
  int32_t kind;
  char text[kHeldTextMax];
};

struct DeferralState {
  HeldReport held[kHeldMax];
  int heldCount = 0;
  uint64_t innermost = 0;  // serial of the innermost open bracket; 0: none
  uint64_t opened = 0;     // brackets opened so far on this thread
};

// The context's words: the bracket's serial above the index of its first
// held report, and the serial of the enclosing bracket.
constexpr int kSerialShift = 16;
constexpr uint64_t kFirstHeldMask = (uint64_t{1} << kSerialShift) - 1;

thread_local DeferralState tlsDeferral;

BS_ReportSink gSink = nullptr;
void* gSinkUser = nullptr;

void Deliver(int32_t kind, const char* text) {
  if (gSink != nullptr) {
    gSink(gSinkUser, kind, text);
  } else {
    // A report that cannot be written has nowhere else to go.
    static_cast<void>(std::fprintf(stderr, "%s\n", text));
  }
}

void Report(int32_t kind, const char* text) {
  DeferralState& state = tlsDeferral;
  if (state.innermost == 0 || state.heldCount == kHeldMax) {
    Deliver(kind, text);
    return;
  }
  HeldReport& slot = state.held[state.heldCount++];
  slot.kind = kind;
  // Truncates a text longer than the slot; the count is not needed.
  static_cast<void>(std::snprintf(slot.text, sizeof slot.text, "%s", text));
}

int32_t CheckAgainst(int32_t interfaceVersion, int32_t minRevision,
                     int32_t revision) {
  const int32_t major = interfaceVersion >> 16;
  const int32_t minor = interfaceVersion & 0xFFFF;
  const bool compatible = major == (BS_InterfaceVersion >> 16) &&
                          minor <= (BS_InterfaceVersion & 0xFFFF) &&
                          minRevision <= revision;
  return compatible ? 0 : 1;
}

}  // namespace

extern "C" {

int32_t BS_CheckVersions(int32_t interfaceVersion, int32_t minRevision) {
  return CheckAgainst(interfaceVersion, minRevision, BS_Revision);
}

int32_t TXT_CheckVersions(int32_t interfaceVersion, int32_t minRevision) {
  return CheckAgainst(interfaceVersion, minRevision, TXT_Revision);
}

uint32_t BS_LongSwap(uint32_t word) {
  return ((word & 0x000000FFu) << 24) | ((word & 0x0000FF00u) << 8) |
         ((word & 0x00FF0000u) >> 8) | ((word & 0xFF000000u) >> 24);
}

void BS_SetReportSink(BS_ReportSink sink, void* user) {
  gSink = sink;
  gSinkUser = user;
}

int32_t BSp_ReportError(void* /*context*/, int32_t kind) {
  // The buffer may lack a terminating zero; never read past its end.
  char text[BSp_kBufferSize + 1];
  std::memcpy(text, BSp_G_buffer, BSp_kBufferSize);
  text[BSp_kBufferSize] = '\0';
  Report(kind, text);
  return 0;
}

int32_t BSp_ReportErrString(int32_t /*where*/, int32_t kind, const char* text) {
  Report(kind, text != nullptr ? text : "");
  return 0;
}

int32_t BS_ReportFailedVerification(int32_t /*module*/, int32_t /*line*/,
                                    int32_t /*flags*/, const char* text) {
  Report(0, text != nullptr ? text : "");
  return 0;
}

int32_t BS_DeferredReportingStart(int32_t /*kind*/, BS_DeferContext* context) {
  DeferralState& state = tlsDeferral;
  const uint64_t serial = ++state.opened;
  context->words[0] =
      (serial << kSerialShift) | static_cast<uint64_t>(state.heldCount);
  context->words[1] = state.innermost;
  state.innermost = serial;
  return 0;
}

int32_t BS_DeferredReportingEndAsync(int32_t report, int32_t /*a*/,
                                     int32_t /*b*/, BS_DeferContext* context) {
  DeferralState& state = tlsDeferral;
  const uint64_t serial = context->words[0] >> kSerialShift;
  const uint64_t firstHeld = context->words[0] & kFirstHeldMask;
  if (state.innermost == 0 || serial != state.innermost ||
      firstHeld > static_cast<uint64_t>(state.heldCount)) {
    return BS_ErrNotOpen;
  }
  state.innermost = context->words[1];
  const int first = static_cast<int>(firstHeld);
  if (report == 0) {
    state.heldCount = first;
  } else if (state.innermost == 0) {
    for (int i = first; i < state.heldCount; ++i) {
      Deliver(state.held[i].kind, state.held[i].text);
    }
    state.heldCount = first;
  }
  return 0;
}

}  // extern "C"
