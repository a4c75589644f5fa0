#!/bin/bash
# Drives the end-of-run pause in a pseudo-terminal (script(1)), keys coming
# through a named pipe: the prompt, the output complete while the tool
# waits, one key without echo, a key of several bytes taken whole, the
# terminal's settings restored, signals (also ignored ones), Ctrl-Z and fg,
# the pause after a failed run, and the runs that must not pause.
# The tool is started by a shell that writes its own process id to tool.pid
# and then becomes the tool (exec), so signals go to that process alone.
# Every wait is bounded.
# usage: pause.sh PATH/TO/lossless
TOOL=$(realpath "$1")
. "$(dirname "$0")/wait_for.sh"
SUITE=pause
. "$(dirname "$0")/lib.sh"
pid=
cleanup() {
  exec 3>&- 2>/dev/null
  [ -n "$pid" ] && kill "$pid" 2>/dev/null
}
command -v script >/dev/null || { echo "pause: script(1) missing"; exit 1; }
failures=()

printf 'P,Q\nQ,R\n\nQ->R\n' >in.txt
printf 'P,Q\nQ,R\n\nQ->R\n\nvesztes\xe9gmentes' >want.txt

# The tool, started so that tool.pid holds its process id.
RUN="sh -c 'echo \$\$ >tool.pid; exec \"\$0\" \"\$@\"' '$TOOL'"
# Printed before a run: the terminal's settings. After it: the status, the
# settings again, and the bytes that were left unread, in hex ("left=.").
BEFORE="stty -g"
AFTER="echo status=\$?; stty -g; stty -icanon min 0 time 0; \
echo left=\$(od -An -tx1 | tr -d ' \n')."

# start COMMANDS: runs the shell COMMANDS in a new pseudo-terminal, whose
# screen goes to screen.txt; keys written to fd 3 reach it.
start() {
  exec 3>&- 2>/dev/null
  rm -f screen.txt keys tool.pid
  mkfifo keys
  # A job started with & ignores SIGINT and SIGQUIT; a terminal's user
  # does not.
  env --default-signal=INT,QUIT script -qfec "$1" /dev/null <keys >screen.txt 2>&1 &
  pid=$!
  exec 3>keys
}

# The screen without carriage returns.
screen() { tr -d '\r' <screen.txt; }

# fail WHAT: as the shared one, with the screen shown.
fail() {
  failed=$((failed + 1))
  echo "FAIL: pause: $1"
  echo "screen:"
  cat -v screen.txt
  echo
}

tool_pid() { wait_for tool.pid '^[0-9]' && cat tool.pid; }

# ends CASE STATUS: waits for the end of a run started with BEFORE and
# AFTER, and checks its status, the terminal's settings and that nothing
# was left unread. Returns 1 after reporting a failure.
ends() {
  local name=$1 status=$2
  if ! wait_for screen.txt '^left=' 300; then
    fail "$name: the run did not end"; return 1
  fi
  exec 3>&-
  wait_gone "$pid" 300 >/dev/null
  local settings
  settings=$(screen | grep -E '^[0-9a-f]+(:[0-9a-f]+)+$' | sort | uniq -c | awk '{print $1}')
  if ! screen | grep -q "status=$status\$"; then
    fail "$name: $(screen | grep -o "status=.*"), expected status=$status"; return 1
  elif [ "$settings" != 2 ]; then
    fail "$name: terminal settings not restored"; return 1
  elif ! screen | grep -q '^left=\.$'; then
    fail "$name: bytes left for the shell: $(screen | grep '^left=')"; return 1
  fi
}

prompt='Press any key to continue \. \. \. '

# One key ends the wait, without echo; the output file is complete while
# the tool waits. A key of several bytes is taken whole.
for key in k $'\033[A' $'\033OP' $'\033[15~' $'\xc3\xa9'; do
  name="key $(printf '%s' "$key" | od -An -c | tr -s ' ')"
  rm -f out.txt
  start "$BEFORE; $RUN in.txt out.txt; $AFTER"
  if ! wait_for screen.txt "$prompt" 300; then fail "$name: no prompt"; continue; fi
  cmp -s out.txt want.txt || { fail "$name: output file incomplete while waiting"; continue; }
  printf '%s' "$key" >&3
  ends "$name" 0 || continue
  if screen | grep -q "continue \. \. \. [^ ]"; then fail "$name: the key was echoed"; continue; fi
  ok
done

# In Hungarian the prompt is Hungarian, and a key ends the wait as well.
start "$BEFORE; $RUN --lang=hu in.txt out.txt; $AFTER"
if wait_for screen.txt 'A folytatáshoz nyomjon meg egy billentyűt \. \. \. ' 300; then
  printf 'k' >&3
  ends "Hungarian prompt" 0 && ok
else
  fail "Hungarian prompt: no prompt"
fi

# A signal while waiting ends the tool, and the terminal's settings are back.
for signal in INT TERM; do
  start "$BEFORE; $RUN in.txt out.txt; $AFTER"
  wait_for screen.txt "$prompt" 300 || { fail "SIG$signal: no prompt"; continue; }
  kill "-$signal" "$(tool_pid)" || { fail "SIG$signal: no process"; continue; }
  ends "SIG$signal" "$((128 + $(kill -l "$signal")))" || continue
  cmp -s out.txt want.txt || { fail "SIG$signal: output file incomplete"; continue; }
  ok
done

# A signal the caller ignores stays ignored: neither Ctrl-C nor SIGINT
# ends the wait, the key does.
start "trap '' INT; $BEFORE; $RUN in.txt out.txt; $AFTER"
if wait_for screen.txt "$prompt" 300; then
  printf '\003' >&3
  kill -INT "$(tool_pid)"
  printf 'k' >&3
  ends "ignored SIGINT" 0 && ok
else
  fail "ignored SIGINT: no prompt"
fi

# A run that fails after its arguments were accepted waits too, after its
# message.
for args in "missing.txt out.txt" "in.txt ./in.txt"; do
  start "$BEFORE; $RUN $args; $AFTER"
  wait_for screen.txt "$prompt" 300 || { fail "failed run $args: no prompt"; continue; }
  if ! screen | grep -A1 '^lossless: error: ' | grep -q "^$prompt"; then
    fail "failed run $args: no message before the prompt"; continue
  fi
  printf 'k' >&3
  ends "failed run $args" 1 && ok
done

# OUTPUT "-": the output is on standard output before the pause, whose
# prompt goes to standard error; nothing else reaches standard output. The
# same with --explain, whose explanation goes to standard output.
for args in "in.txt -" "--explain in.txt out.txt"; do
  rm -f got.txt
  start "$BEFORE; $RUN $args >got.txt; $AFTER"
  if ! wait_for screen.txt "$prompt" 300; then
    fail "$args: no prompt"; continue
  fi
  if [ "${args% -}" != "$args" ] && ! cmp -s got.txt want.txt; then
    fail "$args: output not written before the pause"; continue
  fi
  printf 'k' >&3
  ends "$args" 0 || continue
  if grep -q 'Press any key' got.txt; then
    fail "$args: the prompt went to standard output"; continue
  fi
  if [ "${args% -}" != "$args" ] && ! cmp -s got.txt want.txt; then
    fail "$args: standard output holds more than the output"; continue
  fi
  ok
done

# No pause: usage errors, help, version, --no-pause, and INPUT "-" (here
# typed on the terminal). No key is sent: a pause would never end.
# Fields: the arguments, the status, whether out.txt is written.
while IFS='|' read -r args status writes; do
  rm -f out.txt
  start "$BEFORE; $RUN $args; $AFTER"
  [ "${args%% *}" = - ] && printf 'P,Q\nQ,R\n\nQ->R\n\n' >&3
  ends "no pause: $args" "$status" || continue
  if screen | grep -q 'Press any key'; then fail "no pause: $args: paused"; continue; fi
  if [ "$writes" = yes ] && ! cmp -s out.txt want.txt; then
    fail "no pause: $args: output differs"; continue
  fi
  if [ "$writes" = no ] && [ -e out.txt ]; then
    fail "no pause: $args: output file written"; continue
  fi
  ok
done <<'CASES'
--bogus in.txt out.txt|2|no
in.txt|2|no
--help|0|no
in.txt out.txt --version|0|no
in.txt --no-pause out.txt|0|yes
- out.txt|0|yes
CASES

# Ctrl-Z and fg in an interactive shell: the shell gets its settings while
# the tool is stopped; after fg the prompt shows again and one key, not
# echoed, ends the wait.
start "env PS1='READY> ' HISTFILE= INPUTRC=/dev/null bash --norc --noprofile -i"
ctrl_z() {
  wait_for screen.txt 'READY> ' 300 || { fail "Ctrl-Z: no shell"; return; }
  printf "'%s' in.txt out.txt\n" "$TOOL" >&3
  wait_for screen.txt "$prompt" 300 || { fail "Ctrl-Z: no prompt"; return; }
  printf '\032' >&3
  wait_for screen.txt 'Stopped' 300 || { fail "Ctrl-Z: the tool did not stop"; return; }
  wait_for_count screen.txt 'READY> ' 2 300 || { fail "Ctrl-Z: no shell prompt"; return; }
  printf 'fg\n' >&3
  wait_for_count screen.txt "$prompt" 2 300 || { fail "fg: no prompt again"; return; }
  printf 'k' >&3
  wait_for_count screen.txt 'READY> ' 3 300 || { fail "fg: one key did not end the wait"; return; }
  printf 'echo status=$?\n' >&3
  wait_for screen.txt 'status=[0-9]' 300 || { fail "fg: no status"; return; }
  screen | grep -q 'status=0$' || { fail "fg: status not 0"; return; }
  if screen | grep -q "continue \. \. \. [^ ]"; then fail "fg: the key was echoed"; return; fi
  ok
}
ctrl_z
printf 'exit\n' >&3 2>/dev/null
exec 3>&-
wait_gone "$pid" 300 >/dev/null

finish
