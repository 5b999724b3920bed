#!/bin/sh
# A desktop entry as desktop environments read it, against the program it starts:
#   - desktop-file-validate passes it without an error or a warning;
#   - each ACTION:OPTION given is listed in Actions=, has a name, and runs "PROGRAM OPTION";
#   - the program accepts each such option (asked with --version too, so no window opens).
# Usage: desktop_entry_check.sh ENTRY PROGRAM ACTION:OPTION...
set -u
entry=$1
program=$2
shift 2
name=$(basename "$program")
fail() { echo "FAIL $entry: $*"; exit 1; }

said=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate failed: $said"
case "$said" in
  *error:* | *warning:*) fail "desktop-file-validate: $said" ;;
esac

# The value of KEY in the group GROUP.
value() {
  awk -v group="[$1]" -v key="$2" '
    /^\[/ { inside = ($0 == group); next }
    inside && index($0, key "=") == 1 { print substr($0, length(key) + 2); exit }' "$entry"
}

actions=";$(value 'Desktop Entry' Actions);"
for expected in "$@"; do
  action=${expected%%:*}
  option=${expected#*:}
  case "$actions" in
    *";$action;"*) ;;
    *) fail "Actions= does not list $action" ;;
  esac
  [ -n "$(value "Desktop Action $action" Name)" ] || fail "action $action has no Name"
  runs=$(value "Desktop Action $action" Exec)
  [ "$runs" = "$name $option" ] || fail "action $action runs \"$runs\", not \"$name $option\""
  out=$(env -u DISPLAY -u WAYLAND_DISPLAY "$program" "$option" --version 2>&1) || fail "$name refuses $option: $out"
done
echo "ok $entry: $# actions, each starting $name with its option"
