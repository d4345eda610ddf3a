# shellcheck shell=bash
# Pathmend's part of the main job, sourced by scripts/main-job.sh in a shell of its own:
# its runs of the host (qxhost, the job's wrapper that keeps each run's log in out/logs/)
# and its checks. A check that fails says why on stderr and calls fail; the Python
# checks are in check.py ("$CHECK" NAME ARG...).
# ---- Pathmend (scenarios/pathmend/): the seeded messy drawing (scripts/pathmend-drawing.py)
# with blank texts added, two clean-ups appended to the action list and played back, in a
# host of its own beside the core module. The stray points and the blank texts must be
# gone; the locked stray point, the lines, the squares, the traced curve and the worded
# text must remain; a script's SSPR command is answered, "sspr" is unknown. Then the point and
# path clean-ups played back: the saved drawing keeps on each planted path the anchors the
# drawing's script wrote beside it, the two open ones are closed, the unpainted outline is
# gone and everything else is still there.
PATHMEND_RUN="$(private_run Pathmend QXHub)"
if ! python3 "$SCRIPTS/pathmend-drawing.py" out/pathmend-messy.svg; then
  echo "run: Pathmend's messy drawing could not be written" >&2
  fail
elif ! QX_PIPE_DIR="$PATHMEND_RUN" host_run "$PATHMEND_RUN/log" "Pathmend's scenario" --plugins \
  "$PATHMEND_RUN/plugins" scenarios/pathmend/pathmend.qxs; then
  fail
fi
if ! host_positions_built "Pathmend" "$PATHMEND_RUN/log"; then
  fail
fi
python3 "$CHECK" messy "$PATHMEND_RUN/log" out/pathmend-messy.json out/pathmend-cleaned.svg \
  out/pathmend-before.png out/pathmend-actions.svg out/pathmend-actions.png \
  out/pathmend-cleaned.png || fail
rm -rf "$PATHMEND_RUN"
# ---- Pathmend's Super Smart Remove Points (scenarios/pathmend/ssr.qxs), a run of its own:
# 80 traced outlines (scripts/pathmend-drawing.py --traced) thinned by the script's
# command with the corners protected. More than half of the anchors must go, every path
# must stay within 1 pt of its original (sampled densely here, independently of the
# module's own measure) and the rectangle must keep exactly its four corners.
PATHMEND_SSR_RUN="$(private_run Pathmend)"
if ! python3 "$SCRIPTS/pathmend-drawing.py" --traced out/pathmend-traced.svg; then
  echo "run: Pathmend's traced drawing could not be written" >&2
  fail
elif ! QX_PIPE_DIR="$PATHMEND_SSR_RUN" host_run "$PATHMEND_SSR_RUN/log" \
  "Pathmend's Super Smart Remove scenario" --plugins "$PATHMEND_SSR_RUN/plugins" \
  scenarios/pathmend/ssr.qxs; then
  fail
fi
if ! host_positions_built "Pathmend" "$PATHMEND_SSR_RUN/log"; then
  fail
fi
python3 "$CHECK" traced out/pathmend-traced.svg out/pathmend-ssr.svg out/pathmend-traced.png \
  out/pathmend-ssr.png || fail
rm -rf "$PATHMEND_SSR_RUN"

# ---- Pathmend's anchor and handle tidying (scenarios/pathmend/tidy.qxs), a run of its own:
# the drawing of scripts/pathmend-tidy-drawing.py gets Rejoin Paths from the panel's button
# 2, then Align Close Points, Axis-Align Paths, Retract Short Handles, Remove Unnecessary
# Handles and Modify Point Types played back as a saved action set; the drawing's script
# checks the saved SVG: the cut
# zigzag one path, the near corners one point, every tilted edge level or plumb, the short
# and chord-bound handles on their anchors, the kinked anchor's handles exactly opposite.
PATHMEND_TIDY_RUN="$(private_run Pathmend QXHub)"
if ! python3 "$SCRIPTS/pathmend-tidy-drawing.py" out/pathmend-tidy-before.svg; then
  echo "run: Pathmend's tidying drawing could not be written" >&2
  fail
elif ! QX_PIPE_DIR="$PATHMEND_TIDY_RUN" host_run "$PATHMEND_TIDY_RUN/log" \
  "Pathmend's tidying scenario" --plugins "$PATHMEND_TIDY_RUN/plugins" \
  scenarios/pathmend/tidy.qxs; then
  fail
elif ! python3 "$SCRIPTS/pathmend-tidy-drawing.py" --check out/pathmend-tidy.svg; then
  fail
fi
if ! host_positions_built "Pathmend's tidying" "$PATHMEND_TIDY_RUN/log"; then
  fail
fi
if ! pictures_written "Pathmend tidying" out/pathmend-tidy-before.png out/pathmend-tidy.png \
  out/pathmend-tidy-panel.png; then
  fail
fi
rm -rf "$PATHMEND_TIDY_RUN"

# ---- The Pathmend panel (scenarios/pathmend/panel.qxs), a run of its own on a fresh messy
# drawing (scripts/pathmend-drawing.py): the panel from its menu item, a checkup, Show on the
# unneeded points (the view's picture), the first kinds fixed from the results list, the
# rest by Fix All, a second checkup finding nothing, button 1 on the traced curve.
# Each fix's result line against what the drawing planted; the fixed drawing holds none of
# the planted faults and keeps the guide, the locked stray point and the rest.
PATHMEND_PANEL_RUN="$(private_run Pathmend QXHub)"
if ! python3 "$SCRIPTS/pathmend-drawing.py" out/pathmend-messy.svg; then
  echo "run: Pathmend's messy drawing could not be written for the panel" >&2
  fail
elif ! QX_PIPE_DIR="$PATHMEND_PANEL_RUN" host_run "$PATHMEND_PANEL_RUN/log" \
  "Pathmend's panel scenario" --plugins "$PATHMEND_PANEL_RUN/plugins" \
  scenarios/pathmend/panel.qxs; then
  fail
fi
if ! host_positions_built "Pathmend's panel" "$PATHMEND_PANEL_RUN/log"; then
  fail
fi
python3 "$CHECK" messy_2 "$PATHMEND_PANEL_RUN/log" out/pathmend-messy.svg out/pathmend-messy.json \
  out/pathmend-fixed.svg out/pathmend-panel.png out/pathmend-checkup.png \
  out/pathmend-fixed-panel.png out/pathmend-fixed.png out/pathmend-show.png || fail
rm -rf "$PATHMEND_PANEL_RUN"
# ---- Pathmend's checkup profiles (scenarios/pathmend/profiles.qxs), a run of its own on a
# fresh messy drawing with the profiles folder emptied first: the first start writes the
# seventeen built-in profiles; a profile made in the editor ("Job Profile": Align Close
# Points, Retract Short Handles) checks the drawing; Remove Redundant Points chosen with Alt
# runs at 0.05 pt; the built-in "Basic Clean Up" checks and fixes it; the schedule dialog.
# Checked: the files (names, sizes, "Basic Clean Up" and "Job Profile" byte for byte), the
# menu's fix by the chosen profile, and the drawing fixed by that profile alone (unneeded
# points it does not remove stay), the dialogs' pictures.
PATHMEND_PROFILES_RUN="$(private_run Pathmend QXHub)"
rm -rf "$APPDATA/Brivel Graphics/Pathmend/PathmendProfiles"
if ! python3 "$SCRIPTS/pathmend-drawing.py" out/pathmend-profiles-messy.svg; then
  echo "run: Pathmend's messy drawing could not be written for the profiles" >&2
  fail
elif ! QX_PIPE_DIR="$PATHMEND_PROFILES_RUN" host_run "$PATHMEND_PROFILES_RUN/log" \
  "Pathmend's profiles scenario" --plugins "$PATHMEND_PROFILES_RUN/plugins" \
  scenarios/pathmend/profiles.qxs; then
  fail
fi
if ! host_positions_built "Pathmend's profiles" "$PATHMEND_PROFILES_RUN/log"; then
  fail
fi
python3 "$CHECK" profiles_messy "$PATHMEND_PROFILES_RUN/log" "$APPDATA/Brivel Graphics/Pathmend/PathmendProfiles" \
  out/pathmend-profiles-messy.json out/pathmend-profiles.svg out/pathmend-profile-editor.png \
  out/pathmend-profile-save-as.png out/pathmend-profile-job-check.png \
  out/pathmend-profile-basic-check.png out/pathmend-schedule.png \
  out/pathmend-redundant-params.png out/pathmend-profiles.png || fail
rm -rf "$PATHMEND_PROFILES_RUN"

# ---- Pathmend's structure and resource clean-ups (scenarios/pathmend/structure.qxs), a run of
# its own: the drawing of scripts/pathmend-structure-drawing.py (three artboards, the third
# empty, a one-member compound path, one-child and nested groups, a clip group around its
# content, stacked duplicates, a square at opacity 0, art beside every artboard) is checked
# from the panel, then cleaned by eight recorded clean-ups played back; the drawing's script
# checks the saved SVG: one artboard fewer, no compound path, groups and clip dissolved with
# their content straight in the layer, the duplicate, the invisible and the outlying art gone.
PATHMEND_STRUCTURE_RUN="$(private_run Pathmend QXHub)"
if ! python3 "$SCRIPTS/pathmend-structure-drawing.py" out/pathmend-structure-before.svg; then
  echo "run: Pathmend's structure drawing could not be written" >&2
  fail
elif ! QX_PIPE_DIR="$PATHMEND_STRUCTURE_RUN" host_run "$PATHMEND_STRUCTURE_RUN/log" \
  "Pathmend's structure scenario" --plugins "$PATHMEND_STRUCTURE_RUN/plugins" \
  scenarios/pathmend/structure.qxs; then
  fail
elif ! python3 "$SCRIPTS/pathmend-structure-drawing.py" --check out/pathmend-resources.svg; then
  fail
fi
if ! host_positions_built "Pathmend's structure clean-ups" "$PATHMEND_STRUCTURE_RUN/log"; then
  fail
fi
if ! pictures_written "Pathmend structure clean-ups" out/pathmend-structure-before.png \
  out/pathmend-structure-checkup.png out/pathmend-structure-panel.png \
  out/pathmend-resources.png; then
  fail
fi
rm -rf "$PATHMEND_STRUCTURE_RUN"
# ---- Pathmend's Completely Ungroup and active content (scenarios/pathmend/active-content.qxs),
# a run of its own: the drawing of scripts/pathmend-active-drawing.py (a square with the note
# of an offset's result, a live shape's marks, a look-alike note, a plain and a
# half-transparent group, a square given Vestora's live Offset through its panel) is ungrouped
# from the panel menu with the warning answered "Skip These Groups", then its active content
# removed with Proceed; the drawing's script checks the saved SVGs: the effect there before the
# removal, then the plain group dissolved, the other kept, the marks gone, the look-alike
# kept, no appearance left and the offset copies plain paths without its note.
PATHMEND_ACTIVE_RUN="$(private_run Pathmend QXHub Vestora)"
if ! python3 "$SCRIPTS/pathmend-active-drawing.py" out/pathmend-active-before.svg; then
  echo "run: Pathmend's active content drawing could not be written" >&2
  fail
elif ! QX_PIPE_DIR="$PATHMEND_ACTIVE_RUN" host_run "$PATHMEND_ACTIVE_RUN/log" \
  "Pathmend's active content scenario" --plugins "$PATHMEND_ACTIVE_RUN/plugins" \
  scenarios/pathmend/active-content.qxs; then
  fail
elif ! python3 "$SCRIPTS/pathmend-active-drawing.py" --check-effect out/pathmend-active-effect.svg ||
  ! python3 "$SCRIPTS/pathmend-active-drawing.py" --check out/pathmend-active.svg; then
  fail
fi
if ! host_positions_built "Pathmend's active content" "$PATHMEND_ACTIVE_RUN/log"; then
  fail
fi
if ! pictures_written "Pathmend active content" out/pathmend-active-before.png \
  out/pathmend-ungroup-options.png out/pathmend-ungroup-warning.png \
  out/pathmend-active-caution.png out/pathmend-active-done.png out/pathmend-active.png; then
  fail
fi
rm -rf "$PATHMEND_ACTIVE_RUN"
# ---- Pathmend's text operations (scenarios/pathmend/text.qxs), a run of its own: texts made
# in the scenario broken into lines (the Break Text Apart dialog), words and glyphs, one
# centred, one set upright with its scaling normalised, paragraph and forced line breaks
# removed, one split around a text selection. Checked from the host's layout before and
# after ("text: glyphs" lines): each piece's first glyph where the source set it, the texts.
PATHMEND_TEXT_RUN="$(private_run Pathmend QXHub)"
if ! QX_PIPE_DIR="$PATHMEND_TEXT_RUN" host_run "$PATHMEND_TEXT_RUN/log" \
  "Pathmend's text scenario" --plugins "$PATHMEND_TEXT_RUN/plugins" scenarios/pathmend/text.qxs \
 ; then
  fail
elif ! host_positions_built "Pathmend's text operations" "$PATHMEND_TEXT_RUN/log"; then
  fail
elif ! python3 "$CHECK" text "$PATHMEND_TEXT_RUN/log" out/pathmend-text.svg out/pathmend-text.png \
  out/pathmend-text-panel.png out/pathmend-text-break-dialog.png; then
  fail
fi
rm -rf "$PATHMEND_TEXT_RUN"
# ---- Pathmend's Replace All Missing Fonts (scenarios/pathmend/fonts.qxs), a run of its own:
# a drawing written here with two texts in a family the machine lacks, one in a second missing
# family and one in DejaVu Serif. Alt on the panel's button 4, OK on the host's default font
# (DejaVu Sans): checked from the saved drawing's font families, line by line; the undo
# brings the missing families back by name.
PATHMEND_FONTS_RUN="$(private_run Pathmend QXHub)"
cat >out/pathmend-fonts-before.svg <<'SVG'
<svg xmlns="http://www.w3.org/2000/svg" width="400" height="300" viewBox="0 0 400 300">
  <text x="20" y="60" font-family="Quillmark Antiqua" font-size="24">First lost face</text>
  <text x="20" y="120" font-family="Quillmark Antiqua" font-size="24">Second in it</text>
  <text x="20" y="180" font-family="Fenwick Slab Pro, Brackenby" font-size="24">Another lost one</text>
  <text x="20" y="240" font-family="DejaVu Serif" font-size="24">Installed serif</text>
</svg>
SVG
if ! QX_PIPE_DIR="$PATHMEND_FONTS_RUN" host_run "$PATHMEND_FONTS_RUN/log" \
  "Pathmend's missing fonts scenario" --plugins "$PATHMEND_FONTS_RUN/plugins" \
  scenarios/pathmend/fonts.qxs; then
  fail
elif ! host_positions_built "Pathmend's missing fonts" "$PATHMEND_FONTS_RUN/log"; then
  fail
elif ! python3 "$CHECK" fonts out/pathmend-fonts.svg out/pathmend-fonts-undone.svg out/pathmend-fonts.png; then
  fail
fi
rm -rf "$PATHMEND_FONTS_RUN"
# ---- Pathmend's unoutline sets (scenarios/pathmend/unoutline-data.qxs), a run of its own
# with a sets folder holding only "Seed" (DejaVu Sans, DejaVu Sans Mono, DejaVu Serif): the
# preferences' "Configure..." opens the set editor, where "Seed" loses DejaVu Sans Mono (removed,
# added back, removed) and is saved as "Job Fonts", which the preferences then choose. Checked:
# "Job Fonts" byte for byte, "Seed" untouched, the chosen set in the stored preferences, the
# pictures of the editor, its Save As dialog and the preferences.
PATHMEND_SETS_RUN="$(private_run Pathmend QXHub)"
mkdir -p "$PATHMEND_SETS_RUN/appdata/Brivel Graphics/Pathmend/PathmendUnoutlineSets"
PATHMEND_SETS="$PATHMEND_SETS_RUN/appdata/Brivel Graphics/Pathmend/PathmendUnoutlineSets"
printf 'version: 1\nDejaVuSans\nDejaVuSansMono\nDejaVuSerif\n' >"$PATHMEND_SETS/Seed"
if ! APPDATA="$PATHMEND_SETS_RUN/appdata" QX_PIPE_DIR="$PATHMEND_SETS_RUN" host_run \
  "$PATHMEND_SETS_RUN/log" "Pathmend's unoutline sets scenario" --plugins \
  "$PATHMEND_SETS_RUN/plugins" scenarios/pathmend/unoutline-data.qxs --preferences \
  "$PATHMEND_SETS_RUN/preferences"; then
  fail
fi
if ! host_positions_built "Pathmend's unoutline sets" "$PATHMEND_SETS_RUN/log"; then
  fail
fi
python3 "$CHECK" unoutline_sets "$PATHMEND_SETS" "$PATHMEND_SETS_RUN/preferences" \
  out/pathmend-unoutline-sets.png out/pathmend-unoutline-save-as.png \
  out/pathmend-unoutline-preferences.png || fail
# ---- Pathmend's Combine Point Text (scenarios/pathmend/combine.qxs), a run of its own:
# separate point texts on shared baselines (letters, words, a superscript, a turned pair, a
# mirrored pair, a blank object) and stacked lines (right-aligned, left-aligned with an
# indent, an object of two lines with a line below it) combined by panel button 3 with
# Retain Spacing. Checked from the host's layout
# before and after ("text: glyphs" lines): the objects left and their texts, every glyph
# within 1/1000 em of where the separate objects had it, the mirror kept.
PATHMEND_COMBINE_RUN="$(private_run Pathmend QXHub)"
if ! QX_PIPE_DIR="$PATHMEND_COMBINE_RUN" host_run "$PATHMEND_COMBINE_RUN/log" \
  "Pathmend's combine scenario" --plugins "$PATHMEND_COMBINE_RUN/plugins" \
  scenarios/pathmend/combine.qxs; then
  fail
elif ! host_positions_built "Combine Point Text" "$PATHMEND_COMBINE_RUN/log"; then
  fail
elif ! python3 "$CHECK" combined "$PATHMEND_COMBINE_RUN/log" out/pathmend-combined.svg out/pathmend-combined.png \
  out/pathmend-combined-panel.png; then
  fail
fi
rm -rf "$PATHMEND_COMBINE_RUN"
# ---- Pathmend's whole-document checkup (scenarios/pathmend/checkup.qxs), a run of its own on
# the drawing of scripts/pathmend-checkup-drawing.py (the messy drawing with an example of
# every other issue kind beside it): the cut pieces rejoined from button 2, a checkup listing
# all 22 kinds, each kind fixed in turn (its result line against the drawing's counts); on a
# fresh copy Show on close points and on paths to align, Fix All with the checks rerun, and a
# last checkup that finds nothing. The saved drawing holds none of the planted faults.
PATHMEND_CHECKUP_RUN="$(private_run Pathmend QXHub)"
if ! python3 "$SCRIPTS/pathmend-checkup-drawing.py" out/pathmend-checkup-before.svg; then
  echo "run: Pathmend's checkup drawing could not be written" >&2
  fail
elif ! QX_PIPE_DIR="$PATHMEND_CHECKUP_RUN" host_run "$PATHMEND_CHECKUP_RUN/log" \
  "Pathmend's checkup scenario" --plugins "$PATHMEND_CHECKUP_RUN/plugins" \
  scenarios/pathmend/checkup.qxs; then
  fail
fi
if ! host_positions_built "Pathmend's checkup" "$PATHMEND_CHECKUP_RUN/log"; then
  fail
fi
python3 "$CHECK" checkup_before "$PATHMEND_CHECKUP_RUN/log" out/pathmend-checkup-before.json \
  out/pathmend-checkup-before.svg out/pathmend-clean.svg out/pathmend-checkup-list.png \
  out/pathmend-checkup-all.png out/pathmend-checkup-close-points.png \
  out/pathmend-checkup-axis-align.png out/pathmend-checkup-clean-panel.png \
  out/pathmend-clean.png || fail
rm -rf "$PATHMEND_CHECKUP_RUN"
# ---- Pathmend's Unoutline Text (scenarios/pathmend/unoutline.qxs), a run of its own that
# sees DejaVu Sans and DejaVu Serif only (QX_FONT_DIRS) with an application-data folder of
# its own and no font data yet: four texts outlined as Create Outlines does, panel button 5
# answered OK at the first-use question, the data of the two fonts built, the outlines turned
# back into text, and a second click that asks nothing. Checked from the host's layout before
# and after ("text: glyphs" lines): every glyph back as a text of its character within 0.05 pt
# of where the text set it; from the saved drawing: the fonts and sizes; the two data files.
PATHMEND_UNOUTLINE_RUN="$(mktemp -d)"
mkdir -p "$PATHMEND_UNOUTLINE_RUN/plugins" "$PATHMEND_UNOUTLINE_RUN/fonts" \
  "$PATHMEND_UNOUTLINE_RUN/appdata"
for module in Pathmend QXHub; do
  ln -s "$(realpath "$BUILD/plugins/$module.aip")" "$PATHMEND_UNOUTLINE_RUN/plugins/$module.aip"
done
for font in DejaVuSans DejaVuSerif; do
  ln -s "$(fc-match -f '%{file}' "$font")" "$PATHMEND_UNOUTLINE_RUN/fonts/$font.ttf"
done
if ! APPDATA="$PATHMEND_UNOUTLINE_RUN/appdata" QX_FONT_DIRS="$PATHMEND_UNOUTLINE_RUN/fonts" \
  QX_PIPE_DIR="$PATHMEND_UNOUTLINE_RUN" qxhost \
  --plugins "$PATHMEND_UNOUTLINE_RUN/plugins" scenarios/pathmend/unoutline.qxs \
  >"$PATHMEND_UNOUTLINE_RUN/log" 2>&1; then
  grep -E "^scenario: FAILED|^qxhost:" "$PATHMEND_UNOUTLINE_RUN/log" >&2 || true
  echo "run: Pathmend's unoutline scenario failed (above)" >&2
  fail
elif ! host_positions_built "Unoutline Text" "$PATHMEND_UNOUTLINE_RUN/log"; then
  fail
elif ! python3 "$CHECK" unoutlined "$PATHMEND_UNOUTLINE_RUN/log" \
  "$PATHMEND_UNOUTLINE_RUN/appdata/Brivel Graphics/Pathmend/PathmendFontData" \
  out/pathmend-unoutlined.svg out/pathmend-unoutlined.png out/pathmend-unoutline-first-use.png; then
  fail
fi
rm -rf "$PATHMEND_UNOUTLINE_RUN"
