#!/bin/sh
# Runs corvane-analyze with the given arguments and passes when it refuses them: exit code 2 and
# the usage on the standard error.
#   analyze_refuses.sh TOOL ARGS...
tool="$1"
shift
errors=$("$tool" "$@" 2>&1 >/dev/null)
status=$?
if [ "$status" -ne 2 ]; then
    echo "expected exit code 2, got $status: $errors"
    exit 1
fi
case "$errors" in
    *usage:*) exit 0 ;;
    *) echo "no usage message: $errors"; exit 1 ;;
esac
