#!/usr/bin/env bash
# Reminders survive a kill: 300 due at start-up show the missed reminders' list of them all; two
# rows of the list are answered, and the program is killed (kill -9) at a random moment
# afterwards; started again, it shows every reminder that was not answered, each once, in the
# list.
#   reminders_kill.sh EXECUTABLE [REMINDERS [TRIALS]]
source "$(dirname "$0")/lib/common.bash"
smoke_setup "$1"
smoke_start_wm
reminders=${2:-300}
trials=${3:-2}

once_caption=$(smoke_message OnceTask)
# The list's caption counts its rows: "Missed reminders (300)", matched as a pattern.
list_caption=$(smoke_caption frmMissedReminders)
start='2025-03-14 10:35:00'
due=$(smoke_day '2025-03-14 10:34:00')
smoke_sql "DELETE FROM ToDo;
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < $reminders)
INSERT INTO ToDo (TDID, MesType, FirstDT, ShowDT, Title, Comment, PeriodInt, PeriodType, ElapseInt, ElapseType)
SELECT i, 0, $due, $due, 'Task ' || i, '', 0, 0, 1, 2 FROM n;"

open_records() { smoke_sql "SELECT Count(*) FROM OpenReminders;"; }
# wait_shown COUNT: until the list of COUNT rows is on the screen; prints its id.
wait_shown() {
  smoke_wait_window "$list_caption \\($1\\)"
}

for trial in $(seq "$trials"); do
  smoke_sql "UPDATE ToDo SET MesType = 0, ShowDT = $due; DELETE FROM OpenReminders;" 2>/dev/null ||
    smoke_sql "UPDATE ToDo SET MesType = 0, ShowDT = $due;"
  smoke_start "$start"
  list=$(wait_shown "$reminders")
  [ "$(smoke_windows "$once_caption" | wc -l)" -eq 0 ] || smoke_fail "trial $trial: reminder windows beside the list"
  # The list's first row, by the keyboard: a click on its title, Right twice to Done, Return;
  # then the row that moved up into its place, by Return.
  eval "$(xdotool getwindowgeometry --shell "$list")"
  xdotool mousemove $((X + 300)) $((Y + 18 + 8 + 32)) click 1
  smoke_wait_active "$list"
  xdotool key Right Right Return
  smoke_wait_window "$list_caption \\($((reminders - 1))\\)" >/dev/null
  xdotool key Return
  smoke_wait_window "$list_caption \\($((reminders - 2))\\)" >/dev/null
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
  [ "$(smoke_windows "$once_caption" | wc -l)" -eq 0 ] || smoke_fail "trial $trial: reminder windows beside the list"
  smoke_stop
  [ "$exit_status" -eq 0 ] || smoke_fail "trial $trial: the program ended with status $exit_status"
done
echo "reminders kill smoke test passed"
