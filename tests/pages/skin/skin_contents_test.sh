#!/usr/bin/env bash
# Checks the built skin package: exactly the expected entries, all deflated,
# and every picture a 24-bit BMP of its size.
#   skin_contents_test.sh SKIN_ZIP
set -euo pipefail
zip_file="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

declare -A sizes=(
    [image/bg_install_step1.bmp]=610x390 [image/bg_install_step2.bmp]=610x390
    [image/bg_install_success.bmp]=610x390
    [image/loading_pic1.bmp]=610x228 [image/loading_pic2.bmp]=610x228 [image/loading_pic3.bmp]=610x228
    [image/install.bmp]=180x230 [image/invoker.bmp]=130x230 [image/browser.bmp]=53x175
    [image/return.bmp]=60x150 [image/input.bmp]=286x200 [image/mini.bmp]=19x75 [image/close.bmp]=19x75
    [image/checkbox.bmp]=15x75 [image/uncheckbox.bmp]=15x75
    [image/progress_bg.bmp]=10x5 [image/progress_pr.bmp]=10x5
)
layouts=(UIFont.xml UI_HomePage.xml UI_CustomInstall.xml UI_Installing.xml UI_InstallSuccess.xml)

expected="$( (printf '%s\n' "${layouts[@]}"; printf '%s\n' "${!sizes[@]}") | sort)"
actual="$(unzip -Z1 "$zip_file" | sort)"
[ "$expected" = "$actual" ] || fail "entries differ: $(diff <(echo "$expected") <(echo "$actual") | grep '^[<>]' | tr '\n' ' ')"

# zipinfo -v names each entry's method; every one must be deflated.
methods="$(zipinfo -v "$zip_file" | sed -n 's/^  compression method: *//p' | sort -u)"
[ "$methods" = deflated ] || fail "compression methods: $methods"

unzip -q "$zip_file" -d "$work"
for entry in "${!sizes[@]}"; do
    file="$work/$entry"
    [ -f "$file" ] || continue
    read -r format geometry < <(identify -format '%m %wx%h\n' "$file")
    [ "$format" = BMP3 ] || [ "$format" = BMP ] || fail "$entry is $format, not BMP"
    [ "$geometry" = "${sizes[$entry]}" ] || fail "$entry is $geometry, not ${sizes[$entry]}"
    bits="$(od -An -tu2 -j28 -N2 "$file" | tr -d ' ')"
    [ "$bits" = 24 ] || fail "$entry has $bits bits per pixel"
done

# The state strips' cells must differ from one another: normal, hot, pushed, disabled.
cell_signature() {
    convert "$1" -crop "$2" +repage -format '%#' info:
}
for strip in install:46 invoker:46 browser:35 return:30 input:40 mini:15 close:15 checkbox:15 uncheckbox:15; do
    name="${strip%%:*}" height="${strip##*:}"
    file="$work/image/$name.bmp"
    [ -f "$file" ] || continue
    width="$(identify -format '%w' "$file")"
    signatures="$(for i in 0 1 2 3; do cell_signature "$file" "${width}x${height}+0+$((i * height))"; echo; done | sort -u | wc -l)"
    [ "$signatures" = 4 ] || fail "$name.bmp has only $signatures distinct state cells"
done

# The three slides are distinct pictures.
slides="$(for i in 1 2 3; do identify -format '%#\n' "$work/image/loading_pic$i.bmp"; done | sort -u | wc -l)"
[ "$slides" = 3 ] || fail "the slides are not three distinct pictures"

if [ "$failures" -ne 0 ]; then
    echo "$failures failure(s)" >&2
    exit 1
fi
echo "skin package: ${#layouts[@]} layouts and ${#sizes[@]} pictures as expected"
