#!/bin/sh
# man_page_check.sh on small pages for a stand-in program: a sound page passes; each planted fault
# fails the check and is named.
# Usage: man_page_check_catches_faults.sh MAN_PAGE_CHECK
set -u
check=$1
. "$(dirname "$0")/planted_faults.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cat > "$work/toy" <<'TOY'
#!/bin/sh
echo "usage: toy [--fast] [--log-file FILE]"
TOY
chmod +x "$work/toy"

write_page() {   # the whatis line, an extra line for the body, the options described
  printf '.TH TOY 6 2026-12-13 "Toy 1" "Games"\n.SH NAME\n%s\n.SH SYNOPSIS\n.B toy\n.SH DESCRIPTION\n%s\n.SH OPTIONS\n' "$1" "$2" > "$work/toy.6"
  for option in $3; do printf '.TP\n.B \\-\\-%s\nAn option.\n' "$option" >> "$work/toy.6"; done
}

expect() {   # case name, expected exit code, expected text
  expect_result "$1" "$2" "$3" sh "$check" "$work/toy.6" "$work/toy"
}

write_page 'toy \- a toy' 'Plays.' 'fast log\-file'
expect sound-page 0 "2 options of toy --help described"
write_page 'toy \- a toy' '.UNKNOWNMACRO' 'fast log\-file'
expect groff-warning 1 "groff warns"
write_page 'a toy' 'Plays.' 'fast log\-file'
expect no-whatis-line 1 "whatis"
write_page 'toy \- a toy' 'Plays.' 'fast'
expect missing-option 1 "--log-file (in toy --help) is not described"
