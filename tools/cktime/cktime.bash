# bash completion for cktime. The options come from the tool's own
# --help, so they are always those of the cktime being completed.
_cktime() {
  local cur=${COMP_WORDS[COMP_CWORD]}
  local prev=${COMP_WORDS[COMP_CWORD-1]}
  local tool=${COMP_WORDS[0]}
  local subcommands="format parse convert calc sum table edl"
  local sub="" action="" word
  for word in "${COMP_WORDS[@]:1:COMP_CWORD-1}"; do
    if [ "$sub" = edl ]; then
      case $word in
        check|convert|total) action=$word; break ;;
      esac
      continue
    fi
    case $word in
      format|parse|convert|calc|sum|table|edl) sub=$word ;;
    esac
    [ -n "$sub" ] && [ "$sub" != edl ] && break
  done
  COMPREPLY=()
  if [ -z "$sub" ]; then
    mapfile -t COMPREPLY < <(compgen -W "$subcommands --help --version" -- "$cur")
    return
  fi
  if [ "$sub" = edl ] && [ -z "$action" ]; then
    mapfile -t COMPREPLY < <(compgen -W "check convert total --help" -- "$cur")
    return
  fi
  local values=""
  case $prev in
    -r|--rate|--to-rate)
      values="23.976 24 25 29.97 29.97df 29.97ndf 30 47.952 48 50 59.94
              59.94df 59.94ndf 60 72 95.904 96 100 119.88 119.88df
              119.88ndf 120 24000/1001 30000/1001 60000/1001" ;;
    --feet|--to-feet)
      values="35mm 35mm-4perf 35mm-3perf 35mm-2perf 16mm 65mm 65mm-5perf
              65mm-8perf 16 64/3 40" ;;
    --round)
      values="floor down nearest ceil up away-from-zero toward-zero
              as-written" ;;
    --ticks|--to-ticks)
      values="1/90000 1/48000 1/44100 1/96000 1/1000 1/1000000 1/10000000
              1/27000000 1/1000000000 1/705600000 1001/24000 1001/30000
              1001/60000 1/24 1/25 1/30 1/50 1/60" ;;
    --delimiter) values=", ; tab space |" ;;
    --timebase|--to-timebase|--start-time|--to-start-time|--start-frame|\
    --to-start-frame|--column|-n|--count)
      return ;;
  esac
  if [ -n "$values" ]; then
    mapfile -t COMPREPLY < <(compgen -W "$values" -- "$cur")
    return
  fi
  if [[ $cur == -* ]]; then
    local options
    # shellcheck disable=SC2086 # edl's action is a word of its own
    options=$("$tool" "$sub" $action --help 2>/dev/null |
              grep -o -- '--[a-z][a-z0-9-]*' | sort -u)
    mapfile -t COMPREPLY < <(compgen -W "$options" -- "$cur")
  elif [ "$sub" = edl ]; then
    mapfile -t COMPREPLY < <(compgen -f -- "$cur")
  fi
}
complete -F _cktime cktime
