#!/usr/bin/env bash
# Under a window manager, the real program's dialogs answer the keys of every desktop dialog:
# Return presses OK in the settings, also after the font dialog was used; Escape closes the font
# dialog as Cancel does; Tab leaves the task description; digits typed into a date field fill
# day, month and year in the regional order. A first start without a language in the settings
# speaks the desktop's language. Screenshots are left in $SMOKE_SCREENSHOTS when that is set.
source "$(dirname "$0")/lib/common.bash"
source "$(dirname "$0")/lib/clock_menu.bash"
smoke_setup "$1"
smoke_start_wm

# smoke_wait_gone NAME: waits until no visible window is titled NAME.
smoke_wait_gone() {
  for _ in $(seq 50); do [ -z "$(smoke_windows "$1")" ] && return 0; sleep 0.1; done
  smoke_fail "\"$1\" is still open"
}

# smoke_wait_focus WINDOW: waits until the window manager gave the window the focus.
smoke_wait_focus() {
  for _ in $(seq 50); do [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ] && return 0; sleep 0.1; done
  smoke_fail "window $1 did not get the focus"
}

# open_settings CLOCK: the menu's "Setting", the sixth item.
open_settings() {
  local WIDTH HEIGHT
  eval "$(xdotool getwindowgeometry --shell "$1" | grep -E '^(WIDTH|HEIGHT)=')"
  xdotool mousemove --window "$1" $((WIDTH / 2)) $((HEIGHT / 2)) click 3
  smoke_wait_menus 1
  xdotool key Down Down Down Down Down Down Return
}

# new_task DAY_DIGITS DESCRIPTION: fills a new task in the open editor $editor with the keyboard
# and the mouse: a title, the date typed into the date field, 09:30:00 into the time field, a
# description followed by Tab, then Return.
new_task() {
  smoke_wait_focus "$editor"
  xdotool type --delay 20 "X-ray"
  # The fields the clicks hit: the first of the date, the hours of the time, the description.
  xdotool mousemove --window "$editor" 200 71 click 1
  xdotool type --delay 20 "$1"
  xdotool mousemove --window "$editor" 116 71 click 1
  xdotool type --delay 20 "093000"
  xdotool mousemove --window "$editor" 100 270 click 1
  xdotool type --delay 20 "$2"
  xdotool key Tab
  smoke_screenshot "dialog-keys-task-$LC_ALL" "$editor"
  xdotool key Return
}

stored_task() {
  smoke_sql "SELECT $(smoke_time_of ShowDT) || '|' || Comment FROM ToDo WHERE Title = 'X-ray';"
}

# A German desktop, no language chosen yet.
export LC_ALL=de_DE.UTF-8 LANG=de_DE.UTF-8
settings_caption=$(smoke_caption frmSettings Deutsch)
# Qt's own German, "Schriftart auswählen", as a pattern free of the umlaut: the search matches
# in the C locale when no German one is installed.
font_caption="Schriftart ausw.*hlen"
smoke_start
clock=$(smoke_wait_window "Larkspur Organizer")

open_settings "$clock"
settings=$(smoke_wait_window "$settings_caption" 50)
smoke_wait_focus "$settings"
smoke_screenshot dialog-keys-settings "$settings"
xdotool key Return
smoke_wait_gone "$settings_caption"
grep -qx 'Language=Deutsch' "$program_dir/L_Organizer.ini" || smoke_fail "OK did not store the desktop's language"

# The clock page, its font button with the keyboard, Escape in the font dialog, then Return.
rm "$program_dir/L_Organizer.ini"
open_settings "$clock"
settings=$(smoke_wait_window "$settings_caption" 50)
smoke_wait_focus "$settings"
xdotool key Down Tab space
font_dialog=$(smoke_wait_window "$font_caption" 50)
smoke_wait_focus "$font_dialog"
smoke_screenshot dialog-keys-font "$font_dialog"
xdotool key Escape
smoke_wait_gone "$font_caption"
[ -n "$(smoke_windows "$settings_caption")" ] || smoke_fail "Escape in the font dialog closed the settings"
smoke_wait_focus "$settings"
xdotool key Return
smoke_wait_gone "$settings_caption"
[ -z "$(smoke_windows "$font_caption")" ] || smoke_fail "Return opened the font dialog again"
[ -f "$program_dir/L_Organizer.ini" ] || smoke_fail "Return after the font dialog did not press OK"

editor_caption="$(sed -n 's/^NewToDo=//p' "$program_dir/Languages/Deutsch.lng")..."
smoke_choose_from_menu "$clock" 1
editor=$(smoke_wait_window "$editor_caption" 50)
new_task 24122027 "Bring the X-ray"
smoke_wait_gone "$editor_caption"
[ "$(stored_task)" = "2027-12-24 09:30:00|Bring the X-ray" ] || smoke_fail "stored task: $(stored_task)"
smoke_stop
[ "$exit_status" -eq 0 ] || smoke_fail "the program ended with status $exit_status"

# A US desktop in English: the month comes first.
export LC_ALL=en_US.UTF-8 LANG=en_US.UTF-8
printf '[General]\nLanguage=English\n' >"$program_dir/L_Organizer.ini"
smoke_sql "DELETE FROM ToDo;"
smoke_start
clock=$(smoke_wait_window "Larkspur Organizer")
smoke_choose_from_menu "$clock" 1
editor=$(smoke_wait_window "$(smoke_message NewToDo)..." 50)
new_task 12242027 "Bring the X-ray"
smoke_wait_gone "$(smoke_message NewToDo)..."
[ "$(stored_task)" = "2027-12-24 09:30:00|Bring the X-ray" ] || smoke_fail "stored task: $(stored_task)"
smoke_stop
[ "$exit_status" -eq 0 ] || smoke_fail "the program ended with status $exit_status"
echo "dialog keys smoke test passed"
