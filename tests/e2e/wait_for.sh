# Sourced by the end-to-end scripts.
# wait_for FILE PATTERN [TENTHS]: waits until FILE holds a line matching the
# grep PATTERN, at most TENTHS tenths of a second (default 100).
# Returns 0 when it does, 1 when the time ran out.
wait_for() {
  wait_for_count "$1" "$2" 1 "${3:-100}"
}

# wait_for_count FILE PATTERN COUNT [TENTHS]: waits until the grep PATTERN
# matches at least COUNT times in FILE (counting every match, also several
# on one line), at most TENTHS tenths of a second (default 100).
# Returns 0 when it does, 1 when the time ran out.
wait_for_count() {
  local file=$1 pattern=$2 count=$3 tenths=${4:-100}
  for _ in $(seq "$tenths"); do
    [ "$(grep -o -- "$pattern" "$file" 2>/dev/null | wc -l)" -ge "$count" ] && return 0
    sleep 0.1
  done
  [ "$(grep -o -- "$pattern" "$file" 2>/dev/null | wc -l)" -ge "$count" ]
}

# wait_gone PID [TENTHS]: waits until the child PID has ended, at most
# TENTHS tenths of a second (default 100), and reaps it.
# Returns its exit status, or 124 (and leaves it running) when the time ran out.
wait_gone() {
  local pid=$1 tenths=${2:-100}
  for _ in $(seq "$tenths"); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$pid" 2>/dev/null && return 124
  wait "$pid"
}
