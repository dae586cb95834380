# Sourced by the launcher's shell tests: their arguments, and the X servers and
# window managers they run on, started by tessivo_test_display
# (platform/base/testing), each waited for within bounds, and ended last first
# when the script ends.

# start_in_work_dir LAUNCHER WORK_DIR TEST_DISPLAY_HELPER: the script's own
# arguments, kept as $tessivo, $work and $display_helper; WORK_DIR is made anew
# and entered. A WORK_DIR that is a file (arguments out of order) is left alone.
start_in_work_dir() {
  (($# == 3)) || { echo "usage: $0 LAUNCHER WORK_DIR TEST_DISPLAY_HELPER"; exit 1; }
  tessivo=$1
  work=$2
  display_helper=$3
  [[ -d $work || ! -e $work ]] || { echo "FAIL: WORK_DIR $work is not a folder"; exit 1; }
  rm -rf "$work" && mkdir -p "$work" && cd "$work" || exit 1
}

helpers=()
end_helpers() {
  local i
  for ((i = ${#helpers[@]} - 1; i >= 0; i--)); do
    kill -TERM "${helpers[i]}" 2>/dev/null && wait "${helpers[i]}" 2>/dev/null
  done
  helpers=()
}
# start_helper OUT WHAT [ARG]: runs the helper in the background until it has
# written its first line (a display, "managing") to OUT; false when it did not.
start_helper() {
  local out=$1 pid
  shift
  "$display_helper" "$@" >"$out" 2>"$out.log" &
  pid=$!
  helpers+=("$pid")
  for _ in $(seq 250); do
    [[ -s $out ]] && return 0
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  cat "$out.log"
  return 1
}
# end_helper PID: ends one helper before the script does.
end_helper() {
  kill -TERM "$1" 2>/dev/null && wait "$1" 2>/dev/null
  local kept=() pid
  for pid in "${helpers[@]}"; do [[ $pid == "$1" ]] || kept+=("$pid"); done
  helpers=("${kept[@]}")
}
