#!/usr/bin/env bash
# The clock's menu opens the task editor and the task list of the real program, each at its
# own fixed size. Screenshots of both are left in $SMOKE_SCREENSHOTS when that is set.
source "$(dirname "$0")/lib/common.bash"
source "$(dirname "$0")/lib/clock_menu.bash"
smoke_setup "$1"

editor_caption="$(smoke_message NewToDo)..."
list_caption=$(smoke_caption frmToDoList)

smoke_start
clock=$(smoke_wait_window "Larkspur Organizer")

smoke_choose_from_menu "$clock" 1
editor=$(smoke_wait_window "$editor_caption" 50)
smoke_expect_size "$editor" 309x370 "$editor_caption"
smoke_screenshot tasks-editor "$editor"

smoke_choose_from_menu "$clock" 2
list=$(smoke_wait_window "$list_caption" 50)
smoke_expect_size "$list" 519x308 "$list_caption"
smoke_screenshot tasks-list "$list"

smoke_stop
[ "$exit_status" -eq 0 ] || smoke_fail "the program ended with status $exit_status"
echo "tasks smoke test passed"
