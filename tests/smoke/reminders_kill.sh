#!/usr/bin/env bash
# Reminders survive a kill: 300 due at start-up show three windows and the missed reminders'
# list of the others; one window and one row of the list are answered, and the program is killed
# (kill -9) at a random moment afterwards; started again, it shows every reminder that was not
# answered, each once, in a window or in the list.
#   reminders_kill.sh EXECUTABLE [REMINDERS [TRIALS]]
source "$(dirname "$0")/lib/common.bash"
smoke_setup "$1"
smoke_start_wm
reminders=${2:-300}
trials=${3:-2}

once_caption=$(smoke_message OnceTask)
# The list's caption counts its rows: "Missed reminders (297)", matched as a pattern.
list_caption=$(smoke_caption frmMissedReminders)
start='2025-03-14 10:35:00'
due=$(smoke_day '2025-03-14 10:34:00')
smoke_sql "DELETE FROM ToDo;
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < $reminders)
INSERT INTO ToDo (TDID, MesType, FirstDT, ShowDT, Title, Comment, PeriodInt, PeriodType, ElapseInt, ElapseType)
SELECT i, 0, $due, $due, 'Task ' || i, '', 0, 0, 1, 2 FROM n;"

open_records() { smoke_sql "SELECT Count(*) FROM OpenReminders;"; }
# wait_shown COUNT: until three reminder windows and a list of the other COUNT - 3 are on the
# screen; prints the list's id.
wait_shown() {
  smoke_wait_count "$once_caption" 3
  smoke_wait_window "$list_caption \\($(($1 - 3))\\)"
}
# wait_answered WINDOW: until the reminder window is gone.
wait_answered() {
  for _ in $(seq "$(smoke_tenths)"); do
    smoke_windows "$once_caption" | grep -qx "$1" || return 0
    sleep 0.1
  done
  smoke_fail "the reminder window $1 was not answered"
}

for trial in $(seq "$trials"); do
  smoke_sql "UPDATE ToDo SET MesType = 0, ShowDT = $due; DELETE FROM OpenReminders;" 2>/dev/null ||
    smoke_sql "UPDATE ToDo SET MesType = 0, ShowDT = $due;"
  smoke_start "$start"
  list=$(wait_shown "$reminders")
  # The first window rests on top at the bottom right; the user answers it.
  first=""
  for _ in $(seq 600); do
    for window in $(smoke_windows "$once_caption"); do
      xdotool getwindowgeometry "$window" | grep -q "Position: $((1280 - 3 - 241)),$((1024 - 25 - 318)) " &&
        first=$window
    done
    [ -n "$first" ] && break
    sleep 0.1
  done
  [ -n "$first" ] || smoke_fail "trial $trial: no window came to rest at the bottom right"
  eval "$(xdotool getwindowgeometry --shell "$first")"
  xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT - 18)) click 1
  wait_answered "$first"
  # And the list's first row, by the keyboard: a click on its title, Right twice to Done, Return.
  eval "$(xdotool getwindowgeometry --shell "$list")"
  xdotool mousemove $((X + 300)) $((Y + 18 + 8 + 32)) click 1
  smoke_wait_active "$list"
  xdotool key Right Right Return
  smoke_wait_window "$list_caption \\($((reminders - 4))\\)" >/dev/null
  answered=$((reminders - $(open_records)))
  [ "$answered" -eq 2 ] || smoke_fail "trial $trial: $answered reminders answered, expected 2"
  # Killed at a random moment soon after.
  sleep "0.$((RANDOM % 10))"
  kill -9 "$app_pid"
  smoke_wait_end 100
  echo "trial $trial: killed with $answered of $reminders answered"

  smoke_start "$start"
  wait_shown $((reminders - answered)) >/dev/null
  state=$(smoke_sql "SELECT (SELECT Count(*) FROM ToDo WHERE MesType = 10) || ' ' ||
    (SELECT Count(*) FROM OpenReminders) || ' ' || (SELECT Count(DISTINCT TDID) FROM OpenReminders);")
  [ "$state" = "$reminders $((reminders - answered)) $((reminders - answered))" ] ||
    smoke_fail "trial $trial: rows come due, records, records' rows: $state"
  [ "$(smoke_windows "$once_caption" | wc -l)" -eq 3 ] || smoke_fail "trial $trial: more than three windows"
  smoke_stop
  [ "$exit_status" -eq 0 ] || smoke_fail "trial $trial: the program ended with status $exit_status"
done
echo "reminders kill smoke test passed"
