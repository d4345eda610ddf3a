#!/usr/bin/env bash
# Formats every tracked C and C++ file with the tree's .clang-format.
#
#   scripts/format.sh                rewrites the files in place
#   scripts/format.sh --check        changes nothing; lists the files that would change
#                                    and fails if there is any
#   scripts/format.sh --check-names  lists the C and C++ files whose names break the
#                                    file-name rule of CONTRIBUTING.md; fails if there is any
set -euo pipefail
cd "$(dirname "$0")/.."

# Tracked C and C++ files; build folders are never tracked, but are left out by name too.
sources() {
  git ls-files -z -- '*.c' '*.cc' '*.cpp' '*.cxx' '*.h' '*.hh' '*.hpp' '*.hxx' '*.inc' '*.ipp' |
    grep -zv -E '^build[^/]*/'
}

# The rule: C and C++ files are named in PascalCase after the class or the topic they
# hold; a private header may end in _p (Boolean_p.h). Exceptions: main.cpp, and the
# Windows stand-in's public headers, which keep the lower-case names of the system
# headers they stand in for.
check_names() {
  local bad=0 path name
  while IFS= read -r -d '' path; do
    name=$(basename "$path")
    name=${name%.*}
    case "$path" in
      platform/win/include/*) continue ;;
    esac
    [ "$name" = main ] && continue
    if ! [[ "$name" =~ ^[A-Z][A-Za-z0-9]*$ || "$path" =~ (^|/)[A-Z][A-Za-z0-9]*_p\.h$ ]]; then
      echo "$path"
      bad=$((bad + 1))
    fi
  done < <(sources)
  if [ "$bad" -gt 0 ]; then
    echo "$bad file name(s) break the rule of CONTRIBUTING.md (PascalCase)" >&2
    return 1
  fi
}

CLANG_FORMAT=${CLANG_FORMAT:-clang-format}
case "${1:-}" in
  "")
    sources | xargs -0 -r -n 32 "$CLANG_FORMAT" -i --style=file
    ;;
  --check)
    # Lists every file that would change; fails if there is any.
    list=$(sources | xargs -0 -r -n 16 -P "$(nproc)" sh -c '
      for f; do "$0" --style=file --dry-run -Werror "$f" >/dev/null 2>&1 || echo "$f"; done
    ' "$CLANG_FORMAT")
    if [ -n "$list" ]; then
      echo "$list"
      echo "$(echo "$list" | wc -l) file(s) differ from .clang-format" >&2
      exit 1
    fi
    ;;
  --check-names)
    check_names
    ;;
  *)
    sed -n '2,8p' "$0" | sed 's/^# \{0,1\}//' >&2
    exit 2
    ;;
esac
