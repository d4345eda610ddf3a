# shellcheck shell=bash
# No library warning in the hosts' logs (scripts/main-job.sh runs this after the products):
# fontconfig finds the cache folder of the run (XDG_CACHE_HOME) and says nothing.
warned=$(grep -l "Fontconfig error" "$LOGS"/*.log 2>/dev/null || true)
if [ -n "$warned" ]; then
  echo "run: the hosts' logs: expected no \"Fontconfig error\", found it in $(echo "$warned" | wc -l) logs: $(echo "$warned" | tr '\n' ' ' | cut -c1-200)" >&2
  fail
fi
