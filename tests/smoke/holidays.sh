#!/usr/bin/env bash
# Under a window manager, the clock's menu of the real program opens the holiday editor and the
# holidays list at their fixed sizes. A holiday typed with the keyboard and saved with Return,
# whose notice has begun, is announced by the running program and listed.
# SMOKE_LANGUAGE names the language file (English by default), SMOKE_LOCALE the regional
# formats (C.UTF-8 by default; the day must come first in the short date); screenshots are left
# in $SMOKE_SCREENSHOTS when that is set.
source "$(dirname "$0")/lib/common.bash"
source "$(dirname "$0")/lib/clock_menu.bash"
smoke_setup "$1"

language=${SMOKE_LANGUAGE:-English}
export LC_ALL=${SMOKE_LOCALE:-C.UTF-8}
printf '[General]\nLanguage=%s\n' "$language" >"$program_dir/L_Organizer.ini"

# text_of SECTION KEY: a value of the chosen language file.
text_of() {
  local text
  text=$(sed -n "/^\[$1\]/,/^\[/s/^$2=//p" "$program_dir/Languages/$language.lng" | tr -d '\r')
  [ -n "$text" ] || smoke_fail "no $2 in [$1] of $language.lng"
  echo "$text"
}
editor_caption="$(text_of Messages NewHoliday)..."
list_caption=$(text_of frmHolidayList Caption)
reminder_caption=$(text_of Messages Holidays)

smoke_start_wm

smoke_sql "DELETE FROM ToDo;"
smoke_start '2025-12-23 10:00:00'
clock=$(smoke_wait_window "Larkspur Organizer")

# Create > Holiday.
smoke_choose_from_menu "$clock" 1 Down
editor=$(smoke_wait_window "$editor_caption" 50)
smoke_expect_size "$editor" 238x263 "$editor_caption"
smoke_screenshot "holidays-editor-$language" "$editor"

# The prompt is selected in the title: typing replaces it. Then the day of the date, one up
# from today, and Return for OK; one day of notice is the default. The keys go to the window
# that has the focus, so first wait until the window manager gave it to the editor.
smoke_wait_active "$editor"
xdotool type --delay 20 "Christmas Eve"
xdotool key Tab Up
smoke_screenshot "holidays-editor-typed-$language" "$editor"
xdotool key Return
smoke_wait_gone "$editor_caption" "the editor (Return)"

# Its notice runs from 23 December 00:00: the next tick announces it, without a restart.
reminder=$(smoke_wait_window "$reminder_caption" 50)
smoke_screenshot "holidays-reminder-$language" "$reminder"

# View > Holidays list, the last item of its submenu.
smoke_choose_from_menu "$clock" 2 Up
list=$(smoke_wait_window "$list_caption" 50)
smoke_expect_size "$list" 263x438 "$list_caption"
smoke_screenshot "holidays-list-$language" "$list"

smoke_stop
[ "$exit_status" -eq 0 ] || smoke_fail "the program ended with status $exit_status"
row=$(smoke_sql "SELECT Title || '|' || ElapseInt || '|' || $(smoke_time_of FirstDT) || '|' || $(smoke_time_of ShowDT)
FROM ToDo WHERE MesType = 2;")
expected="Christmas Eve|1|2024-12-24 00:00:00|2026-12-23 00:00:00"
[ "$row" = "$expected" ] || smoke_fail "the holiday is stored as \"$row\", expected \"$expected\""
echo "holidays smoke test passed"
