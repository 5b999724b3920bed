#!/bin/sh
# Writers at once: WRITERS corvane-analyze imports of different names started together into a
# saves list of 300 names, ROUNDS times. Every earlier name stays in its place, every import that
# exited 0 is listed once with its game whole, and no import that failed is listed.
#   concurrent_saves.sh TOOL ROUNDS WRITERS
tool="$1"
rounds="$2"
writers="$3"
dir=$(mktemp -d /tmp/corvane-writers-XXXXXX)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAILED in round $round: $*"; exit 1; }
start="rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1"
earlier="$dir/earlier"
i=0
while [ $i -lt 300 ]; do printf 'Earlier %s\r\n' $i; i=$((i + 1)); done > "$earlier"

saved=0
round=1
while [ "$round" -le "$rounds" ]; do
  data="$dir/data"
  rm -rf "$data"
  mkdir -p "$data/Saves"
  cp "$earlier" "$data/Saves/SavesList.csl"
  w=1
  while [ $w -le "$writers" ]; do
    ( "$tool" import "$start" --name "Writer $w" --data-folder "$data" >/dev/null 2>"$dir/err$w"
      echo $? > "$dir/status$w" ) &
    w=$((w + 1))
  done
  wait
  list="$data/Saves/SavesList.csl"
  head -c "$(wc -c < "$earlier")" "$list" | cmp -s - "$earlier" || fail "the earlier names changed"
  w=1
  while [ $w -le "$writers" ]; do
    status=$(cat "$dir/status$w")
    listed=$(grep -c "^Writer $w"$(printf '\r')'$' "$list")
    if [ "$status" -eq 0 ]; then
      saved=$((saved + 1))
      [ "$listed" -eq 1 ] || fail "Writer $w exited 0 and is listed $listed times"
      [ "$(wc -c < "$data/Saves/Writer $w")" -eq 526 ] || fail "the game of Writer $w is not whole"
    else
      [ "$listed" -eq 0 ] || fail "Writer $w exited $status and is listed: $(cat "$dir/err$w")"
    fi
    w=$((w + 1))
  done
  [ "$(wc -l < "$list")" -le $((300 + writers)) ] || fail "the list grew by more than its writers"
  leftovers=$(find "$data/Saves" -name '*.saving')
  [ -z "$leftovers" ] || fail "temporaries left: $leftovers"
  round=$((round + 1))
done
# The lock's wait is seconds long: a round in which most writers gave up tested nothing.
[ $((saved * 2)) -ge $((rounds * writers)) ] || fail "only $saved of $((rounds * writers)) imports saved"
echo "$rounds rounds of $writers writers: $saved of $((rounds * writers)) saved; every earlier name kept, every listed game whole, no failed one listed"
