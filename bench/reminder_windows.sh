#!/usr/bin/env bash
# What open reminder windows cost: the real program under Xvfb with a window manager, once with
# none, once with a burst of one-time reminders and once with a burst of repeating ones, each
# left idle after the windows have slid in. Prints the resident memory and, over the idle
# seconds, the CPU time (from /proc) and the voluntary context switches of each, the windows
# not wholly on the screen, and the memory per window.
#   reminder_windows.sh PROGRAM_FOLDER [IDLE_SECONDS [WINDOWS]]
set -euo pipefail
dist=$(cd "$1" && pwd)
idle=${2:-20}
windows=${3:-500}

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" 2>/dev/null &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=:$(tr -d '[:space:]' <"$work/display")
openbox >/dev/null 2>&1 &
pids+=($!)
export QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY

ticks=$(getconf CLK_TCK)
# run NAME ROWS PERIOD_INT PERIOD_TYPE [TEXT_LENGTH]: starts a copy of the program folder whose
# ToDo holds ROWS tasks due a minute ago (one-time with 0 0, daily with 1 3), their title and
# description of TEXT_LENGTH characters when given, waits until their windows have slid in, then
# measures an idle stretch.
run() {
  local folder=$work/$1 pid cpu0 cpu1 csw0 csw1 rss off
  cp -a "$dist" "$folder"
  rm -f "$folder/L_Organizer.ini"
  sqlite3 "$folder/Ls.lsb" "DELETE FROM ToDo;
    WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < $2)
    INSERT INTO ToDo (MesType, FirstDT, ShowDT, Title, Comment, PeriodInt, PeriodType, ElapseInt, ElapseType)
    SELECT 0, julianday('now', 'localtime') - 2415018.5 - 1 / 1440.0, julianday('now', 'localtime') - 2415018.5 - 1 / 1440.0,
           'Task ' || i, 'Reminder number ' || i, $3, $4, 1, 2 FROM n;"
  if [ -n "${5:-}" ]; then
    sqlite3 "$folder/Ls.lsb" "UPDATE ToDo SET Title = substr(replace(hex(zeroblob($5)), '00', 'word '), 1, $5),
      Comment = substr(replace(hex(zeroblob($5)), '00', 'line' || char(10)), 1, $5);"
  fi
  mkdir -m 700 "$folder/runtime"
  XDG_RUNTIME_DIR=$folder/runtime "$folder/L_Organizer" 2>/dev/null &
  pid=$!
  pids+=("$pid")
  # Measured once every window is open and they have slid in: no CPU used for a whole second.
  for _ in $(seq 600); do
    # The window manager's clients: the clock and the reminder windows (searching thousands of
    # windows keeps the X server busy).
    [ "$(xprop -root _NET_CLIENT_LIST | tr -cd ',' | wc -c)" -ge "$2" ] && break
    sleep 0.5
  done
  cpu1=-1
  for _ in $(seq 120); do
    cpu0=$(awk '{print $14 + $15}' "/proc/$pid/stat")
    sleep 1
    cpu1=$(awk '{print $14 + $15}' "/proc/$pid/stat")
    [ "$cpu1" -eq "$cpu0" ] && break
  done
  csw0=$(awk '/^voluntary_ctxt_switches/ {print $2}' "/proc/$pid/status")
  cpu0=$(awk '{print $14 + $15}' "/proc/$pid/stat")
  sleep "$idle"
  cpu1=$(awk '{print $14 + $15}' "/proc/$pid/stat")
  csw1=$(awk '/^voluntary_ctxt_switches/ {print $2}' "/proc/$pid/status")
  rss=$(awk '/^VmRSS/ {print $2}' "/proc/$pid/status")
  # Windows of the program not wholly on the 1280 x 1024 screen.
  off=0
  for window in $(xprop -root _NET_CLIENT_LIST | sed 's/.*# //; s/,//g'); do
    eval "$(xdotool getwindowgeometry --shell "$window")"
    { [ "$X" -lt 0 ] || [ "$Y" -lt 0 ] || [ $((X + WIDTH)) -gt 1280 ] || [ $((Y + HEIGHT)) -gt 1024 ]; } &&
      off=$((off + 1))
  done
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  echo "$rss $(( (cpu1 - cpu0) * 1000 / ticks )) $((csw1 - csw0)) $off"
}

read -r rss0 cpu0 csw0 off0 < <(run none 0 0 0)
read -r rss1 cpu1 csw1 off1 < <(run once "$windows" 0 0)
read -r rss2 cpu2 csw2 off2 < <(run repeating "$windows" 1 3)
read -r rss3 cpu3 csw3 off3 < <(run megabyte 1 0 0 1048576)
printf '%-26s %10s %16s %22s %14s\n' "" "RSS (kB)" "CPU ms / ${idle} s" "vol. switches / ${idle} s" "off screen"
printf '%-26s %10d %16d %22d %14d\n' "no reminder window" "$rss0" "$cpu0" "$csw0" "$off0"
printf '%-26s %10d %16d %22d %14d\n' "$windows one-time reminders" "$rss1" "$cpu1" "$csw1" "$off1"
printf '%-26s %10d %16d %22d %14d\n' "$windows repeating reminders" "$rss2" "$cpu2" "$csw2" "$off2"
printf '%-26s %10d %16d %22d %14d\n' "one 1 MB title and text" "$rss3" "$cpu3" "$csw3" "$off3"
printf '%-26s %10d\n' "per window" $(( (rss1 - rss0) / windows ))
