# shellcheck shell=bash
# The job's renderer agreement (scripts/renderer-agreement.py), run by scripts/main-job.sh
# as a part of its own after the products: every out/*.svg drawn by the host and by librsvg.
if ! python3 "$SCRIPTS/renderer-agreement.py" "$BUILD/tools/qxhost/qxhost" out "$LOGS/renderers.log"; then
  fail
fi
