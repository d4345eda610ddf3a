# shellcheck shell=bash
# The main run of the main job, sourced by scripts/main-job.sh before the products whose
# checks read it (QXHub, Vestora, Scatterly, TracewiseNeo): one host with every module of
# BUILD/plugins playing the panels, Vestora's, Scatterly's and TracewiseNeo's scenarios and
# scenarios/main.qxs beside the companion peer the driver started. Its log is HOST_LOG,
# what the companion peer received COMPANION_LOG.
# Vestora's favourites are exported into out/ and read back (scenarios/vestora/vestora.qxs).
rm -f out/Vestora-favourites.vudf
# The user's four favourites from an earlier session, which the job exports and imports
# again (scenarios/vestora/vestora.qxs): their pictures only, with no editors in them
# (scenarios/vestora/editors.qxs works the editors on a drawing). Each record of the file
# "UDF": version 2, slot, no editors, no contour, then the 48 x 48 preview (blue, green,
# red, alpha; rows top first): rings of the slot's colour, transparent white outside.
mkdir -p "$APPDATA/Brivel Graphics/Vestora/UserSettings"
python3 scenarios/vestora/seed.py favourites "$APPDATA/Brivel Graphics/Vestora/UserSettings/UDF"
rm -rf "$APPDATA/Brivel Graphics/Vestora/QXOffsetSettings" \
  "$APPDATA/Brivel Graphics/Vestora/QXBlockShadowSettings"
# Scatterly: the user's saved settings, as its panel writes them, one file per setting
# named with the kind's prefix (played back by scenarios/scatterly/scatterly.qxs); the
# remembered records start from none.
SY="$APPDATA/Brivel Graphics/Scatterly"
rm -rf "$SY"
mkdir -p "$SY/UserSettings"
printf '%s\n' 'kind: rotation' 'method: range' 'distribution1: 0' \
  'rotation_val_low: -40.000000000000000' 'rotation_val_high: 40.000000000000000' \
  'rotation_affect_gradients: 1' >"$SY/UserSettings/ROT_Tilt"
printf '%s\n' 'kind: scaling' 'method: range' 'scaling_uniform: 1' \
  'scalingH_val_low: 1.200000000000000' 'scalingH_val_high: 1.600000000000000' \
  'scalingV_val_low: 1.200000000000000' 'scalingV_val_high: 1.600000000000000' \
  >"$SY/UserSettings/SCA_Grow"
# The colour list's block lines begin with a tab character.
printf '%s\n' 'kind: color' 'method: set_values' 'color_set_values:' '	count: 3' \
  '	color_type: rgb' '	red: 0.900000000000000' '	green: 0.200000000000000' \
  '	blue: 0.200000000000000' '	color_flags: 0' \
  '	color_type: rgb' '	red: 0.200000000000000' '	green: 0.700000000000000' \
  '	blue: 0.300000000000000' '	color_flags: 0' \
  '	color_type: rgb' '	red: 0.200000000000000' '	green: 0.300000000000000' \
  '	blue: 0.900000000000000' '	color_flags: 0' \
  'color_set_values_allowDups: 1' 'color_affect_fills: 1' 'color_affect_strokes: 0' \
  >"$SY/UserSettings/CLR_Palette"
printf '%s\n' 'kind: color' 'method: range' 'distribution1: 0' 'colorH_rangeEnable: 1' \
  'colorH_val_low: 300.000000000000000' 'colorH_val_high: 60.000000000000000' \
  'colorS_rangeEnable: 1' 'colorS_val_low: 0.800000000000000' 'colorS_val_high: 1.000000000000000' \
  'colorB_rangeEnable: 1' 'colorB_val_low: 0.800000000000000' 'colorB_val_high: 1.000000000000000' \
  'color_affect_fills: 1' >"$SY/UserSettings/CLR_Warm"
printf '%s\n' 'kind: stacking_order' 'stacking_respect_layers: 1' >"$SY/UserSettings/STK_Shuffle"
printf '%s\n' 'kind: le_param' 'leparam_type: qxoffset_distance' \
  'leparam_qxoffsetdistance_method: range' 'leparam_qxoffsetdistance_distribution: 0' \
  'leparam_qxoffsetdistance_val_low: 14.000000000000000' \
  'leparam_qxoffsetdistance_val_high: 20.000000000000000' >"$SY/UserSettings/LIV_Wider"
if ! qxhost --plugins "$BUILD/plugins" scenarios/panels.qxs scenarios/vestora/vestora.qxs \
  scenarios/vestora/architect-splatter.qxs scenarios/vestora/curvature.qxs \
  scenarios/vestora/editor.qxs scenarios/vestora/architect-panel.qxs scenarios/vestora/splatter-panel.qxs \
  scenarios/scatterly/scatterly.qxs \
  scenarios/tracewise/tracewise.qxs scenarios/main.qxs "$@" >/dev/null; then
  echo "run: the main run's host failed ($HOST_LOG)" >&2
  fail
fi
