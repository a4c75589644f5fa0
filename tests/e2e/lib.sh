# Shared by the end-to-end scripts; sourced after SUITE (the script's name in
# its messages) is set. Makes a work directory, removed at exit after the
# script's own `cleanup` function (if it defines one) has run, and enters
# it; keeps the counts of passed and failed checks.
set -u
# The tool speaks the locale's language; the checks read its English unless
# a script asks for another.
export LC_ALL=C
unset LC_MESSAGES
WORK=$(mktemp -d)
e2e_exit() {
  declare -F cleanup >/dev/null && cleanup
  rm -rf "$WORK"
}
trap e2e_exit EXIT
cd "$WORK" || exit 1
passed=0
failed=0

# ok: one check passed. fail WHAT [DETAIL]: one check failed, said on stdout.
ok() { passed=$((passed + 1)); }
fail() { echo "FAIL: $SUITE: $1${2:+: $2}"; failed=$((failed + 1)); }

# finish: the closing line; the status is 0 when no check failed.
finish() {
  echo "$SUITE: $passed passed, $failed failed"
  [ "$failed" = 0 ]
}

# skip_without TOOL...: exits 77 (skipped) when a tool is not installed.
skip_without() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null || { echo "$SUITE: $tool missing, skipped"; exit 77; }
  done
}
