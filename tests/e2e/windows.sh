#!/bin/bash
# End-to-end tests of the Windows build under Wine: text-mode line ends, the
# command shell's PAUSE, the errors and statuses, Hungarian text on a
# console and in a file, and the wait after a usage error in a console of
# the tool's own. Every wait is bounded and the test's own Wine server is
# shut down at the end.
# usage: windows.sh PATH/TO/lossless.exe
EXE=$(realpath "$1")
. "$(dirname "$0")/wait_for.sh"
SUITE=windows
. "$(dirname "$0")/lib.sh"
export WINEDEBUG=-all WINEPREFIX="$WORK/prefix" WINEDLLOVERRIDES="mscoree,mshtml="
cleanup() {
  exec 3>&- 2>/dev/null
  timeout 30 wineserver -k 2>/dev/null
}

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

# The input's bytes are read as on Linux: a 0x1A byte ends nothing, and
# only the one CR before an LF is dropped; the output is Linux's with CRLF
# line ends.
while IFS='|' read -r input linux; do
  printf "$input" >bytes.txt
  printf "$linux" | sed 's/$/\r/' | head -c -1 >want-bytes.txt
  for mode in file pipe; do
    rm -f out.txt
    if [ "$mode" = file ]; then
      timeout 60 wine "$EXE" --no-pause -q bytes.txt out.txt </dev/null >/dev/null 2>&1
    else
      timeout 60 wine "$EXE" -q - out.txt <bytes.txt >/dev/null 2>&1
    fi
    status=$?
    if [ "$status" != 0 ]; then fail "bytes $input ($mode): status $status"
    elif ! cmp -s out.txt want-bytes.txt; then fail "bytes $input ($mode): output $(od -c out.txt | head -3)"
    else ok; fi
  done
done <<'CASES'
A,B\x1a|A,B\x1a\n\n\nvesztes\xe9gmentes
A,B\x1a,C\nC\n\nC->A\n|A,B\x1a,C\nC\n\nC->A\n\nvesztes\xe9gmentes
A\r\r\n|A\r\n\n\nvesztes\xe9gmentes
CASES

printf 'keep' >keep.txt
cp keep.txt before.txt
# check_error NAME STATUS STDERR STDOUT: the last run's status, its one
# message and what the console showed (PAUSE's text after a run whose
# arguments were accepted, nothing after a usage error).
check_error() {
  local name=$1 want_status=$2 want_err=$3 want_out=$4
  if [ "$status" != "$want_status" ]; then fail "$name: status $status"
  elif [ "$(cat stderr)" != "$want_err" ]; then fail "$name: stderr $(cat stderr)"
  elif [ "$(cat stdout.raw)" != "$want_out" ]; then fail "$name: stdout $(cat -v stdout.raw)"
  elif ! cmp -s keep.txt before.txt; then fail "$name: output file changed"
  else ok; fi
}
run missing.txt keep.txt
check_error "missing input" 1 "lossless: error: cannot open input file 'missing.txt': No such file or directory" "$pause_text"
run keep.txt keep.txt
check_error "same file" 1 "lossless: error: input and output are the same file 'keep.txt'" "$pause_text"
run --no-pause missing.txt keep.txt
check_error "--no-pause after a failure" 1 "lossless: error: cannot open input file 'missing.txt': No such file or directory" ""
USAGE="usage: lossless [OPTION]... INPUT OUTPUT
Try 'lossless --help' for more information."
run
check_error "no arguments" 2 "lossless: error: missing INPUT and OUTPUT file names
$USAGE" ""
run crlf.txt keep.txt --bogus
check_error "unknown option last" 2 "lossless: error: unknown option '--bogus'
$USAGE" ""
run -z crlf.txt keep.txt
check_error "unknown option first" 2 "lossless: error: unknown option '-z'
$USAGE" ""
run crlf.txt keep.txt --no-pause=1
check_error "option with a value it does not take" 2 "lossless: error: option '--no-pause' takes no value
$USAGE" ""
run crlf.txt keep.txt --encoding
check_error "option without its value" 2 "lossless: error: option '--encoding' needs a value
$USAGE" ""
run crlf.txt --encoding=ebcdic keep.txt
check_error "unknown encoding" 2 "lossless: error: unknown encoding 'ebcdic' (latin1 or utf-8)
$USAGE" ""

# Options before, between and after the file names, "--", both encodings.
printf 'P,Q\r\nQ,R\r\n\r\nQ->R\r\n\r\nvesztes\xc3\xa9gmentes' >want-utf8.txt
cp crlf.txt ./-x
while IFS='|' read -r args want; do
  rm -f out.txt
  run $args
  if [ "$status" != 0 ]; then fail "options $args: status $status, $(cat stderr)"
  elif ! cmp -s out.txt "$want"; then fail "options $args: output $(od -c out.txt | head -3)"
  elif [ -s stdout.raw ] || [ -s stderr ]; then fail "options $args: console $(cat stdout stderr)"
  else ok; fi
done <<'CASES'
--no-pause crlf.txt out.txt|want.txt
crlf.txt --no-pause out.txt|want.txt
crlf.txt out.txt --no-pause --encoding=latin1|want.txt
--encoding=utf-8 --no-pause crlf.txt out.txt|want-utf8.txt
--no-pause -- -x out.txt|want.txt
CASES
run --help
if [ "$status" = 0 ] && grep -q -e '--no-pause' stdout && grep -q 'same file' stdout; then ok
else fail "--help: status $status"; fi

# "-" both ways: standard output gets the output alone (text mode, CRLF),
# PAUSE's text goes to standard error; with INPUT "-" there is no PAUSE.
run crlf.txt -
if [ "$status" != 0 ]; then fail "OUTPUT -: status $status"
elif ! cmp -s stdout.raw want.txt; then fail "OUTPUT -: stdout $(od -c stdout.raw | head -3)"
elif [ "$(cat stderr.raw)" != "$pause_text" ]; then fail "OUTPUT -: stderr $(cat -v stderr.raw)"
else ok; fi
rm -f out.txt
timeout 60 wine "$EXE" - out.txt <lf.txt >stdout.raw 2>stderr.raw
status=$?
if [ "$status" != 0 ]; then fail "INPUT -: status $status"
elif ! cmp -s out.txt want.txt; then fail "INPUT -: output $(od -c out.txt | head -3)"
elif [ -s stdout.raw ] || [ -s stderr.raw ]; then fail "INPUT -: console $(cat -v stdout.raw stderr.raw)"
else ok; fi

# wait_for_pause NAME ARGS...: runs the tool with keys from a pipe and checks
# that PAUSE shows and waits; copies out.txt to during.txt while it waits
# and ends it with a key. Leaves the status in $status. Returns 1 after
# reporting a failure.
wait_for_pause() {
  local name=$1
  shift
  rm -f keys screen.txt
  mkfifo keys
  timeout 120 wine "$EXE" "$@" <keys >screen.txt 2>&1 &
  pid=$!
  exec 3>keys
  if ! wait_for screen.txt 'Press any key' 600; then
    fail "$name: PAUSE did not show"
  elif ! kill -0 "$pid" 2>/dev/null; then
    fail "$name: did not wait for a key"
  else
    rm -f during.txt
    [ -e out.txt ] && cp out.txt during.txt
    echo x >&3
    exec 3>&-
    wait "$pid"
    status=$?
    return 0
  fi
  exec 3>&-
  wait "$pid"
  return 1
}

# The verdict is in the file while PAUSE waits; a key from the pipe ends it.
rm -f out.txt
if wait_for_pause "complete run" crlf.txt out.txt; then
  if ! cmp -s during.txt want.txt; then fail "verdict not in the file while PAUSE waits"
  elif [ "$status" != 0 ]; then fail "did not end with status 0 after the key"
  else ok; fi
fi
# A failed run shows its message, then PAUSE waits.
if wait_for_pause "failed run" missing.txt out.txt; then
  if ! tr -d '\r' <screen.txt | grep -A1 "^lossless: error: cannot open input file 'missing.txt'" |
    grep -q 'Press any key'; then fail "failed run: no message before PAUSE: $(cat -v screen.txt)"
  elif [ "$status" != 1 ]; then fail "failed run: status $status after the key"
  else ok; fi
fi

# An explanation on standard output, the output file as without it.
rm -f out.txt
run --no-pause --explain=json crlf.txt out.txt
if [ "$status" != 0 ] || ! cmp -s out.txt want.txt; then fail "--explain: status $status or output differs"
elif ! grep -q '^{"format":1,"verdict":"lossless",' stdout; then fail "--explain: $(head -c 300 stdout)"
else ok; fi

# In Hungarian: the explanation reaches a file or a pipe as UTF-8 bytes, the
# output file is the same, and the pause's prompt is the tool's own.
rm -f out.txt
run --no-pause --lang=hu --explain crlf.txt out.txt
if [ "$status" != 0 ] || ! cmp -s out.txt want.txt; then fail "--lang=hu: status $status or output differs"
elif ! grep -q "f$(printf '\xc3\xbcgg\xc5\x91s\xc3\xa9g')" stdout; then fail "--lang=hu: not UTF-8: $(head -c 300 stdout | od -c | head -5)"
else ok; fi
run --lang=hu crlf.txt out.txt
if [ "$status" != 0 ]; then fail "Hungarian pause: status $status"
elif [ "$(cat stdout)" != "A folytatáshoz nyomjon meg egy billentyűt . . . " ]; then
  fail "Hungarian pause: $(cat -v stdout.raw)"
else ok; fi
# Without --lang the user's UI language decides (Wine takes it from the
# locale it starts in), not the locale variables of the Windows
# environment.
cp "$EXE" ui.exe
while IFS='|' read -r ui windows want; do
  LC_ALL=$ui timeout 60 wine cmd /c "set LC_ALL=$windows&& set LANG=&& ui.exe --bogus" \
    </dev/null >/dev/null 2>stderr.raw
  if ! tr -d '\r' <stderr.raw | head -1 | grep -q "^lossless: $want: "; then
    fail "UI language $ui, LC_ALL=$windows: $(head -c 200 stderr.raw)"
  else ok; fi
done <<'EOF'
hu_HU.UTF-8||hiba
C|hu_HU|error
EOF
# Written to a console (Wine's, on a pseudo-terminal), the text shows as
# UTF-8 whatever the console's code page, through the console's Unicode
# interface.
if command -v script >/dev/null; then
  # Wine shows the console's text in the terminal's charset: UTF-8 here.
  LC_ALL=C.UTF-8 timeout 120 script -qfec "wine '$EXE' --no-pause --lang=hu --explain crlf.txt out.txt" \
    /dev/null </dev/null >screen.raw 2>&1
  sed 's/\x1b\[[0-9;?]*[a-zA-Z]//g' screen.raw | tr -d '\r' >screen.txt
  # „ and the subscript ₁ are in no Windows code page's reach together.
  if grep -q 'funkcionális függőség' screen.txt && grep -q '„a” szimbóluma' screen.txt &&
     grep -q 'a₁' screen.txt; then ok
  else fail "Hungarian on the console: $(head -c 300 screen.txt | od -c | head -5)"; fi
  # Wine gives a program started alone its own console, as a double-click
  # does: a usage error then waits for a key, its prompt in --lang's
  # language.
  rm -f keys screen.raw
  mkfifo keys
  LC_ALL=C.UTF-8 timeout 120 script -qfec "wine '$EXE' --lang=hu crlf.txt" /dev/null \
    <keys >screen.raw 2>&1 &
  pid=$!
  exec 3>keys
  if wait_for screen.raw 'A folytatáshoz nyomjon meg egy billentyűt' 600; then
    echo x >&3
    exec 3>&-
    wait "$pid"
    status=$?
    if [ "$status" != 2 ] || ! grep -q 'hiányzik a KIMENET fájlneve' screen.raw; then
      fail "usage error in a console of its own: status $status"
    else ok; fi
  else
    exec 3>&-
    wait "$pid"
    fail "usage error in a console of its own: no prompt: $(cat -v screen.raw | head -c 400)"
  fi
else
  echo "windows: script(1) missing, the console checks skipped"
fi
# A usage error without a console of its own does not wait.
run --lang=hu in.txt
if [ "$status" != 2 ] || ! grep -q '^lossless: hiba: hiányzik a KIMENET fájlneve$' stderr; then
  fail "Hungarian usage error: status $status: $(cat stderr)"
else ok; fi

finish
