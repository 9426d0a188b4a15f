#!/usr/bin/env bash
# The real program on a full disk (a small tmpfs, filled): the settings are never emptied. At
# SIGTERM and at Exit from the menu the settings file stays byte for byte what it was, and the
# user is told once; a start whose first scan cannot write the database fails with a non-zero
# status and says that the disk is full and where; with room again the same start works. A full
# runtime folder still runs the program (its lock needs no room); one without room for another
# file makes the start fail, saying so.
source "$(dirname "$0")/lib/common.bash"
source "$(dirname "$0")/lib/clock_menu.bash"
smoke_setup "$1"
smoke_start_wm

disk=$smoke_work/disk
# Room for the program folder (the executable with its debugging information is some 70 MB);
# the test fills the rest anyway.
smoke_small_fs "$disk" size=160m
cp -a "$program_dir/." "$disk/"
program_dir=$disk
program=$disk/$(basename "$program")
ini=$program_dir/L_Organizer.ini
printf '; kept by hand\n[General]\nProgramView=3\nLanguage=English\nUnknown=kept\n\n[Clock]\nLeft=200\nTop=300\nFontSize=12\n' >"$ini"
cp "$ini" "$smoke_work/settings"
full="No space left on device"

# expect_said_once FILE WHAT: the file holds exactly one report of the full disk, naming WHAT.
expect_said_once() {
  local said
  said=$(grep -c "$full" "$1" || true)
  [ "$said" -eq 1 ] || smoke_fail "the full disk was said $said times: $(cat "$1")"
  grep -qF "$2" "$1" || smoke_fail "the report does not name $2: $(cat "$1")"
}

# A program that has run here before: its database is at the current schema, so a start on the
# full disk has nothing to upgrade.
smoke_start
smoke_wait_window "Larkspur Organizer" 300 >/dev/null
smoke_stop
cp "$smoke_work/settings" "$ini"

smoke_fill "$disk"

# SIGTERM: one line on standard error, the file untouched.
smoke_stderr=$smoke_work/stderr-term
smoke_start
smoke_wait_window "Larkspur Organizer" 300 >/dev/null
smoke_stop
[ "$exit_status" -eq 0 ] || smoke_fail "SIGTERM on a full disk: status $exit_status"
cmp -s "$ini" "$smoke_work/settings" || smoke_fail "SIGTERM on a full disk changed the settings: $(cat "$ini")"
expect_said_once "$smoke_stderr" "$ini"

# Exit: one message box, and once it is answered the program ends (a second would hold it up).
smoke_stderr=$smoke_work/stderr-exit
smoke_start
clock=$(smoke_wait_window "Larkspur Organizer" 300)
smoke_exit_from_menu "$clock"
smoke_answer_dialog "Exit on a full disk"
smoke_wait_end 300
[ "$exit_status" -eq 0 ] || smoke_fail "Exit on a full disk: status $exit_status"
cmp -s "$ini" "$smoke_work/settings" || smoke_fail "Exit on a full disk changed the settings: $(cat "$ini")"
[ ! -s "$smoke_stderr" ] || smoke_fail "Exit on a full disk said more than its message box: $(cat "$smoke_stderr")"

# A start whose first scan must write (a task came due): it fails, and says why and where.
rm -f "$disk/filler"
smoke_sql "DELETE FROM ToDo;
INSERT INTO ToDo (MesType, FirstDT, ShowDT, Title, Comment, PeriodInt, PeriodType, ElapseInt, ElapseType)
VALUES (0, $(smoke_day "$(date -d '-1 minute' '+%F %T')"), $(smoke_day "$(date -d '-1 minute' '+%F %T')"), 'Due', '', 0, 0, 1, 2);"
smoke_fill "$disk"
smoke_stderr=$smoke_work/stderr-start
smoke_start
smoke_answer_dialog "a start on a full disk"
smoke_wait_end 300
[ "$exit_status" -ne 0 ] || smoke_fail "a start on a full disk ended with status 0"
grep -q "disk is full" "$smoke_stderr" && grep -qF "$program_dir/Ls.lsb" "$smoke_stderr" ||
  smoke_fail "a start on a full disk did not say what and where: $(cat "$smoke_stderr")"
cmp -s "$ini" "$smoke_work/settings" || smoke_fail "a failed start changed the settings: $(cat "$ini")"

# With room again the same start works: the task is announced, and the view is saved.
rm -f "$disk/filler"
smoke_stderr=$smoke_work/stderr-room
smoke_start
smoke_wait_window "$(smoke_message OnceTask)" 300 >/dev/null
smoke_stop
[ "$exit_status" -eq 0 ] || smoke_fail "the start with room ended with status $exit_status"
grep -q '^Unknown=kept$' "$ini" && grep -q '^; kept by hand$' "$ini" ||
  smoke_fail "the save with room lost what it does not know: $(cat "$ini")"

# A full runtime folder: the lock and the socket need no room, so the program runs and a second
# start still finds it.
runtime=$smoke_work/runtime-full
smoke_small_fs "$runtime" size=64k,nr_inodes=64,mode=700
export XDG_RUNTIME_DIR=$runtime
smoke_fill "$runtime"
smoke_stderr=$smoke_work/stderr-runtime
smoke_start
smoke_wait_window "Larkspur Organizer" 300 >/dev/null
timeout 60 "$program" || smoke_fail "a second start beside a full runtime folder failed"
smoke_running || smoke_fail "the first instance ended with the second"
smoke_stop
[ "$exit_status" -eq 0 ] || smoke_fail "a full runtime folder: status $exit_status"

# No room for the lock file itself: the start fails and says so, with the file's place.
rm -f "$runtime"/PREVINST*
smoke_fill "$runtime" files
smoke_stderr=$smoke_work/stderr-lock
smoke_start
smoke_answer_dialog "no room for the lock file"
smoke_wait_end 300
[ "$exit_status" -ne 0 ] || smoke_fail "no room for the lock file: status 0"
expect_said_once "$smoke_stderr" "$runtime/PREVINST%3AL_organizer.lock"
echo "full disk smoke test passed"
