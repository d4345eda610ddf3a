# shellcheck shell=bash
# What the main job's driver (scripts/main-job.sh) gives every part it runs: the
# environment of the run, the host wrapper that keeps each run's log, `fail` for a check
# that failed, and the part's line on the terminal. Sourced by the driver, which sets
# BUILD, SCRIPTS and QX_PIPE_DIR.

LOGS="$PWD/out/logs"
JOB_STATE="$(mktemp -d)"
# shellcheck disable=SC2034 # the driver's exit status
JOB_STATUS=0
# Settings, favourites and preferences files of the products go below out/appdata (the
# user's application-data folder of this run), never into the real user's folders.
export APPDATA="$PWD/out/appdata"
mkdir -p "$APPDATA"
# Pictures of every panel and dialog the modules show go to out/ (QX_PICTURE_DIR).
export QX_PICTURE_DIR="${QX_PICTURE_DIR:-$PWD/out}"
mkdir -p "$QX_PICTURE_DIR"
# Fontconfig keeps its cache in a folder of this run, not in a home it may not write.
export XDG_CACHE_HOME="$PWD/out/cache"
mkdir -p "$XDG_CACHE_HOME"
export PYTHONDONTWRITEBYTECODE=1
# The main run's host log and what the companion peer received, read by the checks of
# the products played in the main run (scenarios/main-run.sh).
export HOST_LOG="$LOGS/main.log"
COMPANION_LOG="$JOB_STATE/companion.log"
COMPANION=

# The companion application's peer serves the two pipes beside the host, in the job's
# pipe folder, and prints every frame it receives.
start_companion() {
  "$BUILD/platform/companion/qxcompanion" --dir "$QX_PIPE_DIR" --script scenarios/companion.txt \
    </dev/null >"$COMPANION_LOG" &
  COMPANION=$!
}

stop_companion() {
  if [ -n "$COMPANION" ]; then
    kill "$COMPANION" 2>/dev/null || true
    wait "$COMPANION" 2>/dev/null || true
    COMPANION=
  fi
}

# The headless host with its whole call log (--verbose), kept in out/logs/PART-NAME.log
# (NAME the first scenario or drawing it was given) and passed on to the caller's output.
qxhost() {
  local a name="" log n=2 rc=0
  for a in "$@"; do
    case $a in
      *.qxs)
        [ -n "$name" ] || name=$(basename "$a" .qxs)
        if [ -f "$a" ]; then grep -cvE '^[[:space:]]*(#|$)' "$a" >>"$JOB_STATE/$PART.lines" || true; fi
        ;;
      *.svg) [ -n "$name" ] || name=$(basename "$a" .svg) ;;
    esac
  done
  if [ "$PART" = main ]; then
    log=$HOST_LOG
  else
    log="$LOGS/$PART-${name:-host}.log"
    while [ -e "$log" ]; do
      log="$LOGS/$PART-${name:-host}-$n.log"
      n=$((n + 1))
    done
  fi
  echo "$log" >>"$JOB_STATE/$PART.logs"
  LAST_LOG=$log
  # Into the file first, then passed on: the host never waits on a pipe.
  "$BUILD/tools/qxhost/qxhost" --verbose "$@" >"$log" 2>&1 || rc=$?
  cat "$log"
  return "$rc"
}

# A check failed: its words are on stderr already; the line of the part that called this
# names the check.
fail() {
  echo "${BASH_LINENO[0]} ${LAST_LOG:-}" >>"$JOB_STATE/$PART.failed"
}

# The checks a part file holds: every place that calls fail.
count_checks() {
  grep -vE '^[[:space:]]*#' "$1" | grep -oE '(^|[[:space:];{])fail([[:space:]]*;|[[:space:]]*$)' | wc -l
}

# The name a part goes by on the terminal: the product's own, or what the part does.
part_name() {
  case $1 in
    main) echo "main run" ;;
    hub) echo QXHub ;;
    tracewise) echo TracewiseNeo ;;
    tintwell) echo TintwellNeo ;;
    renderers) echo "renderers" ;;
    logs) echo "host logs" ;;
    index) echo "index page" ;;
    *) echo "${1^}" ;;
  esac
}

# Runs one part (scenarios/PRODUCT/job.sh, the main run, the job's own checks) in a shell
# of its own, its output in out/logs/PART.txt, and prints its line: scenario lines played
# without failure, checks passed, time, files it left in out/. On a failure, the failing
# checks' words and the end of the log of the host run before them.
run_part() {
  local part=$1 file=$2 started=$SECONDS rc=0
  shift 2
  : >"$JOB_STATE/$part.failed"
  : >"$JOB_STATE/$part.lines"
  : >"$JOB_STATE/$part.logs"
  touch "$JOB_STATE/$part.stamp"
  (
    PART=$part
    # shellcheck disable=SC2034 # what the part's checks and seeds are run with
    CHECK=scenarios/$part/check.py
    # shellcheck disable=SC2034
    SEED=scenarios/$part/seed.py
    LAST_LOG=
    set -euo pipefail
    # shellcheck disable=SC1090 # the part's file
    source "$file" "$@"
  ) >"$LOGS/$part.txt" 2>&1 || rc=$?
  find out -maxdepth 1 -type f -newer "$JOB_STATE/$part.stamp" -printf '%f\n' | sort \
    >"$LOGS/$part.files"
  local lines failed_lines checks failed files logs
  lines=$(awk '{s += $1} END {print s + 0}' "$JOB_STATE/$part.lines")
  logs=$(sort -u "$JOB_STATE/$part.logs")
  failed_lines=0
  if [ -n "$logs" ]; then
    # shellcheck disable=SC2086 # one log path a line, none with spaces (out/logs/)
    failed_lines=$(cat $logs | grep -c '^scenario: FAILED' || true)
  fi
  checks=$(count_checks "$file")
  failed=$(cut -d' ' -f1 "$JOB_STATE/$part.failed" | sort -u | wc -l)
  files=$(wc -l <"$LOGS/$part.files")
  local result=ok passed=$((checks - failed))
  # A part that stopped early left checks unplayed: how many passed is not known.
  [ "$rc" -eq 0 ] || passed="?"
  if [ "$rc" -ne 0 ] || [ "$failed" -ne 0 ]; then
    result=FAILED
    # shellcheck disable=SC2034
    JOB_STATUS=1
  fi
  printf '%-13s %-6s %-15s %-11s %5ss  %s\n' "$(part_name "$part")" "$result" \
    "$((lines - failed_lines))/$lines" "$passed/$checks" \
    "$((SECONDS - started))" "$files files in out/ (out/logs/$part.files)"
  [ "$result" = ok ] && return 0
  [ "$rc" -eq 0 ] || echo "    $file stopped with status $rc"
  local line log
  while read -r line log; do
    echo "    check at $file:$line failed"
  done < <(sort -u -n "$JOB_STATE/$part.failed" | head -n 5)
  grep -E '^(run: |check failed: |scenario: FAILED|qxhost: )' "$LOGS/$part.txt" | head -n 12 |
    cut -c1-300 | sed 's/^/    /'
  log=$(tail -n 1 "$JOB_STATE/$part.failed" | cut -d' ' -f2)
  [ -n "$log" ] || log=$(tail -n 1 "$JOB_STATE/$part.logs")
  if [ -n "$log" ] && [ -f "$log" ]; then
    echo "    the end of $log:"
    tail -n 6 "$log" | cut -c1-200 | sed 's/^/      /'
  fi
  return 0
}

# A run folder of its own for a part's private host (mktemp -d), printed: its plugins/ holds
# links to the named modules of the build. A name may start with a digit that sets the load
# order by file name (1QXHub links the build's QXHub.aip as 1QXHub.aip).
private_run() {
  local run module
  run=$(mktemp -d) && mkdir -p "$run/plugins" || return 1
  for module in "$@"; do
    ln -s "$(realpath "$BUILD/plugins/${module#[0-9]}.aip")" "$run/plugins/$module.aip" || return 1
  done
  echo "$run"
}

# host_run LOG WHAT QXHOST-ARGUMENT...: the host (qxhost) with its output added to LOG. On a
# failure the log's failed scenario lines and "run: WHAT failed (above)" go to stderr and the
# status is 1; the caller calls fail.
host_run() {
  local log=$1 what=$2
  shift 2
  if ! qxhost "$@" >>"$log" 2>&1; then
    grep -E "^scenario: FAILED|^qxhost:" "$log" >&2 || true
    echo "run: $what failed (above)" >&2
    return 1
  fi
}

# host_positions_built WHAT LOG...: status 1, with the offending lines and "run: WHAT called
# host positions that are not built (above)" on stderr, when a host's log shows a call to a
# position that is not built; the caller calls fail.
host_positions_built() {
  local what=$1
  shift
  if grep -E "is not built|-> 'UNIM'" "$@" >&2; then
    echo "run: $what called host positions that are not built (above)" >&2
    return 1
  fi
}

# pictures_written WHAT PICTURE...: status 1, with "run: WHAT: PICTURE was not written" on
# stderr for each, when a picture is missing or empty; the caller calls fail.
pictures_written() {
  local what=$1 picture rc=0
  shift
  for picture in "$@"; do
    if [ ! -s "$picture" ]; then
      echo "run: $what: $picture was not written" >&2
      rc=1
    fi
  done
  return "$rc"
}
