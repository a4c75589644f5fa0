#!/bin/bash
# The explanations of the hostile shapes (bench/explain_shapes.h) keep
# their form: every LaTeX explanation under 3 MB compiles with pdflatex,
# has no source line of 4,000 characters or more and no line overfull by
# more than 10 pt; text stays within 100 columns unless one name is longer;
# the HTML of a wide schema never scrolls sideways in headless Chromium at
# 1200 or 412 pixels, and shows the tableau's first symbols without
# scrolling. The same holds with --analyze (and --compact) for the shapes of
# the analysis benchmark.
# usage: explain_shapes.sh PATH/TO/lossless PATH/TO/explain_bench PATH/TO/analysis_bench [sanitized]
# With "sanitized" (a build with the sanitizers) the tool writes every
# explanation as ever, but neither pdflatex nor Chromium is run: what they
# check is the same as in the plain build, and under the sanitizers only
# the tool's own run is new.
# Exits 77 (skipped) when pdflatex or chromium is not installed.
set -u
TOOL=$(realpath "$1")
SHAPES=$(realpath "$2")
ANALYSIS_SHAPES=$(realpath "$3")
SANITIZED=${4:-}
for tool in pdflatex chromium; do
  command -v "$tool" >/dev/null || { echo "explain_shapes: $tool missing, skipped"; exit 77; }
done
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
cd "$WORK" || exit 1
passed=0
failed=0
fail() { echo "FAIL: explain_shapes: $1"; failed=$((failed + 1)); }
ok() { passed=$((passed + 1)); }

# LaTeX: compiles, lines short, nothing overfull past 10 pt.
check_latex() {  # NAME FILE.tex
  local name=$1 tex=$2
  local size longest over
  size=$(stat -c %s "$tex")
  [ "$size" -lt 3000000 ] || { fail "$name: LaTeX of $size bytes"; return; }
  longest=$(awk '{ if (length($0) > n) n = length($0) } END { print n + 0 }' "$tex")
  [ "$longest" -lt 4000 ] && ok || fail "$name: a LaTeX source line of $longest characters"
  [ -n "$SANITIZED" ] && return
  if timeout 300 pdflatex -no-shell-escape -halt-on-error -interaction=nonstopmode \
       "$tex" >"${tex%.tex}.latex.log" 2>&1; then
    over=$(grep -o 'Overfull \\hbox ([0-9.]*pt' "${tex%.tex}.log" |
           awk -F'(' '{ sub(/pt/, "", $2); if ($2 + 0 > 10) n++ } END { print n + 0 }')
    if [ "$over" = 0 ]; then ok; else
      fail "$name: $over lines overfull by more than 10 pt"
      grep -A1 'Overfull \\hbox' "${tex%.tex}.log" | head -6
    fi
  else
    fail "$name: pdflatex failed"; tail -20 "${tex%.tex}.latex.log"
  fi
}

for shape in star gapchain depline complines wideright longname dense wideschema; do
  "$SHAPES" --write "$shape" "$shape.txt" || { fail "$shape: not written"; continue; }
  # Text: no line over 100 columns but one that holds a single long name
  # (a run of over 60 characters without a blank; shorter names are
  # shown in full and wrapped around).
  "$TOOL" --explain "$shape.txt" out.txt </dev/null >"$shape.explain.txt"
  # Columns are characters, not bytes (b₂,₃ is 5 columns): perl reads
  # the text as UTF-8, where mawk would count bytes.
  long=$(perl -CSD -ne 'chomp; next if length($_) <= 100;
           my $longest = 0;
           for (split) { $longest = length($_) if length($_) > $longest }
           $n++ if $longest <= 60;
           END { print $n + 0 }' "$shape.explain.txt")
  if [ "$long" = 0 ]; then ok; else fail "$shape: $long text lines over 100 columns"; fi
  "$TOOL" --explain=latex "$shape.txt" out.txt </dev/null >"$shape.tex"
  check_latex "$shape" "$shape.tex"
done

# HTML: the page's width against the window's, measured by a copy of the
# page with a script that writes them into the DOM.
"$TOOL" --explain=html wideschema.txt out.txt </dev/null >wide.html || fail "html not written"
for width in 1200 412; do
  [ -n "$SANITIZED" ] && break
  sed 's|</body>|<script>const t = document.querySelector("#initial td:nth-child(3)").getBoundingClientRect(); document.body.dataset.measure = document.documentElement.scrollWidth + " " + window.innerWidth + " " + Math.round(t.right);</script></body>|' \
    wide.html >"measure$width.html"
  measure=$(timeout 120 chromium --headless --no-sandbox --disable-gpu --disable-quic \
    --no-first-run --disable-background-networking --disable-component-update \
    --disable-sync --user-data-dir="$WORK/chromium$width" --window-size="$width,900" \
    --dump-dom "file://$WORK/measure$width.html" 2>/dev/null |
    grep -o 'data-measure="[0-9 ]*"' | tr -dc '0-9 ')
  read -r page window first <<<"$measure"
  if [ -n "${page:-}" ] && [ "$page" -le "$window" ] && [ "$first" -le "$window" ]; then
    ok
  else
    fail "html at $width px: page $page px wide, window $window, first symbol ends at $first"
  fi
done

# The homework's analyses of the analysis shapes, in Hungarian (its longer
# words): LaTeX in full and as an answer key, and HTML at a phone's width.
for shape in manykeys wideproj chain longleft; do
  "$ANALYSIS_SHAPES" --write "$shape" "$shape.txt" || { fail "$shape: not written"; continue; }
  "$TOOL" --analyze --closure=A0 --lang=hu --explain=latex "$shape.txt" out.txt \
    </dev/null >"analysis-$shape.tex"
  check_latex "analysis $shape" "analysis-$shape.tex"
  "$TOOL" --analyze --compact --lang=hu --explain=latex "$shape.txt" out.txt \
    </dev/null >"compact-$shape.tex"
  check_latex "analysis $shape --compact" "compact-$shape.tex"
  "$TOOL" --analyze --closure=A0 --lang=hu --explain=html "$shape.txt" out.txt \
    </dev/null >"analysis-$shape.html" || { fail "analysis $shape html not written"; continue; }
  [ -n "$SANITIZED" ] && continue
  sed 's|</body>|<script>document.body.dataset.measure = document.documentElement.scrollWidth + " " + window.innerWidth;</script></body>|' \
    "analysis-$shape.html" >"measure-$shape.html"
  measure=$(timeout 120 chromium --headless --no-sandbox --disable-gpu --disable-quic \
    --no-first-run --disable-background-networking --disable-component-update \
    --disable-sync --user-data-dir="$WORK/chromium-$shape" --window-size="412,900" \
    --dump-dom "file://$WORK/measure-$shape.html" 2>/dev/null |
    grep -o 'data-measure="[0-9 ]*"' | tr -dc '0-9 ')
  read -r page window <<<"$measure"
  if [ -n "${page:-}" ] && [ "$page" -le "$window" ]; then
    ok
  else
    fail "analysis $shape html at 412 px: page ${page:-?} px wide, window ${window:-?}"
  fi
done

echo "explain_shapes: $passed passed, $failed failed"
[ "$failed" = 0 ]
