// Byte-order conversion of a time record.
#include <cstring>

#include "BS.h"
#include "CK.h"

extern "C" void CK_TimeSwap(CK_Time* t) {
  // The value's bits cross to and from the unsigned word unchanged.
  uint32_t value = 0;
  std::memcpy(&value, &t->value, sizeof value);
  value = BS_LongSwap(value);
  std::memcpy(&t->value, &value, sizeof value);
  t->scale = BS_LongSwap(t->scale);
}
