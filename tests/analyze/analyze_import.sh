#!/bin/sh
# corvane-analyze import and fen end to end: a FEN line saved where the game looks for it, listed
# after the file is complete, read back as the same line; a folder that cannot be made leaves the
# list alone and says why.
#   analyze_import.sh TOOL
tool="$1"
dir=$(mktemp -d /tmp/corvane-import-XXXXXX)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAILED: $*"; exit 1; }
start="rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1"
mate="4k3/8/4K3/8/8/8/8/R7 w - - 0 1"

# The default folder is the game's: $XDG_DATA_HOME/corvane-chess.
out=$(XDG_DATA_HOME="$dir/xdg" "$tool" import "$start" --name Start) || fail "import exited $?"
[ "$out" = "saved \"Start\" in $dir/xdg/corvane-chess/Saves" ] || fail "import said: $out"
[ "$("$tool" fen "$dir/xdg/corvane-chess/Saves/Start")" = "$start" ] || fail "the start did not come back"

# A second import goes at the end of the list, in the list's CR LF lines; a list whose last line
# lost its line end gets it back first, as the game's own Save does.
saves="$dir/data/Saves"
mkdir -p "$saves"
printf 'Older' > "$saves/SavesList.csl"
"$tool" import "$mate" --name "Mate in one" --white human:Ann --black corvane --board 3 \
  --data-folder "$dir/data" >/dev/null || fail "the second import exited $?"
printf 'Older\r\nMate in one\r\n' | cmp -s - "$saves/SavesList.csl" || fail "the list is $(od -c "$saves/SavesList.csl")"
[ "$("$tool" fen "$saves/Mate in one")" = "$mate" ] || fail "the mate did not come back"
# Names, skills and board are in the file's header: Ann (human), Corvane (3), board 3.
[ "$(head -c 3 "$saves/Mate in one")" = "Ann" ] || fail "White is not Ann"
[ "$(od -An -tu1 -j32 -N1 "$saves/Mate in one" | tr -d ' ')" = 0 ] || fail "White is not human"
[ "$(od -An -tu1 -j68 -N1 "$saves/Mate in one" | tr -d ' ')" = 3 ] || fail "Black is not Corvane"
[ ! -e "$saves/Mate in one.saving" ] || fail "a temporary was left behind"

# An en-passant square is accepted and dropped with a note.
note=$("$tool" import "4k3/8/8/3Pp3/8/8/8/4K3 w - e6 0 3" --name Passant --data-folder "$dir/data" 2>&1 >/dev/null)
case "$note" in *"en-passant square e6 is dropped"*) ;; *) fail "no note on the en-passant square: $note" ;; esac

# A data folder that cannot be made: exit code 1, the reason, nothing listed anywhere.
: > "$dir/not-a-folder"
errors=$("$tool" import "$start" --name Lost --data-folder "$dir/not-a-folder" 2>&1 >/dev/null)
status=$?
[ $status -eq 1 ] || fail "an unwritable folder gave exit code $status"
case "$errors" in *"cannot save \"Lost\""*) ;; *) fail "no reason given: $errors" ;; esac
grep -q Lost "$saves/SavesList.csl" && fail "the failed import was listed"
# A name with a line break or a control byte is refused before anything is written, and shown
# with its control bytes spelled out, never sent to the terminal raw.
before=$(ls -A "$saves" | sort)
for name in "$(printf 'Two\nLines')" "$(printf 'Carriage\rReturn')" "$(printf 'Red\033[31m')" "$(printf 'Del\177')"; do
  errors=$("$tool" import "$start" --name "$name" --data-folder "$dir/data" 2>&1 >/dev/null)
  status=$?
  [ $status -eq 2 ] || fail "a name with a control byte gave exit code $status"
  case "$errors" in *"$(printf '\033')"*|*"$(printf '\r')"*|*"$(printf '\177')"*) fail "the name was echoed raw" ;; esac
  case "$errors" in *'\x'*) ;; *) fail "the control byte is not spelled out: $errors" ;; esac
done
[ "$(ls -A "$saves" | sort)" = "$before" ] || fail "a refused name left files: $(ls -A "$saves")"
echo "import and fen: saved, listed, read back; en passant noted; an unwritable folder and bad names refused"
