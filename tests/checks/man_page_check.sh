#!/bin/sh
# A manual page as man and mandb read it, against the program it describes:
#   - groff renders it without a warning (-ww: every category);
#   - man -l shows it with its NAME and SYNOPSIS;
#   - lexgrog finds its whatis line, "PROGRAM - ...", so apropos and whatis list it;
#   - every long option in `PROGRAM --help` appears in it.
# Usage: man_page_check.sh PAGE PROGRAM
set -u
page=$1
program=$2
name=$(basename "$program")
fail() { echo "FAIL $page: $*"; exit 1; }

warnings=$(groff -ww -man -Tutf8 "$page" 2>&1 >/dev/null) || fail "groff failed: $warnings"
[ -z "$warnings" ] || fail "groff warns: $warnings"

shown=$(MANPAGER=cat MANWIDTH=80 man -l "$page" 2>&1) || fail "man -l failed: $shown"
for section in NAME SYNOPSIS; do
  printf '%s\n' "$shown" | grep -q "^$section" || fail "man -l shows no $section section"
done

whatis=$(lexgrog "$page" 2>&1) || fail "lexgrog finds no whatis line: $whatis"
case "$whatis" in
  *": \"$name - "*) ;;
  *) fail "the whatis line does not name $name: $whatis" ;;
esac

# One long line per paragraph, no overstrike: options are found whole.
text=$(groff -man -Tascii -rLL=1000n -P-cbou "$page" 2>/dev/null)
options=$(env -u DISPLAY -u WAYLAND_DISPLAY "$program" --help 2>/dev/null | grep -o -- '--[a-z][a-z-]*' | sort -u)
[ -n "$options" ] || fail "$name --help names no option"
for option in $options; do
  printf '%s\n' "$text" | grep -q -- "$option\\b" || fail "$option (in $name --help) is not described"
done
echo "ok $page: $(printf '%s\n' "$options" | wc -l) options of $name --help described"
