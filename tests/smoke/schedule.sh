#!/usr/bin/env bash
# Under a window manager, the clock's menu opens the schedule of the real program at its size,
# and a plan made there by dragging over three slots, typing a title and clicking the grid is
# stored as a plan of three slots. $SMOKE_LANGUAGE (English by default) chooses the language
# file; screenshots are left in $SMOKE_SCREENSHOTS when that is set.
source "$(dirname "$0")/lib/common.bash"
source "$(dirname "$0")/lib/clock_menu.bash"
smoke_setup "$1"
language=${SMOKE_LANGUAGE:-English}
printf '[General]\nLanguage=%s\n' "$language" >"$program_dir/L_Organizer.ini"
caption=$(smoke_caption frmSchedule "$language")

smoke_start_wm

smoke_sql "DELETE FROM ToDo;
INSERT INTO ToDo (MesType, Title, ShowDT, ElapseInt) VALUES (1, 'Standup', $(smoke_day '2025-03-14 10:00:00'), 1);"
smoke_start '2025-03-14 09:30:00'
clock=$(smoke_wait_window "Larkspur Organizer")

# View, then its second item.
smoke_choose_from_menu "$clock" 2 Down
schedule=$(smoke_wait_window "$caption")
smoke_expect_size "$schedule" 440x333 "$caption"
smoke_screenshot "schedule-$language-opened" "$schedule"

# Rows are 15 pixels high: two points 30 pixels apart in the day column lie in slots two apart.
xdotool mousemove --window "$schedule" 200 160 mousedown 1
xdotool mousemove --window "$schedule" 200 175
xdotool mousemove --window "$schedule" 200 190 mouseup 1
# New: the second button of the toolbar; the title's editor opens in the marked slots.
marked=$(smoke_window_image "$schedule")
xdotool mousemove --window "$schedule" 37 11 click 1
smoke_wait_image_change "$schedule" "$marked"
xdotool type --delay 30 'Smoke plan'
smoke_screenshot "schedule-$language-typing" "$schedule"
xdotool mousemove --window "$schedule" 200 250 click 1
smoke_screenshot "schedule-$language-written" "$schedule"

stored=""
for _ in $(seq "$(smoke_tenths)"); do
  stored=$(smoke_sql "SELECT MesType || '|' || Title || '|' || ElapseInt || '|' || $(smoke_time_of ShowDT)
                      FROM ToDo WHERE Title = 'Smoke plan';")
  [ -n "$stored" ] && break
  sleep 0.1
done
[[ "$stored" =~ ^1\|Smoke\ plan\|3\|2025-03-14\ [0-9]{2}:(00|30):00$ ]] ||
  smoke_fail "the plan is stored as \"$stored\", expected a plan of three slots on 2025-03-14"

# The week view: the view box's second item, from its list.
xdotool mousemove --window "$schedule" 150 37 click 1
smoke_wait_menus 1
xdotool key Down Return
for _ in $(seq "$(smoke_tenths)"); do
  [ "$(smoke_menus | wc -l)" -eq 0 ] && break
  sleep 0.1
done
smoke_screenshot "schedule-$language-week" "$schedule"

smoke_stop
[ "$exit_status" -eq 0 ] || smoke_fail "the program ended with status $exit_status"
echo "schedule smoke test passed"
