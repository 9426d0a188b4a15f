#!/usr/bin/env bash
# Another program writes the database while the organizer runs: a task it inserts comes due at
# its time, told by the file's own change notifications; while nothing changes, the clock's tick
# neither opens nor reads the database file.
source "$(dirname "$0")/lib/common.bash"
smoke_setup "$1"
smoke_start_wm
reads=$(dirname "$0")/tools/file_reads.py

once_caption=$(smoke_message OnceTask)
smoke_sql "DELETE FROM ToDo;"
smoke_start '2025-03-14 10:35:00'
launched=$(date +%s)
smoke_wait_window "Larkspur Organizer" >/dev/null

# idle_reads SECONDS: how often the program opened or read the file meanwhile.
idle_reads() {
  python3 "$reads" "$program_dir/Ls.lsb" "$1"
}
count=$(idle_reads 5)
[ "$count" -eq 0 ] || smoke_fail "the idle program opened or read the database $count times in 5 s"

# Due 15 s after the insert, on the program's faked clock (which runs at the real speed).
due=$(( $(date +%s) - launched + 15 ))
due_text=$(date -d "2025-03-14 10:35:00 $due seconds" '+%Y-%m-%d %H:%M:%S')
smoke_sql "INSERT INTO ToDo (MesType, FirstDT, ShowDT, Title, Comment, PeriodInt, PeriodType, ElapseInt, ElapseType)
VALUES (0, $(smoke_day "$due_text"), $(smoke_day "$due_text"), 'Inserted', '', 0, 0, 1, 2);"
appeared=""
for _ in $(seq 600); do
  if [ -n "$(smoke_windows "$once_caption")" ]; then
    appeared=$(( $(date +%s) - launched ))
    break
  fi
  smoke_running || smoke_fail "the program ended while waiting for the inserted task"
  sleep 0.1
done
[ -n "$appeared" ] || smoke_fail "the inserted task was not announced within a minute"
echo "the inserted task was due $due s after the start and appeared after $appeared s"
[ "$appeared" -ge $((due - 1)) ] || smoke_fail "the inserted task was announced before its time"
[ "$appeared" -le $((due + 10)) ] || smoke_fail "the inserted task was announced late"

# With its window open and nothing changing, the ticks again touch no database.
count=$(idle_reads 5)
[ "$count" -eq 0 ] || smoke_fail "the idle program opened or read the database $count times in 5 s"
smoke_stop
[ "$exit_status" -eq 0 ] || smoke_fail "the program ended with status $exit_status"
echo "reminders from another program smoke test passed"
