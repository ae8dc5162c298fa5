// cklabels: the host library's labels, for the JavaScript package's tests
// and benchmark to compare with.
//
//   cklabels labels RATE [FIRST [COUNT]]
//       The labels of frames FIRST to FIRST + COUNT - 1, one a line, under
//       the format of RATE (a rate text as CK_RateParse reads it: "29.97",
//       "119.88df", "25"), with the 24-hour wrap and negatives shown: the
//       package's default TimecodeFormat. FIRST defaults to 0 and COUNT to
//       a day of frames.
//   cklabels time RATE COUNT [ROUNDS]
//       Times CK_TimecodeText over frames 0 to COUNT - 1 into one buffer,
//       ROUNDS times (default 5), and prints the fastest round's
//       nanoseconds per label (ns_per_label): the native loop of one call
//       a label. Then times CK_TimecodeTextArray over the same frames in one
//       call, into cells one byte wider than the longest label (as the
//       package's labelCells makes them: array_ns_per_label) and into cells
//       of CK_kTimecodeTextMax bytes (array_roomy_ns_per_label): the native
//       array call. The benchmark compares the package with both.
//
// Exit code 0 on success, 1 on a library error, 2 on bad usage.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "CK_Timecode.h"
#include "CK_Timestamp.h"

namespace {

int Usage() {
  static_cast<void>(
      std::fputs("usage: cklabels labels RATE [FIRST [COUNT]]\n"
                 "       cklabels time RATE COUNT [ROUNDS]\n",
                 stderr));
  return 2;
}

bool ReadInt64(const char* text, int64_t* value) {
  char* end = nullptr;
  const long long read = std::strtoll(text, &end, 10);
  if (end == text || *end != '\0') return false;
  *value = read;
  return true;
}

int Fail(const char* what, int32_t code) {
  static_cast<void>(std::fprintf(stderr, "cklabels: %s: %s\n", what,
                                 CK_TimecodeErrorText(code)));
  return 1;
}

// The format of a rate text: its suffix's drop-frame choice, the 24-hour
// wrap, negatives shown.
int32_t MakeFormat(const char* text, CK_TimecodeFormat* format) {
  CK_Rate rate{};
  uint32_t flags = 0;
  const int32_t code =
      CK_RateParse(text, std::strlen(text), &rate, &flags, nullptr);
  if (code != CK_ErrNone) return code;
  return CK_TimecodeFormatInit(format, &rate,
                               flags | CK_Timecode_AllowNegative);
}

// Writes out to standard output; false when it cannot.
bool Flush(std::vector<char>* out) {
  const size_t written = std::fwrite(out->data(), 1, out->size(), stdout);
  const bool ok = written == out->size();
  out->clear();
  return ok;
}

int Labels(const CK_TimecodeFormat& format, int64_t first, int64_t count) {
  std::vector<char> out;
  out.reserve(1 << 20);
  char text[CK_kTimecodeTextMax];
  for (int64_t i = 0; i < count; ++i) {
    size_t length = 0;
    const int32_t code =
        CK_TimecodeText(&format, first + i, text, sizeof text, &length);
    if (code != CK_ErrNone) return Fail("label", code);
    out.insert(out.end(), text, text + length);
    out.push_back('\n');
    if (out.size() >= (1 << 20) - 64 && !Flush(&out)) return 1;
  }
  return Flush(&out) && std::fflush(stdout) == 0 ? 0 : 1;
}

// The fastest of rounds CK_TimecodeTextArray calls over frames 0 to count
// - 1 into cells of cellSize bytes, in nanoseconds per label; -1 when a
// label fails.
double TimeArray(const CK_TimecodeFormat& format, int64_t count, int64_t rounds,
                 size_t cellSize) {
  const auto n = static_cast<size_t>(count);
  std::vector<int64_t> frames(n);
  for (size_t i = 0; i < n; ++i) frames[i] = static_cast<int64_t>(i);
  std::vector<char> cells(n * cellSize);
  std::vector<int32_t> codes(n);
  double best = 0;
  for (int64_t round = 0; round < rounds; ++round) {
    const auto start = std::chrono::steady_clock::now();
    const int32_t code =
        CK_TimecodeTextArray(&format, frames.data(), n, cells.data(), cellSize,
                             nullptr, codes.data());
    const std::chrono::duration<double, std::nano> took =
        std::chrono::steady_clock::now() - start;
    if (code != CK_ErrNone) {
      static_cast<void>(Fail("label array", code));
      return -1;
    }
    if (round == 0 || took.count() < best) best = took.count();
  }
  return best / static_cast<double>(count);
}

int Time(const CK_TimecodeFormat& format, int64_t count, int64_t rounds) {
  // One buffer of every label, as the package's array call fills its
  // arena: the loop writes texts, and nothing else.
  std::vector<char> out(static_cast<size_t>(count) * CK_kTimecodeTextMax);
  double best = 0;
  size_t total = 0;
  for (int64_t round = 0; round < rounds; ++round) {
    const auto start = std::chrono::steady_clock::now();
    char* at = out.data();
    for (int64_t frame = 0; frame < count; ++frame) {
      size_t length = 0;
      const int32_t code =
          CK_TimecodeText(&format, frame, at, CK_kTimecodeTextMax, &length);
      if (code != CK_ErrNone) return Fail("label", code);
      at[length] = '\n';
      at += length + 1;
    }
    const std::chrono::duration<double, std::nano> took =
        std::chrono::steady_clock::now() - start;
    total += static_cast<size_t>(at - out.data());
    if (round == 0 || took.count() < best) best = took.count();
  }
  std::printf("ns_per_label %.2f\nbytes %zu\n",
              best / static_cast<double>(count), total);
  // The cells labelCells makes: one byte wider than the longer label of the
  // first and last frames (labels grow with the hours' digits).
  size_t widest = 0;
  for (const int64_t frame : {int64_t{0}, count - 1}) {
    char text[CK_kTimecodeTextMax];
    size_t length = 0;
    const int32_t code =
        CK_TimecodeText(&format, frame, text, sizeof text, &length);
    if (code != CK_ErrNone) return Fail("label", code);
    if (length > widest) widest = length;
  }
  for (const size_t cellSize :
       {widest + 1, static_cast<size_t>(CK_kTimecodeTextMax)}) {
    const double ns = TimeArray(format, count, rounds, cellSize);
    if (ns < 0) return 1;
    std::printf("%s %.2f\ncell_bytes %zu\n",
                cellSize == CK_kTimecodeTextMax ? "array_roomy_ns_per_label"
                                                : "array_ns_per_label",
                ns, cellSize);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return Usage();
  const std::string command = argv[1];
  CK_TimecodeFormat format{};
  const int32_t code = MakeFormat(argv[2], &format);
  if (code != CK_ErrNone) return Fail(argv[2], code);
  if (command == "labels" && argc <= 5) {
    int64_t first = 0;
    int64_t count = format.framesPerDay;
    if (argc > 3 && !ReadInt64(argv[3], &first)) return Usage();
    if (argc > 4 && (!ReadInt64(argv[4], &count) || count < 0)) {
      return Usage();
    }
    if (first > INT64_MAX - count) return Usage();
    return Labels(format, first, count);
  }
  if (command == "time" && argc >= 4 && argc <= 5) {
    int64_t count = 0;
    int64_t rounds = 5;
    // At most a billion labels: the buffer holds them all.
    if (!ReadInt64(argv[3], &count) || count < 1 || count > 1000000000) {
      return Usage();
    }
    if (argc > 4 && (!ReadInt64(argv[4], &rounds) || rounds < 1)) {
      return Usage();
    }
    return Time(format, count, rounds);
  }
  return Usage();
}
