#!/usr/bin/env bash
# The buttons of a desktop notification, in the real program, on a session bus and with a
# notification server of the test's own, under openbox and a clock the script holds: the one
# reminder of a scan is notified with "Done" and "Postpone 10 min"; choosing "Postpone 10 min"
# there postpones the task as the window's own "10 min" would, and closes its window.
source "$(dirname "$0")/lib/common.bash"
smoke_setup "$1"
smoke_start_wm
smoke_start_bus
smoke_start_listener

once_caption=$(smoke_message OnceTask)
printf '[General]\nReminderNotification=1\n' >"$program_dir/L_Organizer.ini"
smoke_sql "DELETE FROM ToDo;
INSERT INTO ToDo (TDID, MesType, FirstDT, ShowDT, Title, Comment, PeriodInt, PeriodType, ElapseInt, ElapseType) VALUES
 (1, 0, $(smoke_day '2025-03-14 10:35:10'), $(smoke_day '2025-03-14 10:35:10'), 'Call the plumber', '', 0, 0, 1, 2);"
smoke_start_held '2025-03-14 10:35:00'
smoke_wait_window "Larkspur Organizer" >/dev/null
smoke_set_clock '2025-03-14 10:35:11'
smoke_wait_window "$once_caption" >/dev/null
for _ in $(seq "$(smoke_tenths)"); do
  [ "$(grep -cvx ready "$notifications")" -ge 1 ] && break
  sleep 0.1
done
received=$(grep -vx ready "$notifications" || true)
IFS=$'\t' read -r summary body actions <<<"$received"
[ "$summary" = "$once_caption" ] || smoke_fail "the notification says \"$summary\""
[ "$actions" = "default,$once_caption,done,Done,postpone-10-minutes,Postpone 10 min" ] ||
  smoke_fail "the notification offers \"$actions\""

echo "invoke 1 postpone-10-minutes" >&7
smoke_wait_gone "$once_caption" "the reminder window (Postpone 10 min on the notification)"
row=$(smoke_sql "SELECT $(smoke_time_of ShowDT) || ' ' || MesType FROM ToDo WHERE TDID = 1;")
[ "$row" = "2025-03-14 10:45:10 0" ] ||
  smoke_fail "the postponed row is \"$row\", expected \"2025-03-14 10:45:10 0\" (10 minutes after its time, waiting)"
[ "$(smoke_sql "SELECT Count(*) FROM OpenReminders;")" = 0 ] || smoke_fail "the answered reminder is still recorded as open"

smoke_stop
[ "$exit_status" -eq 0 ] || smoke_fail "the program ended with status $exit_status"
echo "notification actions smoke test passed"
