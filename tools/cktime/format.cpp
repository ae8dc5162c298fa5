// Building the library's format description from the tool's options.
#include "format.h"

#include "output.h"
#include "time_item.h"

namespace cktime {
namespace {

constexpr long kDefaultRate = 30L * CK_kFixedRateOne;
constexpr long kDefaultFramesPerFoot = 16;  // 35 mm film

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

Status ExamineFormat(Format* format) {
  unsigned char isTimecode = 0;
  unsigned char isDropFrame = 0;
  unsigned char isNtscNonDrop = 0;
  try {
    CK_ExamineTimeInfo(&format->info, format->rate, &isTimecode, &isDropFrame,
                       &isNtscNonDrop, &format->frame);
  } catch (long code) {
    return Status::Error(CK_ErrorText(static_cast<int32_t>(code)));
  }
  format->isTimecode = isTimecode != 0;
  format->isDropFrame = isDropFrame != 0;
  format->isNtscNonDrop = isNtscNonDrop != 0;
  return Status::Ok();
}

}  // namespace

FormatOptions Inherit(const FormatOptions& own, const FormatOptions& base) {
  FormatOptions out = own;
  out.nonDrop = NonDropChoice(own);
  Fill(&out.nonDrop, NonDropChoice(base));
  Fill(&out.rate, base.rate);
  Fill(&out.timebase, base.timebase);
  if (!out.display) {
    out.display = base.display;
    Fill(&out.framesPerFoot, base.framesPerFoot);
  }
  Fill(&out.startTime, base.startTime);
  Fill(&out.startFrame, base.startFrame);
  Fill(&out.duration, base.duration);
  Fill(&out.oneDigitHours, base.oneDigitHours);
  return out;
}

Status Resolve(const FormatOptions& options, Format* format) {
  *format = Format{};
  format->rate = options.rate ? options.rate->fixed : kDefaultRate;
  const Display display = options.display.value_or(Display::kTimecode);
  CK_TimeFormatInfo& info = format->info;
  info.useTimecode = display == Display::kTimecode ? 1 : 0;
  info.nonDrop = NonDropChoice(options).value_or(false) ? 1 : 0;
  // Without a timebase the timecode counts the rate's own whole frames
  // per second; the field is filled in as the library derives it.
  info.timebaseFromRate = options.timebase ? 0 : 1;
  info.timebase = static_cast<int32_t>(options.timebase.value_or(
      CK_GetTimeFormatInfoFrameMax(&info, format->rate)));
  info.framesPerFoot =
      display == Display::kFeetFrames
          ? static_cast<int32_t>(
                options.framesPerFoot.value_or(kDefaultFramesPerFoot))
          : 0;
  info.startFrame = static_cast<int32_t>(options.startFrame.value_or(0));
  info.startTime = CK_Time{0, 1};
  format->type = options.duration.value_or(false) ? CK_TimeFormat_Duration
                                                  : CK_TimeFormat_Position;
  format->twoDigitHours = !options.oneDigitHours.value_or(false);

  Status status = ExamineFormat(format);
  if (!status.ok() || !options.startTime) return status;
  CK_Time start{};
  status = ParseTimeItem(*options.startTime, *format, Role::kAmount, &start);
  if (!status.ok()) return Status::Error("start time: " + status.message);
  info.startTime = start;
  return Status::Ok();
}

const char* ModeName(const Format& format) {
  if (format.isTimecode) {
    if (format.isDropFrame) return "drop-frame";
    return format.isNtscNonDrop ? "ntsc-non-drop" : "non-drop";
  }
  return format.info.framesPerFoot != 0 ? "feet+frames" : "frame-numbers";
}

std::string DescribeText(const Format& format) {
  Output text;
  text.Append("rate ");
  text.AppendInt(format.rate);
  text.Append(" (");
  text.AppendDecimal(format.rate, CK_kFixedRateOne, 5);
  text.Append(" fps), timebase ");
  text.AppendInt(CK_GetTimeFormatInfoFrameMax(&format.info, format.rate));
  text.Append(", mode ");
  text.Append(ModeName(format));
  if (format.info.framesPerFoot != 0) {
    text.Append(" (");
    text.AppendInt(format.info.framesPerFoot);
    text.Append(" per foot)");
  }
  text.Append(", frame ");
  text.AppendRatio(format.frame);
  text.Append(" s, start ");
  text.AppendRatio(format.info.startTime);
  text.Append(" s, start frame ");
  text.AppendInt(format.info.startFrame);
  text.Append(format.type == CK_TimeFormat_Duration ? ", durations"
                                                    : ", positions");
  return text.Take();
}

std::string DescribeJson(const Format& format) {
  Output json;
  JsonObject(json)
      .Int("rate", format.rate)
      .Decimal("fps", format.rate, CK_kFixedRateOne, 5)
      .Int("timebase", CK_GetTimeFormatInfoFrameMax(&format.info, format.rate))
      .String("mode", ModeName(format))
      .Int("framesPerFoot", format.info.framesPerFoot)
      .Time("frame", format.frame)
      .Time("startTime", format.info.startTime)
      .Int("startFrame", format.info.startFrame)
      .String("type",
              format.type == CK_TimeFormat_Duration ? "duration" : "position")
      .End();
  return json.Take();
}

}  // namespace cktime
