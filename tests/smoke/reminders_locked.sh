#!/usr/bin/env bash
# Another program holds the database while the organizer starts: the organizer starts all the
# same, without a message, and announces what came due once the file is free.
source "$(dirname "$0")/lib/common.bash"
smoke_setup "$1"
smoke_start_wm

once_caption=$(smoke_message OnceTask)
smoke_sql "DELETE FROM ToDo;
INSERT INTO ToDo (MesType, FirstDT, ShowDT, Title, Comment, PeriodInt, PeriodType, ElapseInt, ElapseType)
VALUES (0, $(smoke_day '2025-03-14 10:34:00'), $(smoke_day '2025-03-14 10:34:00'), 'Waiting', '', 0, 0, 1, 2);"

# The sqlite3 tool holds an exclusive lock until it reads ROLLBACK from its pipe.
mkfifo "$smoke_work/locker"
sqlite3 "$program_dir/Ls.lsb" <"$smoke_work/locker" >"$smoke_work/locker.out" 2>&1 &
smoke_services+=("$!")
exec 5>"$smoke_work/locker"
echo "BEGIN EXCLUSIVE; SELECT 'locked';" >&5
for _ in $(seq 100); do grep -q locked "$smoke_work/locker.out" && break; sleep 0.1; done
grep -q locked "$smoke_work/locker.out" || smoke_fail "the sqlite3 tool took no lock"

smoke_start "2025-03-14 10:35:00"
smoke_wait_window "Larkspur Organizer" >/dev/null
# Started, and it waits quietly: the clock is its only window while the lock lasts.
for window in $(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null); do
  [ "$(xdotool getwindowname "$window")" = "Larkspur Organizer" ] ||
    smoke_fail "a window \"$(xdotool getwindowname "$window")\" opened while the database was locked"
done
smoke_running || smoke_fail "the program ended while the database was locked"
printf "ROLLBACK;\n.quit\n" >&5
exec 5>&-
smoke_wait_window "$once_caption" 600 >/dev/null
smoke_stop
[ "$exit_status" -eq 0 ] || smoke_fail "the program ended with status $exit_status"
echo "reminders under another program's lock smoke test passed"
