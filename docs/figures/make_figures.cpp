// make_figures: draws the integration guide's figures (docs/guide.md) as SVG
// files, every number and label in them asked of the library itself.
//
//   make_figures OUTPUT_DIRECTORY
//
// writes drop_frame.svg (the labels around drop-frame minute boundaries,
// skipped ones marked), perf3_cadence.svg (the feet of 35 mm 3-perf film)
// and ntsc_drift.svg (the display's NTSC frame of 100/2997 s against the
// 1001/30000 s of media files, over an hour). The output depends on nothing
// but the library, so the copies committed under docs/figures/ can be
// checked against a fresh run. Exits 1 when a library call fails.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "CK.h"
#include "CK_FeetFrames.h"
#include "CK_Timecode.h"

namespace {

// Stops the program when a library call fails: a figure drawn from a
// failed call would show something the library never said.
void Check(int32_t code, const char* what) {
  if (code != CK_ErrNone) {
    throw std::runtime_error(std::string(what) + ": " +
                             CK_TimecodeErrorText(code));
  }
}

// printf's text as a string; every text of the figures is short.
template <typename... Args>
std::string Printf(const char* format, Args... args) {
  char text[200];
  const int length = std::snprintf(text, sizeof text, format, args...);
  if (length < 0 || static_cast<size_t>(length) >= sizeof text) {
    throw std::runtime_error(std::string("text too long: ") + format);
  }
  return text;
}

// A number for an SVG attribute: at most two decimals, no trailing zeros,
// the same text on every machine.
std::string Num(double value) {
  std::string s = Printf("%.2f", value);
  while (s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  return s == "-0" ? "0" : s;
}

std::string Escape(const std::string& text) {
  std::string out;
  for (const char c : text) {
    if (c == '&') {
      out += "&amp;";
    } else if (c == '<') {
      out += "&lt;";
    } else if (c == '>') {
      out += "&gt;";
    } else {
      out += c;
    }
  }
  return out;
}

// An SVG picture built element by element; the classes are styled once in
// the picture's own style sheet.
class Svg {
 public:
  Svg(int width, int height, const std::string& title) {
    out_ = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
           std::to_string(width) + "\" height=\"" + std::to_string(height) +
           "\" viewBox=\"0 0 " + std::to_string(width) + " " +
           std::to_string(height) + "\" font-family=\"sans-serif\">\n";
    out_ += "<title>" + Escape(title) + "</title>\n";
    out_ +=
        "<style>\n"
        ".frame{fill:#eef3fb;stroke:#4a6fa5;stroke-width:1}\n"
        ".alt{fill:#dce6f5;stroke:#4a6fa5;stroke-width:1}\n"
        ".skip{fill:#fbeaea;stroke:#b03030;stroke-width:1.5;"
        "stroke-dasharray:4 3}\n"
        ".rule{stroke:#222;stroke-width:2}\n"
        ".axis{stroke:#222;stroke-width:1;fill:none}\n"
        ".grid{stroke:#ccc;stroke-width:1}\n"
        ".plot{stroke:#4a6fa5;stroke-width:2;fill:none}\n"
        "text{font-size:12px;fill:#222}\n"
        ".small{font-size:10px}\n"
        ".head{font-size:14px;font-weight:bold}\n"
        ".mono{font-family:monospace}\n"
        ".red{fill:#b03030}\n"
        "</style>\n"
        "<rect width=\"100%\" height=\"100%\" fill=\"#fff\"/>\n";
  }

  void Rect(double x, double y, double w, double h, const char* cls) {
    out_ += "<rect class=\"" + std::string(cls) + "\" x=\"" + Num(x) +
            "\" y=\"" + Num(y) + "\" width=\"" + Num(w) + "\" height=\"" +
            Num(h) + "\"/>\n";
  }

  void Line(double x1, double y1, double x2, double y2, const char* cls) {
    out_ += "<line class=\"" + std::string(cls) + "\" x1=\"" + Num(x1) +
            "\" y1=\"" + Num(y1) + "\" x2=\"" + Num(x2) + "\" y2=\"" + Num(y2) +
            "\"/>\n";
  }

  // anchor: "start", "middle" or "end".
  void Text(double x, double y, const std::string& text, const char* cls,
            const char* anchor = "start") {
    out_ += "<text";
    if (*cls != '\0') out_ += " class=\"" + std::string(cls) + "\"";
    out_ += " x=\"" + Num(x) + "\" y=\"" + Num(y) + "\" text-anchor=\"" +
            anchor + "\">" + Escape(text) + "</text>\n";
  }

  void Polyline(const std::vector<double>& xy, const char* cls) {
    out_ += "<polyline class=\"" + std::string(cls) + "\" points=\"";
    for (size_t i = 0; i + 1 < xy.size(); i += 2) {
      if (i > 0) out_ += " ";
      out_ += Num(xy[i]) + "," + Num(xy[i + 1]);
    }
    out_ += "\"/>\n";
  }

  std::string Finish() const { return out_ + "</svg>\n"; }

 private:
  std::string out_;
};

CK_TimecodeFormat Format(CK_Rate rate) {
  CK_TimecodeFormat format;
  Check(CK_TimecodeFormatInit(&format, &rate, 0), "CK_TimecodeFormatInit");
  return format;
}

int64_t Parse(const CK_TimecodeFormat& format, const char* text) {
  int64_t frame = 0;
  Check(CK_TimecodeParse(&format, text, std::strlen(text), &frame, nullptr),
        "CK_TimecodeParse");
  return frame;
}

std::string Text(const CK_TimecodeFormat& format, int64_t frame) {
  char text[CK_kTimecodeTextMax];
  Check(CK_TimecodeText(&format, frame, text, sizeof text, nullptr),
        "CK_TimecodeText");
  return text;
}

// The label after label in the order of counting, skipped labels included:
// frames count to fps - 1, then seconds and minutes to 59. The library is
// what says which of these labels exist.
CK_TimecodeLabel NextCounted(const CK_TimecodeFormat& format,
                             CK_TimecodeLabel label) {
  if (++label.frames < static_cast<int32_t>(format.fps)) return label;
  label.frames = 0;
  if (++label.seconds < 60) return label;
  label.seconds = 0;
  if (++label.minutes < 60) return label;
  label.minutes = 0;
  ++label.hours;
  return label;
}

// A label drop-frame skips has no text from the library; it is written in
// the same shape, for the figure only.
std::string SkippedText(const CK_TimecodeLabel& label) {
  return Printf("%02lld:%02d:%02d;%02d", static_cast<long long>(label.hours),
                label.minutes, label.seconds, label.frames);
}

// (a) One row of ten labels in counting order from the label `first`: each
// with its frame number, or marked as skipped.
void LabelRow(Svg& svg, double top, const char* heading, CK_Rate rate,
              const char* first) {
  const CK_TimecodeFormat format = Format(rate);
  CK_TimecodeLabel label;
  Check(CK_TimecodeFrameToLabel(&format, Parse(format, first), &label),
        "CK_TimecodeFrameToLabel");
  svg.Text(20, top, heading, "head");
  const double cell = 86;
  for (int i = 0; i < 10; ++i, label = NextCounted(format, label)) {
    const double x = 20 + i * (cell + 2);
    const double y = top + 10;
    int64_t frame = 0;
    const int32_t code = CK_TimecodeLabelToFrame(&format, &label, &frame);
    if (code == CK_ErrParseNoSuchLabel) {
      svg.Rect(x, y, cell, 46, "skip");
      svg.Text(x + cell / 2, y + 19, SkippedText(label), "mono red", "middle");
      svg.Text(x + cell / 2, y + 37, "skipped", "small red", "middle");
      continue;
    }
    Check(code, "CK_TimecodeLabelToFrame");
    svg.Rect(x, y, cell, 46, "frame");
    svg.Text(x + cell / 2, y + 19, Text(format, frame), "mono", "middle");
    svg.Text(x + cell / 2, y + 37, "frame " + std::to_string(frame), "small",
             "middle");
  }
}

std::string DropFrameFigure() {
  Svg svg(904, 300, "Drop-frame labels around minute boundaries");
  LabelRow(svg, 24,
           "29.97 drop-frame: into minute 1, labels ;00 and ;01 are skipped",
           CK_Rate CK_RATE_29_97, "00:00:59;26");
  LabelRow(svg, 118, "29.97 drop-frame: into minute 10, nothing is skipped",
           CK_Rate CK_RATE_29_97, "00:09:59;26");
  LabelRow(svg, 212,
           "59.94 drop-frame: into minute 1, labels ;00 to ;03 are skipped",
           CK_Rate CK_RATE_59_94, "00:00:59;56");
  return svg.Finish();
}

// (b) The frames of feet 0 to 3 of 35 mm 3-perf film (64 frames in 3 feet),
// each foot shaded apart, with its length and the feet+frames text of its
// first and last frames.
std::string CadenceFigure() {
  const CK_Gauge gauge = CK_GAUGE_35MM_3PERF;
  const int feet = 4;
  int64_t end = 0;
  int32_t length = 0;
  Check(CK_GaugeFootStart(&gauge, feet, &end, &length), "CK_GaugeFootStart");
  const double cell = 10;
  const double left = 24;
  const double strip = 64;
  Svg svg(static_cast<int>(left * 2 + static_cast<double>(end) * cell), 210,
          "35 mm 3-perf: feet of 21, 21 and 22 frames");
  svg.Text(left, 20,
           "35 mm 3-perf (64 frames in 3 feet): foot i starts at "
           "frame floor(64 i / 3)",
           "head");
  auto feet_frames = [&gauge](int64_t frame) {
    char text[CK_kFeetFramesTextMax];
    Check(CK_FeetFramesText(&gauge, frame, text, sizeof text, nullptr),
          "CK_FeetFramesText");
    return std::string(text);
  };
  for (int foot = 0; foot < feet; ++foot) {
    int64_t start = 0;
    Check(CK_GaugeFootStart(&gauge, foot, &start, &length),
          "CK_GaugeFootStart");
    const double x0 = left + static_cast<double>(start) * cell;
    for (int32_t i = 0; i < length; ++i) {
      svg.Rect(x0 + i * cell, strip, cell, 30, foot % 2 == 0 ? "frame" : "alt");
    }
    const double x1 = x0 + length * cell;
    svg.Line(x0, strip - 12, x0, strip + 42, "rule");
    svg.Text((x0 + x1) / 2, strip - 8,
             "foot " + std::to_string(foot) + ": " + std::to_string(length) +
                 " frames",
             "", "middle");
    svg.Text(x0 + 2, strip + 56, feet_frames(start), "mono small");
    svg.Text(x0 + 2, strip + 70, "frame " + std::to_string(start), "small");
    const int64_t last = start + length - 1;
    svg.Text(x1 - 2, strip + 90, feet_frames(last), "mono small", "end");
    svg.Text(x1 - 2, strip + 104, "frame " + std::to_string(last), "small",
             "end");
  }
  const double x_end = left + static_cast<double>(end) * cell;
  svg.Line(x_end, strip - 12, x_end, strip + 42, "rule");
  int64_t cycle = 0;
  Check(CK_GaugeFootStart(&gauge, 3, &cycle, &length), "CK_GaugeFootStart");
  const double x_cycle = left + static_cast<double>(cycle) * cell;
  svg.Line(left, strip + 132, x_cycle, strip + 132, "axis");
  svg.Line(left, strip + 126, left, strip + 138, "axis");
  svg.Line(x_cycle, strip + 126, x_cycle, strip + 138, "axis");
  svg.Text((left + x_cycle) / 2, strip + 128,
           "3 feet = " + std::to_string(cycle) +
               " frames, then the cadence "
               "repeats",
           "", "middle");
  return svg.Finish();
}

double Seconds(const CK_Time& t) {
  return static_cast<double>(t.value) / static_cast<double>(t.scale);
}

// (c) How far frame k of a 30000/1001 file (frames of 1001/30000 s) lies
// before frame k of the display's NTSC grid (frames of 100/2997 s), in
// frames of the file, for the frame at the start of each minute of an
// hour.
std::string DriftFigure() {
  const CK_Rate file_rate = CK_RATE_29_97;
  CK_Time file_frame;  // 1001/30000
  Check(CK_FrameToTime(&file_rate, 1, &file_frame), "CK_FrameToTime");
  CK_Time display_frame;  // 100/2997
  Check(CK_FrameRate2Duration(1964114, &display_frame),
        "CK_FrameRate2Duration");
  CK_Time step;  // what each frame adds to the drift
  Check(CK_SubTime(&display_frame, &file_frame, &step), "CK_SubTime");
  // The display's own rate at 29.97, as its timecode bridge gives it.
  const CK_TimeFormatInfo info = {1, 0, 0, 30, 0, 0, {0, 1}};
  CK_TimecodeFormat display;
  Check(CK_TimecodeFormatFromInfo(&display, &info, 1964114, 0),
        "CK_TimecodeFormatFromInfo");
  const CK_Rate display_rate = display.rate;  // 2997/100

  struct Point {
    int minute;
    int64_t frame;
    double drift;  // in frames of the file
  };
  std::vector<Point> points;
  for (int minute = 0; minute <= 60; ++minute) {
    const CK_Time at = {minute * 60, 1};
    Point p{minute, 0, 0};
    Check(CK_TimeToFrame(&file_rate, &at, CK_FrameRound_Floor, &p.frame),
          "CK_TimeToFrame");
    const CK_Time k = {static_cast<int32_t>(p.frame), 1};
    CK_Time drift;
    Check(CK_MulTime(&k, &step, &drift), "CK_MulTime");
    CK_Time in_frames;
    Check(CK_DivTime(&drift, &file_frame, &in_frames), "CK_DivTime");
    p.drift = Seconds(in_frames);
    points.push_back(p);
  }
  const Point& hour = points.back();

  // Where a file's timestamp lands on the display's grid: the start of
  // frame k of the file lies in frame k - 1 there.
  CK_Time hour_start;
  Check(CK_FrameToTime(&file_rate, hour.frame, &hour_start), "CK_FrameToTime");
  int64_t on_display = 0;
  Check(CK_TimeToFrame(&display_rate, &hour_start, CK_FrameRound_Floor,
                       &on_display),
        "CK_TimeToFrame");

  // The frame at which the drift reaches one whole frame of the file.
  CK_Time whole;
  Check(CK_DivTime(&file_frame, &step, &whole), "CK_DivTime");
  const int64_t whole_frame = whole.value / static_cast<int32_t>(whole.scale);
  const CK_TimecodeFormat drop_frame = Format(file_rate);

  const double left = 70;
  const double top = 64;
  const double width = 600;
  const double height = 260;
  const double y_max = 0.12;
  Svg svg(760, 430, "NTSC frames of 100/2997 s against 1001/30000 s");
  svg.Text(20, 24,
           "Frame k of a 30000/1001 file starts before frame k of the "
           "display's 100/2997 s grid",
           "head");
  for (int i = 0; i <= 6; ++i) {
    const double x = left + width * i / 6;
    svg.Line(x, top, x, top + height, "grid");
    svg.Text(x, top + height + 18, std::to_string(i * 10), "", "middle");
  }
  for (int i = 0; i <= 6; ++i) {
    const double value = y_max * i / 6;
    const double y = top + height - height * i / 6;
    svg.Line(left, y, left + width, y, "grid");
    svg.Text(left - 8, y + 4, Num(value), "", "end");
  }
  svg.Line(left, top, left, top + height, "axis");
  svg.Line(left, top + height, left + width, top + height, "axis");
  svg.Text(left + width / 2, top + height + 38, "minutes into the file", "",
           "middle");
  svg.Text(left - 52, top - 14, "drift, in frames of the file", "");

  std::vector<double> xy;
  for (const Point& p : points) {
    xy.push_back(left + width * p.minute / 60);
    xy.push_back(top + height - height * p.drift / y_max);
  }
  svg.Polyline(xy, "plot");

  svg.Text(left + 12, top + 24,
           Printf("after one hour (frame %lld): %.3f frame, %.2f ms",
                  static_cast<long long>(hour.frame), hour.drift,
                  hour.drift * Seconds(file_frame) * 1000),
           "");
  svg.Text(left, top + height + 62,
           Printf("Each frame adds %d/%u s. The start of the file's frame "
                  "%lld falls in the display's frame %lld.",
                  step.value, step.scale, static_cast<long long>(hour.frame),
                  static_cast<long long>(on_display)),
           "");
  svg.Text(left, top + height + 80,
           Printf("The drift reaches a whole frame at frame %lld (%s in "
                  "29.97 drop-frame).",
                  static_cast<long long>(whole_frame),
                  Text(drop_frame, whole_frame).c_str()),
           "");
  return svg.Finish();
}

void Write(const std::string& directory, const char* name,
           const std::string& svg) {
  const std::string path = directory + "/" + name;
  std::ofstream file(path, std::ios::binary);
  file << svg;
  file.close();
  if (!file) throw std::runtime_error("cannot write " + path);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    static_cast<void>(
        std::fprintf(stderr, "usage: make_figures OUTPUT_DIRECTORY\n"));
    return 2;
  }
  try {
    Write(argv[1], "drop_frame.svg", DropFrameFigure());
    Write(argv[1], "perf3_cadence.svg", CadenceFigure());
    Write(argv[1], "ntsc_drift.svg", DriftFigure());
  } catch (const std::exception& e) {
    static_cast<void>(std::fprintf(stderr, "make_figures: %s\n", e.what()));
    return 1;
  }
  return 0;
}
