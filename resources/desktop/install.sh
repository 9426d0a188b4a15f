#!/usr/bin/env bash
# Installs the built program for daily use, or removes it again.
#   install.sh install PREFIX BUILD_DIR
#   install.sh uninstall PREFIX
# The program folder stays one unit, $PREFIX/lib/larkspur-organizer/, with a command in
# $PREFIX/bin, a desktop entry and hicolor icons around it. The user's database and settings
# in the program folder are never overwritten, and an uninstall leaves them where they are.
set -euo pipefail

name=larkspur-organizer
resources=$(cd "$(dirname "$0")" && pwd)
shipped_folders=(Languages Skins Images Help)
# Beside the executable: the synchronisation module, loaded only when synchronisation is needed.
shipped_files=(L_Organizer LarkspurSync.so)

fail() {
  echo "$name: $*" >&2
  exit 1
}

# The Exec value that runs a path: quoted where the desktop entry rules need it, then with the
# string escapes of every value. (Paths with line breaks are refused earlier.)
exec_value() {
  local argument=${1//%/%%}
  if [[ $argument =~ [[:space:]\"\'\\\>\<~\|\&\;\$\*\?\#\(\)\`] ]]; then
    argument=${argument//\\/\\\\}
    argument=${argument//\"/\\\"}
    argument=${argument//\`/\\\`}
    argument=${argument//\$/\\\$}
    argument="\"$argument\""
  fi
  printf '%s' "${argument//\\/\\\\}"
}

# The shipped entry with the command's full path, so that it works whether or not $PREFIX/bin
# is on the PATH.
write_desktop_entry() {
  local command=$1 target=$2 line
  while IFS= read -r line; do
    case $line in
      Exec=*) printf 'Exec=%s\n' "$(exec_value "$command")" ;;
      TryExec=*) printf 'TryExec=%s\n' "${command//\\/\\\\}" ;;
      *) printf '%s\n' "$line" ;;
    esac
  done <"$resources/$name.desktop" >"$target"
}

# copy_file SOURCE TARGET: replaced by a rename, so that a running program keeps its file.
copy_file() {
  mkdir -p "$(dirname "$2")"
  cp "$1" "$2.new"
  mv -f "$2.new" "$2"
}

install_program() {
  local prefix=$1 build=$2
  local dist=$build/dist folder=$prefix/lib/$name manifest=$prefix/lib/$name/.installed-files
  [ -x "$dist/L_Organizer" ] || fail "no built program in $dist (run make build first)"
  [ -f "$build/fixture/Ls.lsb" ] || fail "no pristine database in $build/fixture"
  mkdir -p "$folder" "$prefix/bin" "$prefix/share/applications"

  local installed=() file relative
  for relative in "${shipped_files[@]}"; do
    [ -f "$dist/$relative" ] || fail "no $relative in $dist (run make build first)"
    copy_file "$dist/$relative" "$folder/$relative"
    installed+=("lib/$name/$relative")
  done
  for relative in "${shipped_folders[@]}"; do
    while IFS= read -r -d '' file; do
      copy_file "$file" "$folder/${file#"$dist/"}"
      installed+=("lib/$name/${file#"$dist/"}")
    done < <(find "$dist/$relative" -type f ! -name '.*' -print0)
  done
  ln -sfn "../lib/$name/L_Organizer" "$prefix/bin/$name"
  installed+=("bin/$name")
  write_desktop_entry "$prefix/bin/$name" "$prefix/share/applications/$name.desktop"
  installed+=("share/applications/$name.desktop")
  while IFS= read -r -d '' file; do
    relative=share/icons/${file#"$resources/icons/"}
    copy_file "$file" "$prefix/$relative"
    installed+=("$relative")
  done < <(find "$resources/icons" -type f -print0)

  # The user's own: made from the pristine database only when missing, never listed for removal.
  if [ ! -e "$folder/Ls.lsb" ]; then
    cp "$build/fixture/Ls.lsb" "$folder/Ls.lsb"
    chmod u+w "$folder/Ls.lsb"
  fi

  # What an earlier install put there and this one no longer ships goes.
  if [ -f "$manifest" ]; then
    while IFS= read -r relative; do
      [ -n "$relative" ] && rm -f "$prefix/$relative"
    done < <(sort "$manifest" | comm -23 - <(printf '%s\n' "${installed[@]}" | sort))
  fi
  printf '%s\n' "${installed[@]}" >"$manifest"
  # Icon themes notice new icons by the folder's time.
  touch "$prefix/share/icons/hicolor"

  echo "Installed Larkspur Organizer in $folder"
  echo "Start it with $prefix/bin/$name or from the desktop's menu."
}

uninstall_program() {
  local prefix=$1
  local folder=$prefix/lib/$name manifest=$prefix/lib/$name/.installed-files relative
  [ -f "$manifest" ] || fail "nothing installed in $prefix"
  while IFS= read -r relative; do
    [ -n "$relative" ] && rm -f "$prefix/$relative"
  done <"$manifest"
  rm -f "$manifest"
  # Only the program folder's own empty folders: shared ones like bin/ are not ours to remove.
  find "$folder" -mindepth 1 -depth -type d -empty -delete
  rmdir "$folder" 2>/dev/null || true

  echo "Removed Larkspur Organizer from $prefix"
  if [ -d "$folder" ]; then
    echo "Your data stays in $folder:"
    [ -e "$folder/Ls.lsb" ] && echo "  Ls.lsb            tasks, plans, holidays and contacts"
    [ -e "$folder/L_Organizer.ini" ] && echo "  L_Organizer.ini   settings"
    echo "Installing again uses them; remove that folder to delete them."
  fi
}

[ $# -ge 2 ] || fail "usage: install.sh install PREFIX BUILD_DIR | uninstall PREFIX"
case $2 in
  *$'\n'*) fail "a prefix with a line break is not supported" ;;
esac
prefix=$(realpath -m -- "$2")
case $1 in
  install)
    [ $# -eq 3 ] || fail "usage: install.sh install PREFIX BUILD_DIR"
    install_program "$prefix" "$(realpath -- "$3")"
    ;;
  uninstall) uninstall_program "$prefix" ;;
  *) fail "unknown action $1" ;;
esac
