#!/usr/bin/env bash
# Installing for daily use: the program folder, the command, the desktop entry and the icons
# under a prefix; the installed command runs the program from its folder, also in a Wayland
# session's environment; a second install and the uninstall leave the user's database and
# settings as they were.
source "$(dirname "$0")/lib/common.bash"
smoke_setup "$1"
smoke_start_wm
build=$(dirname "$(dirname "$(readlink -f "$1")")")
installer=$(readlink -f "$(dirname "$0")/../../resources/desktop/install.sh")
# A blank in the prefix: the desktop entry must quote the command.
prefix="$smoke_work/my apps"
folder=$prefix/lib/larkspur-organizer
command=$prefix/bin/larkspur-organizer
entry=$prefix/share/applications/larkspur-organizer.desktop
sizes=(16 22 24 32 48 64 128 256)

checksums() {
  sha256sum "$folder/Ls.lsb" "$folder/L_Organizer.ini"
}

# A database restored into the folder before the first install is the user's and stays.
mkdir -p "$folder"
cp "$build/fixture/Ls.lsb" "$folder/Ls.lsb"
chmod u+w "$folder/Ls.lsb"
sqlite3 -batch -bail "$folder/Ls.lsb" "INSERT INTO ToDo (TDID, MesType, FirstDT, ShowDT, Title, Comment,
  PeriodInt, PeriodType, ElapseInt, ElapseType) VALUES (7, 1, 45000.5, 45000.5, 'Mine', '', 0, 0, 0, 0);"
restored=$(sha256sum <"$folder/Ls.lsb")

bash "$installer" install "$prefix" "$build" >"$smoke_work/install.log"
[ "$(sha256sum <"$folder/Ls.lsb")" = "$restored" ] || smoke_fail "the install changed the existing database"
for file in L_Organizer LarkspurSync.so Languages/English.lng Languages/Deutsch.lng Skins/Larkspur.skn \
  Images/Analog_clock.jpg Help/index.html; do
  [ -f "$folder/$file" ] || smoke_fail "the install lacks $file"
done
[ ! -e "$folder/L_Organizer.ini" ] || smoke_fail "the install shipped a configuration"
[ "$(readlink -f "$command")" = "$folder/L_Organizer" ] || smoke_fail "$command does not start the program"
validation=$(desktop-file-validate "$entry" 2>&1) || smoke_fail "invalid desktop entry: $validation"
[ -z "$validation" ] || smoke_fail "desktop entry warnings: $validation"
exec_line=$(grep '^Exec=' "$entry")
[ "$exec_line" = "Exec=\"$command\"" ] || smoke_fail "the desktop entry runs $exec_line"
grep -qx 'Icon=larkspur-organizer' "$entry" || smoke_fail "the desktop entry names no icon"
grep -qx 'Categories=Office;Calendar;' "$entry" || smoke_fail "the desktop entry is in no menu category"
for size in "${sizes[@]}"; do
  icon=$prefix/share/icons/hicolor/${size}x${size}/apps/larkspur-organizer.png
  [ "$(identify -format '%wx%h' "$icon" 2>/dev/null)" = "${size}x${size}" ] || smoke_fail "no ${size}-pixel icon"
done

# The installed command in a Wayland session's environment, the X server standing in for
# XWayland: the program comes up on X11, finds its files beside itself and writes its settings
# there.
program=$command
export WAYLAND_DISPLAY=wayland-smoke XDG_SESSION_TYPE=wayland
unset QT_QPA_PLATFORM
smoke_start
smoke_wait_window "Larkspur Organizer" >/dev/null
smoke_stop
[ "$exit_status" -eq 0 ] || smoke_fail "the installed program ended with status $exit_status"
[ -f "$folder/L_Organizer.ini" ] || smoke_fail "the installed program wrote no settings beside itself"
printf '[Clock]\nColor=255\n' >>"$folder/L_Organizer.ini"
before=$(checksums)

# A second install over the first: the program is replaced, the user's files are not.
bash "$installer" install "$prefix" "$build" >>"$smoke_work/install.log"
[ "$(checksums)" = "$before" ] || smoke_fail "a second install changed the user's files"

bash "$installer" uninstall "$prefix" >"$smoke_work/uninstall.log"
[ "$(checksums)" = "$before" ] || smoke_fail "the uninstall changed the user's files"
remaining=$(cd "$folder" && find . -mindepth 1 | sort | tr '\n' ' ')
[ "$remaining" = "./L_Organizer.ini ./Ls.lsb " ] || smoke_fail "the uninstall left $remaining"
for gone in "$command" "$entry" "$prefix/share/icons/hicolor/48x48/apps/larkspur-organizer.png"; do
  [ ! -e "$gone" ] && [ ! -L "$gone" ] || smoke_fail "the uninstall left $gone"
done
grep -qF "$folder" "$smoke_work/uninstall.log" && grep -q 'Ls.lsb' "$smoke_work/uninstall.log" &&
  grep -q 'L_Organizer.ini' "$smoke_work/uninstall.log" ||
  smoke_fail "the uninstall does not say where the data stays: $(cat "$smoke_work/uninstall.log")"
echo "install smoke test passed"
