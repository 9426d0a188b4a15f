#!/usr/bin/env bash
# A reminder window of the real program under a window manager: it has no frame of the
# manager's (so no close button), resting the mouse on the clock leaves the window the user
# types in active, and a window answered late with "Postpone" comes back counted from the
# answer, not at once.
source "$(dirname "$0")/lib/common.bash"
smoke_setup "$1"
smoke_start_wm

once_caption=$(smoke_message OnceTask)

# A one-time task due at 10:34:00, active for an hour, announced by the start-up scan at 10:35,
# on a clock the script holds.
smoke_sql "DELETE FROM ToDo;
INSERT INTO ToDo (TDID, MesType, FirstDT, ShowDT, Title, Comment, PeriodInt, PeriodType, ElapseInt, ElapseType)
VALUES (1, 0, $(smoke_day '2025-03-14 10:34:00'), $(smoke_day '2025-03-14 10:34:00'), 'Late', '', 0, 0, 1, 2);"
smoke_start_held '2025-03-14 10:35:00'
clock=$(smoke_wait_window "Larkspur Organizer")
reminder=$(smoke_wait_window "$once_caption")

extents=$(xprop -id "$reminder" _NET_FRAME_EXTENTS)
[ "$extents" = "_NET_FRAME_EXTENTS(CARDINAL) = 0, 0, 0, 0" ] ||
  smoke_fail "the reminder window has a frame of the window manager's: $extents"

# Slid in: wholly on the screen, and no longer moving.
previous=""
for _ in $(seq "$(smoke_tenths)"); do
  eval "$(xdotool getwindowgeometry --shell "$reminder")"
  [ "$X,$Y" = "$previous" ] && [ $((Y + HEIGHT)) -le 1024 ] && break
  previous=$X,$Y
  sleep 0.2
done
[ $((Y + HEIGHT)) -le 1024 ] || smoke_fail "the reminder window did not slide in"

# The user clicks into the reminder window, then rests the mouse on the clock: the reminder
# window stays the active one.
xdotool mousemove $((X + 60)) $((Y + 40)) click 1
smoke_wait_active "$reminder"
eval "$(xdotool getwindowgeometry --shell "$clock" | sed 's/^/CLOCK_/')"
xdotool mousemove $((CLOCK_X + CLOCK_WIDTH / 2)) $((CLOCK_Y + CLOCK_HEIGHT / 2))
# Resting there opens the day overview (its caption holds the year): the rest is complete.
for _ in $(seq "$(smoke_tenths)"); do
  [ -n "$(xdotool search --onlyvisible --name '2025' 2>/dev/null || true)" ] && break
  sleep 0.1
done
[ -n "$(xdotool search --onlyvisible --name '2025' 2>/dev/null || true)" ] || smoke_fail "resting on the clock opened no day overview"
[ "$(xdotool getactivewindow)" = "$reminder" ] || smoke_fail "resting on the clock took the focus"
xdotool mousemove $((X + 60)) $((Y + 40))

# Postpone by one minute with the keyboard: the choice, Tab to the count, the count, Return.
xdotool mousemove $((X + 20)) $((Y + 18 + 221)) click 1
xdotool key Tab ctrl+a
xdotool type 1
xdotool key Return
smoke_wait_gone "$once_caption" "the reminder window (Return)"

# Shown for 10:34:00 and answered at 10:35:00: counted from the answer, it waits for 10:36:00,
# and comes back once the clock is there.
row=$(smoke_sql "SELECT $(smoke_time_of ShowDT) || ' ' || MesType FROM ToDo WHERE TDID = 1;")
[ "$row" = "2025-03-14 10:36:00 0" ] ||
  smoke_fail "the postponed row is \"$row\", expected \"2025-03-14 10:36:00 0\" (a minute after the answer, waiting)"
[ -z "$(smoke_windows "$once_caption")" ] || smoke_fail "the postponed reminder came back at once"
smoke_set_clock '2025-03-14 10:36:01'
smoke_wait_window "$once_caption" >/dev/null

smoke_stop
[ "$exit_status" -eq 0 ] || smoke_fail "the program ended with status $exit_status"
echo "reminder window smoke test passed"
