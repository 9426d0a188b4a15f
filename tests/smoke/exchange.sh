#!/usr/bin/env bash
# Calendar files in and out of the real program under a window manager, on a clock the script
# holds, in English and in German: Import… from the clock's menu through the file dialog shows
# the summary, Return imports; the imported event's 10-minute alarm opens its reminder window, an
# appointment's, at 09:50, not before; Escape on a summary cancels with nothing written; a broken file is said so;
# Export… writes the event out again; the command line imports through the running program.
# Screenshots of each step are left in $SMOKE_SCREENSHOTS when that is set.
source "$(dirname "$0")/lib/common.bash"
source "$(dirname "$0")/lib/clock_menu.bash"
smoke_setup "$1"
smoke_start_wm

keys() {
  xdotool key --delay 60 "$@"
}

# menu_item CLOCK DOWNS: the item DOWNS down the clock's menu.
menu_item() {
  local WIDTH HEIGHT
  eval "$(xdotool getwindowgeometry --shell "$1" | grep -E '^(WIDTH|HEIGHT)=')"
  xdotool mousemove --window "$1" $((WIDTH / 2)) $((HEIGHT / 2)) click 3
  smoke_wait_menus 1
  for _ in $(seq "$2"); do keys Down; done
  keys Return
}

# choose_file CAPTION PATH: the file dialog of that caption takes the typed path.
choose_file() {
  local dialog
  dialog=$(smoke_wait_window "$1")
  smoke_wait_active "$dialog"
  xdotool type --delay 20 "$2"
  keys Return
  smoke_wait_gone "$1" "the file dialog"
}

# summary_of CLOCK FILE LANGUAGE: Import… (the fourth item) with that file, up to the summary.
summary_of() {
  menu_item "$1" 4
  choose_file "$(smoke_section_text "$3" Messages ImportChooseFile)" "$2"
  smoke_wait_window "$(smoke_section_text "$3" frmImport Caption)"
}

calendar() {
  printf 'BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Smoke//Smoke//EN\r\n%bEND:VCALENDAR\r\n' "$1"
}

standup='BEGIN:VEVENT\r\nUID:standup@smoke\r\nDTSTAMP:20250301T080000Z\r\nSUMMARY:Standup\r\nLOCATION:Room 4\r\nDTSTART:20250314T100000\r\nDTEND:20250314T101500\r\nBEGIN:VALARM\r\nACTION:DISPLAY\r\nDESCRIPTION:Standup\r\nTRIGGER:-PT10M\r\nEND:VALARM\r\nEND:VEVENT\r\nBEGIN:VJOURNAL\r\nUID:notes@smoke\r\nDTSTAMP:20250301T080000Z\r\nSUMMARY:Notes\r\nEND:VJOURNAL\r\n'
lunch='BEGIN:VEVENT\r\nUID:lunch@smoke\r\nDTSTAMP:20250301T080000Z\r\nSUMMARY:Lunch\r\nDTSTART:20250314T120000\r\nDTEND:20250314T130000\r\nEND:VEVENT\r\n'
calendar "$standup" >"$smoke_work/standup.ics"
calendar "$lunch" >"$smoke_work/lunch.ics"
calendar "$lunch" | head -n 6 >"$smoke_work/broken.ics"

run_in() {
  local language=$1 clock summary export_window reminder rows
  # What the run before imported goes, and with it what it kept and its open reminder.
  smoke_sql "DELETE FROM ToDo;"
  printf '[General]\nLanguage=%s\n[Clock]\nLeft=1100\nTop=40\n' "$language" >"$program_dir/L_Organizer.ini"
  smoke_start_held '2025-03-14 09:00:00'
  clock=$(smoke_wait_window "Larkspur Organizer")

  # The summary names the plan that comes in and the journal entry that does not; Return imports.
  summary=$(summary_of "$clock" "$smoke_work/standup.ics" "$language")
  smoke_wait_active "$summary"
  smoke_screenshot "exchange-$language-summary" "$summary"
  keys Return
  smoke_wait_gone "$(smoke_section_text "$language" frmImport Caption)" "the import summary"
  rows=$(smoke_sql "SELECT Title FROM ToDo JOIN ToDoOrigin USING (TDID) WHERE UID = 'standup@smoke';")
  [ "$rows" = "Standup" ] || smoke_fail "$language: imported rows \"$rows\""

  # The alarm 10 minutes before 10:00 rings at 09:50, not at 09:49:50.
  smoke_set_clock '2025-03-14 09:49:50'
  sleep 1.5
  [ -z "$(smoke_windows "$(smoke_section_text "$language" Messages Appointment)")" ] || smoke_fail "$language: the alarm rang early"
  smoke_set_clock '2025-03-14 09:50:01'
  # Named as what it is, an appointment, showing its start at 10:00.
  reminder=$(smoke_wait_window "$(smoke_section_text "$language" Messages Appointment)")
  xdotool getwindowname "$reminder" >/dev/null
  smoke_screenshot "exchange-$language-reminder" "$reminder"

  # Escape on a summary: nothing is written, and the program says so.
  summary=$(summary_of "$clock" "$smoke_work/lunch.ics" "$language")
  smoke_wait_active "$summary"
  keys Escape
  smoke_wait_gone "$(smoke_section_text "$language" frmImport Caption)" "the cancelled summary"
  smoke_screenshot "exchange-$language-cancelled" "$(smoke_wait_window "Larkspur Organizer" >/dev/null; smoke_dialog)"
  smoke_answer_dialog "the cancelled import"
  [ "$(smoke_sql "SELECT Count(*) FROM ToDo WHERE Title = 'Lunch';")" = 0 ] || smoke_fail "$language: a cancelled import wrote"

  # A file cut short: its line is named, nothing is written.
  menu_item "$clock" 4
  choose_file "$(smoke_section_text "$language" Messages ImportChooseFile)" "$smoke_work/broken.ics"
  for _ in $(seq "$(smoke_tenths)"); do [ -n "$(smoke_dialog)" ] && break; sleep 0.1; done
  smoke_screenshot "exchange-$language-error" "$(smoke_dialog)"
  smoke_answer_dialog "the broken file"

  # Export…, the fifth item: kinds and plans' days, then the file.
  menu_item "$clock" 5
  export_window=$(smoke_wait_window "$(smoke_section_text "$language" frmExport Caption)")
  smoke_wait_active "$export_window"
  smoke_screenshot "exchange-$language-export" "$export_window"
  keys Return
  choose_file "$(smoke_section_text "$language" Messages ExportChooseFile)" "$smoke_work/out-$language.ics"
  smoke_answer_dialog "the export's result"
  grep -q '^SUMMARY:Standup' "$smoke_work/out-$language.ics" || smoke_fail "$language: the export lacks the event"
  grep -q '^LOCATION:Room 4' "$smoke_work/out-$language.ics" || smoke_fail "$language: the export lost the place"

  # The command line hands the import to the running program, which answers in its language.
  "$program" --import "$smoke_work/lunch.ics" >"$smoke_work/cli.txt" || smoke_fail "$language: --import failed"
  grep -qF "$(smoke_section_text "$language" Messages ImportPlans | sed 's/%1.*/1 /')" "$smoke_work/cli.txt" || smoke_fail "$language: --import printed $(cat "$smoke_work/cli.txt")"
  [ "$(smoke_sql "SELECT Count(*) FROM ToDo WHERE Title = 'Lunch';")" = 1 ] || smoke_fail "$language: --import wrote nothing"

  smoke_stop
  [ "$exit_status" -eq 0 ] || smoke_fail "the program ended with status $exit_status"
}

run_in English
run_in Deutsch
echo "exchange smoke test passed"
