#!/usr/bin/env bash
# The real program under Xvfb: the clock window appears off the taskbar, a second start
# leaves at once, SIGTERM ends the first.
source "$(dirname "$0")/lib/common.bash"
smoke_setup "$1"

smoke_start
window=$(smoke_wait_window "Larkspur Organizer")
xprop -id "$window" _NET_WM_STATE | grep -q _NET_WM_STATE_SKIP_TASKBAR || smoke_fail "the clock is on the taskbar"
xprop -id "$window" _NET_WM_STATE | grep -q _NET_WM_STATE_SKIP_PAGER || smoke_fail "the clock is in the pager"

timeout 60 "$program" || smoke_fail "a second start did not leave at once with status 0"
smoke_running || smoke_fail "the first instance ended with the second"

smoke_stop
[ "$exit_status" -eq 0 ] || smoke_fail "the program ended with status $exit_status"

# A settings file that cannot be written (a link to a kernel file, which not even root may
# write) is said once on standard error when the session ends; the program still ends normally.
rm -f "$program_dir/L_Organizer.ini"
ln -s /proc/version "$program_dir/L_Organizer.ini"
smoke_stderr=$smoke_work/stderr
smoke_start
smoke_wait_window "Larkspur Organizer" >/dev/null
smoke_stop
[ "$exit_status" -eq 0 ] || smoke_fail "with an unwritable settings file the program ended with status $exit_status"
saved=$(grep -c "L_Organizer.ini" "$smoke_stderr" || true)
[ "$saved" -eq 1 ] || smoke_fail "the unwritable settings file was reported $saved times: $(cat "$smoke_stderr")"
echo "clock smoke test passed"
