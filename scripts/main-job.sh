#!/usr/bin/env bash
# The main job over a built tree: the companion peer beside the headless host, which loads
# the modules of BUILD/plugins and plays the bundled scenarios, then the checks of what the
# modules did. Runs in the current folder, which holds `scenarios/` (or a link to it); the
# drawings, pictures and the products' files go to `out/` there, every host's log to
# out/logs/, the page of the pictures to out/index.html.
#
#   scripts/main-job.sh BUILD [--only PRODUCT[,PRODUCT...]] [qxhost arguments]
#
# Each product's part is scenarios/PRODUCT/job.sh (its runs and checks) with its Python
# checks in scenarios/PRODUCT/check.py; the main run all modules share is
# scenarios/main-run.sh. The terminal gets one line per product; a failure adds the
# failing checks' words and the end of that host's log. Called by scripts/run.sh on the
# release build, and by CTest (`main_job`) on the build under test, where the sanitizers
# watch the whole job.
set -euo pipefail
if [ $# -lt 1 ] || [ ! -x "$1/tools/qxhost/qxhost" ]; then
  echo "usage: scripts/main-job.sh BUILD [--only PRODUCT,...] [qxhost arguments]" \
    "(BUILD holds tools/qxhost/qxhost)" >&2
  exit 2
fi
# shellcheck disable=SC2034 # read by main-job-lib.sh and the parts
BUILD=$1
shift
PRODUCTS=(hub vestora scatterly tracewise tweakdock seekswap guidlet dotsmith tintwell huefinder
  mottlex pathmend)
SELECTED=("${PRODUCTS[@]}")
HOST_ARGS=()
while [ $# -gt 0 ]; do
  case $1 in
    --only)
      [ $# -ge 2 ] || { echo "main-job: --only wants a product: ${PRODUCTS[*]}" >&2; exit 2; }
      IFS=',' read -r -a SELECTED <<<"$2"
      for p in "${SELECTED[@]}"; do
        [ -f "scenarios/$p/job.sh" ] || { echo "main-job: no product $p (${PRODUCTS[*]})" >&2; exit 2; }
      done
      shift 2
      ;;
    *) HOST_ARGS+=("$1"); shift ;;
  esac
done
# The job's helpers beside this script (jobcheck.py, the drawings' generators).
SCRIPTS="$(cd "$(dirname "$0")" && pwd)"
if [ ! -d scenarios ]; then
  echo "main-job: no scenarios/ in $PWD" >&2
  exit 2
fi
# shellcheck source=scripts/main-job-lib.sh
source "$SCRIPTS/main-job-lib.sh"

mkdir -p out "$LOGS"
rm -f "$LOGS"/*
QX_PIPE_DIR="$(mktemp -d)"
export QX_PIPE_DIR
trap 'stop_companion; rm -rf "$QX_PIPE_DIR" "$JOB_STATE"' EXIT
start_companion
printf '%-13s %-6s %-15s %-11s %6s  %s\n' part result "scenario lines" checks time files
started=$SECONDS
# The main run serves the checks of QXHub, Vestora, Scatterly and TracewiseNeo.
for p in "${SELECTED[@]}"; do
  case $p in
    hub | vestora | scatterly | tracewise)
      run_part main scenarios/main-run.sh "${HOST_ARGS[@]}"
      break
      ;;
  esac
done
for p in "${SELECTED[@]}"; do
  run_part "$p" "scenarios/$p/job.sh"
done
stop_companion
cp "$COMPANION_LOG" "$LOGS/companion.log"
run_part renderers "$SCRIPTS/renderer-agreement.sh"
grep -E '^(renderer agreement|  )' "$LOGS/renderers.txt" | cut -c1-160 || true
run_part logs "$SCRIPTS/quiet-logs.sh"
run_part index "$SCRIPTS/picture-index.sh" main "${SELECTED[@]}"
echo "main job: $((SECONDS - started)) s; logs in $LOGS/, pictures on out/index.html"
exit "$JOB_STATUS"
