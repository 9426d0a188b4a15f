#!/usr/bin/env bash
# A reminder window of the real program under a window manager: it has no frame of the
# manager's (so no close button), resting the mouse on the clock leaves the window the user
# types in active, and a window answered late with "Postpone" comes back counted from the
# answer, not at once.
source "$(dirname "$0")/lib/common.bash"
smoke_setup "$1"
smoke_start_wm

once_caption=$(smoke_message OnceTask)

# A one-time task due at 10:34:00, active for an hour, announced by the start-up scan at 10:35.
smoke_sql "DELETE FROM ToDo;
INSERT INTO ToDo (TDID, MesType, FirstDT, ShowDT, Title, Comment, PeriodInt, PeriodType, ElapseInt, ElapseType)
VALUES (1, 0, $(smoke_day '2025-03-14 10:34:00'), $(smoke_day '2025-03-14 10:34:00'), 'Late', '', 0, 0, 1, 2);"
# The faked clock runs ten times as fast: a postponement by a minute comes back in six seconds.
smoke_start '2025-03-14 10:35:00' 10
clock=$(smoke_wait_window "Larkspur Organizer")
reminder=$(smoke_wait_window "$once_caption")

extents=$(xprop -id "$reminder" _NET_FRAME_EXTENTS)
[ "$extents" = "_NET_FRAME_EXTENTS(CARDINAL) = 0, 0, 0, 0" ] ||
  smoke_fail "the reminder window has a frame of the window manager's: $extents"

# Slid in: it no longer moves.
previous=""
for _ in $(seq 50); do
  position=$(xdotool getwindowgeometry "$reminder" | grep Position)
  [ "$position" = "$previous" ] && break
  previous=$position
  sleep 0.2
done
eval "$(xdotool getwindowgeometry --shell "$reminder")"

# The user clicks into the reminder window, then rests the mouse on the clock: the reminder
# window stays the active one.
xdotool mousemove $((X + 60)) $((Y + 40)) click 1
sleep 0.3
[ "$(xdotool getactivewindow)" = "$reminder" ] || smoke_fail "a click did not activate the reminder window"
eval "$(xdotool getwindowgeometry --shell "$clock" | sed 's/^/CLOCK_/')"
xdotool mousemove $((CLOCK_X + CLOCK_WIDTH / 2)) $((CLOCK_Y + CLOCK_HEIGHT / 2))
sleep 1.5
xdotool mousemove $((X + 60)) $((Y + 40))
sleep 0.3
[ "$(xdotool getactivewindow)" = "$reminder" ] || smoke_fail "resting on the clock took the focus"

# Postpone by one minute with the keyboard: the choice, Tab to the count, the count, Return.
xdotool mousemove $((X + 20)) $((Y + 18 + 253)) click 1
xdotool key Tab ctrl+a
xdotool type 1
xdotool key Return
for _ in $(seq 50); do
  [ -z "$(smoke_windows "$once_caption")" ] && break
  sleep 0.1
done
[ -z "$(smoke_windows "$once_caption")" ] || smoke_fail "Return did not answer the reminder window"

# Shown for 10:34:00 and answered after 10:35:00: counted from the answer, it waits again.
row=$(smoke_sql "SELECT $(smoke_time_of ShowDT) || ' ' || MesType FROM ToDo WHERE TDID = 1;")
[[ "$row" > "2025-03-14 10:36:00" ]] && [ "${row##* }" = 0 ] ||
  smoke_fail "the postponed row is \"$row\", expected a minute after the answer, waiting"
sleep 2
[ -z "$(smoke_windows "$once_caption")" ] || smoke_fail "the postponed reminder came back at once"
smoke_wait_window "$once_caption" 120 >/dev/null

smoke_stop
[ "$exit_status" -eq 0 ] || smoke_fail "the program ended with status $exit_status"
echo "reminder window smoke test passed"
