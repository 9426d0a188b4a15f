#!/usr/bin/env bash
# The Synchronisation page of the real program against a Radicale of the script's own, in English
# and in German, with the keyboard: the server, user and password typed, the collections found
# and one chosen, OK with Return; nothing of synchronisation loaded before the page is opened;
# the password is never written to the settings; the program synchronises the task list with the
# server, without doubling what is there; --sync through the running instance prints the result and fails when the server is gone, and without the running
# instance (the password kept for its session only) says the server refused. Screenshots are left in $SMOKE_SCREENSHOTS when that is set.
source "$(dirname "$0")/lib/common.bash"
source "$(dirname "$0")/lib/clock_menu.bash"
smoke_setup "$1"
smoke_start_wm

# A Radicale on a free port of 127.0.0.1, with one calendar and one address book of alice's.
radicale_dir=$smoke_work/radicale
mkdir -p "$radicale_dir"
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
printf 'alice:secret\n' >"$radicale_dir/users"
cat >"$radicale_dir/config" <<CONFIG
[server]
hosts = 127.0.0.1:$port
[auth]
type = htpasswd
htpasswd_filename = $radicale_dir/users
htpasswd_encryption = plain
[storage]
filesystem_folder = $radicale_dir/collections
[web]
type = none
CONFIG
start_radicale() {
  radicale --config "$radicale_dir/config" 2>>"$radicale_dir/log" &
  radicale_pid=$!
  smoke_services+=("$radicale_pid")
  for _ in $(seq "$(smoke_tenths)"); do
    python3 -c "import socket; socket.create_connection(('127.0.0.1', $port), 1)" 2>/dev/null && return 0
    sleep 0.1
  done
  smoke_fail "radicale did not start: $(cat "$radicale_dir/log")"
}
start_radicale
server=http://127.0.0.1:$port/
/usr/bin/python3 - "$server" <<'PYTHON' || smoke_fail "cannot make the collections"
import sys, caldav, requests
url = sys.argv[1]
principal = caldav.DAVClient(url=url, username="alice", password="secret").principal()
principal.make_calendar(name="Tasks", cal_id="tasks", supported_calendar_component_set=["VTODO", "VEVENT"])
body = ('<?xml version="1.0"?><D:mkcol xmlns:D="DAV:" xmlns:A="urn:ietf:params:xml:ns:carddav"><D:set><D:prop>'
        '<D:resourcetype><D:collection/><A:addressbook/></D:resourcetype><D:displayname>Contacts</D:displayname>'
        '</D:prop></D:set></D:mkcol>')
answer = requests.request("MKCOL", url + "alice/contacts/", data=body, auth=("alice", "secret"))
assert answer.status_code == 201, answer.status_code
PYTHON
phone() {
  /usr/bin/python3 "$(dirname "$0")/../sync/tools/other_device.py" "${server}alice/tasks/" alice secret "$@"
}
phone create-todo phone-1 "Buy milk" 15 >/dev/null || smoke_fail "the phone could not make its to-do"

# open_sync_page CLOCK CAPTION: "Setting" from the clock's menu (its sixth item), on the fourth page; prints
# the window.
open_sync_page() {
  local WIDTH HEIGHT window
  eval "$(xdotool getwindowgeometry --shell "$1" | grep -E '^(WIDTH|HEIGHT)=')"
  xdotool mousemove --window "$1" $((WIDTH / 2)) $((HEIGHT / 2)) click 3
  smoke_wait_menus 1
  xdotool key Down Down Down Down Down Down Return
  window=$(smoke_wait_window "$2" 50)
  smoke_wait_active "$window"
  xdotool key Down Down Down
  echo "$window"
}

# wait_ini_line PATTERN: until the settings file has a line matching it.
wait_ini_line() {
  for _ in $(seq "$(smoke_tenths)"); do
    grep -q "$1" "$program_dir/L_Organizer.ini" 2>/dev/null && return 0
    sleep 0.1
  done
  smoke_fail "no line $1 in the settings"
}

# wait_dialog CAPTION: the id of the program's message box with that caption, once shown.
wait_dialog() {
  local window
  for _ in $(seq "$(smoke_tenths)"); do
    for window in $(smoke_windows "$1"); do
      if xprop -id "$window" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q _NET_WM_WINDOW_TYPE_DIALOG; then
        echo "$window"
        return 0
      fi
    done
    sleep 0.1
  done
  smoke_fail "no message box \"$1\""
}

# mapped PATTERN: whether the running program has a file matching it mapped.
mapped() {
  grep -qE "$1" "/proc/$app_pid/maps"
}

# One round in a language: set up, find, choose, OK; the phone's to-do arrives.
round() {
  local language=$1 caption window box
  caption=$(smoke_caption frmSettings "$language")
  printf '[General]\nLanguage=%s\n' "$language" >"$program_dir/L_Organizer.ini"
  smoke_start
  clock=$(smoke_wait_window "Larkspur Organizer")
  # Switched off: neither the synchronisation module nor the network and secret store libraries
  # are loaded once the clock is up; the Synchronisation page loads the module.
  ! mapped 'LarkspurSync|libQt6Network|keychain' || smoke_fail "synchronisation is loaded while it is switched off"
  window=$(open_sync_page "$clock" "$caption")
  for _ in $(seq "$(smoke_tenths)"); do mapped LarkspurSync && break; sleep 0.1; done
  mapped LarkspurSync || smoke_fail "the Synchronisation page did not load the synchronisation module"
  xdotool key Tab
  xdotool type --delay 10 "$server"
  xdotool key Tab
  xdotool type --delay 10 alice
  xdotool key Tab
  xdotool type --delay 10 secret
  # Find collections (the button keeps the focus), then the first of the list ticked.
  xdotool key Tab space
  smoke_wait_settled "$window"
  xdotool key Tab Home space
  smoke_screenshot "sync-settings-found-$language" "$window"
  xdotool key Return
  smoke_wait_gone "$caption" "the settings"
  wait_ini_line '^Collections=calendar|token|http://127.0.0.1:'"$port"'/alice/tasks/$'
  ! grep -q secret "$program_dir/L_Organizer.ini" || smoke_fail "the password was written to the settings"
  # No secret store on this desktop: said so in a message box.
  box=$(wait_dialog "$(sed -n 's/^SyncCaption=//p' "$program_dir/Languages/$language.lng")")
  smoke_screenshot "sync-no-secret-store-$language" "$box"
  xdotool windowactivate --sync "$box" 2>/dev/null || xdotool windowfocus --sync "$box"
  xdotool key Return
  # The program synchronised by itself: the phone's to-do is here, a task of here is there.
  for _ in $(seq "$(smoke_tenths)"); do
    [ "$(smoke_sql "SELECT COUNT(*) FROM ToDo WHERE Title = 'Buy milk';")" = 1 ] && break
    sleep 0.1
  done
  [ "$(smoke_sql "SELECT COUNT(*) FROM ToDo WHERE Title = 'Buy milk';")" = 1 ] || smoke_fail "the phone's to-do did not arrive"
  # --sync through the running instance, which has the password: the result in the page's words.
  local said status
  status=0
  said=$("$program" --sync 2>&1) || status=$?
  [ "$status" -eq 0 ] || smoke_fail "--sync failed ($status): $said"
  [[ "$said" == "$(sed -n 's/^SyncNothingChanged=//p' "$program_dir/Languages/$language.lng" | sed 's/%1.*//')"* ]] ||
    smoke_fail "--sync said: $said"
  # The server stopped: said so, and a failure status.
  kill "$radicale_pid"
  wait "$radicale_pid" 2>/dev/null || true
  status=0
  said=$("$program" --sync 2>&1) || status=$?
  [ "$status" -eq 1 ] || smoke_fail "--sync without a server ended with $status: $said"
  [[ "$said" == "$(sed -n 's/^SyncNotReachable=//p' "$program_dir/Languages/$language.lng" | sed 's/%1.*//')"* ]] ||
    smoke_fail "--sync without a server said: $said"
  smoke_stop
  [ "$exit_status" -eq 0 ] || smoke_fail "the program ended with status $exit_status"
  # Without a running instance, here; the password was kept only for that session.
  start_radicale
  status=0
  said=$("$program" --sync 2>&1) || status=$?
  [ "$status" -eq 1 ] || smoke_fail "--sync without a password ended with $status: $said"
  [[ "$said" == *"$(sed -n 's/^SyncStatusUnauthorized=//p' "$program_dir/Languages/$language.lng")"* ]] ||
    smoke_fail "--sync without a password said: $said"
}

smoke_sql "DELETE FROM ToDo WHERE MesType <> 2;"
export LC_ALL=en_US.UTF-8 LANG=en_US.UTF-8
round English
[ "$(phone list | python3 -c 'import json, sys; print(len(json.load(sys.stdin)))')" = 1 ] || smoke_fail "items doubled on the server"

# German: a fresh program folder state, the same server.
smoke_sql "DELETE FROM ToDo WHERE MesType <> 2;"
smoke_sql "DROP TABLE IF EXISTS SyncItem; DROP TABLE IF EXISTS SyncPending; DROP TABLE IF EXISTS SyncCollection; DROP TABLE IF EXISTS SyncRow;"
export LC_ALL=de_DE.UTF-8 LANG=de_DE.UTF-8
round Deutsch
echo "sync settings smoke test passed"
