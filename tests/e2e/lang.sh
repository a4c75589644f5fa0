#!/bin/bash
# The language of what a person reads: chosen by --lang, else by the first
# of LC_ALL, LC_MESSAGES and LANG that is set. Checks the choice, the
# Hungarian help, usage errors and messages, that the output file is the
# same in both languages, and that the Hungarian LaTeX compiles with ő and ű
# in its PDF (when pdflatex and pdftotext are installed).
# usage: lang.sh PATH/TO/lossless
TOOL=$(realpath "$1")
SUITE=lang
. "$(dirname "$0")/lib.sh"

printf 'A,B\nB,C\n\nB->C\n' >in.txt

# run ENVIRONMENT... -- ARGUMENTS...: the tool with the locale variables
# cleared and then ENVIRONMENT set.
run() {
  local environment=()
  while [ "$1" != -- ]; do environment+=("$1"); shift; done
  shift
  rm -f stdout stderr
  env -u LC_ALL -u LC_MESSAGES -u LANG "${environment[@]}" \
    "$TOOL" "$@" >stdout 2>stderr </dev/null
  actual_status=$?
}

# The language chosen: the help's first line.
while IFS='|' read -r name environment args first_line; do
  read -r -a env_words <<<"$environment"
  read -r -a arg_words <<<"$args"
  run "${env_words[@]}" -- "${arg_words[@]}"
  if [ "$actual_status" = 0 ] && [ "$(head -n 1 stdout)" = "$first_line" ]; then
    ok
  else
    fail "$name" "status $actual_status: $(head -n 1 stdout)"
  fi
done <<'CASES'
no locale||--help|usage: lossless [OPTION]... INPUT OUTPUT
LANG=hu_HU.UTF-8|LANG=hu_HU.UTF-8|--help|használat: lossless [KAPCSOLÓ]... BEMENET KIMENET
LC_ALL=C over LANG=hu_HU.UTF-8|LC_ALL=C LANG=hu_HU.UTF-8|--help|usage: lossless [OPTION]... INPUT OUTPUT
LC_MESSAGES=hu_HU over LANG=en_US.UTF-8|LC_MESSAGES=hu_HU LANG=en_US.UTF-8|--help|használat: lossless [KAPCSOLÓ]... BEMENET KIMENET
--lang=en over LANG=hu_HU.UTF-8|LANG=hu_HU.UTF-8|--lang=en --help|usage: lossless [OPTION]... INPUT OUTPUT
--lang=hu over LC_ALL=C|LC_ALL=C|--help --lang=hu|használat: lossless [KAPCSOLÓ]... BEMENET KIMENET
CASES

# Usage errors in Hungarian: the problem, the usage line and the hint,
# status 2, no file written.
while IFS='|' read -r args message; do
  read -r -a arg_words <<<"$args"
  rm -f out.txt
  run LANG=hu_HU.UTF-8 -- "${arg_words[@]}"
  want="lossless: hiba: $message
használat: lossless [KAPCSOLÓ]... BEMENET KIMENET
Bővebben: lossless --help"
  if [ "$actual_status" = 2 ] && [ "$(cat stderr)" = "$want" ] &&
     [ ! -e out.txt ]; then
    ok
  else
    fail "usage error '$args'" "status $actual_status: $(cat stderr)"
  fi
done <<'CASES'
in.txt|hiányzik a KIMENET fájlneve
in.txt out.txt --bogus|ismeretlen kapcsoló: „--bogus”
in.txt out.txt --lang=de|ismeretlen nyelv: „de” (en vagy hu)
in.txt out.txt --explain=pdf|ismeretlen formátum a magyarázathoz: „pdf” (text, json, latex, latex-body vagy html)
--explain in.txt -|az --explain a szabványos kimenetre ír, ezért a KIMENET nem lehet „-”
CASES

# An error and a warning in Hungarian.
run LANG=hu_HU.UTF-8 -- --no-pause missing.txt out.txt
case $(cat stderr) in
  "lossless: hiba: a bemeneti fájl („missing.txt”) nem nyitható meg: nincs ilyen fájl vagy könyvtár"*) ok ;;
  *) fail "error in Hungarian" "$(cat stderr)" ;;
esac
printf 'A,B \nB,C\n\nB->C\n' >blank.txt
run -- --lang=hu --no-pause blank.txt out.txt
case $(cat stderr) in
  "lossless: blank.txt:1: figyelmeztetés: "*) ok ;;
  *) fail "warning in Hungarian" "$(cat stderr)" ;;
esac

# The output file's bytes do not depend on the language.
run -- --no-pause --lang=en in.txt en.txt
run -- --no-pause --lang=hu in.txt hu.txt
cmp -s en.txt hu.txt && ok || fail "output file in both languages"

# The Hungarian HTML says its language, also as Chromium loads it.
run -- --no-pause --lang=hu --explain=html in.txt out.txt
grep -q '^<html lang="hu">$' stdout && ok || fail "HTML lang" "$(head -n 3 stdout)"
if [ -z "${LOSSLESS_QUICK:-}" ] && command -v chromium >/dev/null; then
  mv stdout hu.html
  timeout 120 chromium --headless --no-sandbox --disable-gpu --disable-quic \
    --no-first-run --disable-background-networking --disable-component-update \
    --disable-sync --user-data-dir="$WORK/chromium" --dump-dom "file://$WORK/hu.html" \
    >hu.dom 2>/dev/null
  grep -q '<html lang="hu">' hu.dom && grep -q 'függőség' hu.dom && ok ||
    fail "Hungarian HTML in Chromium" "$(head -c 300 hu.dom)"
else
  echo "$SUITE: chromium missing, the page check skipped"
fi

# The Hungarian LaTeX compiles, and ő and ű come out of the PDF as letters.
if [ -z "${LOSSLESS_QUICK:-}" ] && command -v pdflatex >/dev/null &&
   command -v pdftotext >/dev/null; then
  # A name with ű, and the sentences' own ő.
  printf 'A,Sz\xc5\xb1r\xc5\x91\nC,D\nSz\xc5\xb1r\xc5\x91,E\n\nA->Sz\xc5\xb1r\xc5\x91\n' >lossy.txt
  run -- --no-pause --lang=hu --explain=latex lossy.txt out.txt
  mv stdout hu.tex
  if pdflatex -no-shell-escape -halt-on-error -interaction=nonstopmode \
       hu.tex >latex.log 2>&1 && pdftotext -enc UTF-8 hu.pdf hu.pdf.txt; then
    grep -q 'függőség' hu.pdf.txt && grep -q 'Ellenpélda' hu.pdf.txt &&
      grep -q '„a”' hu.pdf.txt && ok ||
      fail "Hungarian PDF text" "$(head -n 20 hu.pdf.txt)"
    grep -q 'Szűrő' hu.pdf.txt && ok || fail "ű and ő of a name in the PDF"
  else
    fail "Hungarian LaTeX compiles" "$(tail -n 20 latex.log)"
  fi
else
  echo "$SUITE: pdflatex or pdftotext missing, the LaTeX check skipped"
fi

finish
