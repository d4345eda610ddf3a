# shellcheck shell=bash
# Dotsmith's part of the main job, sourced by scripts/main-job.sh in a shell of its own:
# its runs of the host (qxhost, the job's wrapper that keeps each run's log in out/logs/)
# and its checks. A check that fails says why on stderr and calls fail; the Python
# checks are in check.py ("$CHECK" NAME ARG...).
# ---- Dotsmith (scenarios/dotsmith/): Stipple on a gradient-filled shape, a dark disc and a
# grey plate, in a host of its own beside the core module; the saved drawing opened again
# must render the same picture, since every instance keeps its seed.
DOTSMITH_RUN="$(private_run Dotsmith QXHub)"
for scenario in scenarios/dotsmith/dotsmith.qxs scenarios/dotsmith/reopen.qxs \
  scenarios/dotsmith/select.qxs; do
  if ! QX_PIPE_DIR="$DOTSMITH_RUN" host_run "$DOTSMITH_RUN/log" "Dotsmith's scenario $scenario" \
    --plugins "$DOTSMITH_RUN/plugins" "$scenario"; then
    fail
  fi
done
if ! host_positions_built "Dotsmith" "$DOTSMITH_RUN/log"; then
  fail
fi
python3 "$CHECK" stipple out/dotsmith-stipple.svg out/dotsmith-stipple.png out/dotsmith-reopened.png || fail
python3 "$CHECK" about "$DOTSMITH_RUN/log" out/dotsmith-about.png || fail
rm -rf "$DOTSMITH_RUN"
# ---- Dotsmith's Stipple dialog (scenarios/dotsmith/dotsmith.qxs): its picture was saved
# while it was open, and the shape's instance keeps what was set in it: the point added in
# the middle of the curve and dragged up (three points, the middle one high), scaling by
# tone and Clip to Object; the disc's dot size typed in the dialog, a blend step between
# the disc and the plate, and the plate scaled with its dots.
python3 "$CHECK" stipple_2 out/dotsmith-stipple.svg out/dotsmith-stipple-dialog.png || fail
# ---- Dotsmith on a photograph (scenarios/dotsmith/photo.qxs), a run of its own: a raster
# picture stippled through the dialog with its preview on; the saved drawing holds as many
# dots as the preview's count said, and the dialog's picture was saved.
DOTSMITH_PHOTO_RUN="$(private_run Dotsmith)"
if ! QX_PIPE_DIR="$DOTSMITH_PHOTO_RUN" host_run "$DOTSMITH_PHOTO_RUN/log" \
  "Dotsmith's photograph scenario" --plugins "$DOTSMITH_PHOTO_RUN/plugins" \
  scenarios/dotsmith/photo.qxs; then
  fail
fi
if ! host_positions_built "Dotsmith" "$DOTSMITH_PHOTO_RUN/log"; then
  fail
fi
python3 "$CHECK" photo "$DOTSMITH_PHOTO_RUN/log" out/dotsmith-photo.svg out/dotsmith-photo.png \
  out/dotsmith-photo-dialog.png || fail
rm -rf "$DOTSMITH_PHOTO_RUN"
# ---- Dotsmith's Symbol Stipple (scenarios/dotsmith/symbols.qxs), a run of its own: the
# effect set in its dialog (whose preview shows a count of placed symbols and whose picture
# is saved) on a dark backdrop of a drawing that holds a Leaf symbol;
# the saved picture shows leaves over the backdrop's visible part (the Leaf symbol's green,
# which the backdrop has none of), and no call answered 'UNIM'.
DOTSMITH_SYMBOLS_RUN="$(private_run Dotsmith QXHub)"
if ! QX_PIPE_DIR="$DOTSMITH_SYMBOLS_RUN" host_run "$DOTSMITH_SYMBOLS_RUN/log" \
  "Dotsmith's Symbol Stipple scenario" --plugins "$DOTSMITH_SYMBOLS_RUN/plugins" \
  scenarios/dotsmith/symbols.qxs; then
  fail
elif ! host_positions_built "Dotsmith's Symbol Stipple" "$DOTSMITH_SYMBOLS_RUN/log"; then
  fail
elif ! grep -qE "^dialog 'Symbol Stipple' item 52: +[1-9][0-9]* symbol dots$" "$DOTSMITH_SYMBOLS_RUN/log" \
  || [ ! -s out/dotsmith-symbol-stipple-dialog.png ]; then
  echo "run: Dotsmith's Symbol Stipple dialog showed no count of placed symbols or saved no picture" >&2
  fail
elif ! python3 "$CHECK" symbols out/dotsmith-symbols.png out/dotsmith-symbols.svg; then
  fail
fi
rm -rf "$DOTSMITH_SYMBOLS_RUN"

# ---- Dotsmith's symbol variants and Rotation Follows Paths, a run of its own each
# (scenarios/dotsmith/variants.qxs, scenarios/dotsmith/strokes.qxs): two targeted stars
# become variants of the drawing's Leaf symbol through Create Symbol Variants (its dialog's
# picture saved), renamed with "=30" and "=u"; Symbol Stipple with the variants on the
# backdrop, expanded, places as many instances as its dialog counted, the "=u" variant at
# most once. Then Leaf instances over a group of three strokes, as many as the dialog
# counted; the leaves near the bottom stroke, a line rising and then falling by 60 points
# over 160, are turned to its direction (about 20.56 degrees up, then down). No call may
# answer 'UNIM'.
DOTSMITH_II_RUN="$(private_run Dotsmith QXHub)"
for part in variants strokes; do
  : >"$DOTSMITH_II_RUN/$part.log"
  if ! QX_PIPE_DIR="$DOTSMITH_II_RUN" host_run "$DOTSMITH_II_RUN/$part.log" \
    "Dotsmith's $part scenario" --plugins "$DOTSMITH_II_RUN/plugins" \
    "scenarios/dotsmith/$part.qxs"; then
    fail
  elif ! host_positions_built "Dotsmith's $part scenario" "$DOTSMITH_II_RUN/$part.log"; then
    fail
  fi
done
for picture in variants-dialog variants-stipple-dialog variants strokes-dialog strokes; do
  if [ ! -s "out/dotsmith-$picture.png" ]; then
    echo "run: Dotsmith saved no out/dotsmith-$picture.png" >&2
    fail
  fi
done
python3 "$CHECK" variants "$DOTSMITH_II_RUN/variants.log" out/dotsmith-variants.svg \
  scenarios/seekswap/seekswap.svg || fail
python3 "$CHECK" strokes "$DOTSMITH_II_RUN/strokes.log" out/dotsmith-strokes.svg || fail
rm -rf "$DOTSMITH_II_RUN"
