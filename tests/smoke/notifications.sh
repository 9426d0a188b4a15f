#!/usr/bin/env bash
# Desktop notifications of the real program, on a session bus and with a notification server
# of the test's own, under openbox and a clock the script holds. The start-up scan opens two
# reminder windows while notifications are off: none is sent. Notifications are then switched on
# in the configuration, the clock is moved on, and the clock's timer opens three windows at
# once: exactly one notification counts them. The bus delivers one sender's messages in order, so a notification for the
# first scan would show before the second's.
source "$(dirname "$0")/lib/common.bash"
smoke_setup "$1"
smoke_start_wm
smoke_start_bus
smoke_start_listener

once_caption=$(smoke_message OnceTask)
start='2025-03-14 10:35:00'
printf '[General]\nReminderNotification=0\n' >"$program_dir/L_Organizer.ini"
# Two tasks missed shortly before the start, still within their hour; three due 10 seconds
# after it, which come only once the clock is moved on.
smoke_sql "DELETE FROM ToDo;
INSERT INTO ToDo (MesType, FirstDT, ShowDT, Title, Comment, PeriodInt, PeriodType, ElapseInt, ElapseType) VALUES
 (0, $(smoke_day '2025-03-14 10:30:00'), $(smoke_day '2025-03-14 10:30:00'), 'Missed one', '', 0, 0, 1, 2),
 (0, $(smoke_day '2025-03-14 10:31:00'), $(smoke_day '2025-03-14 10:31:00'), 'Missed two', '', 0, 0, 1, 2),
 (0, $(smoke_day '2025-03-14 10:35:10'), $(smoke_day '2025-03-14 10:35:10'), 'Due one', '', 0, 0, 1, 2),
 (0, $(smoke_day '2025-03-14 10:35:10'), $(smoke_day '2025-03-14 10:35:10'), 'Due two', '', 0, 0, 1, 2),
 (0, $(smoke_day '2025-03-14 10:35:10'), $(smoke_day '2025-03-14 10:35:10'), 'Due <three> & more', '', 0, 0, 1, 2);"

# The windows slide in on a timer of the message loop, which runs again only once the scan that
# opened them has ended (and read the configuration).
wait_until_slid_in() {
  local window y all
  for _ in $(seq "$(smoke_tenths)"); do
    all=1
    for window in $(smoke_windows "$once_caption"); do
      y=$(xdotool getwindowgeometry "$window" | sed -n 's/.*Position: [0-9-]*,\([0-9-]*\).*/\1/p')
      [ "${y:-1024}" -lt 1000 ] || all=0
    done
    [ "$all" = 1 ] && return 0
    sleep 0.1
  done
  smoke_fail "the reminder windows did not slide in"
}

smoke_start_held "$start"
smoke_wait_count "$once_caption" 2
wait_until_slid_in
sed -i 's/^ReminderNotification=0$/ReminderNotification=1/' "$program_dir/L_Organizer.ini"
count=$(smoke_windows "$once_caption" | wc -l)
[ "$count" -eq 2 ] || smoke_fail "$count reminder windows before the switch, expected 2"
smoke_set_clock '2025-03-14 10:35:11'
smoke_wait_count "$once_caption" 5
for _ in $(seq "$(smoke_tenths)"); do
  [ "$(grep -cvx ready "$notifications")" -ge 1 ] && break
  sleep 0.1
done
smoke_stop
[ "$exit_status" -eq 0 ] || smoke_fail "the program ended with status $exit_status"

received=$(grep -vx ready "$notifications" || true)
[ "$(printf '%s' "$received" | grep -c '')" -eq 1 ] || smoke_fail "expected exactly one notification, got: $received"
IFS=$'\t' read -r summary body actions <<<"$received"
[ "$summary" = "3 reminders are due" ] || smoke_fail "the notification says \"$summary\""
for title in 'Due one' 'Due two' 'Due &lt;three&gt; &amp; more'; do
  [[ $body == *"$title, "* ]] || smoke_fail "the notification does not list \"$title\": $body"
done
[[ $body != *Missed* ]] || smoke_fail "the notification lists a reminder of the first scan: $body"
[ "$actions" = "default,3 reminders are due" ] || smoke_fail "the notification is not clickable: $actions"
echo "notifications smoke test passed"
