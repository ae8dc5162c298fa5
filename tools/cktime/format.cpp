// Building the library's timecode formats from the tool's options.
#include "format.h"

#include "output.h"
#include "time_item.h"

namespace cktime {
namespace {

constexpr long kDefaultRate = 30;

// The drop choice a side makes, by flag or else by its rate's name.
std::optional<bool> NonDropChoice(const FormatOptions& options) {
  if (options.nonDrop) return options.nonDrop;
  if (options.rate && options.rate->drop != DropChoice::kUnset) {
    return options.rate->drop == DropChoice::kNonDrop;
  }
  return std::nullopt;
}

template <typename T>
void Fill(std::optional<T>* field, const std::optional<T>& base) {
  if (!*field) *field = base;
}

// The rate of the frame grid: the rate given, at the timebase's labels per
// second, on the display's NTSC grid with --legacy-ntsc.
Status GridRate(const FormatOptions& options, CK_Rate* rate) {
  *rate = options.rate ? options.rate->exact : CK_Rate{kDefaultRate, 1};
  if (options.timebase) {
    const Status status = RateWithTimebase(*rate, *options.timebase, rate);
    if (!status.ok()) return status.Prefixed("timebase: ");
  }
  if (options.legacyNtsc.value_or(false)) *rate = LegacyNtscRate(*rate);
  return Status::Ok();
}

// The drop-frame bit of the formats: the side's own choice (which the
// library refuses where the rate has no drop-frame), else the inherited
// one where the rate has drop-frame, else none: the library's default,
// drop-frame exactly where the rate has it.
uint32_t DropFlags(const FormatOptions& options, const CK_Rate& rate) {
  const std::optional<bool> own = NonDropChoice(options);
  if (own) return *own ? CK_Timecode_NonDrop : CK_Timecode_DropFrame;
  if (options.inheritedNonDrop && HasDropFrame(rate)) {
    return *options.inheritedNonDrop ? CK_Timecode_NonDrop
                                     : CK_Timecode_DropFrame;
  }
  return 0;
}

int32_t FrameRounding(Rounding rounding, bool duration) {
  switch (rounding) {
    case Rounding::kDown:
      return CK_FrameRound_Floor;
    case Rounding::kNearest:
      return CK_FrameRound_Nearest;
    case Rounding::kUp:
      return CK_FrameRound_Ceil;
    case Rounding::kAwayFromZero:
      return CK_FrameRound_AwayFromZero;
    case Rounding::kTowardZero:
      return CK_FrameRound_TowardZero;
    case Rounding::kAsWritten:
      return CK_FrameRound_AsWritten;
    case Rounding::kFormat:
      break;
  }
  return duration ? CK_FrameRound_AwayFromZero : CK_FrameRound_Floor;
}

// The start time in whole frames at rate, when it is a whole number of
// them: the frame floor and ceiling give is then the same.
bool WholeFrames(const Time& time, const CK_Rate& rate, int64_t* frames) {
  int64_t low = 0;
  int64_t high = 0;
  if (!FrameOf(time, rate, CK_FrameRound_Floor, &low).ok() ||
      !FrameOf(time, rate, CK_FrameRound_Ceil, &high).ok() || low != high) {
    return false;
  }
  *frames = low;
  return true;
}

Status InitTimecode(CK_TimecodeFormat* format, const CK_Rate& rate,
                    uint32_t flags) {
  const int32_t rc = CK_TimecodeFormatInit(format, &rate, flags);
  if (rc == CK_ErrNoDropFrame) return NoDropFrameError(rate);
  return rc == CK_ErrNone ? Status::Ok() : Status::FromCode(rc);
}

const char* RoundingName(int32_t rounding) {
  switch (rounding) {
    case CK_FrameRound_Floor:
      return "down";
    case CK_FrameRound_Ceil:
      return "up";
    case CK_FrameRound_Nearest:
      return "nearest";
    case CK_FrameRound_TowardZero:
      return "toward-zero";
    case CK_FrameRound_AsWritten:
      return "as-written";
    default:
      return "away-from-zero";
  }
}

// The duration of one frame: den / num seconds.
Time FrameDuration(const Format& format) {
  Time time;
  static_cast<void>(FrameStart(1, format.rate, &time));  // a resolved rate
  return time;
}

}  // namespace

FormatOptions Inherit(const FormatOptions& own, const FormatOptions& base) {
  FormatOptions out = own;
  if (!NonDropChoice(own)) out.inheritedNonDrop = NonDropChoice(base);
  Fill(&out.rate, base.rate);
  if (out.rate && own.rate == std::nullopt && base.rate) {
    // The rate's df/ndf came with it from the source: a choice inherited,
    // not made on this side.
    out.rate->drop = DropChoice::kUnset;
  }
  Fill(&out.timebase, base.timebase);
  if (!out.display) {
    out.display = base.display;
    Fill(&out.gauge, base.gauge);
  }
  Fill(&out.startTime, base.startTime);
  Fill(&out.startFrame, base.startFrame);
  Fill(&out.duration, base.duration);
  Fill(&out.oneDigitHours, base.oneDigitHours);
  Fill(&out.semicolons, base.semicolons);
  Fill(&out.legacyNtsc, base.legacyNtsc);
  // Ticks are read and written on the side that asks for them only.
  out.ticks = own.ticks;
  out.toTicks = own.toTicks;
  return out;
}

int32_t RoundingFor(const Time& time, const Format& format) {
  if (time.written) return format.writtenRounding;
  return format.rounding == CK_FrameRound_AsWritten ? CK_FrameRound_Floor
                                                    : format.rounding;
}

Status Resolve(const FormatOptions& options, Rounding rounding,
               Format* format) {
  *format = Format{};
  Status status = GridRate(options, &format->rate);
  if (!status.ok()) return status;
  uint32_t flags = DropFlags(options, format->rate);
  // Drop-frame labels as the library writes them, 00:10:00;00; every
  // field separated by ';' (the display's 00;10;00;00) when asked.
  if (options.semicolons.value_or(false)) flags |= CK_Timecode_AllSemicolons;
  format->duration = options.duration.value_or(false);
  const uint32_t range =
      format->duration ? CK_Timecode_Duration : CK_Timecode_AllowNegative;
  status = InitTimecode(&format->labels, format->rate, flags | range);
  if (status.ok()) {
    status = InitTimecode(&format->amounts, format->rate,
                          flags | CK_Timecode_Duration);
  }
  if (!status.ok()) return status;
  format->rate = format->labels.rate;
  format->dropFrame = (format->labels.flags & CK_Timecode_DropFrame) != 0;
  format->display = options.display.value_or(Display::kTimecode);
  if (options.gauge) format->gauge = *options.gauge;
  format->oneDigitHours = options.oneDigitHours.value_or(false);
  format->startFrame = options.startFrame.value_or(0);
  format->rounding = FrameRounding(rounding, format->duration);
  // A duration counts a partial frame whole, whatever the item: "1s" of
  // 23.976 lasts into its 24th frame. Positions read seconds and ticks as
  // written.
  format->writtenRounding = rounding == Rounding::kFormat && !format->duration
                                ? CK_FrameRound_AsWritten
                                : format->rounding;
  format->writeTicks = options.toTicks;
  if (options.startTime) {
    // The start time is an amount of this side's timecode, whatever it
    // shows: "01:00:00:00" names an hour for frame numbers too. It is a
    // time, exact as read.
    Format timecode = *format;
    timecode.display = Display::kTimecode;
    status = ReadItem(*options.startTime, timecode, Role::kAmount,
                      &format->startTime);
    if (!status.ok()) return status.Prefixed("start time: ");
    format->startTime.written = false;
    format->startTime.ticks = false;
    format->startWhole =
        WholeFrames(format->startTime, format->rate, &format->startFrames);
  }
  format->readTicks = options.ticks;
  return Status::Ok();
}

const char* ModeName(const Format& format) {
  switch (format.display) {
    case Display::kFeetFrames:
      return "feet+frames";
    case Display::kFrameNumbers:
      return "frame-numbers";
    case Display::kWord:
      return "timecode-word";
    case Display::kTimecode:
      break;
  }
  if (format.dropFrame) return "drop-frame";
  // Non-drop labels where the rate has drop-frame drift from the clock.
  return HasDropFrame(format.rate) ? "ntsc-non-drop" : "non-drop";
}

std::string DescribeText(const Format& format) {
  Output text;
  text.Append("rate ");
  text.Append(RateText(format.rate));
  text.Append(" (");
  text.AppendDecimal(format.rate.num, format.rate.den, 5);
  text.Append(" fps), timebase ");
  text.AppendInt(format.labels.fps);
  text.Append(", mode ");
  text.Append(ModeName(format));
  if (format.display == Display::kFeetFrames) {
    text.Append(" (gauge ");
    text.AppendInt(format.gauge.num);
    text.Append('/');
    text.AppendInt(format.gauge.den);
    text.Append(')');
  }
  text.Append(", frame ");
  text.AppendRatio(FrameDuration(format));
  text.Append(" s, start ");
  text.AppendRatio(format.startTime);
  text.Append(" s, start frame ");
  text.AppendInt(format.startFrame);
  text.Append(format.duration ? ", durations" : ", positions");
  text.Append(", rounding ");
  text.Append(RoundingName(format.rounding));
  return text.Take();
}

std::string DescribeJson(const Format& format) {
  Output rate;
  JsonObject(rate)
      .Int("num", format.rate.num)
      .Int("den", format.rate.den)
      .End();
  Output json;
  JsonObject object(json);
  object.Json("rate", rate.Take())
      .Decimal("fps", format.rate.num, format.rate.den, 5)
      .Int("timebase", format.labels.fps)
      .String("mode", ModeName(format));
  if (format.display == Display::kFeetFrames) {
    Output gauge;
    JsonObject(gauge)
        .Int("num", format.gauge.num)
        .Int("den", format.gauge.den)
        .End();
    object.Json("gauge", gauge.Take());
  }
  object.TimeRecord("frame", FrameDuration(format))
      .TimeRecord("startTime", format.startTime)
      .Int("startFrame", format.startFrame)
      .String("type", format.duration ? "duration" : "position")
      .String("rounding", RoundingName(format.rounding))
      .End();
  return json.Take();
}

}  // namespace cktime
