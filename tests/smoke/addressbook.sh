#!/usr/bin/env bash
# The address book of the real program under a window manager, in English and in German: the
# clock's menu opens it, a contact is added through the editor with the keyboard alone (Tab
# between the fields, Return for OK), the search finds it and Return shows it in the viewer.
# Screenshots of each step are left in $SMOKE_SCREENSHOTS when that is set.
source "$(dirname "$0")/lib/common.bash"
source "$(dirname "$0")/lib/clock_menu.bash"
smoke_setup "$1"

smoke_start_wm

# click WINDOW X Y: a left click at a point of the window's client area.
click() {
  xdotool mousemove --window "$1" "$2" "$3" click 1
}

keys() {
  xdotool key --delay 60 "$@"
}

type_text() {
  xdotool type --delay 40 "$1"
}

run_in() {
  local language=$1 clock book editor viewer WIDTH HEIGHT
  local book_caption editor_caption viewer_caption photo_caption
  book_caption=$(smoke_section_text "$language" frmAddressBook Caption)
  editor_caption=$(smoke_section_text "$language" Messages NewAddress)
  viewer_caption="$(smoke_section_text "$language" Messages ViewContact) - Maria  Sommer"
  photo_caption=$(smoke_section_text "$language" frmPersonEdit OpenPictureDialog1.Title)

  smoke_sql "DELETE FROM AddressBook;
             INSERT INTO AddressBook (FirstName, LastName, [Group]) VALUES
               ('Anna', 'Adams', 1), ('Bert', 'Brown', 2), ('Zoe', 'Zimmer', 3);"
  # The clock stands at the right, clear of the windows that open at the left.
  printf '[General]\nLanguage=%s\n[Clock]\nLeft=1100\nTop=40\n' "$language" >"$program_dir/L_Organizer.ini"
  smoke_start
  clock=$(smoke_wait_window "Larkspur Organizer")

  # Address book is the third item of the clock's menu.
  eval "$(xdotool getwindowgeometry --shell "$clock" | grep -E '^(WIDTH|HEIGHT)=')"
  xdotool mousemove --window "$clock" $((WIDTH / 2)) $((HEIGHT / 2)) click 3
  smoke_wait_menus 1
  keys Down Down Down Return
  book=$(smoke_wait_window "$book_caption")
  smoke_screenshot "addressbook-$language-list" "$book"

  # Add contact: the third toolbar button.
  click "$book" 64 14
  editor=$(smoke_wait_window "$editor_caption")
  smoke_wait_active "$editor"
  # First and last name, the birthday (day, month and year: each part moves on to the next
  # once it is full), the group, the address, the three phones, mail, ICQ, web site, comment.
  type_text "Maria"; keys Tab
  type_text "Sommer"; keys Tab
  type_text "17051984"; keys Tab
  keys Down; keys Tab
  type_text "Lindenweg 4"; keys Tab
  type_text "030 1234"; keys Tab Tab
  type_text "0170 5678"; keys Tab
  type_text "maria@example.org"; keys Tab Tab Tab
  type_text "Met at the choir"
  # The photo through the real picture dialog: its file name typed, Return opens it.
  click "$editor" 33 103
  smoke_wait_active "$(smoke_wait_window "$photo_caption")"
  type_text "$photo"
  keys Return
  smoke_wait_gone "$photo_caption" "the picture dialog"
  smoke_screenshot "addressbook-$language-editor" "$editor"
  smoke_wait_active "$editor"
  keys Tab Return
  smoke_wait_gone "$editor_caption" "the editor"

  local stored
  stored=$(smoke_sql "SELECT FirstName, LastName, date(Birthday + 2415018.5), [Group], Address, HomePhone,
                             quote(JobPhone), MobilePhone, Mail, Comment, Photo FROM AddressBook WHERE FirstName = 'Maria'")
  [ "$stored" = "Maria|Sommer|1984-05-17|1|Lindenweg 4|030 1234|NULL|0170 5678|maria@example.org|Met at the choir|$photo" ] ||
    smoke_fail "stored in $language: $stored"

  # The search field has the focus: type the beginning of the name, Return views.
  smoke_wait_active "$book"
  type_text "mar"
  smoke_screenshot "addressbook-$language-search" "$book"
  keys Return
  viewer=$(smoke_wait_window "$viewer_caption")
  smoke_wait_active "$viewer"
  smoke_screenshot "addressbook-$language-viewer" "$viewer"
  keys Return
  smoke_wait_gone "$viewer_caption" "the viewer"

  smoke_stop
  [ "$exit_status" -eq 0 ] || smoke_fail "the program ended with status $exit_status"
}

photo=$smoke_work/maria.png
convert -size 60x80 gradient:'#d8b48c-#6b4a2e' -fill '#f2d2b0' -draw 'circle 30,32 30,14' "$photo"

run_in English
run_in Deutsch
echo "address book smoke test passed"
