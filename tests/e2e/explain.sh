#!/bin/bash
# The explanation through the built tool: OUTPUT is the same with and
# without --explain; the text of the worked examples is exact; the LaTeX
# document compiles with pdflatex and reads no file, and the answer key
# (--compact) of a 5-attribute, 3-component task is one A4 page in either
# language; the HTML page, loaded
# in headless Chromium, holds the tables and shows hostile names as text.
# usage: explain.sh PATH/TO/lossless PROJECT_DIR
# Exits 77 (skipped) when pdflatex or chromium is not installed.
TOOL=$(realpath "$1")
PROJECT=$(realpath "$2")
SUITE=explain
. "$(dirname "$0")/lib.sh"
skip_without pdflatex pdftotext pdfinfo chromium

# A name for every format to choke on, and a lossy input with steps.
printf '%s\n' 'emp,\input{/etc/passwd}' \
  '</td><script>alert(1)</script>,\input{/etc/passwd}' \
  "$(printf 'x\033[31m$%%&#_^~,emp')" '' \
  '\input{/etc/passwd}->emp' >hostile.txt

# OUTPUT, status and standard error are those of the plain run.
for input in "$PROJECT/examples/cascade.in.txt" hostile.txt; do
  "$TOOL" "$input" plain.out </dev/null >/dev/null 2>plain.err
  plain_status=$?
  for format in text json latex html; do
    "$TOOL" --explain="$format" "$input" out.txt </dev/null >explanation 2>err
    status=$?
    if [ "$status" != "$plain_status" ] || ! cmp -s out.txt plain.out ||
       ! cmp -s err plain.err || [ ! -s explanation ]; then
      fail "$format on $(basename "$input"): output, status or messages differ"
    else
      ok
    fi
  done
done

# The worked examples' explanations, byte for byte; --explain means text.
for name in cascade separate-rooms; do
  "$TOOL" --explain "$PROJECT/examples/$name.in.txt" out.txt </dev/null >explanation
  if cmp -s explanation "$PROJECT/examples/$name.explain.txt"; then ok; else
    fail "$name: text explanation differs"; diff explanation "$PROJECT/examples/$name.explain.txt" | head
  fi
done

# LaTeX: compiles, shows the hostile names as characters, reads no file.
"$TOOL" --explain=latex hostile.txt out.txt </dev/null >hostile.tex
if timeout 120 pdflatex -no-shell-escape -halt-on-error -interaction=nonstopmode \
     hostile.tex >latex.log 2>&1 && pdftotext hostile.pdf hostile.pdf.txt; then
  if grep -qF '\input{/etc/passwd}' hostile.pdf.txt && ! grep -q 'root:' hostile.pdf.txt &&
     grep -qF '</td><script>alert(1)</script>' hostile.pdf.txt; then
    ok
  else
    fail "latex: names not shown as written"
  fi
else
  fail "latex: pdflatex failed"; tail -20 latex.log
fi
"$TOOL" --explain=latex "$PROJECT/examples/separate-rooms.in.txt" out.txt </dev/null >rooms.tex
if timeout 120 pdflatex -no-shell-escape -halt-on-error -interaction=nonstopmode \
     rooms.tex >latex.log 2>&1; then ok; else fail "latex: lossy example fails"; fi
"$TOOL" --explain=latex "$PROJECT/examples/cascade.in.txt" out.txt </dev/null >cascade.tex
if timeout 120 pdflatex -no-shell-escape -halt-on-error -interaction=nonstopmode \
     cascade.tex >latex.log 2>&1; then ok; else fail "latex: lossless example fails"; fi
# The answer key of a 5-attribute, 3-component task: one page, in English
# and in Hungarian (babel's magyar where installed).
printf '%s\n' 'A,B' 'B,C,D' 'D,E' '' 'A->B' 'B->D' 'D->E' 'E->A' >five.txt
for lang in en hu; do
  "$TOOL" --lang=$lang --compact --explain=latex five.txt out.txt </dev/null >key.tex
  if timeout 120 pdflatex -no-shell-escape -halt-on-error -interaction=nonstopmode \
       key.tex >latex.log 2>&1; then
    pages=$(pdfinfo key.pdf | sed -n 's/^Pages: *//p')
    if [ "$pages" = 1 ]; then ok; else fail "compact $lang: $pages pages"; fi
  else
    fail "compact $lang: pdflatex failed"; tail -20 latex.log
  fi
done
# The body alone, put into a document of one's own.
"$TOOL" --explain=latex-body "$PROJECT/examples/cascade.in.txt" out.txt </dev/null >body.tex
printf '%s\n' '\documentclass{article}' '\usepackage[T1]{fontenc}' \
  '\usepackage[utf8]{inputenc}' '\usepackage{array,colortbl}' \
  '\begin{document}' 'Before.' '\input{body}' 'After.' '\end{document}' >host.tex
if ! grep -q 'documentclass' body.tex &&
   timeout 120 pdflatex -no-shell-escape -halt-on-error -interaction=nonstopmode \
     host.tex >latex.log 2>&1 && pdftotext host.pdf host.txt &&
   grep -q 'Before' host.txt && grep -q 'The deciding row' host.txt; then
  ok
else
  fail "latex-body: does not go into a document"; tail -20 latex.log
fi

# HTML: what the browser built from the page.
dom() {
  timeout 120 chromium --headless --no-sandbox --disable-gpu --disable-quic \
    --no-first-run --disable-background-networking --disable-component-update \
    --disable-sync --user-data-dir="$WORK/chromium" --dump-dom "file://$WORK/$1" \
    2>/dev/null
}
"$TOOL" --explain=html hostile.txt out.txt </dev/null >hostile.html
dom hostile.html >hostile.dom
if grep -q '<table class="tableau" id="initial">' hostile.dom &&
   grep -q '<table class="tableau" id="final">' hostile.dom &&
   ! grep -q '<script' hostile.dom &&
   grep -qF '&lt;/td&gt;&lt;script&gt;alert(1)&lt;/script&gt;' hostile.dom &&
   grep -qF '<span class="esc">\e</span>[31m' hostile.dom; then
  ok
else
  fail "html: page not built as written"; head -c 2000 hostile.dom
fi
"$TOOL" --explain=html "$PROJECT/examples/cascade.in.txt" out.txt </dev/null >cascade.html
dom cascade.html >cascade.dom
# Three rows in each tableau, one tableau after each of the 3 steps, the
# deciding row marked, every changed cell highlighted.
tables=$(grep -o '<table class="tableau"' cascade.dom | wc -l)
rows=$(grep -o '<tr><th>[0-9]*</th>' cascade.dom | wc -l)
deciding=$(grep -o '<tr class="deciding"><th>1</th>' cascade.dom | wc -l)
changed=$(grep -o '<td class="changed">' cascade.dom | wc -l)
if [ "$tables" = 5 ] && [ "$rows" = 14 ] && [ "$deciding" = 1 ] && [ "$changed" = 6 ]; then
  ok
else
  fail "html: cascade has $tables tableaux, $rows plain rows, $deciding deciding, $changed changed cells"
fi

finish
