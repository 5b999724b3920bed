#!/bin/sh
# A real full disk: a saves list of two pages on a small file system with one page free. Importing
# over an existing name fails with exit code 1 and the earlier game stays; the list is unchanged
# and no temporary is left. Needs root to mount the small file system: skipped (77) without.
#   full_disk_save.sh TOOL
tool="$1"
dir=$(mktemp -d /tmp/corvane-full-XXXXXX)
mounted=false
cleanup() { $mounted && umount "$dir/disk"; rm -rf "$dir"; }
trap cleanup EXIT
fail() { echo "FAILED: $*"; exit 1; }
mkdir "$dir/disk"
if [ "$(id -u)" -ne 0 ] || ! mount -t tmpfs -o size=256k tmpfs "$dir/disk" 2>/dev/null; then
  echo "skipped: a small file system cannot be mounted here"
  exit 77
fi
mounted=true
first="rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1"
second="4k3/8/8/8/8/8/8/R3K3 w - - 0 1"
data="$dir/disk/data"
"$tool" import "$first" --name A --data-folder "$data" >/dev/null || fail "the first import exited $?"
# Two pages of earlier names, then the disk filled page by page and one page given back.
i=0
while [ $i -lt 500 ]; do printf 'Earlier %s\r\n' $i; i=$((i + 1)); done >> "$data/Saves/SavesList.csl"
list=$(cat "$data/Saves/SavesList.csl" | od -An -c | tr -d ' \n')
i=0
while dd if=/dev/zero of="$dir/disk/fill$i" bs=4096 count=1 2>/dev/null; do i=$((i + 1)); done
rm -f "$dir/disk/fill$i" "$dir/disk/fill0"
errors=$("$tool" import "$second" --name A --data-folder "$data" 2>&1 >/dev/null)
status=$?
echo "$errors" | head -1
[ $status -eq 1 ] || fail "the import on a full disk exited $status"
case "$errors" in *"cannot save \"A\""*) ;; *) fail "no reason given: $errors" ;; esac
[ "$("$tool" fen "$data/Saves/A")" = "$first" ] || fail "the earlier game was replaced: $("$tool" fen "$data/Saves/A")"
[ "$(cat "$data/Saves/SavesList.csl" | od -An -c | tr -d ' \n')" = "$list" ] || fail "the list changed"
[ -z "$(find "$data/Saves" -name '*.saving')" ] || fail "a temporary was left behind"
echo "full disk: the import over A failed with exit code 1, A and the list kept"
