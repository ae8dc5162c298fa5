// ck_timecode_loop: the loops of the Python module's vectorised calls,
// written directly in C++ against the C timecode API, as the baseline that
// bench/python_bench.py compares ck.TimecodeFormat.labels and .frames with.
//
//   ck_timecode_loop [frames] [repetitions]
//
// Labels frames 0 .. frames-1, modulo a day of labels, at 29.97 drop-frame
// into fixed-width cells of a char array (as NumPy holds an array of str, a
// byte a character in place of four), then reads every cell back to its
// frame; then the same through CK_TimecodeTextArray and
// CK_TimecodeParseArray, one call over every frame, in cells of
// CK_kTimecodeTextMax bytes and in cells one byte wider than the labels.
// Prints one line of JSON: the best time of the repetitions for each loop,
// in seconds.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "CK_Timecode.h"
#include "CK_Timestamp.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// The width of the widest label, as the vectorised call sizes its cells.
size_t Width(const CK_TimecodeFormat& format,
             const std::vector<int64_t>& frames) {
  char text[CK_kTimecodeTextMax];
  size_t length = 0;
  CK_TimecodeText(&format, *std::max_element(frames.begin(), frames.end()),
                  text, sizeof text, &length);
  return length;
}

// Returns the count of failures (0 expected), so the work is not dropped.
int64_t Label(const CK_TimecodeFormat& format, const int64_t* in,
              int64_t frames, size_t width, char* cells) {
  int64_t failures = 0;
  char text[CK_kTimecodeTextMax];
  for (int64_t i = 0; i < frames; ++i) {
    size_t length = 0;
    if (CK_TimecodeText(&format, in[i], text, sizeof text, &length) !=
        CK_ErrNone) {
      ++failures;
      continue;
    }
    char* cell = cells + static_cast<size_t>(i) * width;
    std::memcpy(cell, text, length);
    std::memset(cell + length, 0, width - length);
  }
  return failures;
}

int64_t Parse(const CK_TimecodeFormat& format, int64_t frames, size_t width,
              const char* cells, int64_t* out) {
  int64_t failures = 0;
  for (int64_t i = 0; i < frames; ++i) {
    const char* cell = cells + static_cast<size_t>(i) * width;
    size_t length = width;
    while (length > 0 && cell[length - 1] == '\0') --length;
    if (CK_TimecodeParse(&format, cell, length, &out[i], nullptr) !=
        CK_ErrNone) {
      ++failures;
    }
  }
  return failures;
}

// The same two loops through the array entry points, one call each over
// every frame: labels into cells of cellSize bytes (CK_kTimecodeTextMax:
// room for every label and its zero; width + 1: the narrowest cell of
// these labels), then the cells read back with their lengths. Returns the
// count of failures.
int64_t LabelArray(const CK_TimecodeFormat& format, const int64_t* in,
                   int64_t frames, size_t cellSize, char* cells,
                   size_t* lengths, int32_t* codes) {
  return CK_TimecodeTextArray(&format, in, static_cast<size_t>(frames), cells,
                              cellSize, lengths, codes) == CK_ErrNone
             ? 0
             : 1;
}

int64_t ParseArray(const CK_TimecodeFormat& format, int64_t frames,
                   size_t cellSize, const char* cells, const size_t* lengths,
                   int64_t* out, int32_t* codes) {
  return CK_TimecodeParseArray(&format, cells, cellSize, lengths,
                               static_cast<size_t>(frames), out, codes,
                               nullptr) == CK_ErrNone
             ? 0
             : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const int64_t frames =
      argc > 1 ? std::strtoll(argv[1], nullptr, 10) : 10000000;
  const long repetitions = argc > 2 ? std::strtol(argv[2], nullptr, 10) : 5;
  const CK_Rate rate = CK_RATE_29_97;
  CK_TimecodeFormat format;
  if (frames <= 0 || repetitions <= 0 ||
      CK_TimecodeFormatInit(&format, &rate, 0) != CK_ErrNone) {
    (void)std::fputs("usage: ck_timecode_loop [frames] [repetitions]\n",
                     stderr);
    return 2;
  }
  std::vector<int64_t> in(static_cast<size_t>(frames));
  for (size_t i = 0; i < in.size(); ++i) {
    in[i] = static_cast<int64_t>(i) % format.framesPerDay;
  }
  const size_t width = Width(format, in);
  std::vector<char> cells(static_cast<size_t>(frames) * width);
  std::vector<int64_t> parsed(static_cast<size_t>(frames));

  double label = 1e30;
  double parse = 1e30;
  int64_t failures = 0;
  for (long r = 0; r < repetitions; ++r) {
    Clock::time_point start = Clock::now();
    failures += Label(format, in.data(), frames, width, cells.data());
    label = std::min(label, Seconds(start));
    start = Clock::now();
    failures += Parse(format, frames, width, cells.data(), parsed.data());
    parse = std::min(parse, Seconds(start));
  }
  if (parsed != in) ++failures;

  // The array loops, in cells of each size.
  std::vector<size_t> lengths(static_cast<size_t>(frames));
  std::vector<int32_t> codes(static_cast<size_t>(frames));
  const size_t sizes[] = {CK_kTimecodeTextMax, width + 1};
  double labelArray[2] = {1e30, 1e30};
  double parseArray[2] = {1e30, 1e30};
  for (size_t s = 0; s < 2; ++s) {
    std::vector<char> arrayCells(static_cast<size_t>(frames) * sizes[s]);
    std::fill(parsed.begin(), parsed.end(), -1);
    for (long r = 0; r < repetitions; ++r) {
      Clock::time_point start = Clock::now();
      failures += LabelArray(format, in.data(), frames, sizes[s],
                             arrayCells.data(), lengths.data(), codes.data());
      labelArray[s] = std::min(labelArray[s], Seconds(start));
      start = Clock::now();
      failures += ParseArray(format, frames, sizes[s], arrayCells.data(),
                             lengths.data(), parsed.data(), codes.data());
      parseArray[s] = std::min(parseArray[s], Seconds(start));
    }
    if (parsed != in) ++failures;
  }
  (void)std::printf(
      "{\"frames\": %lld, \"labels_seconds\": %.6f, \"frames_seconds\": %.6f, "
      "\"labels_array_seconds\": %.6f, \"frames_array_seconds\": %.6f, "
      "\"labels_array_narrow_seconds\": %.6f, "
      "\"frames_array_narrow_seconds\": %.6f, \"failures\": %lld}\n",
      static_cast<long long>(frames), label, parse, labelArray[0],
      parseArray[0], labelArray[1], parseArray[1],
      static_cast<long long>(failures));
  return failures == 0 ? 0 : 1;
}
