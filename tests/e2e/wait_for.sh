# Sourced by the end-to-end scripts.
# wait_for FILE PATTERN [TENTHS]: waits until FILE holds a line matching the
# grep PATTERN, at most TENTHS tenths of a second (default 100).
# Returns 0 when it does, 1 when the time ran out.
wait_for() {
  local file=$1 pattern=$2 tenths=${3:-100}
  for _ in $(seq "$tenths"); do
    grep -q -- "$pattern" "$file" 2>/dev/null && return 0
    sleep 0.1
  done
  grep -q -- "$pattern" "$file" 2>/dev/null
}
