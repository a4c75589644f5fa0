#!/bin/bash
# The page's tests (page_test.js) in headless Chromium.
# usage: run.sh PAGE PATH/TO/lossless PROJECT_DIR SCREENSHOT_DIR
# Exits 77 (skipped) when the page was not built (no emscripten), or Node,
# Chromium or playwright-core is missing; in CI (CI=true) that fails instead.
set -u
page=$1
here=$(cd "$(dirname "$0")" && pwd)

skip() {
  if [ "${CI:-}" = true ]; then
    echo "FAIL: web: $1 (make web-deps installs what the page's tests need)"
    exit 1
  fi
  echo "web: $1, skipped (make web-deps installs it)"
  exit 77
}

[ -n "$page" ] || skip "the page was not built: emscripten was not found"
[ -f "$page" ] || skip "the page $page is missing"
command -v node >/dev/null || skip "node is not installed"
[ -d "$here/node_modules/playwright-core" ] || skip "playwright-core is not installed"
[ -d "$here/node_modules/axe-core" ] || skip "axe-core is not installed"
[ -x /usr/bin/chromium ] || skip "chromium is not installed"
exec node "$here/page_test.js" "$@"
