# Sourced after common.bash by the smoke scripts that open windows from the clock's menu.

# smoke_menus: the program's visible popup menus. Qt maps them override-redirect, unlike every
# other window of the program; the window manager's own such windows do not count.
smoke_menus() {
  local window
  for window in $(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null || true); do
    xwininfo -id "$window" 2>/dev/null | grep -q 'Override Redirect State: yes' && echo "$window"
  done
  return 0
}

# smoke_wait_menus COUNT: waits until COUNT popup menus are open.
smoke_wait_menus() {
  for _ in $(seq "$(smoke_tenths)"); do
    [ "$(smoke_menus | wc -l)" -ge "$1" ] && return 0
    sleep 0.1
  done
  smoke_fail "$1 menus expected, $(smoke_menus | wc -l) open"
}

# smoke_choose_from_menu CLOCK DOWNS [KEY...]: right-clicks the middle of the clock window (its
# corners may lie outside a round face), goes DOWNS items down the menu, into the submenu there,
# presses the KEYs in it (Down, or Up to wrap round to its last item) and takes that item.
smoke_choose_from_menu() {
  local WIDTH HEIGHT
  eval "$(xdotool getwindowgeometry --shell "$1" | grep -E '^(WIDTH|HEIGHT)=')"
  xdotool mousemove --window "$1" $((WIDTH / 2)) $((HEIGHT / 2)) click 3
  smoke_wait_menus 1
  for _ in $(seq "$2"); do xdotool key Down; done
  xdotool key Right
  smoke_wait_menus 2
  shift 2
  [ $# -eq 0 ] || xdotool key "$@"
  xdotool key Return
}

# smoke_expect_size WINDOW WIDTHxHEIGHT NAME: the window's client area has that size.
smoke_expect_size() {
  local geometry
  geometry=$(xwininfo -id "$1" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}')
  [ "$geometry" = "$2" ] || smoke_fail "\"$3\" is $geometry, expected $2"
}

# smoke_window_image WINDOW: a digest of what the window shows now.
smoke_window_image() {
  import -window "$1" rgb:- 2>/dev/null | md5sum | cut -d' ' -f1
}

# smoke_wait_image_change WINDOW DIGEST: waits until the window shows something else than it
# showed when DIGEST was taken.
smoke_wait_image_change() {
  for _ in $(seq "$(smoke_tenths)"); do
    [ "$(smoke_window_image "$1")" != "$2" ] && return 0
    sleep 0.1
  done
  smoke_fail "window $1 did not change"
}

# smoke_wait_settled WINDOW: waits until the window stands still and shows the same twice in a
# row: it has come to rest and painted what it was asked to.
smoke_wait_settled() {
  local previous="" current
  for _ in $(seq "$(smoke_tenths)"); do
    current="$(xdotool getwindowgeometry "$1" 2>/dev/null) $(smoke_window_image "$1")"
    [ -n "$previous" ] && [ "$current" = "$previous" ] && return 0
    previous=$current
    sleep 0.1
  done
  smoke_fail "window $1 kept moving or changing"
}

# smoke_screenshot NAME WINDOW: the window the step is about is shown, whole on the screen, and
# has painted; then the whole screen as $SMOKE_SCREENSHOTS/smoke-NAME.png, when that folder is
# set.
smoke_screenshot() {
  local X Y WIDTH HEIGHT SCREEN WINDOW
  xwininfo -id "$2" 2>/dev/null | grep -q 'Map State: IsViewable' || smoke_fail "$1: window $2 is not shown"
  smoke_wait_settled "$2"
  eval "$(xdotool getwindowgeometry --shell "$2")"
  [ "$X" -ge 0 ] && [ "$Y" -ge 0 ] && [ $((X + WIDTH)) -le 1280 ] && [ $((Y + HEIGHT)) -le 1024 ] ||
    smoke_fail "$1: window $2 at $X,$Y ${WIDTH}x$HEIGHT leaves the screen"
  [ -n "${SMOKE_SCREENSHOTS:-}" ] || return 0
  import -window root "$SMOKE_SCREENSHOTS/smoke-$1.png"
}

# smoke_exit_from_menu CLOCK: Exit, the last item of the clock's menu.
smoke_exit_from_menu() {
  local WIDTH HEIGHT
  eval "$(xdotool getwindowgeometry --shell "$1" | grep -E '^(WIDTH|HEIGHT)=')"
  xdotool mousemove --window "$1" $((WIDTH / 2)) $((HEIGHT / 2)) click 3
  smoke_wait_menus 1
  xdotool key Up Return
}
