# Sourced by the *_catches_faults.sh scripts: one planted case run and judged.
# expect_result CASE CODE TEXT COMMAND...: runs COMMAND; the script fails unless it exits with
# CODE and its output holds TEXT (an empty TEXT asks for nothing).
expect_result() {
  name=$1 wanted=$2 text=$3
  shift 3
  out=$("$@" 2>&1)
  rc=$?
  if [ "$rc" -ne "$wanted" ] || { [ -n "$text" ] && ! printf '%s' "$out" | grep -qF -- "$text"; }; then
    echo "FAIL $name: exit $rc, wanted $wanted and \"$text\":"
    echo "$out"
    exit 1
  fi
  echo "ok $name"
}
