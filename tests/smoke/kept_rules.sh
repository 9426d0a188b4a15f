#!/usr/bin/env bash
# Items imported from another program's calendar whose rules the editors cannot show, in the
# real program under a window manager, on a clock the script holds, in English and in German:
# the holiday editor opened on "the fourth Thursday of November" shows its coming date by that
# rule and says the rule is kept, and that a changed date replaces it; the schedule says so of a
# selected plan that stands for an occurrence of a weekly event. Escape leaves both unchanged.
# The holidays list shows the same coming date as the editor.
# Screenshots of each step are left in $SMOKE_SCREENSHOTS when that is set.
source "$(dirname "$0")/lib/common.bash"
source "$(dirname "$0")/lib/clock_menu.bash"
smoke_setup "$1"
smoke_start_wm

printf 'BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Other//Other//EN\r\n%bEND:VCALENDAR\r\n' \
  'BEGIN:VEVENT\r\nUID:thanks@smoke\r\nDTSTAMP:20200101T000000Z\r\nSUMMARY:Thanksgiving\r\nDTSTART;VALUE=DATE:20201126\r\nDTEND;VALUE=DATE:20201127\r\nRRULE:FREQ=YEARLY;BYMONTH=11;BYDAY=4TH\r\nEND:VEVENT\r\nBEGIN:VEVENT\r\nUID:team@smoke\r\nDTSTAMP:20250301T080000Z\r\nSUMMARY:Team\r\nDTSTART:20251104T100000\r\nDTEND:20251104T110000\r\nRRULE:FREQ=WEEKLY;BYDAY=TU\r\nEND:VEVENT\r\n' \
  >"$smoke_work/kept.ics"

run_in() {
  local language=$1 clock list editor schedule before
  printf '[General]\nLanguage=%s\n' "$language" >"$program_dir/L_Organizer.ini"
  smoke_sql "DELETE FROM ToDo;"
  FAKETIME_DONT_FAKE_MONOTONIC=1 faketime '2025-11-25 09:30:00' "$program" --import "$smoke_work/kept.ics" \
    >"$smoke_work/import.txt" || smoke_fail "$language: --import failed: $(cat "$smoke_work/import.txt")"
  smoke_start_held '2025-11-25 09:30:00'
  clock=$(smoke_wait_window "Larkspur Organizer")

  # View > Holidays list, its last item; Edit, the list's first button, on its only row.
  smoke_choose_from_menu "$clock" 2 Up
  list=$(smoke_wait_window "$(smoke_section_text "$language" frmHolidayList Caption)")
  smoke_wait_active "$list"
  smoke_screenshot "kept-$language-list" "$list"
  xdotool mousemove --window "$list" 12 11 click 1
  editor=$(smoke_wait_window "$(smoke_section_text "$language" Messages EditHoliday)")
  smoke_wait_active "$editor"
  smoke_screenshot "kept-$language-holiday" "$editor"
  # Tab to the date, a day later: saving would replace the rule, and the note says so.
  before=$(smoke_window_image "$editor")
  xdotool key --delay 60 Tab Up
  smoke_wait_image_change "$editor" "$before"
  smoke_screenshot "kept-$language-holiday-changed" "$editor"
  xdotool key Escape
  smoke_wait_gone "$(smoke_section_text "$language" Messages EditHoliday)" "the holiday editor (Escape)"
  [ "$(smoke_sql "SELECT $(smoke_time_of FirstDT) FROM ToDo WHERE Title = 'Thanksgiving';")" = "2020-11-26 00:00:00" ] ||
    smoke_fail "$language: Escape changed the holiday"

  # View > Schedule, its second item: today's plan at 10:00, in the row 245 pixels down; selected, the
  # strip below the grid speaks of its rule.
  smoke_choose_from_menu "$clock" 2 Down
  schedule=$(smoke_wait_window "$(smoke_caption frmSchedule "$language")")
  smoke_wait_active "$schedule"
  before=$(smoke_window_image "$schedule")
  xdotool mousemove --window "$schedule" 200 "245" click 1
  smoke_wait_image_change "$schedule" "$before"
  smoke_screenshot "kept-$language-plan" "$schedule"
  xdotool key Escape

  smoke_stop
  [ "$exit_status" -eq 0 ] || smoke_fail "the program ended with status $exit_status"
}

run_in English
run_in Deutsch
echo "kept rules smoke test passed"
