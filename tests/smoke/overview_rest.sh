#!/usr/bin/env bash
# The day overview of the real program under openbox, with a tray panel at the bottom and a
# session bus, as a user has them. Opened above a free clock at (1223, 492) on 14 March 2026,
# with three tasks (one title longer than its column), it stays open while the mouse rests
# anywhere in it or moves slowly up through it, its toggle buttons answer, and it hides once the
# mouse has left it. In the tray-only view a click on the tray icon opens it, and another click,
# Escape or a click elsewhere closes it. $SMOKE_LANGUAGE (English by default) chooses the
# language file; screenshots are left in $SMOKE_SCREENSHOTS when that is set.
source "$(dirname "$0")/lib/common.bash"
source "$(dirname "$0")/lib/clock_menu.bash"
smoke_setup "$1"
language=${SMOKE_LANGUAGE:-English}

smoke_start_bus
smoke_start_wm
trayer --edge bottom --align right --height 30 --widthtype request --SetDockType true --SetPartialStrut true \
  >/dev/null 2>&1 &
smoke_services+=($!)
for _ in $(seq "$(smoke_tenths)"); do
  [ -n "$(xdotool search --onlyvisible --name '^panel$' 2>/dev/null || true)" ] && break
  sleep 0.1
done
[ -n "$(xdotool search --onlyvisible --name '^panel$' 2>/dev/null || true)" ] || smoke_fail "trayer did not start"

smoke_sql "DELETE FROM ToDo;
INSERT INTO ToDo (MesType, Title, ShowDT) VALUES (0, 'Call the bakery', $(smoke_day '2026-03-14 08:15:00'));
INSERT INTO ToDo (MesType, Title, ShowDT) VALUES (0, 'Take the car to the garage for its yearly inspection', $(smoke_day '2026-03-14 12:00:00'));
INSERT INTO ToDo (MesType, Title, ShowDT) VALUES (0, 'Water the plants', $(smoke_day '2026-03-14 17:45:00'));"

overview_window() {
  xdotool search --onlyvisible --name '2026' 2>/dev/null | head -n1 || true
}
# wait_overview shown|hidden
wait_overview() {
  for _ in $(seq 50); do
    if [ "$1" = shown ]; then [ -n "$(overview_window)" ] && return 0; else [ -z "$(overview_window)" ] && return 0; fi
    sleep 0.1
  done
  return 1
}
# rest X Y: the mouse rests there longer than both hide delays (1.5 s after leaving the clock,
# 0.17 s after leaving the overview) and the tooltip delay; the overview must still be open.
rest() {
  xdotool mousemove "$1" "$2"
  sleep 3
  [ -n "$(overview_window)" ] || smoke_fail "the overview hid while the mouse rested at ($1, $2)"
}
geometry_of() {
  xwininfo -id "$1" | awk '/Absolute upper-left Y:/ {y=$4} /Height:/ {h=$2} END {print y, h}'
}

# --- Opened above the free clock by the mouse resting on the clock.
printf '[General]\nLanguage=%s\nProgramView=3\n[Clock]\nTop=492\nLeft=1223\n' "$language" >"$program_dir/L_Organizer.ini"
smoke_start '2026-03-14 10:34:00'
clock=$(smoke_wait_window "Larkspur Organizer")
xdotool mousemove 1240 500
wait_overview shown || smoke_fail "no overview opened while the mouse rested on the clock"
overview=$(overview_window)
read -r top height < <(geometry_of "$overview")
[ "$top" -eq 30 ] || smoke_fail "the overview opened at y $top, expected 30 above the clock"
smoke_screenshot "overview-above-$language" "$overview"

# Straight from the clock into its upper part, then resting on its task list and long title.
rest 1100 100
rest 1240 100
rest 1240 87
# Slowly up from its bottom to its caption.
for y in $(seq 480 -3 32); do
  xdotool mousemove 1240 "$y"
  sleep 0.02
done
[ -n "$(overview_window)" ] || smoke_fail "the overview hid while the mouse moved up through it"
rest 1240 40

# The toggle button of the tasks folds them; the section's title bar stays under the mouse.
xdotool mousemove 1262 56 click 1
for _ in $(seq 50); do
  read -r newTop newHeight < <(geometry_of "$overview")
  [ "$newHeight" -lt "$height" ] && break
  sleep 0.1
done
[ "$newHeight" -lt "$height" ] || smoke_fail "the tasks' toggle button did not fold them"
[ "$newTop" -eq "$top" ] || smoke_fail "folding moved the overview's top from $top to $newTop"
xdotool click 1
for _ in $(seq 50); do
  read -r newTop newHeight < <(geometry_of "$overview")
  [ "$newHeight" -eq "$height" ] && break
  sleep 0.1
done
[ "$newHeight" -eq "$height" ] || smoke_fail "the tasks did not unfold"

xdotool mousemove 400 600
wait_overview hidden || smoke_fail "the overview stayed after the mouse left it"
smoke_stop

# --- The tray icon only: clicks open and close it.
printf '[General]\nLanguage=%s\nProgramView=1\n' "$language" >"$program_dir/L_Organizer.ini"
smoke_start '2026-03-14 10:34:00'
icon=""
for _ in $(seq 100); do
  # The icon is the program's window that the panel took in.
  icon=$(xwininfo -root -tree | awk '/"panel"/ {panel = 1; next} panel && !found && /"Larkspur Organizer"/ {found = $1} END {print found}')
  [ -n "$icon" ] && break
  sleep 0.1
done
[ -n "$icon" ] || smoke_fail "the tray icon did not appear in the panel"
eval "$(xdotool getwindowgeometry --shell "$icon" | sed 's/^/ICON_/')"
# open_from_tray TRIES: clicks the icon until the overview opens. The panel shows the icon a
# moment before the icon answers clicks, and a click right after a popup closed may not reach
# it; a click that does opens the overview at once.
open_from_tray() {
  xdotool mousemove $((ICON_X + ICON_WIDTH / 2)) $((ICON_Y + ICON_HEIGHT / 2))
  for _ in $(seq "$1"); do
    xdotool click 1
    wait_overview shown && return 0
  done
  smoke_fail "a click on the tray icon did not open the overview"
}
open_from_tray 15
xdotool click 1
wait_overview hidden || smoke_fail "a second click on the tray icon did not close the overview"
open_from_tray 3
xdotool key Escape
wait_overview hidden || smoke_fail "Escape did not close the overview"
open_from_tray 3
xdotool mousemove 300 300 click 1
wait_overview hidden || smoke_fail "a click elsewhere did not close the overview"
# Last: taking a screenshot takes the mouse from the popup.
if [ -n "${SMOKE_SCREENSHOTS:-}" ]; then
  open_from_tray 3
  smoke_screenshot "overview-tray-$language" "$(overview_window)"
fi

smoke_stop
[ "$exit_status" -eq 0 ] || smoke_fail "the program ended with status $exit_status"
echo "overview rest smoke test passed"
