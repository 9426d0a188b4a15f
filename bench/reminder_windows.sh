#!/usr/bin/env bash
# What open reminders cost: the real program under Xvfb with a window manager, once with none,
# with many one-time and many repeating reminders due at start-up (the missed reminders' list
# alone), with a burst coming due while it runs (the cascade's windows, the rest in the list) and
# with one reminder of a megabyte. For each: the time from the start until every reminder is on
# the screen (a window of its own or a row of the list), the peak and the settled resident memory
# and the peak's growth over the idle program, and over the idle seconds afterwards the CPU time
# (from /proc) and the voluntary context switches; the windows not wholly on the screen; and the
# memory per window of the burst.
#   reminder_windows.sh PROGRAM_FOLDER [IDLE_SECONDS [ROWS]]
set -euo pipefail
dist=$(cd "$1" && pwd)
idle=${2:-20}
rows=${3:-2000}
burst=200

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
export QT_QPA_PLATFORM=xcb CANBERRA_DRIVER=null
unset WAYLAND_DISPLAY

ticks=$(getconf CLK_TCK)
# list_window: the missed reminders' list, whose caption counts its rows ("... (N)").
list_window() {
  xdotool search --onlyvisible --name '\([0-9]+\)$' 2>/dev/null | head -n1 || true
}
# on_screen: reminder windows plus the rows of the list. The window manager's clients are the
# clock, the reminder windows and the list (searching thousands of windows would keep the X
# server busy).
on_screen() {
  local clients list listed=0 name
  clients=$(xprop -root _NET_CLIENT_LIST | tr -cd ',' | wc -c)
  clients=$((clients + 1))
  list=$(list_window)
  if [ -n "$list" ]; then
    name=$(xdotool getwindowname "$list")
    listed=$(sed 's/.*(\([0-9]*\))$/\1/' <<<"$name")
    clients=$((clients - 1))
  fi
  echo $((clients - 1 + listed))
}
# run NAME ROWS PERIOD_INT PERIOD_TYPE DUE_SECONDS [TEXT_LENGTH]: starts a copy of the program
# folder whose ToDo holds ROWS tasks due DUE_SECONDS from the start (negative: before it; one-time
# with 0 0, daily with 1 3), their title and description of TEXT_LENGTH characters when given,
# waits until every one is on the screen and the program is idle, then measures an idle stretch.
# Prints: milliseconds to the screen, peak and settled RSS (kB), CPU ms and switches over the
# idle stretch, windows off the screen, reminder windows open.
run() {
  local folder=$work/$1 pid cpu0 cpu1 csw0 csw1 rss peak off start shown=0 ms=-1 windows=0
  cp -a "$dist" "$folder"
  rm -f "$folder/L_Organizer.ini"
  # The analog clock shows no text; CLOCK_VIEW=3 asks for the digital one, whose text loads the
  # fonts every reminder needs.
  [ -z "${CLOCK_VIEW:-}" ] || printf '[General]\nProgramView=%s\n' "$CLOCK_VIEW" >"$folder/L_Organizer.ini"
  sqlite3 "$folder/Ls.lsb" "DELETE FROM ToDo;
    WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < $2)
    INSERT INTO ToDo (MesType, FirstDT, ShowDT, Title, Comment, PeriodInt, PeriodType, ElapseInt, ElapseType)
    SELECT 0, julianday('now', 'localtime') - 2415018.5 + $5 / 86400.0, julianday('now', 'localtime') - 2415018.5 + $5 / 86400.0,
           'Task ' || i, 'Reminder number ' || i, $3, $4, 1, 2 FROM n WHERE i <= $2;"
  if [ -n "${6:-}" ]; then
    sqlite3 "$folder/Ls.lsb" "UPDATE ToDo SET Title = substr(replace(hex(zeroblob($6)), '00', 'word '), 1, $6),
      Comment = substr(replace(hex(zeroblob($6)), '00', 'line' || char(10)), 1, $6);"
  fi
  mkdir -m 700 "$folder/runtime"
  start=$(date +%s%N)
  XDG_RUNTIME_DIR=$folder/runtime "$folder/L_Organizer" 2>/dev/null &
  pid=$!
  pids+=("$pid")
  for _ in $(seq 3000); do
    shown=$(on_screen)
    if [ "$shown" -ge "$2" ]; then
      ms=$(( ($(date +%s%N) - start) / 1000000 ))
      [ "$5" -gt 0 ] && ms=$((ms - $5 * 1000))
      break
    fi
    sleep 0.1
  done
  # Measured once the windows have slid in: no CPU used for a whole second.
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
  peak=$(awk '/^VmHWM/ {print $2}' "/proc/$pid/status")
  # Windows of the program not wholly on the 1280 x 1024 screen, and the reminder windows: the
  # clients but the clock (which the window manager may not list) and the list.
  off=0
  for window in $(xprop -root _NET_CLIENT_LIST | sed -n 's/.*# //p' | tr -d ','); do
    eval "$(xdotool getwindowgeometry --shell "$window")"
    { [ "$X" -lt 0 ] || [ "$Y" -lt 0 ] || [ $((X + WIDTH)) -gt 1280 ] || [ $((Y + HEIGHT)) -gt 1024 ]; } &&
      off=$((off + 1))
    case $(xdotool getwindowname "$window") in
      "Larkspur Organizer" | *\([0-9]*\)) ;;
      *) windows=$((windows + 1)) ;;
    esac
  done
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  echo "$ms $peak $rss $(( (cpu1 - cpu0) * 1000 / ticks )) $((csw1 - csw0)) $off $windows"
}

row() {
  printf '%-34s %12s %10s %10s %8s %10s %16s %14s %11s %9s\n' "$@"
}

results=()
row "" "to screen ms" "peak kB" "RSS kB" "peak/idle" "growth MB" "CPU ms / ${idle} s" "switches / ${idle} s" "off screen" "windows"
measure() {
  local label=$1 ms peak rss cpu csw off windows
  shift
  read -r ms peak rss cpu csw off windows < <(run "$@")
  [ -n "${idle_rss:-}" ] || idle_rss=$rss
  row "$label" "$ms" "$peak" "$rss" "$(awk -v p="$peak" -v i="$idle_rss" 'BEGIN {printf "%.2f", p / i}')" \
    "$(awk -v p="$peak" -v i="$idle_rss" 'BEGIN {printf "%.1f", (p - i) / 1024}')" "$cpu" "$csw" "$off" "$windows"
  results+=("$label|$rss|$windows")
}
measure "no reminder" none 0 0 0 -60
CLOCK_VIEW=3 measure "no reminder, digital clock" digital 0 0 0 -60
measure "$rows one-time due at start-up" once "$rows" 0 0 -60
CLOCK_VIEW=3 measure "$rows one-time, digital clock" once-digital "$rows" 0 0 -60
measure "$rows repeating due at start-up" repeating "$rows" 1 3 -60
measure "$burst coming due while running" burst "$burst" 0 0 8
measure "one 1 MB title and text" megabyte 1 0 0 -60 1048576
IFS='|' read -r _ burst_rss burst_windows <<<"${results[5]}"
printf '%-34s %12d kB (%d windows, the rest listed)\n' "per window of the burst" \
  $(( (burst_rss - idle_rss) / (burst_windows > 0 ? burst_windows : 1) )) "$burst_windows"
