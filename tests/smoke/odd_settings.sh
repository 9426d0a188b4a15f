#!/usr/bin/env bash
# Settings and language values that would cost the machine, in the real program: a timer
# interval of 0 and a caption of 20 MB in the language file, a font of 5000 points in the
# settings. Each is refused or brought within limits and said on standard error, and the clock
# runs as usual. A settings file that is a folder is reported at start, and SIGTERM still ends
# the program while that report waits for an answer.
source "$(dirname "$0")/lib/common.bash"
smoke_setup "$1"
smoke_start_wm

language=$program_dir/Languages/English.lng
{
  printf '[frmClock]\ntmrTime.Interval=0\nCaption='
  head -c $((20 * 1024 * 1024)) /dev/zero | tr '\0' 'x'
  printf '\n'
} >"$smoke_work/odd-clock"
# The section goes first: the first section of a name is the one read.
cat "$smoke_work/odd-clock" "$language" >"$smoke_work/English.lng"
mv "$smoke_work/English.lng" "$language"
printf '[General]\nProgramView=3\nLanguage=English\n[Clock]\nFontSize=5000\n' >"$program_dir/L_Organizer.ini"

smoke_stderr=$smoke_work/stderr
smoke_start
# Still titled as the program: the caption was refused.
smoke_wait_window "Larkspur Organizer" >/dev/null
smoke_stop
[ "$exit_status" -eq 0 ] || smoke_fail "odd values: the program ended with status $exit_status"
for said in 'frmClock/tmrTime.Interval=0 refused' 'frmClock/Caption=xxxx' 'FontSize is out of range (5000)'; do
  grep -qF "$said" "$smoke_stderr" || smoke_fail "not said: \"$said\" in $(head -c 2000 "$smoke_stderr")"
done

# A folder where the settings file belongs: the report waits for an answer; SIGTERM ends it.
rm -f "$program_dir/L_Organizer.ini"
mkdir "$program_dir/L_Organizer.ini"
smoke_start
for _ in $(seq "$(smoke_tenths)"); do
  [ -n "$(smoke_dialog)" ] && break
  smoke_running || smoke_fail "the program ended without reporting the folder"
  sleep 0.1
done
[ -n "$(smoke_dialog)" ] || smoke_fail "no report of the settings folder appeared"
smoke_stop
[ "$exit_status" -ne 0 ] || smoke_fail "a start with the settings a folder ended with status 0"
echo "odd settings smoke test passed"
