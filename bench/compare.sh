#!/bin/sh
# Runs the CK benchmarks beside their peers and prints, as a Markdown table,
# each CK operation, its peer, both medians (CPU time, ns) and the ratio
# CK/peer, with the target ratio where one is set.
#
#   bench/compare.sh [-r repetitions] [-t seconds per repetition]
#                    [-b ck_bench binary] [-c cktime binary]
#
# Medians come from --benchmark_repetitions in one run, the repetitions of
# all benchmarks interleaved in random order so that a CK operation and its
# peer meet the same moments of load: these machines are shared and noisy,
# so the ratios are the figures that count, not absolute times. With -c
# (or when the bench build holds cktime) the cktime batch throughput
# (bench/cktime_batch.sh) is appended.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
repetitions=10
min_time=0.2
binary="$here/../build/bench/bench/ck_bench"
cktime=""
while getopts r:t:b:c: opt; do
  case $opt in
    r) repetitions=$OPTARG ;;
    t) min_time=$OPTARG ;;
    b) binary=$OPTARG ;;
    c) cktime=$OPTARG ;;
    *) echo "usage: $0 [-r repetitions] [-t seconds] [-b ck_bench] [-c cktime]" >&2; exit 2 ;;
  esac
done
[ -x "$binary" ] || { echo "compare.sh: no benchmark binary at $binary (cmake --workflow --preset bench)" >&2; exit 1; }

results=$(mktemp)
unpaired=$(mktemp)
trap 'rm -f "$results" "$unpaired"' EXIT
"$binary" --benchmark_repetitions="$repetitions" \
  --benchmark_min_time="$min_time" \
  --benchmark_enable_random_interleaving=true \
  --benchmark_report_aggregates_only=true \
  --benchmark_format=csv >"$results" 2>/dev/null

# CK benchmark, peer benchmark, target ratio ("-": shown, no target).
pairs='
BM_Time_AddEqualScale BM_AvUtil_AddQEqualScale 0.45
BM_Time_AddEqualScale BM_Boost_AddEqualScale 0.5
BM_Time_AddEqualReducedScale BM_AvUtil_AddQEqualReducedScale 0.45
BM_Time_AddEqualReducedScale BM_Boost_AddEqualReducedScale -
BM_Time_SubEqualReducedScale BM_AvUtil_SubQEqualReducedScale -
BM_Time_AddDifferentScale BM_AvUtil_AddQDifferentScale 0.3
BM_Time_AddDifferentScale BM_Boost_AddDifferentScale 0.85
BM_Time_SubEqualScale BM_AvUtil_SubQEqualScale -
BM_Time_SubEqualScale BM_Boost_SubEqualScale -
BM_Time_SubDifferentScale BM_AvUtil_SubQDifferentScale -
BM_Time_SubDifferentScale BM_Boost_SubDifferentScale -
BM_Time_Mul BM_Boost_Mul 0.8
BM_Time_Mul BM_AvUtil_MulQ -
BM_Reduction_SumOverOneScale BM_Boost_AddEqualScale -
BM_Reduction_SumOverOneReducedScale BM_Boost_AddEqualReducedScale -
BM_Reduction_SumOverTwoScales BM_Boost_AddDifferentScale -
BM_Reduction_Product BM_Boost_Mul -
BM_Time_Div BM_Boost_Div -
BM_Time_Div BM_AvUtil_DivQ -
BM_Time_Compare BM_Boost_Less 1.0
BM_Time_Compare BM_AvUtil_CmpQ 2.0
BM_Operator_Less BM_Boost_Less 1.0
BM_Operator_Less BM_AvUtil_CmpQ 2.0
BM_Time_Conv BM_AvUtil_RescaleQRnd 1.0
BM_Display_FormatDropFrame2997 BM_AvUtil_TimecodeMakeString 0.15
BM_Display_FormatDropFrame2997 BM_Printf_FourFieldTimecode -
BM_Reduction_DisplayCount BM_AvUtil_TimecodeMakeString -
BM_Display_ParseDropFrame2997 BM_AvUtil_TimecodeInitFromString 0.12
BM_Display_ParseDropFrame2997FromRate BM_AvUtil_TimecodeInitFromString 0.12
BM_Display_ParseComponentsDropFrame2997 BM_AvUtil_TimecodeInitFromString -
BM_Reduction_LabelTime BM_AvUtil_TimecodeInitFromString -
BM_Timecode_TextDropFrame2997 BM_AvUtil_TimecodeMakeString 0.06
BM_Timecode_ParseDropFrame2997 BM_AvUtil_TimecodeInitFromString 0.08
BM_Timestamp_Rescale90kTo2997Nearest BM_AvUtil_Rescale90kTo2997Nearest 0.8
BM_Timestamp_Rescale90kToNsNearest BM_AvUtil_Rescale90kToNsNearest -
BM_Timestamp_TextArrayDropFrame2997 BM_AvUtil_TimecodeMakeString 0.04
BM_Timestamp_ParseArrayDropFrame2997 BM_AvUtil_TimecodeInitFromString 0.06
'

echo "$pairs" | awk -v results="$results" -v unpaired="$unpaired" '
  BEGIN {
    FS = ","
    while ((getline line < results) > 0) {
      split(line, f, ",")
      name = f[1]; gsub(/"/, "", name)
      if (name ~ /_median$/) {
        sub(/_median$/, "", name)
        median[name] = f[4] + 0  # cpu_time
        order[++count] = name
      }
    }
    print "| CK operation | median (ns) | peer | median (ns) | CK/peer | target | met |"
    print "|---|---:|---|---:|---:|---:|:---:|"
    FS = " "
  }
  NF == 3 {
    if (!($1 in median) || !($2 in median)) next
    ratio = median[$1] / median[$2]
    met = $3 == "-" ? "" : (ratio <= $3 + 0 ? "yes" : "no")
    printf "| %s | %.2f | %s | %.2f | %.3f | %s | %s |\n", \
      $1, median[$1], $2, median[$2], ratio, ($3 == "-" ? "" : "<= " $3), met
    paired[$1] = 1
  }
  END {
    for (i = 1; i <= count; i++) {
      name = order[i]
      if (name ~ /^BM_(AvUtil|Boost|Printf)_/ || name in paired) continue
      printf "| %s | %.2f |\n", name, median[name] > unpaired
    }
  }'
echo
echo "| CK operation without a peer | median (ns) |"
echo "|---|---:|"
sort "$unpaired"

if [ -z "$cktime" ] && [ -x "$here/../build/bench/tools/cktime/cktime" ]; then
  cktime="$here/../build/bench/tools/cktime/cktime"
fi
if [ -n "$cktime" ]; then
  echo
  "$here/cktime_batch.sh" "$cktime"
fi
