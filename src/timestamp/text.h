// Internal: the text writers' scratch line and its copy to the caller, as
// snprintf copies: as much as fits and a zero, the full length always.
#ifndef CK_SRC_TIMESTAMP_TEXT_H
#define CK_SRC_TIMESTAMP_TEXT_H

#include <cstddef>
#include <cstdint>

#include "CK_Timestamp.h"
#include "timestamp/quotient.h"

namespace ck::timestamp_internal {

class TextBuilder {
 public:
  // Every text of this interface fits: the longest is 49 characters.
  static constexpr size_t kCapacity = CK_kSecondsTextMax;

  void Char(char c) {
    if (size_ < kCapacity) text_[size_++] = c;
  }

  // n in decimal, at least minDigits digits (zeros in front).
  void Number(u128 n, size_t minDigits = 1) {
    char digits[40];  // 2^128 has 39 digits
    size_t count = 0;
    do {
      digits[count++] = static_cast<char>('0' + static_cast<int>(n % 10));
      n /= 10;
    } while (n != 0);
    while (count < minDigits && count < sizeof digits) digits[count++] = '0';
    while (count > 0) Char(digits[--count]);
  }

  // Copies the text to buffer[0, bufferSize) with a terminating zero and
  // its full length to *length (length may be null). Returns CK_ErrNone,
  // or CK_ErrBufferTooSmall with as much as fits and a zero.
  int32_t CopyTo(char* buffer, size_t bufferSize, size_t* length) const {
    if (length != nullptr) *length = size_;
    if (bufferSize == 0) return CK_ErrBufferTooSmall;
    const size_t copied = size_ < bufferSize ? size_ : bufferSize - 1;
    for (size_t i = 0; i < copied; ++i) buffer[i] = text_[i];
    buffer[copied] = '\0';
    return copied == size_ ? int32_t{CK_ErrNone}
                           : int32_t{CK_ErrBufferTooSmall};
  }

 private:
  char text_[kCapacity] = {};
  size_t size_ = 0;
};

}  // namespace ck::timestamp_internal

#endif  // CK_SRC_TIMESTAMP_TEXT_H
