#!/usr/bin/env bash
# Reminders survive a kill: while the start-up scan's windows are still opening, the program is
# killed (kill -9) at a random moment, after one of them was answered; started again, it shows
# every reminder that was not answered, each once.
#   reminders_kill.sh EXECUTABLE [REMINDERS [TRIALS]]
source "$(dirname "$0")/lib/common.bash"
smoke_setup "$1"
smoke_start_wm
reminders=${2:-300}
trials=${3:-2}

once_caption=$(smoke_message OnceTask)
start='2025-03-14 10:35:00'
due=$(smoke_day '2025-03-14 10:34:00')
smoke_sql "DELETE FROM ToDo;
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < $reminders)
INSERT INTO ToDo (TDID, MesType, FirstDT, ShowDT, Title, Comment, PeriodInt, PeriodType, ElapseInt, ElapseType)
SELECT i, 0, $due, $due, 'Task ' || i, '', 0, 0, 1, 2 FROM n;"

# The reminder windows the window manager has taken in: its list of clients but the clock, read
# at once (searching thousands of windows by their titles keeps the X server busy for a minute).
windows() { echo $(( $(xprop -root _NET_CLIENT_LIST | tr -cd ',' | wc -c) )); }
# wait_windows COUNT SECONDS: until exactly COUNT reminder windows are on the screen.
wait_windows() {
  local count=0
  for _ in $(seq $(($2 * 2))); do
    count=$(windows)
    [ "$count" -eq "$1" ] && return 0
    smoke_running || smoke_fail "the program ended while its windows opened"
    sleep 0.5
  done
  smoke_fail "$count reminder windows on the screen, expected $1"
}

for trial in $(seq "$trials"); do
  smoke_sql "UPDATE ToDo SET MesType = 0, ShowDT = $due; DELETE FROM OpenReminders;" 2>/dev/null ||
    smoke_sql "UPDATE ToDo SET MesType = 0, ShowDT = $due;"
  smoke_start "$start"
  # The first window rests on top at the bottom right; the user answers it. The window manager
  # lists its clients in the order they were mapped, the clock first.
  first=""
  for _ in $(seq 600); do
    first=$(xprop -root _NET_CLIENT_LIST | sed -n 's/.*# [^,]*, \([^,]*\).*/\1/p')
    [ -n "$first" ] && xdotool getwindowgeometry "$first" | grep -q "Position: $((1280 - 3 - 241)),$((1024 - 25 - 318)) " &&
      break
    first=""
    smoke_running || smoke_fail "trial $trial: the program ended while its first window opened"
    sleep 0.1
  done
  [ -n "$first" ] || smoke_fail "trial $trial: no window came to rest at the bottom right"
  eval "$(xdotool getwindowgeometry --shell "$first")"
  answered=$(smoke_sql "SELECT Count(*) FROM OpenReminders;")
  xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT - 18)) click 1
  for _ in $(seq 600); do
    [ "$(smoke_sql "SELECT Count(*) FROM OpenReminders;")" -lt "$answered" ] && break
    sleep 0.1
  done
  answered=$((reminders - $(smoke_sql "SELECT Count(*) FROM OpenReminders;")))
  [ "$answered" -eq 1 ] || smoke_fail "trial $trial: $answered reminders answered, expected 1"
  # Killed at a random moment while the others are still opening.
  opened=$(windows)
  [ "$opened" -lt $((reminders - 2)) ] || smoke_fail "trial $trial: every window opened before the kill"
  target=$(( opened + 1 + RANDOM % (reminders - opened - 2) ))
  for _ in $(seq 1200); do
    [ "$(windows)" -ge "$target" ] && break
    sleep 0.5
  done
  opened=$(windows)
  kill -9 "$app_pid"
  smoke_wait_end 100
  echo "trial $trial: killed with $opened of $reminders windows open"

  smoke_start "$start"
  wait_windows $((reminders - answered)) 600
  # No window may follow: a while in which none does, not a condition to wait for.
  sleep 2
  [ "$(windows)" -eq $((reminders - answered)) ] || smoke_fail "trial $trial: $(windows) windows after a while"
  state=$(smoke_sql "SELECT (SELECT Count(*) FROM ToDo WHERE MesType = 10) || ' ' ||
    (SELECT Count(*) FROM OpenReminders) || ' ' || (SELECT Count(DISTINCT TDID) FROM OpenReminders);")
  [ "$state" = "$reminders $((reminders - answered)) $((reminders - answered))" ] ||
    smoke_fail "trial $trial: rows come due, records, records' rows: $state"
  smoke_stop
  [ "$exit_status" -eq 0 ] || smoke_fail "trial $trial: the program ended with status $exit_status"
done
echo "reminders kill smoke test passed"
