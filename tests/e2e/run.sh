#!/bin/bash
# End-to-end tests: run the built tool on files and compare the output file,
# standard output, standard error and the exit status byte for byte.
# usage: run.sh PATH/TO/lossless PROJECT_DIR
TOOL=$(realpath "$1")
PROJECT=$(realpath "$2")
SUITE=e2e
. "$(dirname "$0")/lib.sh"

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
  ok
}

run() {
  rm -f stdout stderr
  "$TOOL" "$@" >stdout 2>stderr </dev/null
  actual_status=$?
}

LOSSLESS=$'vesztes\xe9gmentes'
LOSSY=$'nem vesztes\xe9gmentes'

# Runs on INPUT (printf format) and expects OUTPUT (printf format) and,
# where given, the warnings WARNINGS on standard error.
case_ok() {
  local name=$1 input=$2 output=$3 warnings=${4:-}
  printf "$input" >in.txt
  printf "$output" >want.txt
  rm -f out.txt
  run in.txt out.txt
  check "$name" 0 "$warnings" want.txt
}

case_ok "typical run" 'P,Q\nQ,R\n\nQ->R\n' "P,Q\nQ,R\n\nQ->R\n\n$LOSSLESS"
case_ok "typical run, last line without LF" 'P,Q\nQ,R\n\nQ->R' \
  "P,Q\nQ,R\n\nQ->R\n\n$LOSSLESS"
case_ok "empty input" '' "\n\n$LOSSY" \
  "lossless: in.txt:1: warning: the input is empty: no component and no dependency"
case_ok "decomposition alone" 'P,Q\nQ,R\n' "P,Q\nQ,R\n\n\n$LOSSY"
case_ok "decomposition and its empty line" 'P,Q\nQ,R\n\n' "P,Q\nQ,R\n\n\n$LOSSY"
case_ok "CRLF input" 'P,Q\r\nQ,R\r\n\r\nQ->R\r\n' "P,Q\nQ,R\n\nQ->R\n\n$LOSSLESS"
case_ok "nothing read after the dependencies" 'P,Q\nQ,R\n\nP->Q\n\nQ->R\n' \
  "P,Q\nQ,R\n\nP->Q\n\n$LOSSY" \
  "lossless: in.txt:6: warning: this line and those after it are not read: an empty line above ended the dependencies"
case_ok "empty sides echo on lines of their own" 'A,B\nB,C\n\n->C\nB->\n' \
  "A,B\nB,C\n\n->C\nB->\n\n$LOSSLESS"
case_ok "trailing and doubled commas" 'A,B,\n,A,,B\n\nA,,->B,\n' \
  "A,B\n,A,,B\n\nA,->B\n\n$LOSSLESS" \
  "lossless: in.txt:2: warning: the component holds every attribute of the input, so the decomposition is lossless whatever the dependencies: is this line the schema?"

# The tool's own worked examples (one of them warns of its misspelt name):
# each INPUT run with the options after it gives its recorded OUTPUT.
example() {
  local input=$1 want=$2
  shift 2
  rm -f out.txt
  run -q "$@" "$input" out.txt
  check "example ${input#"$PROJECT"/examples/}" 0 "" "$want"
}
shopt -s nullglob
for input in "$PROJECT"/examples/*.in.txt; do
  example "$input" "${input%.in.txt}.out.txt"
done
# Their Hungarian versions, which the page offers in Hungarian, and the
# lecture-note homework in the textbook notation: UTF-8 throughout.
for input in "$PROJECT"/examples/hu/*.in.txt; do
  example "$input" "${input%.in.txt}.out.txt" --encoding=utf-8
done
for input in "$PROJECT"/examples/textbook/*.in.txt; do
  example "$input" "${input%.in.txt}.out.txt" --notation=textbook --encoding=utf-8
done
for input in "$PROJECT"/examples/hu/*.textbook.txt; do
  example "$input" "${input%.txt}.out.txt" --notation=textbook --encoding=utf-8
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

# Options before, between and after the file names; both encodings of the
# verdict, byte for byte.
printf 'P,Q\nQ,R\n\nQ->R\n' >in.txt
printf "P,Q\nQ,R\n\nQ->R\n\n$LOSSLESS" >want.txt
printf 'P,Q\nQ,R\n\nQ->R\n\nvesztes\xc3\xa9gmentes' >want-utf8.txt
while IFS='|' read -r args want; do
  rm -f out.txt
  run $args
  check "options: $args" 0 "" "$want"
done <<'CASES'
--no-pause in.txt out.txt|want.txt
in.txt --no-pause out.txt|want.txt
in.txt out.txt --no-pause|want.txt
in.txt out.txt ignored --no-pause|want.txt
--encoding=utf-8 in.txt out.txt|want-utf8.txt
in.txt --encoding utf-8 out.txt|want-utf8.txt
in.txt out.txt --encoding=utf-8|want-utf8.txt
in.txt out.txt --encoding=latin1|want.txt
--encoding=utf-8 in.txt out.txt --encoding=latin1|want.txt
--no-pause --encoding=utf-8 -- in.txt out.txt|want-utf8.txt
CASES
# UTF-8 names with --encoding=utf-8 give a file that is all UTF-8.
printf 'n\xc3\xa9v,c\xc3\xadm\nc\xc3\xadm,v\xc3\xa1ros\n\nc\xc3\xadm->v\xc3\xa1ros\n' >utf8.txt
{ cat utf8.txt; printf '\nvesztes\xc3\xa9gmentes'; } >want-all-utf8.txt
rm -f out.txt
run --encoding=utf-8 utf8.txt out.txt
check "UTF-8 names and verdict" 0 "" want-all-utf8.txt
iconv -f UTF-8 -t UTF-8 out.txt >/dev/null 2>&1 && ok ||
  fail "UTF-8 names and verdict" "not valid UTF-8"

# "--" ends the options: files named "-x" and "--help".
cp in.txt ./-x
rm -f ./--help
run -- -x --help
if [ "$actual_status" = 0 ] && [ ! -s stdout ] && [ ! -s stderr ] && cmp -s ./--help want.txt; then
  ok
else
  fail "-- ends the options" "status $actual_status, $(cat stderr)"
fi
# Without "--", --help after the names is the option and writes no file.
rm -f ./--help
run in.txt --help
[ "$actual_status" = 0 ] && [ ! -e ./--help ] && grep -q '^usage: ' stdout &&
  ok || fail "--help after a name" "status $actual_status"

# Usage errors: the problem, the usage line, status 2, no file touched.
printf 'keep' >out.txt
printf 'keep' >keep.txt
USAGE="usage: lossless [OPTION]... INPUT OUTPUT
Try 'lossless --help' for more information."
while IFS='|' read -r args message; do
  case $args in '#'*) continue ;; esac
  [ -z "$args$message" ] && continue
  args=${args//IN/in.txt}
  args=${args//OUT/out.txt}
  read -r -a argv <<<"$(printf '%b' "$args")"
  run "${argv[@]}"
  check "usage: '$args'" 2 "lossless: error: $message
$USAGE" keep.txt
done <"$PROJECT/tests/usage_errors.txt"

# "-" as INPUT reads standard input, "-" as OUTPUT writes standard output.
rm -f out.txt stdout stderr
printf 'P,Q\nQ,R\n\nQ->R\n' | "$TOOL" - out.txt >stdout 2>stderr
actual_status=$?
check "INPUT - from a pipe" 0 "" want.txt
"$TOOL" in.txt - 2>stderr </dev/null | cat >piped.txt
actual_status=${PIPESTATUS[0]}
[ "$actual_status" = 0 ] && [ ! -s stderr ] && cmp -s piped.txt want.txt &&
  ok || fail "OUTPUT - into a pipe" "status $actual_status, $(od -c piped.txt | head -3)"
printf 'P,Q\nQ,R\n\nQ->R\n' | "$TOOL" - - --encoding=utf-8 2>stderr | cat >piped.txt
actual_status=${PIPESTATUS[1]}
[ "$actual_status" = 0 ] && [ ! -s stderr ] && cmp -s piped.txt want-utf8.txt &&
  ok || fail "- both ways" "status $actual_status, $(od -c piped.txt | head -3)"
if [ -w /dev/full ]; then
  "$TOOL" in.txt - >/dev/full 2>stderr </dev/null
  actual_status=$?
  [ "$actual_status" = 1 ] &&
    [ "$(cat stderr)" = "lossless: error: cannot write standard output: No space left on device; the output is incomplete" ] &&
    ok || fail "OUTPUT - on a full disk" "status $actual_status, $(cat stderr)"
fi

# Names in messages: control bytes escaped, one line.
printf 'keep' >out.txt
run $'no\nsuch' out.txt
check "newline in a name" 1 "lossless: error: cannot open input file 'no\\nsuch': No such file or directory" keep.txt
run $'\e[31mred\e[0m' out.txt
check "ESC in a name" 1 "lossless: error: cannot open input file '\\033[31mred\\033[0m': No such file or directory" keep.txt
run in.txt $'no\tdir/out.txt'
check "tab in an output name" 1 "lossless: error: cannot write output file 'no\\tdir/out.txt': No such file or directory"

# Warnings: on standard error, named after INPUT as given, the output file
# the same bytes as without them; --quiet silences them.
printf 'A, B\nB\n\nA->B\n' >warn.txt
printf 'A, B\nB\n\nA->B\n\n'"$LOSSY" >want-warn.txt
rm -f out.txt
run warn.txt out.txt
check "warning" 0 "lossless: warn.txt:1: warning: name ' B' begins with a blank, which is part of the name
lossless: warn.txt:1: warning: the input looks like the textbook notation, which --notation=textbook reads" want-warn.txt
rm -f out.txt
run -q warn.txt out.txt
check "warning silenced" 0 "" want-warn.txt

# The textbook notation: what it read, in the strict form; an input it
# cannot read is an error with its line, and the output file stays as it was.
printf '# hf\r\nAB\r\nB, C\r\n\r\n{B} -> {C}\r\n' >textbook.txt
printf "A,B\nB,C\n\nB->C\n\n$LOSSLESS" >want-textbook.txt
rm -f out.txt
run --notation=textbook textbook.txt out.txt
check "textbook notation" 0 "lossless: textbook.txt:2: warning: 'AB' is read as the one-letter attributes A,B (write names of several letters separated by ',')" want-textbook.txt
printf 'R(A,B\nAB\n' >bad.txt
printf 'keep' >out.txt
run --notation=textbook bad.txt out.txt
check "textbook notation refused" 1 "lossless: bad.txt:1: error: the brackets of 'R(A,B' do not match" keep.txt

# --explain leaves the output file as it is, byte for byte.
for option in --explain --explain=text --explain=json --explain=latex --explain=html; do
  rm -f out.txt
  run "$option" in.txt out.txt
  [ "$actual_status" = 0 ] && [ ! -s stderr ] && cmp -s out.txt want.txt &&
    ok || fail "$option" "status $actual_status, $(cat stderr)"
done

# Help and version.
run --help
[ "$actual_status" = 0 ] && grep -q '^usage: lossless \[OPTION\]\.\.\. INPUT OUTPUT$' stdout &&
  [ ! -s stderr ] && ok || fail "--help" "status $actual_status"
for item in --no-pause --quiet --notation= --input-charset= --encoding= --explain -h --version 'same file' 'could not be opened' \
  'could not be written' 'memory ran out' 'unknown option'; do
  grep -q -e "$item" stdout || fail "--help" "does not mention $item"
done
run --version
[ "$actual_status" = 0 ] && grep -q '^lossless [0-9]' stdout && ok || fail "--version" "status $actual_status"

finish
