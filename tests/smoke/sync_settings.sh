#!/usr/bin/env bash
# The Synchronisation page of the real program against a Radicale of the script's own, in English
# and in German, with the keyboard: the server, user and password typed, the collections found
# and one chosen, OK with Return; nothing of synchronisation loaded before the page is opened;
# the password is never written to the settings; opened again, the page names the chosen calendar
# as the server does; the program synchronises the task list with the
# server, without doubling what is there; --sync through the running instance prints the result and fails when the server is gone, and without the running
# instance (the password kept for its session only) says the server refused. Screenshots are left in $SMOKE_SCREENSHOTS when that is set.
source "$(dirname "$0")/lib/common.bash"
source "$(dirname "$0")/lib/clock_menu.bash"
source "$(dirname "$0")/lib/sync.bash"
smoke_setup "$1"
smoke_start_wm

smoke_radicale_setup
phone create-todo phone-1 "Buy milk" 15 >/dev/null || smoke_fail "the phone could not make its to-do"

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
  sign_in_on_sync_page "$window"
  smoke_screenshot "sync-settings-found-$language" "$window"
  xdotool key Return
  smoke_wait_gone "$caption" "the settings"
  wait_ini_line '^Collections=calendar|token|http://127.0.0.1:'"$port"'/alice/tasks/$'
  wait_ini_line '^CollectionNames=http://127.0.0.1:'"$port"'/alice/tasks/|te|Tasks$'
  ! grep -q secret "$program_dir/L_Organizer.ini" || smoke_fail "the password was written to the settings"
  # No secret store on this desktop: said so in a message box.
  box=$(wait_dialog "$(language_text "$language" SyncCaption)")
  smoke_screenshot "sync-no-secret-store-$language" "$box"
  smoke_answer_window "$box"
  # The program synchronised by itself: the phone's to-do is here, a task of here is there.
  wait_phone_todo 'Buy milk'
  # --sync through the running instance, which has the password: the result in the page's words.
  local said status
  status=0
  said=$("$program" --sync 2>&1) || status=$?
  [ "$status" -eq 0 ] || smoke_fail "--sync failed ($status): $said"
  [[ "$said" == "$(sed -n 's/^SyncNothingChanged=//p' "$program_dir/Languages/$language.lng" | sed 's/%1.*//')"* ]] ||
    smoke_fail "--sync said: $said"
  # Opened again: the chosen calendar by the name the server gave it.
  window=$(open_sync_page "$clock" "$caption")
  smoke_screenshot "sync-settings-reopened-$language" "$window"
  xdotool key Escape
  smoke_wait_gone "$caption" "the settings opened again"
  # The server stopped: said so, and a failure status.
  smoke_radicale_stop
  status=0
  said=$("$program" --sync 2>&1) || status=$?
  [ "$status" -eq 1 ] || smoke_fail "--sync without a server ended with $status: $said"
  [[ "$said" == "$(sed -n 's/^SyncNotReachable=//p' "$program_dir/Languages/$language.lng" | sed 's/%1.*//')"* ]] ||
    smoke_fail "--sync without a server said: $said"
  smoke_stop
  [ "$exit_status" -eq 0 ] || smoke_fail "the program ended with status $exit_status"
  # Without a running instance, here; the password was kept only for that session.
  smoke_radicale_start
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
