#!/bin/sh
# Runs corvane-analyze with the given arguments and passes when it refuses them saying MESSAGE:
# exit code 2, and MESSAGE and the usage on the standard error.
#   analyze_refuses_saying.sh TOOL MESSAGE ARGS...
tool="$1"
message="$2"
shift 2
errors=$("$tool" "$@" 2>&1 >/dev/null)
status=$?
if [ "$status" -ne 2 ]; then
    echo "expected exit code 2, got $status: $errors"
    exit 1
fi
case "$errors" in
    *"$message"*) ;;
    *) echo "expected \"$message\" in: $errors"; exit 1 ;;
esac
case "$errors" in
    *usage:*) exit 0 ;;
    *) echo "no usage message: $errors"; exit 1 ;;
esac
