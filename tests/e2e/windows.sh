#!/bin/bash
# End-to-end tests of the Windows build under Wine: text-mode line ends, the
# command shell's PAUSE, the errors and statuses. Every wait is bounded and
# the test's own Wine server is shut down at the end.
# usage: windows.sh PATH/TO/lossless.exe
set -u
EXE=$(realpath "$1")
. "$(dirname "$0")/wait_for.sh"
WORK=$(mktemp -d)
export WINEDEBUG=-all WINEPREFIX="$WORK/prefix" WINEDLLOVERRIDES="mscoree,mshtml="
cleanup() {
  exec 3>&- 2>/dev/null
  timeout 30 wineserver -k 2>/dev/null
  rm -rf "$WORK"
}
trap cleanup EXIT
cd "$WORK" || exit 1
passed=0
failed=0
fail() { echo "FAIL: windows: $1"; failed=$((failed + 1)); }
ok() { passed=$((passed + 1)); }

# The first start creates the prefix and takes a while.
timeout 300 wine cmd /c exit </dev/null >/dev/null 2>&1 || { echo "windows: wine does not start"; exit 1; }

# run ARGS...: status in $status, console output in stdout/stderr (CRs removed).
run() {
  timeout 60 wine "$EXE" "$@" </dev/null >stdout.raw 2>stderr.raw
  status=$?
  tr -d '\r' <stdout.raw >stdout
  tr -d '\r' <stderr.raw >stderr
}

# What PAUSE itself shows, to tell it from anything the tool would write.
pause_text=$(echo x | timeout 60 wine cmd /c pause 2>/dev/null)

printf 'P,Q\r\nQ,R\r\n\r\nQ->R\r\n' >crlf.txt
printf 'P,Q\nQ,R\n\nQ->R\n' >lf.txt
printf 'P,Q\r\nQ,R\r\n\r\nQ->R\r\n\r\nvesztes\xe9gmentes' >want.txt
for input in crlf.txt lf.txt; do
  run "$input" out.txt
  if [ "$status" != 0 ]; then fail "$input: status $status"
  elif ! cmp -s out.txt want.txt; then fail "$input: output $(od -c out.txt | head -3)"
  elif [ -s stderr ]; then fail "$input: stderr $(cat stderr)"
  elif [ "$(cat stdout.raw)" != "$pause_text" ]; then fail "$input: console $(cat -v stdout.raw)"
  else ok; fi
done

printf 'keep' >keep.txt
cp keep.txt before.txt
check_error() {
  local name=$1 want_status=$2 want_err=$3
  if [ "$status" != "$want_status" ]; then fail "$name: status $status"
  elif [ "$(cat stderr)" != "$want_err" ]; then fail "$name: stderr $(cat stderr)"
  elif [ -s stdout ]; then fail "$name: stdout $(cat stdout)"
  elif ! cmp -s keep.txt before.txt; then fail "$name: output file changed"
  else ok; fi
}
run missing.txt keep.txt
check_error "missing input" 1 "lossless: error: cannot open input file 'missing.txt': No such file or directory"
run keep.txt keep.txt
check_error "same file" 1 "lossless: error: input and output are the same file 'keep.txt'"
run
check_error "no arguments" 2 "usage: lossless INPUT OUTPUT
Try 'lossless --help' for more information."

# The verdict is in the file while PAUSE waits; a key from the pipe ends it.
rm -f out.txt
mkfifo keys
timeout 120 wine "$EXE" crlf.txt out.txt <keys >screen.txt 2>&1 &
pid=$!
exec 3>keys
if ! wait_for screen.txt 'Press any key' 600; then
  fail "PAUSE did not show"
elif ! cmp -s out.txt want.txt; then
  fail "verdict not in the file while PAUSE waits"
elif ! kill -0 "$pid" 2>/dev/null; then
  fail "did not wait for a key"
else
  echo x >&3
  exec 3>&-
  wait "$pid"
  [ "$?" = 0 ] && ok || fail "did not end with status 0 after the key"
fi

echo "windows: $passed passed, $failed failed"
[ "$failed" = 0 ]
