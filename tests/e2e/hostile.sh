#!/bin/bash
# End-to-end runs on hostile input: odd bytes, huge lines, odd line ends,
# special files, lack of memory. Each case states its exact output or error.
# usage: hostile.sh PATH/TO/lossless [sanitized]
TOOL=$(realpath "$1")
SANITIZED=${2:-}
SUITE=hostile
. "$(dirname "$0")/lib.sh"
LOSSLESS=$'vesztes\xe9gmentes'
LOSSY=$'nem vesztes\xe9gmentes'

# expect NAME STATUS STDERR: compares the last run with want.txt (if any).
expect() {
  local name=$1 status=$2 err=$3
  if [ "$actual" != "$status" ]; then
    fail "$name" "status $actual, expected $status"
  elif [ "$(cat stderr)" != "$err" ]; then
    fail "$name" "stderr: $(head -c 300 stderr)"
  elif [ -f want.txt ] && ! cmp -s out.txt want.txt; then
    fail "$name" "output differs"
  else
    ok
  fi
  rm -f want.txt out.txt
}

run() {
  "$TOOL" "$@" >/dev/null 2>stderr </dev/null
  actual=$?
}

# case NAME INPUT_FORMAT OUTPUT_FORMAT [WARNING] (printf formats; the
# warning of INPUT on line 1, if any)
case_bytes() {
  printf "$2" >in.txt
  printf "$3" >want.txt
  run in.txt out.txt
  expect "$1" 0 "${4:+lossless: in.txt:1: warning: $4}"
}

case_bytes "NUL bytes inside names" 'A\0B,C\n\nA\0B->C\n' "A\0B,C\n\nA\0B->C\n\n$LOSSLESS"
case_bytes "bytes 0x80-0xFF" '\xe9,\xff\n\xff,\x80\n\n\xff->\x80\n' \
  "\xe9,\xff\n\xff,\x80\n\n\xff->\x80\n\n$LOSSLESS"
case_bytes "lines holding only a carriage return" '\r\nA\n\r\nB\n' "\nA->A\n\n$LOSSY" \
  "no component: the input starts with an empty line, which ends the decomposition
lossless: in.txt:2: warning: no '->' in the dependency line (another arrow, such as '=>', is not one); it is read as 'A->A'
lossless: in.txt:4: warning: this line and those after it are not read: an empty line above ended the dependencies"
case_bytes "CR without LF stays in the name, with a warning" 'A,B\rC\n' "A,B\rC\n\n\n$LOSSLESS" \
  "lines end in a carriage return alone (as old Mac files do), which this notation reads as part of a line: save the file with LF or CR LF line ends, or read it with --notation=textbook"
case_bytes "a file without any line end" 'A,B' "A,B\n\n\n$LOSSLESS"
case_bytes "an empty file" '' "\n\n$LOSSY" \
  "the input is empty: no component and no dependency"

run /dev/null out.txt
printf "\n\n$LOSSY" >want.txt
expect "/dev/null as input" 0 "lossless: /dev/null:1: warning: the input is empty: no component and no dependency"

head -c 50000000 /dev/zero | tr '\0' 'A' >line.txt
{ cat line.txt; printf "\n\n\n$LOSSLESS"; } >want.txt
run line.txt out.txt
expect "a single line of 50 MB" 0 ""

head -c 100000 /dev/zero | tr '\0' ',' >in.txt
{ head -c 99999 /dev/zero | tr '\0' ','; printf "\n\n\n$LOSSLESS"; } >want.txt
run in.txt out.txt
expect "a line of 100,000 commas" 0 ""

seq -s, -f 'N%g' 0 99999 >in.txt
{ seq -s, -f 'N%g' 0 99999; printf "\n\n$LOSSLESS"; } >want.txt
run in.txt out.txt
expect "a component line of 100,000 distinct names" 0 ""

mkfifo pipe
{ printf 'P,Q\nQ,R\n\nQ->R\n' >pipe; } &
printf "P,Q\nQ,R\n\nQ->R\n\n$LOSSLESS" >want.txt
run pipe out.txt
wait
expect "a named pipe as input" 0 ""

# An unreadable input, where an unprivileged user is at hand (root reads
# anything; the stream-state path is also covered by the unit tests).
if [ "$(id -u)" = 0 ] && command -v setpriv >/dev/null && id nobody >/dev/null 2>&1; then
  chmod 755 "$WORK"
  printf 'A\n' >secret.txt
  chmod 000 secret.txt
  setpriv --reuid=nobody --regid=nogroup --clear-groups "$TOOL" secret.txt \
    "$WORK/out.txt" >/dev/null 2>stderr </dev/null
  actual=$?
  expect "an unreadable input" 1 \
    "lossless: error: cannot open input file 'secret.txt': Permission denied"
elif [ "$(id -u)" != 0 ]; then
  printf 'A\n' >secret.txt
  chmod 000 secret.txt
  run secret.txt out.txt
  expect "an unreadable input" 1 \
    "lossless: error: cannot open input file 'secret.txt': Permission denied"
fi

# Running out of memory ends with a message, never with an abort. (Address
# space limits do not mix with the sanitizers' shadow memory.)
if [ -z "$SANITIZED" ]; then
  seq 1 1000000 | awk '{print "A"$1",B"$1",C"$1}' >big.txt
  (ulimit -v 150000; "$TOOL" big.txt out.txt >/dev/null 2>stderr </dev/null)
  actual=$?
  expect "out of memory" 1 \
    "lossless: error: out of memory: the run needs more than the 146 MB it may use"
  [ -e out.txt ] && fail "out of memory" "output created"
  # A small input whose chase outgrows the limit: a star of 16,000 rows
  # and one leaf held alone, every row taking every leaf's symbol. The
  # star's key is two names, which leaves the verdict to the chase (with
  # one, the single-name verdict decides it without one).
  awk 'BEGIN { m = 16000
    for (i = 0; i < m; i++) print "K,Q,A" i
    print "A" m; print ""
    for (i = 0; i <= m; i++) print "K,Q->A" i }' >big.txt
  (ulimit -v 200000; "$TOOL" --lang=hu big.txt out.txt >/dev/null 2>stderr </dev/null)
  actual=$?
  expect "a chase past the memory limit" 1 \
    "lossless: hiba: elfogyott a memória: a futáshoz több kellene, mint a számára engedélyezett 195 MB"
  [ -e out.txt ] && fail "a chase past the memory limit" "output created"
fi

finish
