#!/usr/bin/env bash
# The real program and a phone (Python's caldav) on one Radicale calendar, on a clock the script
# holds, in English and in German: the phone's to-do with a 15-minute alarm rings here 15 minutes
# before it is due and, answered "Done", is completed on the phone; a task made in the editor
# here reaches the phone. Screenshots are left in $SMOKE_SCREENSHOTS when that is set.
source "$(dirname "$0")/lib/common.bash"
source "$(dirname "$0")/lib/clock_menu.bash"
source "$(dirname "$0")/lib/sync.bash"
smoke_setup "$1"
smoke_start_wm
smoke_radicale_setup

# phone_item TITLE: the phone's "summary|status" of the item with that title, or nothing.
phone_item() {
  phone list | python3 -c 'import json, sys
for item in json.load(sys.stdin):
    if item["summary"] == sys.argv[1]:
        print(item["summary"] + "|" + item["status"])' "$1"
}

# wait_phone_item TITLE STATUS: until the phone sees the item with that status.
wait_phone_item() {
  for _ in $(seq "$(smoke_tenths)"); do
    [ "$(phone_item "$1")" = "$1|$2" ] && return 0
    sleep 0.5
  done
  smoke_fail "the phone sees \"$(phone_item "$1")\", not \"$1|$2\""
}

# round LANGUAGE TODO TASK DATE_DIGITS: the phone's to-do TODO rings and is done; the task TASK
# is made in the editor on the date typed as DATE_DIGITS.
round() {
  local language=$1 todo=$2 task=$3 caption window due ring_at reminder editor
  caption=$(smoke_caption frmSettings "$language")
  phone create-todo "phone-$language" "$todo" 15 >/dev/null || smoke_fail "the phone could not make its to-do"
  # The phone's to-do is due tomorrow; the held clock stands 25 minutes before that.
  due=$(phone get "phone-$language" | python3 -c 'import json, re, sys
print(re.search(r"\nDUE[^:]*:(\d{8}T\d{6})Z", json.load(sys.stdin)["data"]).group(1))')
  due=$(date -d "${due:0:4}-${due:4:2}-${due:6:2} ${due:9:2}:${due:11:2}:${due:13:2} UTC" '+%Y-%m-%d %H:%M:%S')
  ring_at=$(date -d "$due 15 minutes ago 2 seconds" '+%Y-%m-%d %H:%M:%S')
  printf '[General]\nLanguage=%s\n' "$language" >"$program_dir/L_Organizer.ini"
  smoke_start_held "$(date -d "$due 25 minutes ago" '+%Y-%m-%d %H:%M:%S')"
  clock=$(smoke_wait_window "Larkspur Organizer")
  window=$(open_sync_page "$clock" "$caption")
  sign_in_on_sync_page "$window"
  xdotool key Return
  smoke_wait_gone "$caption" "the settings"
  wait_ini_line '^Collections=calendar|'
  # No secret store on this desktop: the password stays for the session.
  window=$(wait_dialog "$(language_text "$language" SyncCaption)")
  smoke_answer_window "$window"
  wait_phone_todo "$todo"

  # Its alarm rings here 15 minutes before it is due; "Done" completes it on the phone.
  smoke_set_clock "$ring_at"
  reminder=$(smoke_wait_window "$(language_text "$language" OnceTask)" 600)
  smoke_screenshot "sync-devices-ringing-$language" "$reminder"
  # Come due is not done: once the synchronisation after it has run, the phone still has it open.
  for _ in $(seq "$(smoke_tenths)"); do
    [ "$(smoke_sql "SELECT COUNT(*) FROM SyncPending;")" = 0 ] && break
    sleep 0.1
  done
  [ "$(phone_item "$todo")" = "$todo|" ] || smoke_fail "ringing here, the phone sees \"$(phone_item "$todo")\""
  smoke_answer_window "$reminder"
  smoke_wait_gone "$(language_text "$language" OnceTask)" "the reminder"
  wait_phone_item "$todo" COMPLETED

  # A task made here in the editor reaches the phone a moment later.
  smoke_choose_from_menu "$clock" 1
  editor=$(smoke_wait_window "$(language_text "$language" NewToDo)..." 50)
  smoke_wait_active "$editor"
  xdotool type --delay 20 "$task"
  xdotool mousemove --window "$editor" 200 71 click 1
  xdotool type --delay 20 "$4"
  xdotool mousemove --window "$editor" 116 71 click 1
  xdotool type --delay 20 "093000"
  smoke_screenshot "sync-devices-task-$language" "$editor"
  xdotool key Return
  smoke_wait_gone "$(language_text "$language" NewToDo)..." "the task editor"
  wait_phone_item "$task" NEEDS-ACTION

  smoke_stop
  [ "$exit_status" -eq 0 ] || smoke_fail "the program ended with status $exit_status"
}

smoke_sql "DELETE FROM ToDo WHERE MesType <> 2;"
export LC_ALL=en_US.UTF-8 LANG=en_US.UTF-8
round English "Buy milk" "Call Anna" 12242027

# German: a fresh program folder state, the same server.
smoke_sql "DELETE FROM ToDo WHERE MesType <> 2;"
smoke_sql "DROP TABLE IF EXISTS SyncItem; DROP TABLE IF EXISTS SyncPending; DROP TABLE IF EXISTS SyncCollection; DROP TABLE IF EXISTS SyncRow;"
export LC_ALL=de_DE.UTF-8 LANG=de_DE.UTF-8
round Deutsch "Milch kaufen" "Anna anrufen" 24122027
echo "sync devices smoke test passed"
