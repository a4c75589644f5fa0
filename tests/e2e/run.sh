#!/bin/bash
# End-to-end tests: run the built tool on files and compare the output file,
# standard output, standard error and the exit status byte for byte.
# usage: run.sh PATH/TO/lossless PROJECT_DIR
set -u
TOOL=$(realpath "$1")
PROJECT=$(realpath "$2")
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
cd "$WORK" || exit 1
passed=0
failed=0

fail() { echo "FAIL: $1: $2"; failed=$((failed + 1)); }

# check NAME STATUS EXPECTED_STDERR [EXPECTED_OUTPUT_FILE_CONTENT_FILE]
check() {
  local name=$1 status=$2 want_err=$3 want_out_file=${4:-}
  if [ "$actual_status" != "$status" ]; then
    fail "$name" "status $actual_status, expected $status"; return
  fi
  if [ "$(cat stderr)" != "$want_err" ]; then
    fail "$name" "stderr: $(cat stderr)"; return
  fi
  if [ -s stdout ]; then fail "$name" "stdout: $(cat stdout)"; return; fi
  if [ -n "$want_out_file" ] && ! cmp -s out.txt "$want_out_file"; then
    fail "$name" "output differs: $(od -c out.txt | head -5)"; return
  fi
  passed=$((passed + 1))
}

run() {
  rm -f stdout stderr
  "$TOOL" "$@" >stdout 2>stderr </dev/null
  actual_status=$?
}

LOSSLESS=$'vesztes\xe9gmentes'
LOSSY=$'nem vesztes\xe9gmentes'

# Runs on INPUT (printf format) and expects OUTPUT (printf format).
case_ok() {
  local name=$1 input=$2 output=$3
  printf "$input" >in.txt
  printf "$output" >want.txt
  rm -f out.txt
  run in.txt out.txt
  check "$name" 0 "" want.txt
}

case_ok "typical run" 'P,Q\nQ,R\n\nQ->R\n' "P,Q\nQ,R\n\nQ->R\n\n$LOSSLESS"
case_ok "typical run, last line without LF" 'P,Q\nQ,R\n\nQ->R' \
  "P,Q\nQ,R\n\nQ->R\n\n$LOSSLESS"
case_ok "empty input" '' "\n\n$LOSSY"
case_ok "decomposition alone" 'P,Q\nQ,R\n' "P,Q\nQ,R\n\n\n$LOSSY"
case_ok "decomposition and its empty line" 'P,Q\nQ,R\n\n' "P,Q\nQ,R\n\n\n$LOSSY"
case_ok "CRLF input" 'P,Q\r\nQ,R\r\n\r\nQ->R\r\n' "P,Q\nQ,R\n\nQ->R\n\n$LOSSLESS"
case_ok "nothing read after the dependencies" 'P,Q\nQ,R\n\nP->Q\n\nQ->R\n' \
  "P,Q\nQ,R\n\nP->Q\n\n$LOSSY"
case_ok "empty sides echo on lines of their own" 'A,B\nB,C\n\n->C\nB->\n' \
  "A,B\nB,C\n\n->C\nB->\n\n$LOSSLESS"
case_ok "trailing and doubled commas" 'A,B,\n,A,,B\n\nA,,->B,\n' \
  "A,B\n,A,,B\n\nA,->B\n\n$LOSSLESS"

# The tool's own worked examples.
shopt -s nullglob
for input in "$PROJECT"/examples/*.in.txt; do
  rm -f out.txt
  run "$input" out.txt
  check "example $(basename "$input")" 0 "" "${input%.in.txt}.out.txt"
done

# Arguments after the second are ignored.
printf 'A\n' >in.txt
run in.txt out.txt extra more
printf "A\n\n\n$LOSSLESS" >want.txt
check "extra arguments" 0 "" want.txt

# Errors: message, status, and the output file left as it was.
printf 'keep' >out.txt
printf 'keep' >want.txt
run missing.txt out.txt
check "missing input" 1 "lossless: error: cannot open input file 'missing.txt': No such file or directory" want.txt
mkdir -p adir
run adir out.txt
check "directory as input" 1 "lossless: error: cannot open input file 'adir': Is a directory" want.txt
run out.txt ./out.txt
check "same file" 1 "lossless: error: input and output are the same file './out.txt'" want.txt
ln -sf out.txt link.txt
run link.txt out.txt
check "same file through a symbolic link" 1 "lossless: error: input and output are the same file 'out.txt'" want.txt
ln -f out.txt hard.txt
run out.txt hard.txt
check "same file through a hard link" 1 "lossless: error: input and output are the same file 'hard.txt'" want.txt

printf 'A\n' >in.txt
run in.txt adir
check "directory as output" 1 "lossless: error: cannot write output file 'adir': Is a directory"
run in.txt nowhere/out.txt
check "output in a missing folder" 1 "lossless: error: cannot write output file 'nowhere/out.txt': No such file or directory"
[ -e nowhere ] && fail "missing folder" "was created"
if [ -w /dev/full ]; then
  run in.txt /dev/full
  check "full disk" 1 "lossless: error: cannot write output file '/dev/full': No space left on device; the output file is incomplete"
fi

# Usage.
run
[ "$actual_status" = 2 ] && grep -q '^usage: lossless INPUT OUTPUT$' stderr && [ ! -s stdout ] \
  && passed=$((passed + 1)) || fail "no arguments" "status $actual_status"
run in.txt
[ "$actual_status" = 2 ] && [ ! -s stdout ] && passed=$((passed + 1)) || fail "one argument" "status $actual_status"
run --help
[ "$actual_status" = 0 ] && grep -q '^usage: lossless INPUT OUTPUT$' stdout && [ ! -s stderr ] \
  && passed=$((passed + 1)) || fail "--help" "status $actual_status"
run --version
[ "$actual_status" = 0 ] && grep -q '^lossless [0-9]' stdout && passed=$((passed + 1)) || fail "--version" "status $actual_status"

echo "e2e: $passed passed, $failed failed"
[ "$failed" = 0 ]
