#!/usr/bin/env bash
# Packs the test layouts and generated 24-bit BMP pictures into a zip.
#   make_test_skin.sh LAYOUT_DIR OUT_ZIP
set -euo pipefail
layouts=$1
out=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

le16() { printf "\\x$(printf %02x $(($1 & 255)))\\x$(printf %02x $((($1 >> 8) & 255)))"; }
le32() { le16 $(($1 & 65535)); le16 $((($1 >> 16) & 65535)); }

# bmp FILE WIDTH HEIGHT RRGGBB...: horizontal bands of equal height, from the
# top; "LEFT/RIGHT" in a band splits it into a left and a right half.
bmp() {
    local file=$1 width=$2 height=$3
    shift 3
    local bands=("$@")
    local stride=$(((width * 3 + 3) / 4 * 4))
    local padding=$((stride - width * 3))
    {
        printf 'BM'; le32 $((54 + stride * height)); le32 0; le32 54
        le32 40; le32 "$width"; le32 "$height"; le16 1; le16 24; le32 0
        le32 $((stride * height)); le32 2835; le32 2835; le32 0; le32 0
        local y band left right row pixel x
        for ((y = height - 1; y >= 0; y--)); do
            band=${bands[$((y * ${#bands[@]} / height))]}
            left=${band%/*}
            right=${band#*/}
            row=""
            for ((x = 0; x < width; x++)); do
                pixel=$([ $x -lt $((width / 2)) ] && echo "$left" || echo "$right")
                row+="\\x${pixel:4:2}\\x${pixel:2:2}\\x${pixel:0:2}"
            done
            for ((x = 0; x < padding; x++)); do row+="\\x00"; done
            printf "$row"
        done
    } >"$file"
}

mkdir "$work/image"
cp "$layouts"/*.xml "$work/"
# Background: two halves, to show the picture is stretched over the control.
bmp "$work/image/bg.bmp" 30 20 336699/996633
# A state strip: normal, hot, pushed, disabled cells of 10 rows each.
bmp "$work/image/strip.bmp" 20 40 FF0000 00FF00 0000FF 808080
bmp "$work/image/check.bmp" 15 30 00AA00 000000
bmp "$work/image/uncheck.bmp" 15 30 AA0000 000000
bmp "$work/image/track.bmp" 10 5 CCCCCC
bmp "$work/image/fill.bmp" 10 5 FF8800
rm -f "$out"
(cd "$work" && zip -q -X -r "$out" .)
