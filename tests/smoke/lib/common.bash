# Sourced by the smoke scripts: a private X server, a private copy of the program folder,
# home and runtime directory, bounded waits, and cleanup of everything started here.
# Every wait is for a condition and returns as soon as it holds; its bound (tenths of a second,
# $smoke_patience unless a script gives a larger one) only ends a broken run, so a slow or busy
# machine never fails a test.
# After smoke_setup EXECUTABLE: $program is the copied executable, $program_dir its folder,
# $smoke_work a scratch folder removed at exit.
set -euo pipefail

smoke_pids=()
smoke_patience=${SMOKE_PATIENCE:-600}
# Helpers started for the whole script (a session bus, a notification server), ended at cleanup.
smoke_services=()
# File systems mounted by the script, unmounted at cleanup.
smoke_mounts=()

smoke_fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# smoke_tenths [TENTHS]: the bound of a wait: the one given when larger than the patience.
smoke_tenths() {
  local given=${1:-0}
  [ "$given" -gt "$smoke_patience" ] && echo "$given" || echo "$smoke_patience"
}

smoke_cleanup() {
  local pid index
  # Last started first: a program before the faketime that launched it, which then ends by itself
  # and removes its semaphore and shared memory; killed, it would leave them behind, and a later
  # faketime given the same process id could not start.
  for ((index = ${#smoke_pids[@]} - 1; index >= 0; index--)); do
    pid=${smoke_pids[index]}
    if pkill -9 -P "$pid" 2>/dev/null; then
      for _ in $(seq 50); do
        case $(ps -o stat= -p "$pid" 2>/dev/null) in Z* | "") break ;; esac
        sleep 0.1
      done
    fi
    kill -9 "$pid" 2>/dev/null || true
  done
  for pid in "${smoke_services[@]}"; do kill "$pid" 2>/dev/null || true; done
  [ -n "${smoke_xvfb_pid:-}" ] && kill "$smoke_xvfb_pid" 2>/dev/null || true
  local mount
  for mount in "${smoke_mounts[@]}"; do umount "$mount" 2>/dev/null || umount -l "$mount" 2>/dev/null || true; done
  # Never remove what may still be mounted below the scratch folder.
  [ -n "${smoke_work:-}" ] && ! grep -q " $smoke_work/" /proc/mounts && rm -rf "$smoke_work"
  return 0
}

smoke_setup() {
  local executable
  executable=$(readlink -f "$1")
  [ -x "$executable" ] || smoke_fail "no executable at $1"
  smoke_work=$(mktemp -d)
  trap smoke_cleanup EXIT
  cp -a "$(dirname "$executable")" "$smoke_work/program"
  program_dir=$smoke_work/program
  program=$program_dir/$(basename "$executable")
  # Settings left by an earlier run of the build folder (another view mode) must not leak in.
  rm -f "$program_dir/L_Organizer.ini"
  mkdir -m 700 "$smoke_work/runtime" "$smoke_work/home"
  export XDG_RUNTIME_DIR=$smoke_work/runtime HOME=$smoke_work/home XDG_CONFIG_HOME=$smoke_work/home/.config
  export QT_QPA_PLATFORM=xcb
  unset WAYLAND_DISPLAY
  # No session bus unless a script starts its own: nothing reaches the desktop of whoever runs
  # the tests, and no bus is started on demand.
  export DBUS_SESSION_BUS_ADDRESS=unix:path=$smoke_work/no-bus
  # The alarm sound plays nowhere: no sound system is needed, and none is disturbed.
  export CANBERRA_DRIVER=null
  smoke_start_xvfb
}

# smoke_small_fs DIR OPTIONS: a tmpfs mounted on DIR with the mount options given (its size, its
# number of files), unmounted at cleanup. Mounting needs root, as CI runs; elsewhere the script
# is skipped (status 77).
smoke_small_fs() {
  mkdir -p "$1"
  if ! mount -t tmpfs -o "$2" tmpfs "$1" 2>/dev/null; then
    echo "SKIP: no right to mount a small file system here"
    exit 77
  fi
  smoke_mounts+=("$1")
}

# smoke_fill DIR [FILES]: fills the file system of DIR to its last block and, with FILES, to its
# last file as well.
smoke_fill() {
  dd if=/dev/zero of="$1/filler" bs=4k 2>/dev/null || true
  [ -n "${2:-}" ] || return 0
  local n=0
  while : >"$1/filler-$n" 2>/dev/null; do n=$((n + 1)); done
}

# smoke_start_bus: a session bus of the script's own; sets DBUS_SESSION_BUS_ADDRESS.
smoke_start_bus() {
  local address
  mkdir -p "$smoke_work/bus"
  dbus-daemon --session --nofork --print-address=3 --address="unix:dir=$smoke_work/bus" \
    3>"$smoke_work/bus/address" 2>"$smoke_work/bus.log" &
  smoke_services+=("$!")
  for _ in $(seq "$(smoke_tenths)"); do
    address=$(head -n1 "$smoke_work/bus/address" 2>/dev/null || true)
    if [ -n "$address" ]; then
      export DBUS_SESSION_BUS_ADDRESS=$address
      return 0
    fi
    sleep 0.1
  done
  smoke_fail "dbus-daemon did not start: $(cat "$smoke_work/bus.log")"
}

# smoke_start_listener: the notification server of the tests ($NOTIFICATION_LISTENER) on the
# script's session bus. Sets $notifications, the file of what it received; a line written to
# file descriptor 7 is its input ("invoke ID KEY").
smoke_start_listener() {
  [ -x "${NOTIFICATION_LISTENER:-}" ] || smoke_fail "NOTIFICATION_LISTENER names no program"
  notifications=$smoke_work/notifications.log
  mkfifo "$smoke_work/listener.in"
  "$NOTIFICATION_LISTENER" <"$smoke_work/listener.in" >"$notifications" 2>"$smoke_work/listener.log" &
  smoke_services+=("$!")
  # Held open for the whole script, so the listener never reads the end of its input.
  exec 7>"$smoke_work/listener.in"
  for _ in $(seq "$(smoke_tenths)"); do
    grep -qx ready "$notifications" 2>/dev/null && return 0
    sleep 0.1
  done
  smoke_fail "the notification listener did not start: $(cat "$smoke_work/listener.log")"
}

# Xvfb chooses a free display itself and writes its number once it accepts connections, so
# runs beside other X servers on the machine (and beside each other) never share one.
smoke_start_xvfb() {
  local number=""
  # Made before Xvfb starts: the background job may open its end later than the first read.
  : >"$smoke_work/display"
  # Without -noreset the server resets whenever its last client leaves, and refuses the next
  # one meanwhile. Without -r a key press whose release comes late on a busy machine repeats,
  # and one Return answers two windows.
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset -r 3>"$smoke_work/display" 2>"$smoke_work/xvfb.log" &
  smoke_xvfb_pid=$!
  for _ in $(seq "$(smoke_tenths)"); do
    number=$(tr -d '[:space:]' <"$smoke_work/display")
    [ -n "$number" ] && break
    kill -0 "$smoke_xvfb_pid" 2>/dev/null || smoke_fail "Xvfb did not start: $(cat "$smoke_work/xvfb.log")"
    sleep 0.1
  done
  [ -n "$number" ] || smoke_fail "Xvfb chose no display"
  export DISPLAY=:$number
}

# smoke_start_wm: openbox manages the private display, as a user's desktop has a window manager.
# It is ready once it takes a window into its care; a window mapped while it is still starting
# may never be shown, so each probe window gets three seconds.
smoke_start_wm() {
  local probe
  openbox --sm-disable >/dev/null 2>&1 &
  smoke_pids+=($!)
  for _ in $(seq 10); do
    xmessage -name larkspur-probe "probe" &
    probe=$!
    for _ in $(seq 30); do
      if xprop -name larkspur-probe WM_STATE 2>/dev/null | grep -q 'window state'; then
        kill "$probe"
        wait "$probe" 2>/dev/null || true
        return 0
      fi
      sleep 0.1
    done
    kill "$probe"
    wait "$probe" 2>/dev/null || true
  done
  smoke_fail "openbox did not start"
}

# smoke_start [FAKED_START_TIME [SPEED]]: starts the program in the background (its standard
# error to $smoke_stderr when that names a file), under faketime when a time is given (the faked
# clock starts there and runs on, SPEED times as fast; timers keep the real monotonic clock).
# Sets $app_pid (the program's own process, the one to signal) and $launcher_pid (the process
# to wait for: faketime forks the program and passes its exit status on).
smoke_start() {
  if [ -n "${2:-}" ]; then
    FAKETIME_DONT_FAKE_MONOTONIC=1 faketime -f "@$1 x$2" "$program" &
  elif [ -n "${1:-}" ]; then
    FAKETIME_DONT_FAKE_MONOTONIC=1 faketime "$1" "$program" &
  fi
  if [ -n "${1:-}" ]; then
    launcher_pid=$!
    smoke_pids+=("$launcher_pid")
    app_pid=""
    # faketime runs date(1) to read the time first: only the child running the program counts.
    for _ in $(seq "$(smoke_tenths)"); do
      app_pid=$(ps -o pid=,args= --ppid "$launcher_pid" | awk -v program="$program" '$2 == program {print $1}' || true)
      [ -n "$app_pid" ] && break
      sleep 0.1
    done
    [ -n "$app_pid" ] || smoke_fail "faketime started no program"
  else
    "$program" 2>"${smoke_stderr:-/dev/stderr}" &
    launcher_pid=$!
    app_pid=$launcher_pid
  fi
  smoke_pids+=("$app_pid")
}

# smoke_start_held 'YYYY-MM-DD HH:MM:SS': starts the program on a clock that this script holds:
# it stands at that time until smoke_set_clock moves it on, so what the program does at a time
# never depends on how fast the machine is. Timers keep the real monotonic clock. Sets $app_pid
# and $launcher_pid (the same process) as smoke_start does.
smoke_start_held() {
  local library
  library=$(ls /usr/lib/*/faketime/libfaketime.so.1 2>/dev/null | head -n1)
  [ -n "$library" ] || smoke_fail "libfaketime is not installed"
  smoke_set_clock "$1"
  LD_PRELOAD=$library FAKETIME_TIMESTAMP_FILE=$smoke_work/clock FAKETIME_NO_CACHE=1 \
    FAKETIME_DONT_FAKE_MONOTONIC=1 "$program" 2>"${smoke_stderr:-/dev/stderr}" &
  launcher_pid=$!
  app_pid=$launcher_pid
  smoke_pids+=("$app_pid")
}

# smoke_set_clock 'YYYY-MM-DD HH:MM:SS': moves the held clock; the program's next look at the
# time sees it. Replaced whole, so the program never reads half a time.
smoke_set_clock() {
  printf '%s\n' "$1" >"$smoke_work/clock.new"
  mv "$smoke_work/clock.new" "$smoke_work/clock"
}

smoke_running() {
  kill -0 "$launcher_pid" 2>/dev/null
}

# smoke_wait_end [TENTHS]: waits for the program to end; sets $exit_status.
smoke_wait_end() {
  for _ in $(seq "$(smoke_tenths "${1:-}")"); do smoke_running || break; sleep 0.1; done
  smoke_running && smoke_fail "the program did not end"
  exit_status=0
  wait "$launcher_pid" || exit_status=$?
  # Ended and reaped: the ids may belong to someone else from now on.
  smoke_pids=()
}

# smoke_stop: SIGTERM and a bounded wait for the end; sets $exit_status.
smoke_stop() {
  kill -TERM "$app_pid" 2>/dev/null || true
  smoke_wait_end
}

# smoke_windows NAME: the ids of the visible windows whose whole title is NAME.
smoke_windows() {
  xdotool search --onlyvisible --name "^$1\$" 2>/dev/null || true
}

# smoke_wait_window NAME [TENTHS]: prints the id of the first visible window titled NAME;
# fails when none appears in time or the program ends first.
smoke_wait_window() {
  local window
  for _ in $(seq "$(smoke_tenths "${2:-}")"); do
    window=$(smoke_windows "$1" | head -n1)
    if [ -n "$window" ]; then
      echo "$window"
      return 0
    fi
    smoke_running || smoke_fail "the program ended while waiting for \"$1\""
    sleep 0.1
  done
  smoke_fail "no window \"$1\" appeared"
}

# smoke_wait_count NAME COUNT [TENTHS]: waits until COUNT visible windows are titled NAME.
smoke_wait_count() {
  local count=0
  for _ in $(seq "$(smoke_tenths "${3:-}")"); do
    count=$(smoke_windows "$1" | wc -l)
    [ "$count" -ge "$2" ] && return 0
    sleep 0.1
  done
  smoke_fail "$count windows \"$1\" appeared, expected $2"
}

# smoke_dialog: the id of a visible message box of the program (the clock window carries the
# application's name as well; the box is the dialog), or nothing.
smoke_dialog() {
  local window
  for window in $(smoke_windows "Larkspur Organizer"); do
    if xprop -id "$window" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q _NET_WM_WINDOW_TYPE_DIALOG; then
      echo "$window"
      return 0
    fi
  done
}

# smoke_answer_dialog WHAT: waits for a message box of the running program and answers it with
# Return.
smoke_answer_dialog() {
  local box=""
  for _ in $(seq "$(smoke_tenths)"); do
    box=$(smoke_dialog)
    [ -n "$box" ] && break
    smoke_running || smoke_fail "$1: the program ended without a message box"
    sleep 0.1
  done
  [ -n "$box" ] || smoke_fail "$1: no message box appeared"
  smoke_answer_window "$box"
}

# smoke_answer_window WINDOW: gives the window the focus and presses Return (its default button).
smoke_answer_window() {
  xdotool windowactivate --sync "$1" 2>/dev/null || xdotool windowfocus --sync "$1"
  xdotool key Return
}

# smoke_section_text LANGUAGE SECTION KEY: a text of a language file.
smoke_section_text() {
  local text
  text=$(sed -n "/^\[$2\]/,/^\[/s/^$3=//p" "$program_dir/Languages/$1.lng" | tr -d '\r')
  [ -n "$text" ] || smoke_fail "no $3 in [$2] of $1.lng"
  echo "$text"
}

# smoke_message KEY: a text of the [Messages] section of the English language file.
smoke_message() {
  smoke_section_text English Messages "$1"
}

# smoke_sql SQL: runs statements on the copied database, waiting while the program writes.
smoke_sql() {
  sqlite3 -batch -bail -cmd '.timeout 5000' "$program_dir/Ls.lsb" "$1"
}

# smoke_day 'YYYY-MM-DD HH:MM:SS': the SQL expression of that local time as the program stores
# it: whole days from 30 December 1899 plus the milliseconds of the day over 86400000.
# (julianday alone is some microseconds off, and the program compares stored times exactly.)
smoke_day() {
  echo "(julianday(date('$1')) - 2415018.5 + (strftime('%s', '$1') - strftime('%s', date('$1'))) * 1000 / 86400000.0)"
}

# smoke_time_of COLUMN: the SQL expression of a day-number column as local time text.
smoke_time_of() {
  echo "strftime('%Y-%m-%d %H:%M:%S', $1 + 2415018.5)"
}

# smoke_caption SECTION [LANGUAGE]: the window caption a language file gives (English by default).
smoke_caption() {
  local text
  text=$(sed -n "/^\[$1\]/,/^\[/s/^Caption=//p" "$program_dir/Languages/${2:-English}.lng" | tr -d '\r')
  [ -n "$text" ] || smoke_fail "no caption of $1 in ${2:-English}.lng"
  echo "$text"
}


# smoke_wait_active WINDOW: until the window has the keyboard focus, so typed keys reach it.
smoke_wait_active() {
  for _ in $(seq "$(smoke_tenths)"); do
    [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ] && return 0
    sleep 0.1
  done
  smoke_fail "window $1 did not get the focus ($(xdotool getactivewindow getwindowname 2>&1))"
}

# smoke_wait_gone NAME WHAT: until no visible window is titled NAME.
smoke_wait_gone() {
  for _ in $(seq "$(smoke_tenths)"); do
    [ -z "$(smoke_windows "$1")" ] && return 0
    sleep 0.1
  done
  smoke_fail "$2 did not close"
}
