#!/bin/bash
# Drives the end-of-run pause in a pseudo-terminal: the prompt appears, the
# output file is complete while the tool waits, one key ends the wait, the
# key is not echoed and the terminal's settings come back.
# usage: pause.sh PATH/TO/lossless
set -u
TOOL=$(realpath "$1")
. "$(dirname "$0")/wait_for.sh"
WORK=$(mktemp -d)
cleanup() { exec 3>&- 2>/dev/null; kill "$pid" 2>/dev/null; rm -rf "$WORK"; }
trap cleanup EXIT
cd "$WORK" || exit 1
command -v script >/dev/null || { echo "pause: script(1) missing"; exit 1; }

printf 'P,Q\nQ,R\n\nQ->R\n' >in.txt
printf 'P,Q\nQ,R\n\nQ->R\n\nvesztes\xe9gmentes' >want.txt
mkfifo keys
# The tool's terminal settings before and after the run are printed around it.
script -qfec "stty -g; '$TOOL' in.txt out.txt; echo status=\$?; stty -g" \
  /dev/null <keys >screen.txt 2>&1 &
pid=$!
exec 3>keys

fail() { echo "FAIL: pause: $1"; echo "screen:"; cat -v screen.txt; exit 1; }

wait_for screen.txt 'Press any key to continue \. \. \. ' || fail "no prompt"
cmp -s out.txt want.txt || fail "output file incomplete while waiting"
grep -q 'status=' screen.txt && fail "ended before a key was pressed"

printf 'k' >&3
wait_for screen.txt 'status='
grep -q 'status=0' screen.txt || fail "did not end with status 0 after a key"
tr -d '\r' <screen.txt | grep -q 'continue \. \. \. k' && fail "the key was echoed"
settings=$(tr -d '\r' <screen.txt | grep -v -e Press -e status= | sort -u | wc -l)
[ "$settings" = 1 ] || fail "terminal settings not restored"

# A signal while waiting ends the tool, and the terminal's settings are back.
for signal in INT TERM; do
  exec 3>&-
  rm -f screen.txt keys
  mkfifo keys
  script -qfec "stty -g; '$TOOL' in.txt out.txt; echo status=\$?; stty -g" \
    /dev/null <keys >screen.txt 2>&1 &
  pid=$!
  exec 3>keys
  wait_for screen.txt 'Press any key' || fail "no prompt before SIG$signal"
  pkill "-$signal" -f "^$TOOL in.txt out.txt" || fail "no process to signal"
  wait_for screen.txt 'status=' || fail "SIG$signal did not end the wait"
  grep -q 'status=0' screen.txt && fail "SIG$signal did not end the tool"
  settings=$(tr -d '\r' <screen.txt | grep -v -e Press -e status= | sort -u | wc -l)
  [ "$settings" = 1 ] || fail "terminal settings not restored after SIG$signal"
  cmp -s out.txt want.txt || fail "output file incomplete after SIG$signal"
  wait "$pid"
done
echo "pause: 3 passed, 0 failed"
