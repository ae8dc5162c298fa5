// Decodes a fuzz input into arguments.
//
// Each number is one tag byte followed by its payload, read from the front;
// an exhausted input reads as zeros, so every input decodes. The tag's low
// two bits choose the form, so that the edges of each type (0, -1,
// -2147483648, NaN, the NTSC rates ...) are one byte away instead of a lucky
// 32-bit guess:
//   0  raw little-endian bits (4 or 8 bytes)
//   1  a small signed number (1 byte)
//   2  an entry of the type's table of edge values (1 byte index)
//   3  a medium signed number (2 bytes)
// fuzz/make_corpus.py writes seed inputs in this layout.
#ifndef CK_FUZZ_INPUT_H
#define CK_FUZZ_INPUT_H

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>

#include "CK.h"

namespace ck_fuzz {

class Input {
 public:
  Input(const uint8_t* data, size_t size) : data_(data), size_(size) {}

  uint8_t Byte() { return pos_ < size_ ? data_[pos_++] : 0; }

  bool Flag() { return (Byte() & 1) != 0; }

  uint64_t Raw(size_t bytes) {
    uint64_t v = 0;
    for (size_t i = 0; i < bytes; ++i) v |= uint64_t{Byte()} << (8 * i);
    return v;
  }

  int32_t Int32() {
    static constexpr int32_t kEdges[] = {0,
                                         1,
                                         -1,
                                         2,
                                         INT32_MIN,
                                         INT32_MAX,
                                         INT32_MIN + 1,
                                         INT32_MAX - 1,
                                         100,
                                         1000,
                                         600,
                                         2997,
                                         5994,
                                         23976,
                                         30000,
                                         1001,
                                         65536,
                                         -65536,
                                         1 << 30,
                                         -(1 << 30),
                                         CK_kFixedRate2997,
                                         CK_kFixedRate5994,
                                         CK_kFixedRate23976,
                                         1966080,
                                         1572864,
                                         1638400,
                                         17982,
                                         35964,
                                         107892,
                                         2589408,
                                         5178816,
                                         86400};
    const uint8_t tag = Byte();
    switch (tag & 3) {
      case 1:
        return static_cast<int8_t>(Byte());
      case 2:
        return kEdges[Byte() % (sizeof kEdges / sizeof kEdges[0])];
      case 3:
        return static_cast<int16_t>(Raw(2));
      default:
        return static_cast<int32_t>(static_cast<uint32_t>(Raw(4)));
    }
  }

  uint32_t Uint32() { return static_cast<uint32_t>(Int32()); }

  // A long, 64 bits here: a tag byte whose low three bits choose raw 64-bit
  // bits (0), the table below (1), or else a 32-bit number as Int32 reads it.
  long Long() {
    static constexpr long kEdges[] = {
        LONG_MIN,     LONG_MAX,      0x100000000L,
        0xFFFFFFFFL,  -0x100000000L, 0x80000000L,
        -0x80000001L, 0x100010000L,  0x100000000L + CK_kFixedRate2997,
        1964110,      1964118,       1964109,
        1964119,      3928224,       3928232,
        1571287,      1571295,       32767,
        32768,        98303,         98304,
        0x7FFF8000L,  0x7FFFFFFFL};
    switch (Byte() & 7) {
      case 0:
        return static_cast<long>(Raw(8));
      case 1:
        return kEdges[Byte() % (sizeof kEdges / sizeof kEdges[0])];
      default:
        return Int32();
    }
  }

  double Double() {
    static const double kEdges[] = {0.0,
                                    -0.0,
                                    std::numeric_limits<double>::quiet_NaN(),
                                    -std::numeric_limits<double>::quiet_NaN(),
                                    std::numeric_limits<double>::infinity(),
                                    -std::numeric_limits<double>::infinity(),
                                    std::numeric_limits<double>::denorm_min(),
                                    -std::numeric_limits<double>::denorm_min(),
                                    DBL_MIN,
                                    DBL_MAX,
                                    -DBL_MAX,
                                    2147483647.0,
                                    2147483647.5,
                                    2147483648.0,
                                    -2147483648.0,
                                    -2147483648.5,
                                    -2147483649.0,
                                    4294967295.0,
                                    4294967296.0,
                                    0.5,
                                    -0.5,
                                    1.5,
                                    29.97,
                                    59.94,
                                    23.976,
                                    1.0 / 3.0,
                                    0.1,
                                    1e-10,
                                    1e300,
                                    9007199254740993.0};
    const uint8_t tag = Byte();
    switch (tag & 3) {
      case 0: {
        const uint64_t bits = Raw(8);
        double d = 0;
        std::memcpy(&d, &bits, sizeof d);
        return d;
      }
      case 1:
        return static_cast<int8_t>(Byte());
      case 2:
        return kEdges[Byte() % (sizeof kEdges / sizeof kEdges[0])];
      default: {
        // A small fraction, n / d.
        const auto n = static_cast<int16_t>(Raw(2));
        const auto d = static_cast<uint16_t>(Raw(2));
        return static_cast<double>(n) / (d == 0 ? 1.0 : d);
      }
    }
  }

  CK_Time Time() {
    const int32_t value = Int32();
    return CK_Time{value, Uint32()};
  }

  const uint8_t* Rest(size_t* size) {
    *size = size_ - pos_;
    const uint8_t* rest = data_ + pos_;
    pos_ = size_;
    return rest;
  }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
};

}  // namespace ck_fuzz

#endif  // CK_FUZZ_INPUT_H
