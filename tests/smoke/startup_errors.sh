#!/usr/bin/env bash
# A start that cannot go on (a database the program cannot use, a settings file that cannot be
# read, a single-instance lock that cannot be made) is reported in a message box and, once that
# is answered, the program leaves with a failure status without touching the database.
source "$(dirname "$0")/lib/common.bash"
smoke_setup "$1"

database=$program_dir/Ls.lsb
cp "$database" "$smoke_work/pristine.lsb"

# expect_error_report CASE: runs the program, answers its error report, checks the exit.
expect_error_report() {
  smoke_start
  smoke_answer_dialog "$1"
  smoke_wait_end 300
  [ "$exit_status" -ne 0 ] || smoke_fail "$1: the program ended with status 0"
}

rm -f "$database"
expect_error_report "missing database"
[ ! -e "$database" ] || smoke_fail "missing database: the program created Ls.lsb"

for _ in $(seq 256); do printf 'no SQLite file here '; done >"$database"
cp "$database" "$smoke_work/garbage"
expect_error_report "corrupt database"
cmp -s "$database" "$smoke_work/garbage" || smoke_fail "corrupt database: the program changed the file"

# A settings file that cannot be read (here a folder) is reported, and the start fails.
cp "$smoke_work/pristine.lsb" "$database"
rm -f "$program_dir/L_Organizer.ini"
mkdir "$program_dir/L_Organizer.ini"
expect_error_report "settings file a folder"
rmdir "$program_dir/L_Organizer.ini"

# A lock that cannot be made (its file's place taken by a folder) is no second instance: the
# start fails and says where.
lock=$XDG_RUNTIME_DIR/PREVINST%3AL_organizer.lock
rm -f "$lock"
mkdir "$lock"
smoke_stderr=$smoke_work/stderr
expect_error_report "lock file a folder"
grep -qF "$lock" "$smoke_stderr" || smoke_fail "the failed lock was not named: $(cat "$smoke_stderr")"
rmdir "$lock"
echo "startup errors smoke test passed"
