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

# smoke_screenshot NAME: the whole screen as $SMOKE_SCREENSHOTS/smoke-NAME.png, when that
# folder is set.
smoke_screenshot() {
  [ -n "${SMOKE_SCREENSHOTS:-}" ] || return 0
  sleep 0.5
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
