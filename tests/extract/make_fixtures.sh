#!/usr/bin/env bash
# Prepares the archives and installers that the extraction tests open, with
# the host's 7zz and the packager.
# Usage: make_fixtures.sh OUTDIR MKINSTALLER STUB.exe ARCHIVE_LIBRARY
set -euo pipefail

if [ $# -ne 4 ]; then
    echo "usage: $0 OUTDIR MKINSTALLER STUB.exe ARCHIVE_LIBRARY" >&2
    exit 2
fi
OUT=$1
MKINSTALLER=$2
STUB=$3
LIBRARY=$4
SCRIPT_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=../../scripts/lib/payload.sh
source "$SCRIPT_DIR/../../scripts/lib/payload.sh"
PASSWORD=$(archive_password "$SCRIPT_DIR/../..")
[ -n "$PASSWORD" ] || { echo "cannot read the archive password" >&2; exit 1; }

MIB=1048576
# The shipped installer's header number lies this far before the archive.
SHIPPED_DISTANCE=432128
# Unicode file names for 7zz; fixed times for the checks of restored times.
export LC_ALL=C.UTF-8
OLD_TIME='2001-02-03 04:05:06 UTC'

rm -rf "$OUT"
mkdir -p "$OUT/library"
cp "$LIBRARY" "$OUT/library/7zTmp.dll"

# Packs the current folder's ITEMS into ARCHIVE as the packager does:
# item data encrypted, headers readable without the password.
# Inverts one byte: unlike writing a fixed one, it changes random data too.
invert_byte() { # FILE OFFSET
    local byte
    byte=$(od -An -tu1 -j "$2" -N 1 "$1" | tr -d ' ')
    printf "\\$(printf '%03o' $((255 - byte)))" | dd of="$1" bs=1 seek="$2" conv=notrunc status=none
}

pack() { # ARCHIVE PASSWORD ITEMS...
    local archive=$1 password=$2
    shift 2
    7zz a -t7z -mhc=on -mhe=off -p"$password" -bso0 -bsp0 -y -- "$archive" "$@" </dev/null
}

# ---------------------------------------------------------------- product

PRODUCT=$OUT/product
mkdir -p "$PRODUCT/nested/deeper/deepest" "$PRODUCT/程序/数据" "$PRODUCT/old-folder/inner"
printf 'leaf\r\n' >"$PRODUCT/nested/deeper/deepest/leaf.txt"
printf '中文说明\r\n第二行\r\n' >"$PRODUCT/程序/数据/说明.txt"
printf 'inside an old folder\n' >"$PRODUCT/old-folder/inner/file.txt"
: >"$PRODUCT/empty.txt"
printf 'replaced by the archive\n' >"$PRODUCT/replaced.txt"
printf 'keep me read-only\n' >"$PRODUCT/readonly.txt"
# Its own uninstaller, which the packager keeps: the tests compare what comes
# out with this folder.
printf 'the product'"'"'s uninstaller\n' >"$PRODUCT/uninstall.exe"
head -c $((5 * MIB + 12345)) /dev/urandom >"$PRODUCT/big.bin"
find "$PRODUCT" -exec touch -d "$OLD_TIME" {} +
chmod 444 "$PRODUCT/readonly.txt"

# ---------------------------------------------------------------- installer

# A stub grown with zeros (it stays a valid PE) so that the packager puts
# its header number the shipped distance before the archive signature.
stub_size=$(stat -c %s "$STUB")
header=$(((stub_size + SHIPPED_DISTANCE) / MIB * MIB + MIB))
cp "$STUB" "$OUT/stub.exe"
truncate -s $((header - SHIPPED_DISTANCE)) "$OUT/stub.exe"
"$MKINSTALLER" --stub "$OUT/stub.exe" --product "$PRODUCT" --out "$OUT/setup.exe" >/dev/null
rm "$OUT/stub.exe"
[ "$(locate_payload "$OUT/setup.exe" QX7zOffset)" = "$header $((header + 100 - SHIPPED_DISTANCE))" ] ||
    { echo "setup.exe: header not where expected" >&2; exit 1; }

# ---------------------------------------------------------------- archives

WORK=$OUT/work
mkdir -p "$WORK/small"
printf 'small payload\n' >"$WORK/small/small.txt"
(cd "$WORK/small" && pack "$OUT/small.7z" "$PASSWORD" small.txt)
(cd "$WORK/small" && pack "$OUT/wrong-password.7z" not-the-password small.txt)
(cd "$WORK/small" && 7zz a -t7z -mhe=on -p"$PASSWORD" -bso0 -bsp0 -- "$OUT/encrypted-headers.7z" small.txt </dev/null)

# 9 MiB before the signature: beyond the search window from offset 0.
{ head -c $((9 * MIB)) /dev/zero; cat "$OUT/small.7z"; } >"$OUT/padded.7z"

# Stored, unencrypted data with one byte changed: the item fails its CRC.
printf 'stored data whose check sum will not match\n' >"$WORK/small/stored.txt"
(cd "$WORK/small" && 7zz a -t7z -mx0 -bso0 -bsp0 -- "$OUT/corrupt.7z" stored.txt </dev/null)
invert_byte "$OUT/corrupt.7z" 40

# A product whose big item fails its check: the small items come out
# whole, then the extraction fails. Stored data, so one changed byte in the
# middle of the packed data lands in the big item whatever the item order.
mkdir -p "$WORK/partial/new-folder/inner" "$WORK/partial/shared"
printf 'top\n' >"$WORK/partial/top.txt"
printf 'deep\n' >"$WORK/partial/new-folder/inner/deep.txt"
printf 'added to a folder the user had\n' >"$WORK/partial/shared/added.txt"
printf 'the archive version\n' >"$WORK/partial/replaced.txt"
head -c 65536 /dev/urandom >"$WORK/partial/zz-big.bin"
(cd "$WORK/partial" && 7zz a -t7z -mx0 -bso0 -bsp0 -- "$OUT/partial.7z" \
    top.txt new-folder shared replaced.txt zz-big.bin </dev/null)
invert_byte "$OUT/partial.7z" 40000

# An item stored without a name.
printf 'nameless content\n' | 7zz a -t7z -mhe=off -p"$PASSWORD" -si -bso0 -bsp0 -- "$OUT/nameless.7z" >/dev/null

# Only an empty file and a folder: nothing to count progress by.
mkdir -p "$WORK/hollow/folder"
: >"$WORK/hollow/empty.txt"
(cd "$WORK/hollow" && pack "$OUT/hollow.7z" "$PASSWORD" empty.txt folder)

# Items renamed to reach outside the output folder.
escapes=(
    # archive | item name
    "escape-parent.7z|../qx-escape-parent.txt"
    "escape-nested-parent.7z|inner/../../qx-escape-nested.txt"
    "escape-rooted.7z|/qx-escape-rooted.txt"
    "escape-drive.7z|C:/qx-escape-drive.txt"
    "escape-drive-relative.7z|C:qx-escape-relative.txt"
)
for row in "${escapes[@]}"; do
    IFS='|' read -r archive name <<<"$row"
    (cd "$WORK/small" && pack "$OUT/$archive" "$PASSWORD" small.txt)
    7zz rn "$OUT/$archive" -p"$PASSWORD" small.txt "$name" -bso0 -bsp0 </dev/null
done

# One archive per method and filter that 7-Zip writes into 7z archives, each
# encrypted like the payload and checked to carry what it was packed with.
mkdir -p "$OUT/methods"
{
    seq -f 'line %g of a text that compresses well' 300
    head -c 40000 /dev/urandom
} >"$WORK/content.bin"
methods=(
    # archive | 7zz options | the codec that `7zz l -slt` must list
    "lzma|-m0=LZMA|LZMA"
    "lzma2|-m0=LZMA2|LZMA2"
    "ppmd|-m0=PPMd|PPMD"
    "bzip2|-m0=BZip2|BZip2"
    "deflate|-m0=Deflate|Deflate"
    "deflate64|-m0=Deflate64|Deflate64"
    "copy|-m0=Copy|Copy"
    "bcj|-mf=BCJ|BCJ"
    "bcj2|-mf=BCJ2|BCJ2"
    "arm|-mf=ARM|ARM"
    "armt|-mf=ARMT|ARMT"
    "arm64|-mf=ARM64|ARM64"
    "ppc|-mf=PPC|PPC"
    "sparc|-mf=SPARC|SPARC"
    "ia64|-mf=IA64|IA64"
    "riscv|-mf=RISCV|RISCV"
    "delta|-mf=Delta:4|Delta"
    "swap2|-mf=Swap2|Swap2"
    "swap4|-mf=Swap4|Swap4"
)
for row in "${methods[@]}"; do
    IFS='|' read -r name options codec <<<"$row"
    # shellcheck disable=SC2086
    (cd "$WORK" && 7zz a -t7z -mhc=on -mhe=off -p"$PASSWORD" $options -bso0 -bsp0 -- \
        "$OUT/methods/$name.7z" content.bin </dev/null)
    listed=$(7zz l -slt -p"$PASSWORD" "$OUT/methods/$name.7z" </dev/null | sed -n 's/^Method = //p')
    for expected in "$codec" 7zAES; do
        grep -qw -- "$expected" <<<"$listed" ||
            { echo "methods/$name.7z: packed with '$listed', not $expected" >&2; exit 1; }
    done
done
mv "$WORK/content.bin" "$OUT/methods/content.bin"

rm -rf "$WORK"
