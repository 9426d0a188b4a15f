#!/usr/bin/env bash
# Reminder windows of two scans under a window manager, with the free clock at the bottom right:
# a later scan's windows go beneath the one still open, every caption and title stays readable,
# none covers the clock, which stays on top; Return answers the window the user sees on top,
# and a click on a covered window brings it forward. In English and in German.
#   reminder_cascade.sh EXECUTABLE [SCREENSHOT_FOLDER]
source "$(dirname "$0")/lib/common.bash"
smoke_setup "$1"
smoke_start_wm
shots=${2:-}

# head_covered WINDOW: whether a reminder window higher in the stacking covers its caption and
# title (the top 62 pixels).
head_covered() {
  local below=$1 seen=0 window
  eval "$(xdotool getwindowgeometry --shell "$below" | sed 's/^/B_/')"
  for window in $(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,//g'); do
    window=$((window))
    if [ "$window" -eq "$below" ]; then seen=1; continue; fi
    [ "$seen" -eq 1 ] || continue
    grep -qx "$window" <<<"$reminder_ids" || continue
    eval "$(xdotool getwindowgeometry --shell "$window")"
    [ "$X" -lt $((B_X + B_WIDTH)) ] && [ $((X + WIDTH)) -gt "$B_X" ] &&
      [ "$Y" -lt $((B_Y + 62)) ] && [ $((Y + HEIGHT)) -gt "$B_Y" ] && return 0
  done
  return 1
}
# resting WINDOW: waits until the window stops moving.
resting() {
  local previous="" position
  for _ in $(seq 100); do
    position=$(xdotool getwindowgeometry "$1" | grep Position)
    [ "$position" = "$previous" ] && return 0
    previous=$position
    sleep 0.2
  done
  smoke_fail "window $1 never came to rest"
}

for language in English Deutsch; do
  printf '[General]\nLanguage=%s\nProgramView=3\n[Clock]\nLeft=1150\nTop=990\n' "$language" >"$program_dir/L_Organizer.ini"
  holidays=$(sed -n '/^\[Messages\]/,/^\[/s/^Holidays=//p' "$program_dir/Languages/$language.lng" | tr -d '\r')
  task=$(sed -n '/^\[Messages\]/,/^\[/s/^OnceTask=//p' "$program_dir/Languages/$language.lng" | tr -d '\r')
  # A holiday announced by the start-up scan; three tasks due together 8 seconds later.
  smoke_sql "DELETE FROM ToDo; DELETE FROM OpenReminders;" 2>/dev/null || smoke_sql "DELETE FROM ToDo;"
  smoke_sql "INSERT INTO ToDo (MesType, FirstDT, ShowDT, Title, Comment, PeriodInt, PeriodType, ElapseInt, ElapseType) VALUES
    (2, $(smoke_day '2024-03-16 00:00:00'), $(smoke_day '2025-03-13 00:00:00'), 'Spring fair', '', 1, 6, 3, 3),
    (0, $(smoke_day '2025-03-14 10:35:08'), $(smoke_day '2025-03-14 10:35:08'), 'Call the plumber', '', 0, 0, 1, 2),
    (0, $(smoke_day '2025-03-14 10:35:08'), $(smoke_day '2025-03-14 10:35:08'), 'Water the plants', '', 0, 0, 1, 2),
    (0, $(smoke_day '2025-03-14 10:35:08'), $(smoke_day '2025-03-14 10:35:08'), 'Book the train', '', 0, 0, 1, 2);"
  smoke_start '2025-03-14 10:35:00'
  clock=$(smoke_wait_window "Larkspur Organizer")
  holiday=$(smoke_wait_window "$holidays")
  resting "$holiday"
  # The user clicks into the holiday window (not on OK): it has the focus.
  eval "$(xdotool getwindowgeometry --shell "$holiday")"
  xdotool mousemove $((X + 120)) $((Y + 40)) click 1
  smoke_wait_count "$task" 3 200
  for window in $(smoke_windows "$task"); do resting "$window"; done
  reminder_ids=$( (smoke_windows "$holidays"; smoke_windows "$task") | sort)
  [ -n "$shots" ] && import -window root "$shots/reminder_cascade_$language.png"

  # The later windows lie beneath the holiday window, and every head is readable.
  stacking=$(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,//g')
  for window in $reminder_ids; do
    head_covered "$window" && smoke_fail "$language: the caption and title of window $window are covered"
  done
  # None covers the clock, and the clock lies above them all.
  eval "$(xdotool getwindowgeometry --shell "$clock" | sed 's/^/C_/')"
  last=""
  for window in $stacking; do
    window=$((window))
    grep -qx "$window" <<<"$reminder_ids" && last=reminder
    [ "$window" -eq "$clock" ] && last=clock
  done
  [ "$last" = clock ] || smoke_fail "$language: a reminder window lies above the clock"
  for window in $reminder_ids; do
    eval "$(xdotool getwindowgeometry --shell "$window")"
    [ "$X" -lt $((C_X + C_WIDTH)) ] && [ $((X + WIDTH)) -gt "$C_X" ] && [ "$Y" -lt $((C_Y + C_HEIGHT)) ] &&
      [ $((Y + HEIGHT)) -gt "$C_Y" ] && smoke_fail "$language: reminder window $window covers the clock"
  done

  # Return answers the holiday window the user sees on top, not a task window.
  xdotool key Return
  for _ in $(seq 50); do [ -z "$(smoke_windows "$holidays")" ] && break; sleep 0.1; done
  [ -z "$(smoke_windows "$holidays")" ] || smoke_fail "$language: Return did not answer the holiday window"
  [ "$(smoke_windows "$task" | wc -l)" -eq 3 ] || smoke_fail "$language: Return answered a task window"

  # The highest task window lies under the two below it: a click on its title brings it forward
  # and answers nothing; then Return answers it.
  top=""; top_y=9999
  for window in $(smoke_windows "$task"); do
    eval "$(xdotool getwindowgeometry --shell "$window")"
    [ "$Y" -lt "$top_y" ] && top=$window && top_y=$Y
  done
  eval "$(xdotool getwindowgeometry --shell "$top")"
  xdotool mousemove $((X + 120)) $((Y + 40)) click 1
  for _ in $(seq 50); do [ "$(xdotool getactivewindow 2>/dev/null)" = "$top" ] && break; sleep 0.1; done
  [ "$(xdotool getactivewindow 2>/dev/null)" = "$top" ] || smoke_fail "$language: the click did not bring the window forward"
  [ "$(smoke_windows "$task" | wc -l)" -eq 3 ] || smoke_fail "$language: the click on a title answered"
  # The clock stays on top of the window brought forward.
  top_of_stacking() { xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,//g' | awk '{print $NF}'; }
  for _ in $(seq 50); do [ "$(top_of_stacking)" = "$(printf '0x%x' "$clock")" ] && break; sleep 0.1; done
  [ "$(top_of_stacking)" = "$(printf '0x%x' "$clock")" ] ||
    smoke_fail "$language: the window brought forward lies above the clock"
  xdotool key Return
  for _ in $(seq 50); do [ -z "$(xdotool search --onlyvisible --name "^$task\$" | grep -x "$top")" ] && break; sleep 0.1; done
  xdotool search --onlyvisible --name "^$task\$" | grep -qx "$top" &&
    smoke_fail "$language: Return did not answer the window brought forward"
  [ "$(smoke_windows "$task" | wc -l)" -eq 2 ] || smoke_fail "$language: Return answered another window too"
  smoke_stop
  [ "$exit_status" -eq 0 ] || smoke_fail "$language: the program ended with status $exit_status"
done
echo "reminder cascade smoke test passed"
