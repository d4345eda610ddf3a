# shellcheck shell=bash
# The page of the job's pictures (scripts/picture-index.py), made by scripts/main-job.sh as
# a part of its own after the products; its arguments are the parts whose files it shows.
if ! python3 "$SCRIPTS/picture-index.py" out "$@"; then
  fail
fi
