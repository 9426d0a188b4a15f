#!/usr/bin/env bash
# The missed reminders' list of the real program under a window manager, in English and German:
# 300 reminders due at start-up (the program was not running) show one list of all 300 and no
# window of their own, without taking the focus from the window the user types in; the clock's
# menu opens meanwhile; the keyboard walks the list (a click on a title, the arrows, Return on Done),
# and Escape dismisses no unanswered row. Screenshots are left in $SMOKE_SCREENSHOTS when set.
source "$(dirname "$0")/lib/common.bash"
source "$(dirname "$0")/lib/clock_menu.bash"
smoke_setup "$1"
smoke_start_wm

# open_records: the reminders recorded as on the screen.
open_records() {
  smoke_sql "SELECT Count(*) FROM OpenReminders;"
}

for language in English Deutsch; do
  printf '[General]\nLanguage=%s\n' "$language" >"$program_dir/L_Organizer.ini"
  # Its caption counts the rows: "Missed reminders (300)", matched as a pattern.
  list_caption=$(smoke_caption frmMissedReminders "$language")
  once_caption=$(sed -n '/^\[Messages\]/,/^\[/s/^OnceTask=//p' "$program_dir/Languages/$language.lng" | tr -d '\r')
  # 300 one-time tasks due one a minute from 10:00, each active for a day; the program starts at 16:00.
  # The first start makes the table of open reminders; the second begins without any.
  smoke_sql "DELETE FROM OpenReminders;" 2>/dev/null || true
  smoke_sql "DELETE FROM ToDo;
    WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300)
    INSERT INTO ToDo (MesType, FirstDT, ShowDT, Title, Comment, PeriodInt, PeriodType, ElapseInt, ElapseType)
    SELECT 0, $(smoke_day '2025-03-14 10:00:00') + i / 1440.0, $(smoke_day '2025-03-14 10:00:00') + i / 1440.0,
           'Reminder ' || i, '', 0, 0, 1, 3 FROM n;"

  # The user types in another program's window.
  xmessage -name larkspur-typing "typing here" &
  typing_pid=$!
  smoke_pids+=("$typing_pid")
  typing=""
  for _ in $(seq "$(smoke_tenths)"); do
    typing=$(xdotool search --onlyvisible --classname larkspur-typing 2>/dev/null | head -n1 || true)
    [ -n "$typing" ] && break
    sleep 0.1
  done
  [ -n "$typing" ] || smoke_fail "$language: the typing window did not appear"
  xdotool windowactivate --sync "$typing" 2>/dev/null || xdotool windowfocus --sync "$typing"
  smoke_wait_active "$typing"

  started=$(date +%s%N)
  smoke_start_held '2025-03-14 16:00:00'
  clock=$(smoke_wait_window "Larkspur Organizer")
  # The clock answers while the reminders open: its menu comes up, Escape closes it.
  eval "$(xdotool getwindowgeometry --shell "$clock" | grep -E '^(WIDTH|HEIGHT)=')"
  xdotool mousemove --window "$clock" $((WIDTH / 2)) $((HEIGHT / 2)) click 3
  smoke_wait_menus 1
  xdotool key Escape
  list=$(smoke_wait_window "$list_caption \\(300\\)")
  echo "$language: the list of 300 after $(( ($(date +%s%N) - started) / 1000000 )) ms"
  [ "$(open_records)" = 300 ] || smoke_fail "$language: $(open_records) reminders recorded, expected 300"
  [ "$(smoke_windows "$once_caption" | wc -l)" -eq 0 ] || smoke_fail "$language: reminder windows beside the list"
  [ "$(xdotool getactivewindow)" = "$typing" ] || smoke_fail "$language: the reminders took the focus"
  smoke_screenshot "missed-reminders-$language" "$list"

  # A click on the first row's title, Down, Right twice to its Done, Return: the second row goes.
  eval "$(xdotool getwindowgeometry --shell "$list")"
  xdotool mousemove $((X + 300)) $((Y + 18 + 8 + 32)) click 1
  smoke_wait_active "$list"
  xdotool key Down Right Right Return
  smoke_wait_window "$list_caption \\(299\\)" >/dev/null
  [ "$(smoke_sql "SELECT Count(*) FROM OpenReminders o JOIN ToDo t ON t.TDID = o.TDID WHERE t.Title = 'Reminder 2';")" = 0 ] ||
    smoke_fail "$language: Return on the second row's Done did not answer \"Reminder 2\""
  [ "$(open_records)" = 299 ] || smoke_fail "$language: $(open_records) reminders recorded after one answer"
  # Escape dismisses nothing: the keys after it still reach the list, which answers one more row.
  xdotool key Escape Down Return
  smoke_wait_window "$list_caption \\(298\\)" >/dev/null
  [ "$(open_records)" = 298 ] || smoke_fail "$language: Escape answered a reminder"

  smoke_stop
  [ "$exit_status" -eq 0 ] || smoke_fail "$language: the program ended with status $exit_status"
  kill "$typing_pid" 2>/dev/null || true
  wait "$typing_pid" 2>/dev/null || true
done
echo "missed reminders smoke test passed"
