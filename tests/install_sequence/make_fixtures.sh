#!/usr/bin/env bash
# Prepares the archives the install sequence tests extract, with the host's
# 7zz, and the archive library they load.
# Usage: make_fixtures.sh OUTDIR ARCHIVE_LIBRARY
set -euo pipefail

if [ $# -ne 2 ]; then
    echo "usage: $0 OUTDIR ARCHIVE_LIBRARY" >&2
    exit 2
fi
OUT=$1
LIBRARY=$2

rm -rf "$OUT"
mkdir -p "$OUT"
cp "$LIBRARY" "$OUT/7zTmp.dll"

# A product whose big item fails its check: the small items come out
# whole, then the extraction fails. Stored data, so one changed byte in the
# middle of the packed data lands in the big item whatever the item order.
WORK=$OUT/work
mkdir -p "$WORK/new-folder/inner" "$WORK/shared"
printf 'top\n' >"$WORK/top.txt"
printf 'deep\n' >"$WORK/new-folder/inner/deep.txt"
printf 'added to a folder the user had\n' >"$WORK/shared/added.txt"
printf 'the archive version\n' >"$WORK/replaced.txt"
head -c 65536 /dev/urandom >"$WORK/zz-big.bin"
(cd "$WORK" && 7zz a -t7z -mx0 -bso0 -bsp0 -- "$OUT/partial.7z" \
    top.txt new-folder shared replaced.txt zz-big.bin </dev/null)
printf 'X' | dd of="$OUT/partial.7z" bs=1 seek=40000 conv=notrunc status=none

rm -rf "$WORK"
