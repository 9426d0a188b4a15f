#!/usr/bin/env bash
# The reminder engine of the real program, on a clock the script holds: the start-up scan
# catches up a repeating series once, and the clock's timer announces a one-time task when it
# comes due, not before. A later one-time task serves as a marker: once its window is there, a
# later tick has scanned, so any window the earlier scan might have doubled would be there too.
# Each case after the first forgets the reminders the run before left open, which a start would
# otherwise show again.
source "$(dirname "$0")/lib/common.bash"
smoke_setup "$1"
smoke_start_wm

regular_caption=$(smoke_message RegularTask)
once_caption=$(smoke_message OnceTask)
start='2025-03-14 10:35:00'

# marker_row ID TIME: a one-time task due at TIME, active for an hour.
marker_row() {
  echo "INSERT INTO ToDo (TDID, MesType, FirstDT, ShowDT, Title, Comment, PeriodInt, PeriodType, ElapseInt, ElapseType)
        VALUES ($1, 0, $(smoke_day "$2"), $(smoke_day "$2"), 'Marker', '', 0, 0, 1, 2);"
}

# expect_single_catch_up WHAT: one window of the series, and still one after the marker's.
expect_single_catch_up() {
  smoke_wait_count "$regular_caption" 1
  smoke_set_clock '2025-03-14 10:35:02'
  smoke_wait_window "$once_caption" >/dev/null
  count=$(smoke_windows "$regular_caption" | wc -l)
  [ "$count" -eq 1 ] || smoke_fail "$count windows \"$regular_caption\" $1, expected 1"
}

# A task at exact time every 10 minutes from 09:00, active for an hour, last due at 10:00
# when the program ended: at 10:35 the start-up scan opens one window, for 10:30, saying that
# four times were missed since 10:00, then moves the row to 10:40.
smoke_sql "DELETE FROM ToDo;
INSERT INTO ToDo (TDID, MesType, FirstDT, ShowDT, Title, Comment, PeriodInt, PeriodType, ElapseInt, ElapseType)
VALUES (1, 0, $(smoke_day '2025-03-14 09:00:00'), $(smoke_day '2025-03-14 10:00:00'), 'Series', '', 10, 1, 1, 2);
$(marker_row 9 '2025-03-14 10:35:01')"
smoke_start_held "$start"
smoke_wait_window "Larkspur Organizer" >/dev/null
expect_single_catch_up "after the catch-up"
smoke_stop
[ "$exit_status" -eq 0 ] || smoke_fail "the program ended with status $exit_status"
show=$(smoke_sql "SELECT $(smoke_time_of ShowDT) || ' ' || MesType FROM ToDo WHERE TDID = 1;")
[ "$show" = "2025-03-14 10:40:00 0" ] || smoke_fail "the series row is at \"$show\", expected \"2025-03-14 10:40:00 0\""

# Two-hourly from 08:00, its 10:00 window answered "Postpone 1 Minutes" (so it waits for 10:01),
# then the program restarted at 10:05: one window, for 10:01; the answered 10:00 is not shown
# again.
smoke_sql "DELETE FROM ToDo; DELETE FROM OpenReminders;
INSERT INTO ToDo (TDID, MesType, FirstDT, ShowDT, Title, Comment, PeriodInt, PeriodType, ElapseInt, ElapseType)
VALUES (3, 0, $(smoke_day '2025-03-14 08:00:00'), $(smoke_day '2025-03-14 10:01:00'), 'Two-hourly', '', 2, 2, 1, 2);
$(marker_row 9 '2025-03-14 10:35:01')"
smoke_start_held "$start"
smoke_wait_window "Larkspur Organizer" >/dev/null
expect_single_catch_up "after the postponed restart"
smoke_stop
show=$(smoke_sql "SELECT $(smoke_time_of ShowDT) FROM ToDo WHERE TDID = 3;")
[ "$show" = "2025-03-14 12:00:00" ] || smoke_fail "the postponed series is at \"$show\", expected 12:00"

# A one-time task due at 10:35:04 comes from the clock's timer, not from the start-up scan:
# nothing at 10:35:00; at 10:35:03 the marker due at 10:35:02 shows (a tick has scanned) and
# the task still waits; at 10:35:05 it shows.
smoke_sql "DELETE FROM ToDo; DELETE FROM OpenReminders;
INSERT INTO ToDo (TDID, MesType, FirstDT, ShowDT, Title, Comment, PeriodInt, PeriodType, ElapseInt, ElapseType)
VALUES (2, 0, $(smoke_day '2025-03-14 10:35:04'), $(smoke_day '2025-03-14 10:35:04'), 'Once', '', 0, 0, 1, 2);
$(marker_row 9 '2025-03-14 10:35:02')"
smoke_start_held "$start"
smoke_wait_window "Larkspur Organizer" >/dev/null
[ -z "$(smoke_windows "$once_caption")" ] || smoke_fail "a task was announced before its time"
smoke_set_clock '2025-03-14 10:35:03'
smoke_wait_count "$once_caption" 1
marker_row=$(smoke_sql "SELECT MesType FROM ToDo WHERE TDID = 9;")
[ "$marker_row" = 10 ] || smoke_fail "the marker row is of kind $marker_row after its window, expected 10"
count=$(smoke_windows "$once_caption" | wc -l)
[ "$count" -eq 1 ] || smoke_fail "the task was announced before its time ($count windows at 10:35:03)"
smoke_set_clock '2025-03-14 10:35:05'
smoke_wait_count "$once_caption" 2
smoke_stop
[ "$exit_status" -eq 0 ] || smoke_fail "the program ended with status $exit_status"
row=$(smoke_sql "SELECT $(smoke_time_of ShowDT) || ' ' || MesType FROM ToDo WHERE TDID = 2;")
[ "$row" = "2025-03-14 10:35:04 10" ] || smoke_fail "the one-time row is \"$row\", expected \"2025-03-14 10:35:04 10\""
echo "reminders smoke test passed"
