#!/bin/bash
# Installs the build into a temporary prefix and runs the installed tool once;
# checks the manual page renders without warnings; builds the Debian package
# and checks that it holds the same two files.
# usage: install.sh BUILD_DIR PROJECT_DIR
BUILD=$(realpath "$1")
PROJECT=$(realpath "$2")
SUITE=install
. "$(dirname "$0")/lib.sh"

cmake --install "$BUILD" --prefix "$WORK/prefix" >/dev/null || fail "cmake --install"
[ -f "$WORK/prefix/share/man/man1/lossless.1" ] || fail "manual page not installed"
example="$PROJECT/examples/textbook-lossless"
if "$WORK/prefix/bin/lossless" "$example.in.txt" "$WORK/out.txt" </dev/null &&
   cmp -s "$WORK/out.txt" "$example.out.txt"; then
  ok
else
  fail "the installed tool did not give the example's output"
fi

if command -v groff >/dev/null; then
  warnings=$(groff -ww -man -z "$PROJECT/doc/lossless.1" 2>&1)
  [ -z "$warnings" ] && ok || fail "groff: $warnings"
fi

if command -v dpkg-deb >/dev/null && command -v dpkg-shlibdeps >/dev/null; then
  (cd "$WORK" && cpack -G DEB --config "$BUILD/CPackConfig.cmake" >/dev/null 2>cpack.err) ||
    fail "cpack: $(cat "$WORK/cpack.err")"
  deb=$(ls "$WORK"/lossless_*.deb 2>/dev/null | head -1)
  if [ -z "$deb" ]; then
    fail "no .deb made"
  else
    contents=$(dpkg-deb -c "$deb" | awk '{print $6}' | grep -v '/$' | sort | tr '\n' ' ')
    [ "$contents" = "./usr/bin/lossless ./usr/share/man/man1/lossless.1 " ] ||
      fail "package holds: $contents"
    [ "$(dpkg-deb -f "$deb" Package)" = lossless ] || fail "package name"
    ok
  fi
fi

finish
