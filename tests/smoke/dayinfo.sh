#!/usr/bin/env bash
# Under a window manager, resting the mouse on the real clock opens the day overview beside it
# after about a second, without taking the focus from the window the user types in, and moving
# the mouse away hides it again; the clock, away from the screen's corner, keeps its stored place.
# $SMOKE_LANGUAGE (English by default) chooses the language file; screenshots are left in
# $SMOKE_SCREENSHOTS when that is set.
source "$(dirname "$0")/lib/common.bash"
source "$(dirname "$0")/lib/clock_menu.bash"
smoke_setup "$1"
language=${SMOKE_LANGUAGE:-English}
printf '[General]\nLanguage=%s\n[Clock]\nTop=300\nLeft=300\n' "$language" >"$program_dir/L_Organizer.ini"

smoke_start_wm

# first_visible PATTERN [TENTHS]: the first visible window whose title matches, waiting for it.
first_visible() {
  local window=""
  for _ in $(seq "$(smoke_tenths "${2:-}")"); do
    window=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1 || true)
    [ -n "$window" ] && break
    sleep 0.1
  done
  echo "$window"
}

smoke_sql "DELETE FROM ToDo;
INSERT INTO ToDo (MesType, Title, ShowDT) VALUES (0, 'Call the bakery', $(smoke_day '2025-03-14 08:15:00'));
INSERT INTO ToDo (MesType, Title, ShowDT) VALUES (0, 'Water the plants', $(smoke_day '2025-03-14 17:45:00'));
INSERT INTO ToDo (MesType, Title, ShowDT, ElapseInt) VALUES (1, 'Standup', $(smoke_day '2025-03-14 09:00:00'), 3);
INSERT INTO ToDo (MesType, Title, FirstDT, ShowDT, ElapseInt) VALUES (2, 'Pi day', $(smoke_day '1999-03-14 00:00:00'), 65535, 0);"

# The window the user types in, active before the mouse comes near the clock.
xmessage -name larkspur-typing -geometry +40+600 "The user types here" &
smoke_pids+=($!)
typing=$(first_visible '^larkspur-typing$')
[ -n "$typing" ] || smoke_fail "the typing window did not appear"

smoke_start '2025-03-14 09:30:00'
clock=$(smoke_wait_window "Larkspur Organizer")
xdotool windowactivate --sync "$typing" 2>/dev/null || xdotool mousemove --window "$typing" 10 10 click 1
[ "$(xdotool getactivewindow)" = "$typing" ] || smoke_fail "the typing window could not be made active"

eval "$(xdotool getwindowgeometry --shell "$clock" | sed 's/^/CLOCK_/')"
xdotool mousemove --window "$clock" $((CLOCK_WIDTH / 2)) $((CLOCK_HEIGHT / 2))
# The caption is the day in the locale's long date format; it holds the year whatever the order.
overview=$(first_visible 2025 40)
[ -n "$overview" ] || smoke_fail "no day overview appeared while the mouse rested on the clock"
smoke_screenshot "dayinfo-$language-shown" "$overview"
[ "$(xdotool getactivewindow)" = "$typing" ] || smoke_fail "the day overview took the focus from the typing window"

# Beside the clock: right edges lined up, wholly on the screen.
eval "$(xdotool getwindowgeometry --shell "$clock" | sed 's/^/CLOCK_/')"
eval "$(xdotool getwindowgeometry --shell "$overview" | sed 's/^/VIEW_/')"
[ "$VIEW_WIDTH" -eq 195 ] || smoke_fail "the day overview is $VIEW_WIDTH wide, expected 195"
[ $((VIEW_X + VIEW_WIDTH)) -eq $((CLOCK_X + CLOCK_WIDTH)) ] || [ "$VIEW_X" -eq "$CLOCK_X" ] ||
  smoke_fail "the day overview at x $VIEW_X is not beside the clock at x $CLOCK_X"
[ "$VIEW_Y" -ge 0 ] && [ $((VIEW_Y + VIEW_HEIGHT)) -le 1024 ] || smoke_fail "the day overview leaves the screen"

# Away from the clock and the overview: it hides itself.
xdotool mousemove 1200 1000
for _ in $(seq "$(smoke_tenths)"); do
  [ -z "$(xdotool search --onlyvisible --name '2025' 2>/dev/null || true)" ] && break
  sleep 0.1
done
[ -z "$(xdotool search --onlyvisible --name '2025' 2>/dev/null || true)" ] ||
  smoke_fail "the day overview stayed after the mouse left"
[ "$(xdotool getactivewindow)" = "$typing" ] || smoke_fail "the typing window lost the focus"

smoke_stop
[ "$exit_status" -eq 0 ] || smoke_fail "the program ended with status $exit_status"
place=$(sed -n 's/^\(Top\|Left\)=//p' "$program_dir/L_Organizer.ini" | tr '\n' ' ')
[ "$place" = "300 300 " ] || smoke_fail "the clock saved its place as \"$place\", expected 300 300"
echo "day overview smoke test passed"
