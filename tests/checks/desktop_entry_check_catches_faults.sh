#!/bin/sh
# desktop_entry_check.sh on small entries for a stand-in program: a sound entry passes; each
# planted fault fails the check and is named.
# Usage: desktop_entry_check_catches_faults.sh DESKTOP_ENTRY_CHECK
set -u
check=$1
. "$(dirname "$0")/planted_faults.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cat > "$work/toy" <<'TOY'
#!/bin/sh
for argument; do
  case "$argument" in
    --fast | --version) ;;
    *) echo "toy: unknown option: $argument" >&2; exit 2 ;;
  esac
done
TOY
chmod +x "$work/toy"

write_entry() {   # the entry's Name= line, its one action's id, that action's name and Exec line
  printf '[Desktop Entry]\nType=Application\n%s\nExec=toy\nActions=%s;\n\n' "$1" "$2" > "$work/toy.desktop"
  printf '[Desktop Action %s]\nName=%s\nExec=%s\n' "$2" "$3" "$4" >> "$work/toy.desktop"
}

expect() {   # case name, expected exit code, expected text
  expect_result "$1" "$2" "$3" sh "$check" "$work/toy.desktop" "$work/toy" quick:--fast
}

write_entry Name=Toy quick 'Play Quickly' 'toy --fast'
expect sound-entry 0 "1 actions, each starting toy with its option"
write_entry '' quick 'Play Quickly' 'toy --fast'
expect validator-error 1 'required key "Name"'
write_entry Name=Toy slow 'Play Slowly' 'toy --fast'
expect action-not-listed 1 "Actions= does not list quick"
write_entry Name=Toy quick '' 'toy --fast'
expect action-without-name 1 "action quick has no Name"
write_entry Name=Toy quick 'Play Quickly' 'toy --fats'
expect wrong-exec 1 'action quick runs "toy --fats", not "toy --fast"'
sed -i 's/--fast | --version/--version/' "$work/toy"
write_entry Name=Toy quick 'Play Quickly' 'toy --fast'
expect option-refused 1 "toy refuses --fast: toy: unknown option: --fast"
