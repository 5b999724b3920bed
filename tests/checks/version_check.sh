#!/bin/sh
# The version is typed once, in the top CMakeLists.txt: what the game prints, the metainfo's
# release, the manual pages' headers and the test drivers all agree with it, and no other source
# file types a version of its own.
#   version_check.sh VERSION ROOT GAME METAINFO MANPAGE...
version=$1
root=$2
game=$3
metainfo=$4
shift 4
fail() { echo "FAIL: $*"; exit 1; }
title="Corvane Chess $version"

printed=$(env -u DISPLAY -u WAYLAND_DISPLAY "$game" --version 2>/dev/null)
[ "$printed" = "$title" ] || fail "the game says \"$printed\", not \"$title\""
grep -q "<release version=\"$version\"" "$metainfo" || fail "the metainfo's release is not $version"
for page in "$@"; do
  head -5 "$page" | grep -q "^\.TH .*\"$title\"" || fail "$page's header does not name $title"
done
# Anything else that types "Corvane Chess" and a number has a second copy of the version.
copies=$(cd "$root" && git ls-files 2>/dev/null | grep -v -e '\.png$' -e '^README.md$' -e '^docs/' |
  xargs grep -n -E 'Corvane Chess [0-9]+\.[0-9]' 2>/dev/null)
[ -z "$copies" ] || fail "the version is typed again: $copies"
echo "version $version: the game, the metainfo, the manual pages and the sources agree"
