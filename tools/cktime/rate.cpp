// Reading frame rates.
//
// A decimal or ratio rate is held as an exact fraction p/q (p, q below
// 10^12) until the end, so the NTSC test compares exact values and the
// rounding to 16.16 happens once.
#include "rate.h"

#include <cstdint>

#include "CK.h"
#include "text.h"

namespace cktime {
namespace {

__extension__ typedef __int128 Int128;

constexpr uint64_t kMaxTerm = 999999999999;  // 12 digits
constexpr uint64_t kMaxFps = 1000;

struct Fraction {
  uint64_t p;
  uint64_t q;
};

bool EndsWith(std::string_view text, std::string_view suffix) {
  if (text.size() < suffix.size()) return false;
  for (size_t i = 0; i < suffix.size(); ++i) {
    char c = text[text.size() - suffix.size() + i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != suffix[i]) return false;
  }
  return true;
}

// Takes a "df" or "ndf" suffix off *text.
DropChoice TakeSuffix(std::string_view* text) {
  if (EndsWith(*text, "ndf")) {
    text->remove_suffix(3);
    return DropChoice::kNonDrop;
  }
  if (EndsWith(*text, "df")) {
    text->remove_suffix(2);
    return DropChoice::kDropFrame;
  }
  return DropChoice::kUnset;
}

bool ReadHex(std::string_view text, uint64_t* value) {
  if (text.empty() || text.size() > 8) return false;
  uint64_t v = 0;
  for (const char c : text) {
    unsigned digit = 0;
    if (c >= '0' && c <= '9') {
      digit = static_cast<unsigned>(c - '0');
    } else if (c >= 'a' && c <= 'f') {
      digit = static_cast<unsigned>(c - 'a' + 10);
    } else if (c >= 'A' && c <= 'F') {
      digit = static_cast<unsigned>(c - 'A' + 10);
    } else {
      return false;
    }
    v = v * 16 + digit;
  }
  *value = v;
  return true;
}

// "29.97" as 2997/100; at most 9 digits after the point.
bool ReadDecimal(std::string_view text, Fraction* out) {
  const size_t point = text.find('.');
  std::string_view whole = text.substr(0, point);
  std::string_view part = point == std::string_view::npos
                              ? std::string_view{}
                              : text.substr(point + 1);
  if (point != std::string_view::npos && part.empty()) return false;
  if (whole.empty()) whole = "0";
  if (part.size() > 9) return false;
  uint64_t w = 0;
  uint64_t f = 0;
  if (!ReadUnsigned(whole, 1000000000, &w)) return false;
  if (!part.empty() && !ReadUnsigned(part, kMaxTerm, &f)) return false;
  uint64_t q = 1;
  for (size_t i = 0; i < part.size(); ++i) q *= 10;
  *out = Fraction{w * q + f, q};
  return true;
}

bool ReadFraction(std::string_view text, Fraction* out) {
  const size_t slash = text.find('/');
  if (slash == std::string_view::npos) return ReadDecimal(text, out);
  uint64_t p = 0;
  uint64_t q = 0;
  if (!ReadUnsigned(text.substr(0, slash), kMaxTerm, &p) ||
      !ReadUnsigned(text.substr(slash + 1), kMaxTerm, &q) || q == 0) {
    return false;
  }
  *out = Fraction{p, q};
  return true;
}

// |p/q - n/1001| < 0.005, exactly: |1001 p - n q| * 200 < 1001 q.
bool IsNear(const Fraction& f, uint64_t n) {
  const Int128 diff =
      static_cast<Int128>(f.p) * 1001 - static_cast<Int128>(n) * f.q;
  const Int128 magnitude = diff < 0 ? -diff : diff;
  return magnitude * 200 < static_cast<Int128>(f.q) * 1001;
}

// The 16.16 value of a fraction of at most 1000 frames per second.
long FixedOf(const Fraction& f) {
  if (IsNear(f, 24000)) return CK_kFixedRate23976;
  if (IsNear(f, 30000)) return CK_kFixedRate2997;
  if (IsNear(f, 60000)) return CK_kFixedRate5994;
  // round(p * 65536 / q), halves up; at most 1000 * 65536 + 1.
  const Int128 twice = static_cast<Int128>(f.p) * 2 * CK_kFixedRateOne + f.q;
  return static_cast<long>(twice / (static_cast<Int128>(f.q) * 2));
}

bool IsDropFrameRate(long fixed) {
  const auto within = [fixed](long ntsc) {
    return fixed >= ntsc - 1 && fixed <= ntsc + 1;
  };
  return within(CK_kFixedRate2997) || within(CK_kFixedRate5994);
}

Status ReadBody(std::string_view body, long* fixed) {
  uint64_t raw = 0;
  if (body.size() > 2 && body[0] == '0' && (body[1] == 'x' || body[1] == 'X')) {
    if (!ReadHex(body.substr(2), &raw) || raw == 0 || raw > 0x7fffffff) {
      return Status::Error("a 16.16 rate is 0x1 to 0x7FFFFFFF");
    }
    *fixed = static_cast<long>(raw);
    return Status::Ok();
  }
  if (ReadUnsigned(body, 0x7fffffff, &raw) && raw > kMaxFps) {
    if (raw < static_cast<uint64_t>(CK_kFixedRateOne)) {
      return Status::Error(
          "a whole rate is 1 to 1000 frames per second, or a 16.16 value of "
          "65536 or more");
    }
    *fixed = static_cast<long>(raw);
    return Status::Ok();
  }
  Fraction f{};
  if (!ReadFraction(body, &f)) {
    return Status::Error(
        "not a frame rate (try 25, 29.97, 30000/1001, 29.97df or 0x1DF852)");
  }
  if (f.p == 0 || f.p > kMaxFps * f.q) {
    return Status::Error("a frame rate is above 0 and at most 1000");
  }
  *fixed = FixedOf(f);
  if (*fixed == 0) return Status::Error("frame rate too small for 16.16");
  return Status::Ok();
}

}  // namespace

Status ParseRate(std::string_view text, Rate* rate) {
  std::string_view body = Trim(text);
  const DropChoice drop = TakeSuffix(&body);
  long fixed = 0;
  Status status = ReadBody(body, &fixed);
  if (!status.ok()) return status;
  if (drop == DropChoice::kDropFrame && !IsDropFrameRate(fixed)) {
    return Status::Error("drop-frame exists only at 29.97 and 59.94");
  }
  *rate = Rate{fixed, drop};
  return Status::Ok();
}

}  // namespace cktime
