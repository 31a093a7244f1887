#!/usr/bin/env bash
# Runs the run command as on a machine without a display and checks that the
# picture it writes is the dialog: its size, and more than a handful of colours.
set -euo pipefail
top=$1
build=$2
shot=$build/screenshots/run-test.png
rm -f "$shot"
out=$(env -u DISPLAY PP_WINEPREFIX="$build/run-test-prefix" PP_BUILD_DIR="$build" \
      "$top/scripts/run-demo" "$shot")
echo "$out"
grep -q "screenshot written to $shot" <<<"$out" || { echo "no screenshot path printed"; exit 1; }
[ -s "$shot" ] || { echo "no screenshot at $shot"; exit 1; }
read -r w h colours < <(identify -format '%w %h %k\n' "$shot")
echo "screenshot: ${w}x${h}, $colours colours"
# 288 x 62 dialog units are at least 430 x 100 pixels with the caption.
[ "$w" -ge 430 ] && [ "$w" -le 900 ] || { echo "width $w is not the dialog's"; exit 1; }
[ "$h" -ge 100 ] && [ "$h" -le 300 ] || { echo "height $h is not the dialog's"; exit 1; }
[ "$colours" -ge 8 ] || { echo "only $colours colours: an empty picture"; exit 1; }
