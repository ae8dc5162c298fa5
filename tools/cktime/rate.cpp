// Reading frame rates: CK_RateParse for decimals and ratios, and
// CK_RateFromFixed for the 16.16 forms it does not read.
#include "rate.h"

#include <cstdint>
#include <string>

#include "CK.h"
#include "output.h"
#include "text.h"

namespace cktime {
namespace {

constexpr uint64_t kMaxWholeRate = 1000;

// The whole k for which the rate is k x 1000/1001 (the 1001 rates of media
// files: 24000/1001, 30000/1001, 30000/143 ...), or 0. A whole rate is
// none: 1000 fps is 1001 x 1000/1001 but no 1001 rate.
uint64_t Multiple1001(const CK_Rate& rate) {
  const uint64_t num = rate.num;  // below 2^32: the products stay in 64 bits
  const uint64_t den = rate.den;
  if (den <= 1 || num % den == 0 || num * 1001 % (den * 1000) != 0) return 0;
  return num * 1001 / (den * 1000);
}

}  // namespace

Status NoDropFrameError(const CK_Rate& rate, const std::string& option) {
  return Status::Error(
      CK_ErrNoDropFrame,
      "drop-frame exists only at the NTSC rates, n x 30000/1001 fps (29.97, "
      "59.94, 119.88, 239.76 ...); " +
          RateName(rate) + " has non-drop labels only: leave out " + option +
          " (or the rate's df)");
}

namespace {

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

// The failures of rate text, in the words every face of the library gives
// them; offset is the byte of the text as typed that CK_RateParse (or the
// 16.16 reader) stopped at.
Status RateTextError(int32_t code, size_t offset) {
  const std::string at = std::to_string(offset);
  if (code == CK_ErrParseTooLarge) {
    return Status::Error(code,
                         "a rate's numerator or denominator is beyond 32 "
                         "bits (at byte " +
                             at + ")");
  }
  return Status::Error(code, "not a frame rate at byte " + at +
                                 ": write 25, 29.97, 29.97df or 30000/1001");
}

// Reads one to eight hexadecimal digits. On failure *bad is the offset of
// the first byte that is not a digit, or of the ninth digit.
bool ReadHex(std::string_view text, uint64_t* value, size_t* bad) {
  uint64_t v = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    unsigned digit = 0;
    if (c >= '0' && c <= '9') {
      digit = static_cast<unsigned>(c - '0');
    } else if (c >= 'a' && c <= 'f') {
      digit = static_cast<unsigned>(c - 'a' + 10);
    } else if (c >= 'A' && c <= 'F') {
      digit = static_cast<unsigned>(c - 'A' + 10);
    } else {
      *bad = i;
      return false;
    }
    if (i == 8) {
      *bad = i;
      return false;
    }
    v = v * 16 + digit;
  }
  if (text.empty()) {
    *bad = 0;
    return false;
  }
  *value = v;
  return true;
}

Status FromFixed(uint64_t fixed, CK_Rate* rate) {
  if (fixed > 0x7fffffff ||
      CK_RateFromFixed(static_cast<int32_t>(fixed), rate) != CK_ErrNone) {
    return Status::Error(CK_ErrBadRate,
                         "a 16.16 rate is 65536 (1 frame per second) to "
                         "65536000 (1000)");
  }
  return Status::Ok();
}

// The 16.16 forms: true when body is one of them, with *status the outcome.
// leading: the bytes of white space the text had before body, for the
// offset of an error.
bool ReadFixed(std::string_view body, size_t leading, CK_Rate* rate,
               Status* status) {
  uint64_t raw = 0;
  if (body.size() > 2 && body[0] == '0' && (body[1] == 'x' || body[1] == 'X')) {
    size_t bad = 0;
    if (ReadHex(body.substr(2), &raw, &bad)) {
      *status = FromFixed(raw, rate);
    } else {
      const Status error =
          RateTextError(CK_ErrParseMalformed, leading + 2 + bad);
      *status = Status::Error(error.code,
                              error.message +
                                  " (16.16 in hexadecimal is 0x and one to "
                                  "eight digits: 0x1DF852)");
    }
    return true;
  }
  // Past 32 bits it is no 16.16 value: CK_RateParse says it is too large.
  if (!ReadUnsigned(body, UINT32_MAX, &raw) || raw <= kMaxWholeRate) {
    return false;
  }
  *status = raw < static_cast<uint64_t>(CK_kFixedRateOne)
                ? Status::Error(CK_ErrBadRate,
                                "a whole rate is 1 to 1000 frames per second, "
                                "or a 16.16 value of 65536 or more")
                : FromFixed(raw, rate);
  return true;
}

// How far a typed decimal may lie from a standard rate to be taken for a
// slip of the fingers: 0.2%, twice the step from 30 to 30000/1001, so 23.97,
// 29.976, 59.9 and 30.01 are near one and 29.5 and 12.5 are not.
constexpr double kNearRate = 0.002;

// The standard rate a typed decimal lies near, as CK_RateFromDouble finds
// it: snapping within the tolerance gives another rate than the simplest
// fraction of the same double does. Unset where it gives the rate itself.
std::optional<CK_Rate> StandardRateNear(const CK_Rate& exact) {
  const double fps = static_cast<double>(exact.num) / exact.den;
  CK_Rate alone{};
  CK_Rate snapped{};
  if (CK_RateFromDouble(fps, 0, &alone, nullptr) != CK_ErrNone ||
      CK_RateFromDouble(fps, fps * kNearRate, &snapped, nullptr) !=
          CK_ErrNone) {
    return std::nullopt;
  }
  const auto same = [](const CK_Rate& a, const CK_Rate& b) {
    return a.num == b.num && a.den == b.den;
  };
  if (same(alone, snapped) || same(snapped, exact)) return std::nullopt;
  return snapped;
}

// A standard rate as people write it: 23.976, 29.97, 59.94, 30.
std::string CommonName(const CK_Rate& rate) {
  Output text;
  text.AppendDecimal(rate.num, rate.den, 3);
  return text.Take();
}

}  // namespace

std::string NearRateWarning(const std::string& option, const Rate& rate) {
  if (!rate.meant) return std::string();
  std::string text = option + " " + rate.typed + " is " + RateText(rate.exact) +
                     " fps; did you mean " + CommonName(*rate.meant);
  if (rate.meant->den != 1) text += " (" + RateText(*rate.meant) + ")";
  return text + "? (used as typed; --exact-rate silences this)";
}

bool HasDropFrame(const CK_Rate& rate) {
  CK_TimecodeFormat format;
  return CK_TimecodeFormatInit(&format, &rate, CK_Timecode_DropFrame) ==
         CK_ErrNone;
}

CK_Rate LegacyNtscRate(const CK_Rate& rate) {
  const uint64_t k = Multiple1001(rate);
  CK_Rate out = rate;
  if (k != 0) {
    static_cast<void>(CK_RateMake(static_cast<int64_t>(k) * 999, 1000, &out));
  }
  return out;
}

Status RateWithTimebase(const CK_Rate& rate, int64_t labels, CK_Rate* out) {
  const int32_t rc = Multiple1001(rate) != 0
                         ? CK_RateMake(labels * 1000, 1001, out)
                         : CK_RateMake(labels, 1, out);
  return rc == CK_ErrNone ? Status::Ok() : Status::FromCode(rc);
}

std::string RateText(const CK_Rate& rate) {
  std::string text = std::to_string(rate.num);
  if (rate.den != 1) text += "/" + std::to_string(rate.den);
  return text;
}

std::string FpsText(const CK_Rate& rate) { return CommonName(rate) + " fps"; }

std::string RateName(const CK_Rate& rate) {
  if (rate.den == 1) return RateText(rate) + " fps";
  Output text;
  text.Append(RateText(rate));
  text.Append(" (");
  text.AppendDecimal(rate.num, rate.den, 5);
  text.Append(" fps)");
  return text.Take();
}

Status ParseRate(std::string_view text, Rate* rate) {
  const std::string_view trimmed = Trim(text);
  const auto leading = static_cast<size_t>(trimmed.data() - text.data());
  std::string_view body = trimmed;
  const DropChoice drop = TakeSuffix(&body);
  Rate out;
  out.drop = drop;
  Status status;
  if (!ReadFixed(body, leading, &out.exact, &status)) {
    uint32_t flags = 0;
    size_t offset = 0;
    const int32_t rc = CK_RateParse(trimmed.data(), trimmed.size(), &out.exact,
                                    &flags, &offset);
    switch (rc) {
      case CK_ErrNone:
        break;
      case CK_ErrNoDropFrame: {
        // The rate without its suffix, for the message.
        CK_Rate plain = out.exact;
        static_cast<void>(
            CK_RateParse(body.data(), body.size(), &plain, nullptr, nullptr));
        return NoDropFrameError(plain);
      }
      case CK_ErrBadRate:
        return Status::Error(rc,
                             "a frame rate is from 1 to 1000 frames per "
                             "second");
      case CK_ErrParseEmpty:
      case CK_ErrParseMalformed:
      case CK_ErrParseTooLarge:
        return RateTextError(rc, leading + offset);
      default:
        return Status::FromCode(rc);
    }
  } else if (!status.ok()) {
    return status;
  }
  if (drop == DropChoice::kDropFrame && !HasDropFrame(out.exact)) {
    return NoDropFrameError(out.exact);
  }
  // Only a decimal point says the digits were typed for this rate; a ratio
  // or a 16.16 value is exact by intent.
  if (body.find('.') != std::string_view::npos) {
    out.meant = StandardRateNear(out.exact);
    if (out.meant) out.typed = std::string(trimmed);
  }
  *rate = out;
  return Status::Ok();
}

}  // namespace cktime
