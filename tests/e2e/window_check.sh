#!/usr/bin/env bash
# Starts the real game on a private virtual X display (Xvfb, 800 x 600), skips the title with
# Escape, moves the mouse by relative steps onto the main menu's "Exit" banner and clicks with
# xdotool: the game must close by itself (so the cursor was where the motion put it), with exit
# code 0 and the closing line in its graphics log. Then a second run is ended by SIGTERM and a
# third by SIGHUP (a closed terminal, an ended desktop session), both cleanly: exit code 0 and the
# closing line in the log. The third run also has a relative XDG_DATA_HOME, which the game must
# ignore (saves and logs then go under $HOME/.local/share).
# Usage: bash tests/e2e/window_check.sh <path to corvane-chess> [folder to keep the screenshot and logs in]
# (without a folder they go to a temporary one, kept only when the check fails)
set -euo pipefail

game=$(realpath "$1")
# The window is titled as the game's --version line says.
title=$(env -u DISPLAY -u WAYLAND_DISPLAY "$game" --version)
keep=${2:-}
out=${keep:-$(mktemp -d /tmp/corvane-window-XXXXXX)}
mkdir -p "$out"
home=$(mktemp -d /tmp/corvane-window-home-XXXXXX)
xvfb_pid="" game_pid=""
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$home"
}
trap cleanup EXIT
fail() { echo "window_check: $*" >&2; exit 1; }

# Xvfb picks a free display number and writes it to the pipe.
exec {fd}<> <(:)
Xvfb -displayfd "$fd" -screen 0 800x600x24 -nolisten tcp >"$out/xvfb.log" 2>&1 &
xvfb_pid=$!
read -r -t 20 -u "$fd" display || fail "Xvfb did not start"
export DISPLAY=":$display"

# In a sanitizer build the system's GL driver and D-Bus library report leaks of their own at exit;
# the game's own code is leak-checked by the unit tests.
# Extra NAME=value arguments change its environment; it runs in "$home/run".
start_game() {
  mkdir -p "$home/run"
  (cd "$home/run" && exec env XDG_DATA_HOME="$home" SDL_AUDIODRIVER=dummy \
    ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" "$@" "$game" >>"$out/game.log" 2>&1) &
  game_pid=$!
  xdotool search --sync --name "$title" >/dev/null 2>&1 &
  search_pid=$!
  for _ in $(seq 100); do kill -0 "$search_pid" 2>/dev/null || break; sleep 0.1; done
  kill "$search_pid" 2>/dev/null && fail "no game window appeared"
  sleep 1   # the first frames, and relative motion switched on
}
# Waits up to $1 tenths of a second for the game to end by itself; its exit code goes to $status.
wait_for_end() {
  for _ in $(seq "$1"); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$game_pid" 2>/dev/null && fail "the game did not close"
  status=0
  wait "$game_pid" || status=$?
  game_pid=""
}

start_game
# Escape skips the title (a press before the first frame still counts).
xdotool key Escape
sleep 0.5
# The game's cursor starts at (0, 0); two relative moves take it onto "Exit" at (635, 524).
xdotool mousemove_relative -- 400 300
sleep 0.3
xdotool mousemove_relative -- 235 224
sleep 0.3
import -window root "$out/shot.png"
xdotool click 1
wait_for_end 100
[ "$status" -eq 0 ] || fail "the game ended with $status after Exit"
cp "$home/corvane-chess/"*.txt "$out/"
tail -c 6 "$out/CDirectGraphics8 Log.txt" | grep -q END || fail "the graphics log has no closing line"

start_game
kill -TERM "$game_pid"
wait_for_end 100
[ "$status" -eq 0 ] || fail "the game ended with $status on SIGTERM"
tail -c 6 "$home/corvane-chess/CDirectGraphics8 Log.txt" | grep -q END || fail "no closing line after SIGTERM"

start_game HOME="$home/player" XDG_DATA_HOME=rel/dir
kill -HUP "$game_pid"
wait_for_end 100
[ "$status" -eq 0 ] || fail "the game ended with $status on SIGHUP"
log="$home/player/.local/share/corvane-chess/CDirectGraphics8 Log.txt"
[ -f "$log" ] || fail "with a relative XDG_DATA_HOME the logs are not in \$HOME/.local/share/corvane-chess"
[ ! -e "$home/run/rel" ] || fail "a relative XDG_DATA_HOME was used from the working directory"
tail -c 6 "$log" | grep -q END || fail "no closing line after SIGHUP"
echo "window_check: Exit reached by relative motion; the game closed on Exit, SIGTERM and SIGHUP"
# A passing run keeps its screenshot and logs only when a folder was named.
if [ -n "$keep" ]; then echo "window_check: screenshot and logs in $out"; else rm -rf "$out"; fi
