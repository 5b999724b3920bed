#!/bin/sh
# Runs corvane-analyze with the given arguments and passes when it refuses them: exit code 2 and
# the usage on the standard error, and with --saying MESSAGE that message too.
#   analyze_refuses.sh TOOL [--saying MESSAGE] ARGS...
tool="$1"
shift
message=""
if [ "${1:-}" = "--saying" ]; then
    message="$2"
    shift 2
fi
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
