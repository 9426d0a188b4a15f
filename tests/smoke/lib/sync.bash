# Sourced by the smoke scripts of synchronisation, after common.bash and clock_menu.bash: a
# Radicale of the script's own, Python's caldav as the phone, and the Synchronisation page.

# smoke_radicale_start: Radicale on $port with the storage of $radicale_dir; sets $radicale_pid.
smoke_radicale_start() {
  radicale --config "$radicale_dir/config" 2>>"$radicale_dir/log" &
  radicale_pid=$!
  smoke_services+=("$radicale_pid")
  for _ in $(seq "$(smoke_tenths)"); do
    python3 -c "import socket; socket.create_connection(('127.0.0.1', $port), 1)" 2>/dev/null && return 0
    sleep 0.1
  done
  smoke_fail "radicale did not start: $(cat "$radicale_dir/log")"
}

# smoke_radicale_stop: the server gone, as a server that went down.
smoke_radicale_stop() {
  kill "$radicale_pid"
  wait "$radicale_pid" 2>/dev/null || true
}

# smoke_radicale_setup: a Radicale on a free port of 127.0.0.1 with alice's (password "secret")
# calendar "tasks" and address book "contacts"; sets $server (its URL), $port, $radicale_dir.
smoke_radicale_setup() {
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
[logging]
level = info
CONFIG
  smoke_radicale_start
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
}

# phone COMMAND [ARGS...]: Python's caldav on alice's calendar (tests/sync/tools/other_device.py).
phone() {
  /usr/bin/python3 "$smoke_sync_tools/other_device.py" "${server}alice/tasks/" alice secret "$@"
}
smoke_sync_tools=$(readlink -f "$(dirname "${BASH_SOURCE[0]}")/../../sync/tools")

# open_sync_page CLOCK CAPTION: "Setting" from the clock's menu (its sixth item), on the fourth
# page; prints the window.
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

# home_listings: how many times Radicale has answered the listing of alice's collections.
home_listings() {
  grep -c "PROPFIND response status for '/alice/' with depth '1'" "$radicale_dir/log" || true
}

# sign_in_on_sync_page WINDOW: on the page just opened, the server, user and password typed,
# the collections found (the button keeps the focus) and the first of the list ticked. The list
# is filled once the server has answered its listing, whatever the time that takes.
sign_in_on_sync_page() {
  local listed
  listed=$(home_listings)
  xdotool key Tab
  xdotool type --delay 10 "$server"
  xdotool key Tab
  xdotool type --delay 10 alice
  xdotool key Tab
  xdotool type --delay 10 secret
  xdotool key Tab space
  for _ in $(seq "$(smoke_tenths)"); do
    [ "$(home_listings)" -gt "$listed" ] && break
    sleep 0.1
  done
  [ "$(home_listings)" -gt "$listed" ] || smoke_fail "the collections were not looked for"
  smoke_wait_settled "$1"
  xdotool key Tab Home space
}

# wait_ini_line PATTERN: until the settings file has a line matching it.
wait_ini_line() {
  for _ in $(seq "$(smoke_tenths)"); do
    grep -q "$1" "$program_dir/L_Organizer.ini" 2>/dev/null && return 0
    sleep 0.1
  done
  smoke_fail "no line $1 in the settings"
}

# wait_phone_todo TITLE: until the phone's to-do of that title is a task here.
wait_phone_todo() {
  for _ in $(seq "$(smoke_tenths)"); do
    [ "$(smoke_sql "SELECT COUNT(*) FROM ToDo WHERE Title = '$1';")" = 1 ] && return 0
    sleep 0.1
  done
  smoke_fail "the phone's to-do did not arrive"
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

# language_text LANGUAGE KEY: a text of the language file, wherever its section.
language_text() {
  sed -n "s/^$2=//p" "$program_dir/Languages/$1.lng" | head -n1 | tr -d '\r'
}
