#!/usr/bin/env bash
# End-to-end checks of mkinstaller: the layout of the installers it writes,
# the archive inside them, their signatures, and its refusals.
# Usage: packager_test.sh MKINSTALLER STUB.exe UNINSTALL.exe
set -euo pipefail

if [ $# -ne 3 ]; then
    echo "usage: $0 MKINSTALLER STUB.exe UNINSTALL.exe" >&2
    exit 2
fi

MIB=1048576
SHIPPED_FLAG=QX7zOffset
SCRIPT_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=../../scripts/lib/payload.sh
source "$SCRIPT_DIR/../../scripts/lib/payload.sh"
PASSWORD=$(archive_password "$SCRIPT_DIR/../..")
WORK=$(mktemp -d "${TMPDIR:-/tmp}/packager-test.XXXXXX")
trap 'rm -rf "$WORK"' EXIT
# The harness's own files, kept out of the snapshots that refusals compare.
SCRATCH=$WORK/scratch
mkdir "$SCRATCH"
MKINSTALLER=$(realpath "$1")
STUB=$WORK/stub.exe
cp "$2" "$STUB"
# Beside the stub, where the packager takes its uninstaller from.
UNINSTALLER=$WORK/uninstall.exe
cp "$3" "$UNINSTALLER"

passed=0
failed=0

# ---------------------------------------------------------------- helpers

fail() {
    echo "$*" >&2
    exit 1
}

# Runs one case in a subshell with errexit in force; its output is shown only
# when it fails.
run_case() {
    local name=$1 log=$SCRATCH/case.log status
    shift
    set +e
    ("$@") >"$log" 2>&1
    status=$?
    set -e
    if [ "$status" -eq 0 ]; then
        passed=$((passed + 1))
        echo "PASS $name"
    else
        failed=$((failed + 1))
        echo "FAIL $name"
        sed 's/^/    /' "$log"
    fi
}

skip_case() {
    echo "SKIP $1 ($2)"
}

file_size() { stat -c %s "$1"; }

# The checksum record in front of the header.
RECORD=64

# The record right before HEADER names the bytes from HEADER to END and
# their CRC-32, and is NUL-padded.
check_checksum_record() { # INSTALLER HEADER END
    python3 - "$@" <<'PY' || fail "checksum record before $2 is wrong"
import sys, zlib
path, header, end = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
with open(path, "rb") as f:
    f.seek(header - 64)
    record = f.read(64)
    covered = f.read(end - header)
text = b"QXCRC32 %012d %012d %08X" % (header, end - header, zlib.crc32(covered))
expected = text + bytes(64 - len(text))
if record != expected:
    sys.exit(f"record {record!r}, expected {expected!r}")
PY
}

hex_at() { # FILE OFFSET COUNT
    od -An -tx1 -v -j "$2" -N "$3" "$1" | tr -d ' \n'
}

hex_of_text() { printf '%s' "$1" | od -An -tx1 -v | tr -d ' \n'; }

zero_hex() { printf '%*s' "$(($1 * 2))" '' | tr ' ' 0; }

# The header as the installer expects it: the flag and the decimal number,
# each NUL-padded to 50 bytes.
expected_header_hex() { # FLAG NUMBER
    local flag_hex number_hex
    flag_hex=$(hex_of_text "$1")
    number_hex=$(hex_of_text "$2")
    printf '%s%s%s%s' "$flag_hex" "$(zero_hex $((50 - ${#1})))" "$number_hex" "$(zero_hex $((50 - ${#2})))"
}

package() { # STUB PRODUCT OUTPUT [more options]
    local stub=$1 product=$2 output=$3
    shift 3
    "$MKINSTALLER" --stub "$stub" --product "$product" --out "$output" "$@"
}

listing_of() { 7zz l -t7z -slt "$1" </dev/null; }

# Every byte of an installer made from STUB with payload flag FLAG, its header
# expected at HEADER_OFFSET.
check_layout() { # INSTALLER STUB FLAG HEADER_OFFSET
    local installer=$1 stub=$2 flag=$3 header=$4 stub_size archive_size
    stub_size=$(file_size "$stub")

    cmp -n "$stub_size" "$stub" "$installer" || fail "the installer does not start with the stub's bytes"
    cmp -n $((header - RECORD - stub_size)) <(tail -c +$((stub_size + 1)) "$installer") /dev/zero ||
        fail "the filler between stub and checksum record is not all zero"
    check_checksum_record "$installer" "$header" "$(file_size "$installer")"
    [ "$(hex_at "$installer" "$header" 100)" = "$(expected_header_hex "$flag" $((stub_size + 100)))" ] ||
        fail "header at $header is $(hex_at "$installer" "$header" 100)"
    [ "$(hex_at "$installer" $((header + 100)) 6)" = 377abcaf271c ] ||
        fail "no 7z signature 100 bytes after the header"

    archive_size=$(listing_of "$installer" | sed -n 's/^Physical Size = //p' | sed -n 1p)
    local archive_end=$((header + 100 + archive_size)) minimum=$((header + MIB)) expected_size
    expected_size=$((archive_end > minimum ? archive_end : minimum))
    [ "$(file_size "$installer")" -eq "$expected_size" ] ||
        fail "installer is $(file_size "$installer") bytes; expected $expected_size (archive ends at $archive_end)"

    [ "$(locate_payload "$installer" "$flag")" = "$header $((stub_size + 100))" ] ||
        fail "the locator finds '$(locate_payload "$installer" "$flag")', not the header at $header"
}

# The PE certificate table entry of a PE32 FILE: "offset size".
certificate_table_of() { # FILE
    local pe
    pe=$(od -An -tu4 -j 60 -N 4 "$1" | tr -d ' ')
    [ "$(hex_at "$1" $((pe + 24)) 2)" = 0b01 ] || fail "$1 is not a PE32 image"
    od -An -tu4 -j $((pe + 24 + 96 + 4 * 8)) -N 8 "$1" | awk '{ print $1, $2 }'
}

# Offsets where signing changes a PE32 image: its checksum and its
# certificate table entry.
signing_fields_of() { # FILE
    local pe
    pe=$(od -An -tu4 -j 60 -N 4 "$1" | tr -d ' ')
    seq $((pe + 24 + 64)) $((pe + 24 + 64 + 3))
    seq $((pe + 24 + 96 + 4 * 8)) $((pe + 24 + 96 + 4 * 8 + 7))
}

# A signed installer made from STUB with the shipped flag: the stub's bytes
# but for the signing fields, header and archive where an unsigned installer
# has them, then zero padding to a multiple of 8 bytes and the certificate
# table up to the file's end.
check_signed_layout() { # INSTALLER STUB
    local installer=$1 stub=$2 header stub_size changed archive_size payload_end table_offset table_size
    header=$(header_after "$stub")
    stub_size=$(file_size "$stub")
    changed=$(cmp -l "$stub" <(head -c "$stub_size" "$installer") | awk '{ print $1 - 1 }' || true)
    [ -z "$(comm -23 <(echo "$changed" | sed '/^$/d' | sort) <(signing_fields_of "$stub" | sort))" ] ||
        fail "signing changed stub bytes other than the checksum and the certificate table entry"
    cmp -n $((header - RECORD - stub_size)) <(tail -c +$((stub_size + 1)) "$installer") /dev/zero ||
        fail "the filler between stub and checksum record is not all zero"
    [ "$(hex_at "$installer" "$header" 100)" = "$(expected_header_hex "$SHIPPED_FLAG" $((stub_size + 100)))" ] ||
        fail "header at $header is $(hex_at "$installer" "$header" 100)"
    [ "$(locate_payload "$installer" "$SHIPPED_FLAG")" = "$header $((stub_size + 100))" ] ||
        fail "the locator finds '$(locate_payload "$installer" "$SHIPPED_FLAG")', not the header at $header"
    [ "$(hex_at "$installer" $((header + 100)) 6)" = 377abcaf271c ] || fail "no 7z signature 100 bytes after the header"

    archive_size=$(listing_of "$installer" | sed -n 's/^Physical Size = //p' | sed -n 1p)
    payload_end=$((header + 100 + archive_size))
    [ "$payload_end" -ge $((header + MIB)) ] || payload_end=$((header + MIB))
    check_checksum_record "$installer" "$header" "$payload_end"
    read -r table_offset table_size < <(certificate_table_of "$installer")
    [ "$table_offset" -eq $(((payload_end + 7) / 8 * 8)) ] ||
        fail "certificate table at $table_offset; the payload ends at $payload_end"
    cmp -n $((table_offset - payload_end)) <(tail -c +$((payload_end + 1)) "$installer") /dev/zero ||
        fail "the padding before the certificate table is not all zero"
    [ $((table_offset + table_size)) -eq "$(file_size "$installer")" ] ||
        fail "the certificate table ($table_offset + $table_size) does not end the $(file_size "$installer")-byte file"
}

flip_byte() { # FILE OFFSET
    local byte
    byte=$(od -An -tu1 -j "$2" -N 1 "$1" | tr -d ' ')
    printf '%b' "\\0$(printf '%03o' $((byte ^ 0xff)))" | dd of="$1" bs=1 seek="$2" conv=notrunc status=none
}

verifies() { # INSTALLER CERTIFICATE
    osslsigncode verify -CAfile "$2" -in "$1" </dev/null >"$SCRATCH/verify.txt" 2>&1
}

# Fingerprint of everything under WORK: names, types, sizes and contents.
snapshot_work() {
    (cd "$WORK" && find . -path ./scratch -prune -o -printf '%p %y %s\n' | LC_ALL=C sort &&
        find . -path ./scratch -prune -o -type f -print0 | LC_ALL=C sort -z | xargs -0 md5sum)
}

# ---------------------------------------------------------------- fixtures

make_sample_product() { # FOLDER
    mkdir -p "$1/程序/bin" "$1/数据" "$1/空文件夹" "$1/nested/deeper/deepest"
    printf 'MZ not really\n' >"$1/程序/bin/app.exe"
    printf '中文说明\r\n第二行\r\n' >"$1/数据/说明.txt"
    : >"$1/empty.txt"
    printf 'hidden=1\n' >"$1/.settings"
    printf 'leaf\n' >"$1/nested/deeper/deepest/leaf.txt"
    head -c $((5 * MIB)) /dev/urandom >"$1/nested/big.bin"
}

SAMPLE=$WORK/sample
make_sample_product "$SAMPLE"
TINY=$WORK/tiny
mkdir -p "$TINY"
printf 'one small file\n' >"$TINY/readme.txt"
EMPTY_PRODUCT=$WORK/empty-product
mkdir -p "$EMPTY_PRODUCT"
printf 'plain text, not an executable\n' >"$WORK/plain.txt"
head -c 1024 "$STUB" >"$WORK/truncated.exe"
OUT=$WORK/out
mkdir -p "$OUT"

# A 7zz stand-in that starts an archive, then fails and complains.
cat >"$WORK/failing-7zz" <<'EOF'
#!/bin/sh
for argument; do case $argument in /*) printf 'partial' >"$argument" ;; esac; done
echo "stand-in 7zz: disk full" >&2
exit 2
EOF
# A 7zz stand-in that starts an archive, then has SIG sent to the packager.
for signal in TERM INT HUP; do
    cat >"$WORK/signalling-7zz-$signal" <<EOF
#!/bin/sh
for argument; do case \$argument in /*) printf 'partial' >"\$argument" ;; esac; done
kill -s $signal \$PPID
exec sleep 30
EOF
done
chmod +x "$WORK"/failing-7zz "$WORK"/signalling-7zz-*

# osslsigncode stand-ins: one starts the signed file and fails, one copies
# the installer unsigned and claims success, one starts the signed file and
# then has SIGTERM sent to the packager.
cat >"$WORK/failing-osslsigncode" <<'EOF'
#!/bin/sh
while [ $# -gt 1 ]; do [ "$1" = -out ] && printf 'partial' >"$2"; shift; done
echo "stand-in osslsigncode: no signing today"
exit 1
EOF
cat >"$WORK/copying-osslsigncode" <<'EOF'
#!/bin/sh
while [ $# -gt 1 ]; do
    [ "$1" = -in ] && input=$2
    [ "$1" = -out ] && cp "$input" "$2"
    shift
done
echo Succeeded
EOF
cat >"$WORK/signalling-osslsigncode-TERM" <<'EOF'
#!/bin/sh
while [ $# -gt 1 ]; do [ "$1" = -out ] && printf 'partial' >"$2"; shift; done
kill -s TERM $PPID
exec sleep 30
EOF
chmod +x "$WORK"/*-osslsigncode*

# Throw-away code-signing identities KEYS/NAME.crt and NAME.key, self-signed
# or issued by a test CA.
KEYS=$WORK/keys
make_identity() { # NAME KEY_ALGORITHM [KEY_OPTION]
    openssl req -x509 -newkey "$2" ${3:+-pkeyopt "$3"} -nodes -days 2 -subj "/CN=Packager test $1" \
        -addext extendedKeyUsage=codeSigning -keyout "$KEYS/$1.key" -out "$KEYS/$1.crt" 2>/dev/null
}
make_issued_identity() { # NAME CA_NAME
    openssl req -newkey rsa:2048 -nodes -subj "/CN=Packager test $1" -keyout "$KEYS/$1.key" \
        -out "$KEYS/$1.csr" 2>/dev/null
    openssl x509 -req -in "$KEYS/$1.csr" -CA "$KEYS/$2.crt" -CAkey "$KEYS/$2.key" -set_serial 2 -days 2 \
        -extfile <(echo extendedKeyUsage=codeSigning) -out "$KEYS/$1.crt" 2>/dev/null
}
SIGNING=
if command -v osslsigncode >/dev/null && command -v openssl >/dev/null; then
    SIGNING=yes
    mkdir "$KEYS"
    make_identity rsa rsa:2048
    make_identity ec ec ec_paramgen_curve:P-256
    make_identity other rsa:2048
    make_identity ca rsa:2048
    make_issued_identity issued ca
    cat "$KEYS/issued.crt" "$KEYS/ca.crt" >"$KEYS/issued-chain.crt"
    openssl x509 -in "$KEYS/rsa.crt" -outform DER -out "$KEYS/rsa.crt.der"
    openssl pkey -in "$KEYS/rsa.key" -outform DER -out "$KEYS/rsa.key.der"
fi
NO_SIGNING="no osslsigncode and openssl"

MINGW_CC=$(command -v i686-w64-mingw32-gcc-posix || command -v i686-w64-mingw32-gcc || true)
MINGW_WINDRES=$(command -v i686-w64-mingw32-windres || true)
if [ -n "$MINGW_CC" ] && [ -n "$MINGW_WINDRES" ]; then
    printf 'int main(void) { return 0; }\n' >"$WORK/tiny.c"
    "$MINGW_CC" -c "$WORK/tiny.c" -o "$WORK/tiny.o"
    "$MINGW_CC" -s "$WORK/tiny.o" -o "$WORK/plain-pe.exe"
fi
NO_MINGW="no i686-w64-mingw32 gcc and windres"

# A small PE whose "INI" resource 131 holds the text printf makes of FORMAT.
make_stub_with_ini() { # NAME FORMAT LANGUAGE
    local folder=$WORK/stubs/$1
    mkdir -p "$folder"
    printf "$2" >"$folder/info.ini"
    printf 'LANGUAGE %s\n131 INI "info.ini"\n' "$3" >"$folder/stub.rc"
    (cd "$folder" && "$MINGW_WINDRES" stub.rc -O coff -o stub.res.o)
    "$MINGW_CC" -s "$WORK/tiny.o" "$folder/stub.res.o" -o "$folder/stub.exe"
    echo "$folder/stub.exe"
}

# A small stub, signed.
if [ -n "$SIGNING" ] && [ -n "$MINGW_CC" ] && [ -n "$MINGW_WINDRES" ]; then
    osslsigncode sign -certs "$KEYS/rsa.crt" -key "$KEYS/rsa.key" -out "$WORK/signed-stub.exe" \
        -in "$(make_stub_with_ini signed '[OFFSET_FLAG]\r\nflag=QX7zOffset\r\n' '4, 2')" </dev/null >/dev/null
fi

# ---------------------------------------------------------------- cases

SAMPLE_INSTALLER=$OUT/sample-setup.exe
TINY_INSTALLER=$OUT/tiny-setup.exe
header_after() { echo $((($(file_size "$1") + RECORD) / MIB * MIB + MIB)); }

case_packages_sample() {
    package "$STUB" "$SAMPLE" "$SAMPLE_INSTALLER" >"$SCRATCH/sample-summary.txt"
    grep -q "at offset $(header_after "$STUB")" "$SCRATCH/sample-summary.txt" || fail "summary lacks the header offset"
    check_layout "$SAMPLE_INSTALLER" "$STUB" "$SHIPPED_FLAG" "$(header_after "$STUB")"
    [ "$(file_size "$SAMPLE_INSTALLER")" -gt $(($(header_after "$STUB") + MIB)) ] ||
        fail "a 5 MiB payload should need no padding"
}

# On a terminal one line moves through the percent and is cleared before
# the summary; into a pipe no percent at all. Both end with the time taken.
case_shows_progress_on_a_terminal_only() {
    local terminal=$SCRATCH/terminal.txt piped=$SCRATCH/piped.txt
    script -qec "'$MKINSTALLER' --stub '$STUB' --product '$SAMPLE' --out '$SCRATCH/progress.exe'" /dev/null \
        >"$terminal" || fail "mkinstaller failed on a terminal"
    grep -qa $'\rmkinstaller: packing  *[0-9]*%' "$terminal" || fail "no packing percent on the terminal"
    grep -qa $'\r\033\\[K' "$terminal" || fail "the percent line is not cleared"
    package "$STUB" "$SAMPLE" "$SCRATCH/progress.exe" >"$piped"
    if grep -qa "packing" "$piped"; then fail "percent written into a pipe"; fi
    for output in "$terminal" "$piped"; do
        grep -qaE "^  time +[0-9]+\.[0-9] s" "$output" || fail "no time taken in $(basename "$output")"
    done
    rm -f "$SCRATCH/progress.exe"
}

case_pads_small_payload() {
    package "$STUB" "$TINY" "$TINY_INSTALLER" >/dev/null
    check_layout "$TINY_INSTALLER" "$STUB" "$SHIPPED_FLAG" "$(header_after "$STUB")"
    [ "$(file_size "$TINY_INSTALLER")" -eq $(($(header_after "$STUB") + MIB)) ] ||
        fail "a tiny payload should be padded to one mebibyte past the header"
}

case_leaves_only_outputs() {
    [ "$(ls -A "$OUT" | LC_ALL=C sort | tr '\n' ' ')" = "sample-setup.exe tiny-setup.exe " ] ||
        fail "output folder holds: $(ls -A "$OUT")"
}

case_lists_items_without_password() {
    local listed expected
    listed=$(listing_of "$SAMPLE_INSTALLER" | sed -n '/^----------$/,$s/^Path = //p' | LC_ALL=C sort)
    expected=$( (cd "$SAMPLE" && find . -mindepth 1 | sed 's|^\./||'; echo uninstall.exe) | LC_ALL=C sort)
    diff <(echo "$expected") <(echo "$listed") || fail "archive items differ from the product folder"
}

case_encrypts_item_data() {
    local encrypted expected
    encrypted=$(listing_of "$SAMPLE_INSTALLER" | awk -F' = ' '
        /^Path = / { path = $2 } /^Size = / { size = $2 }
        /^Encrypted = / { if (size > 0 && $2 == "+") print path }' | LC_ALL=C sort)
    expected=$( (cd "$SAMPLE" && find . -type f -size +0 | sed 's|^\./||'; echo uninstall.exe) | LC_ALL=C sort)
    diff <(echo "$expected") <(echo "$encrypted") || fail "not every item with data is encrypted"
}

# Extraction with the given password switch must fail and yield no item data.
case_extraction_refused() { # PASSWORD_SWITCH...
    local target=$WORK/extract-refused file
    rm -rf "$target"
    if 7zz x -t7z -y "$@" -o"$target" "$SAMPLE_INSTALLER" </dev/null >/dev/null 2>&1; then
        fail "extraction succeeded"
    fi
    while IFS= read -r -d '' file; do
        if [ -s "$SAMPLE/$file" ] && cmp -s "$SAMPLE/$file" "$target/$file"; then fail "$file came out readable"; fi
    done < <(cd "$SAMPLE" && find . -type f -print0)
    rm -rf "$target"
}

# TARGET holds the product folder and, at its root, the packager's uninstaller.
check_extracted_tree() { # TARGET
    cmp -s "$UNINSTALLER" "$1/uninstall.exe" || fail "the payload's uninstall.exe is not the one beside the stub"
    rm "$1/uninstall.exe"
    diff -r "$SAMPLE" "$1" || fail "extracted tree differs from the product folder"
}

case_extracts_with_password() {
    local target=$WORK/extracted
    rm -rf "$target"
    7zz x -t7z -y -p"$PASSWORD" -o"$target" "$SAMPLE_INSTALLER" </dev/null >/dev/null
    check_extracted_tree "$target"
    rm -rf "$target"
}

# The maker's own uninstaller, whatever its letter case, is packed instead
# of ours, and the packager says so.
case_keeps_product_uninstaller() {
    local product=$WORK/own-uninstaller target=$WORK/extracted-own
    rm -rf "$product" "$target"
    cp -r "$TINY" "$product"
    printf 'the maker'"'"'s uninstaller\n' >"$product/Uninstall.EXE"
    package "$STUB" "$product" "$OUT/own.exe" >"$SCRATCH/own-summary.txt"
    grep -q "has its own 'Uninstall.EXE'" "$SCRATCH/own-summary.txt" || fail "summary: $(cat "$SCRATCH/own-summary.txt")"
    7zz x -t7z -y -p"$PASSWORD" -o"$target" "$OUT/own.exe" </dev/null >/dev/null
    diff -r "$product" "$target" || fail "extracted tree differs from the product folder"
    rm -rf "$product" "$target" "$OUT/own.exe"
}

# --uninstaller names another file; it lands under the stub's name for it.
case_packs_named_uninstaller() {
    local target=$WORK/extracted-named
    rm -rf "$target"
    cp "$UNINSTALLER" "$SCRATCH/other-uninstaller.exe"
    printf 'grown\n' >>"$SCRATCH/other-uninstaller.exe"
    package "$STUB" "$TINY" "$OUT/named.exe" --uninstaller "$SCRATCH/other-uninstaller.exe" >/dev/null
    7zz x -t7z -y -p"$PASSWORD" -o"$target" "$OUT/named.exe" </dev/null >/dev/null
    cmp -s "$SCRATCH/other-uninstaller.exe" "$target/uninstall.exe" || fail "the named uninstaller was not packed"
    rm -rf "$target" "$OUT/named.exe" "$SCRATCH/other-uninstaller.exe"
}

case_replaces_existing_output() {
    printf 'previous installer\n' >"$OUT/replaced.exe"
    package "$STUB" "$TINY" "$OUT/replaced.exe" >/dev/null
    check_layout "$OUT/replaced.exe" "$STUB" "$SHIPPED_FLAG" "$(header_after "$STUB")"
    rm -f "$OUT/replaced.exe"
}

# A stub grown to SIZE bytes (zeros after the PE image keep it a valid PE).
case_places_header_for_stub_size() { # SIZE EXPECTED_HEADER
    local stub=$WORK/stub-$1.exe
    cp "$STUB" "$stub"
    truncate -s "$1" "$stub"
    package "$stub" "$TINY" "$OUT/grown.exe" >/dev/null
    check_layout "$OUT/grown.exe" "$stub" "$SHIPPED_FLAG" "$2"
    rm -f "$OUT/grown.exe" "$stub"
}

case_help() {
    local option
    "$MKINSTALLER" --help >"$SCRATCH/help.txt"
    for option in --stub --product --out --7zz --uninstaller --sign --sign-name --timestamp --osslsigncode --help; do
        grep -q -- "$option" "$SCRATCH/help.txt" || fail "--help does not explain $option"
    done
}

case_packages_ini_variant() { # STUB EXPECTED_FLAG
    package "$1" "$TINY" "$OUT/variant.exe" >/dev/null
    check_layout "$OUT/variant.exe" "$1" "$2" "$(header_after "$1")"
    # None of these registers an uninstaller, so none is packed.
    if listing_of "$OUT/variant.exe" | grep -qx "Path = uninstall.exe"; then fail "an uninstaller was packed"; fi
    rm -f "$OUT/variant.exe"
}

# Refused with EXPECTED_STATUS and a message containing MESSAGE; nothing under
# the work folder changes, whether or not the output existed before.
case_refuses() { # EXPECTED_STATUS MESSAGE ARGUMENTS...
    local expected_status=$1 message=$2 prior before status
    shift 2
    for prior in absent present; do
        [ "$prior" = absent ] || printf 'previous installer\n' >"$OUT/setup.exe"
        before=$(snapshot_work)
        set +e
        "$MKINSTALLER" "$@" >/dev/null 2>"$SCRATCH/stderr.txt"
        status=$?
        set -e
        [ "$status" -eq "$expected_status" ] || fail "exit status $status with output $prior; expected $expected_status"
        grep -qF -- "$message" "$SCRATCH/stderr.txt" ||
            fail "stderr lacks '$message' with output $prior: $(cat "$SCRATCH/stderr.txt")"
        rm -f "$SCRATCH/stderr.txt"
        [ "$(snapshot_work)" = "$before" ] || fail "files changed with output $prior: $(diff <(echo "$before") <(snapshot_work))"
        rm -f "$OUT/setup.exe"
    done
}

# Stopped by SIGNAL while the stand-in that OPTIONS name runs: dies of that
# signal and leaves nothing.
case_cleans_up_on_signal() { # SIGNAL OPTIONS...
    local signal=$1 before status
    shift
    before=$(snapshot_work)
    set +e
    package "$STUB" "$TINY" "$OUT/setup.exe" "$@" >/dev/null 2>&1
    status=$?
    set -e
    [ "$status" -eq $((128 + $(kill -l "$signal"))) ] || fail "exit status $status"
    [ "$(snapshot_work)" = "$before" ] || fail "files changed: $(diff <(echo "$before") <(snapshot_work))"
}

SIGNED_INSTALLER=$OUT/sample-signed.exe

# The value of a line of the packager's summary, up to the first comma.
summary_value() { sed -n "s/^  $2  *\([^,]*\).*/\1/p" "$1"; } # SUMMARY FIELD

# The sample signed: the certificate table behind the payload, which stays
# where an unsigned build puts it, and a signature osslsigncode accepts.
case_signs_sample() {
    local summary=$SCRATCH/signed-summary.txt unsigned=$SCRATCH/sample-summary.txt field table_offset table_size
    package "$STUB" "$SAMPLE" "$SIGNED_INSTALLER" --sign "$KEYS/rsa.crt" "$KEYS/rsa.key" \
        --sign-name "Packager test" >"$summary"
    check_signed_layout "$SIGNED_INSTALLER" "$STUB"
    # Two builds' archives may differ in size by a few bytes, not in place.
    for field in "payload header" archive; do
        [ "$(summary_value "$summary" "$field")" = "$(summary_value "$unsigned" "$field")" ] ||
            fail "$field: $(summary_value "$summary" "$field") signed, $(summary_value "$unsigned" "$field") unsigned"
    done
    read -r table_offset table_size < <(certificate_table_of "$SIGNED_INSTALLER")
    grep -qx "  signature       at offset $table_offset, $table_size bytes" "$summary" ||
        fail "summary: $(cat "$summary")"
    grep -qx "  installer       $(file_size "$SIGNED_INSTALLER") bytes" "$summary" || fail "summary: $(cat "$summary")"
    verifies "$SIGNED_INSTALLER" "$KEYS/rsa.crt" || fail "osslsigncode verify refuses it: $(cat "$SCRATCH/verify.txt")"
    grep -q "Packager test" "$SCRATCH/verify.txt" || fail "the program name is not in the signature"
    grep -q "digest algorithm *: SHA256" "$SCRATCH/verify.txt" || fail "not a SHA-256 signature"
}

case_extracts_signed_sample() {
    local target=$WORK/extracted-signed
    rm -rf "$target"
    7zz x -t7z -y -p"$PASSWORD" -o"$target" "$SIGNED_INSTALLER" </dev/null >/dev/null
    # The uninstaller is signed with the installer, before it is packed.
    verifies "$target/uninstall.exe" "$KEYS/rsa.crt" ||
        fail "the packed uninstaller is not signed: $(cat "$SCRATCH/verify.txt")"
    osslsigncode remove-signature -in "$target/uninstall.exe" -out "$SCRATCH/unsigned-uninstall.exe" >/dev/null
    cmp -s "$UNINSTALLER" "$SCRATCH/unsigned-uninstall.exe" || fail "the signed uninstaller differs beyond its signature"
    rm -f "$target/uninstall.exe" "$SCRATCH/unsigned-uninstall.exe"
    diff -r "$SAMPLE" "$target" || fail "extracted tree differs from the product folder"
    rm -rf "$target"
}

# One byte of the archive's packed data changed: the signature no longer holds.
case_signature_covers_payload() {
    local damaged=$WORK/damaged-signed.exe header
    header=$(header_after "$STUB")
    cp "$SIGNED_INSTALLER" "$damaged"
    flip_byte "$damaged" $((header + 100 + 32 + 2 * MIB))
    if verifies "$damaged" "$KEYS/rsa.crt"; then fail "osslsigncode verify accepts the damaged installer"; fi
    rm -f "$damaged"
}

case_signs_with() { # CERTIFICATE KEY CA_FILE
    package "$STUB" "$TINY" "$OUT/signed.exe" --sign "$1" "$2" >/dev/null
    check_signed_layout "$OUT/signed.exe" "$STUB"
    verifies "$OUT/signed.exe" "$3" || fail "osslsigncode verify refuses it: $(cat "$SCRATCH/verify.txt")"
    rm -f "$OUT/signed.exe"
}

run_case "packages the sample product" case_packages_sample
run_case "pads a small payload past the header's mebibyte" case_pads_small_payload
run_case "shows the packing percent on a terminal only" case_shows_progress_on_a_terminal_only
run_case "leaves nothing but the outputs" case_leaves_only_outputs
run_case "lists every item without a password" case_lists_items_without_password
run_case "encrypts the data of every item" case_encrypts_item_data
run_case "refuses extraction without a password" case_extraction_refused
run_case "refuses extraction with a wrong password" case_extraction_refused -pwrong
run_case "extracts the sample with the password" case_extracts_with_password
run_case "replaces an existing output" case_replaces_existing_output
run_case "keeps the product's own uninstaller" case_keeps_product_uninstaller
run_case "packs the uninstaller --uninstaller names" case_packs_named_uninstaller
run_case "explains every option in --help" case_help

signing_identities=(
    # name | certificate | key | certificate to verify with
    "an RSA key in PEM|rsa.crt|rsa.key|rsa.crt"
    "an EC key in PEM|ec.crt|ec.key|ec.crt"
    "certificate and key in DER|rsa.crt.der|rsa.key.der|rsa.crt"
    "a CA-issued certificate and its chain|issued-chain.crt|issued.key|ca.crt"
)
if [ -n "$SIGNING" ]; then
    run_case "signs the sample behind its unchanged payload" case_signs_sample
    run_case "extracts the signed sample with the password" case_extracts_signed_sample
    run_case "signature covers the payload" case_signature_covers_payload
    for row in "${signing_identities[@]}"; do
        IFS='|' read -r name certificate key ca_file <<<"$row"
        run_case "signs with $name" case_signs_with "$KEYS/$certificate" "$KEYS/$key" "$KEYS/$ca_file"
    done
    rm -f "$SIGNED_INSTALLER"  # the refusals below fingerprint every file
else
    skip_case "signing" "$NO_SIGNING"
fi

STUB_SIZE=$(file_size "$STUB")
NEXT=$((STUB_SIZE / MIB * MIB + MIB))
stub_sizes=(
    # size            header: the checksum record must fit in front of it
    "$((NEXT - RECORD - 1))    $NEXT"
    "$((NEXT - RECORD))        $((NEXT + MIB))"
    "$((NEXT - 1))    $((NEXT + MIB))"
    "$NEXT            $((NEXT + MIB))"
    "$((NEXT + 1))    $((NEXT + MIB))"
)
for row in "${stub_sizes[@]}"; do
    read -r size header <<<"$row"
    run_case "header of a $size-byte stub at $header" case_places_header_for_stub_size "$size" "$header"
done

FLAG_49=$(printf 'F%.0s' {1..49})
FLAG_50=$(printf 'F%.0s' {1..50})
ini_variants=(
    # name | info.ini | language | flag to expect, or "-" for a refusal
    "padded key and value|[OFFSET_FLAG]\r\nflag\t\t= QX7zOffset\t\r\n|4, 2|QX7zOffset"
    "LF line ends|[OFFSET_FLAG]\nflag=LineFeed\n|4, 2|LineFeed"
    "first flag of its section|[A]\r\nflag=wrong\r\n[OFFSET_FLAG]\r\nflags=no\r\nflag = right\r\nflag = later\r\n|4, 2|right"
    "value with '=' and spaces|[OFFSET_FLAG]\r\nflag = a=b c\r\n|4, 2|a=b c"
    "49-byte flag|[OFFSET_FLAG]\r\nflag=$FLAG_49\r\n|4, 2|$FLAG_49"
    "resource in another language only|[OFFSET_FLAG]\r\nflag=English\r\n|9, 1|English"
    "section name in other case|[offset_flag]\r\nflag=x\r\n|4, 2|-"
    "key in other case|[OFFSET_FLAG]\r\nFlag=x\r\n|4, 2|-"
    "flag in another section|[OTHER]\r\nflag=x\r\n[OFFSET_FLAG]\r\nkey=x\r\n|4, 2|-"
    "empty flag|[OFFSET_FLAG]\r\nflag=\t\r\n|4, 2|-"
    "50-byte flag|[OFFSET_FLAG]\r\nflag=$FLAG_50\r\n|4, 2|-"
)
index=0
for row in "${ini_variants[@]}"; do
    IFS='|' read -r name ini language flag <<<"$row"
    index=$((index + 1))
    if [ -z "$MINGW_CC" ] || [ -z "$MINGW_WINDRES" ]; then
        skip_case "info.ini: $name" "$NO_MINGW"
        continue
    fi
    variant=$(make_stub_with_ini "variant-$index" "$ini" "$language")
    if [ "$flag" = - ]; then
        run_case "refuses info.ini: $name" case_refuses 1 "flag" \
            --stub "$variant" --product "$TINY" --out "$OUT/setup.exe"
    else
        run_case "info.ini: $name" case_packages_ini_variant "$variant" "$flag"
    fi
done

if [ -n "$MINGW_CC" ] && [ -n "$MINGW_WINDRES" ]; then
    make_stub_with_ini folder-uninstaller \
        '[OFFSET_FLAG]\r\nflag=QX7zOffset\r\n[QUXLAN_INFO]\r\nUninstallString=bin\\remove.exe\r\n' '4, 2' >/dev/null
fi

# Arguments use @STUB@, @TINY@ and @OUT@ for the usual stub, product and output,
# @TO_OUT@ for all three options with them, @KEYS@ for the identities' folder
# and @SIGN@ for --sign with the RSA identity.
refusals=(
    # name | exit status | stderr text | arguments
    "missing product folder|1|No such file|--stub @STUB@ --product $WORK/absent --out @OUT@"
    "product that is a file|1|not a folder|--stub @STUB@ --product $WORK/plain.txt --out @OUT@"
    "empty product folder|1|empty|--stub @STUB@ --product $EMPTY_PRODUCT --out @OUT@"
    "missing stub|1|No such file|--stub $WORK/absent.exe --product @TINY@ --out @OUT@"
    "text file as stub|1|not a PE|--stub $WORK/plain.txt --product @TINY@ --out @OUT@"
    "truncated stub|1|stub|--stub $WORK/truncated.exe --product @TINY@ --out @OUT@"
    "stub without INI resource|1|INI|--stub $WORK/plain-pe.exe --product @TINY@ --out @OUT@"
    "missing output folder|1|No such file|--stub @STUB@ --product @TINY@ --out $OUT/absent/setup.exe"
    "output that is a folder|1|folder|--stub @STUB@ --product @TINY@ --out $OUT"
    "output inside the product|1|inside|--stub @STUB@ --product $SAMPLE --out $SAMPLE/setup.exe"
    "missing 7zz|1|/nonexistent/7zz|--stub @STUB@ --product @TINY@ --out @OUT@ --7zz /nonexistent/7zz"
    "failing 7zz|1|disk full|--stub @STUB@ --product @TINY@ --out @OUT@ --7zz $WORK/failing-7zz"
    "missing --out|2|--out|--stub @STUB@ --product @TINY@"
    "unknown option|2|--verbose|--stub @STUB@ --product @TINY@ --out @OUT@ --verbose"
    "missing signing key|1|signing key|@TO_OUT@ --sign @KEYS@/rsa.crt $WORK/absent.key"
    "key of another certificate|1|private key|@TO_OUT@ --sign @KEYS@/rsa.crt @KEYS@/other.key"
    "failing osslsigncode|1|no signing today|@TO_OUT@ @SIGN@ --osslsigncode $WORK/failing-osslsigncode"
    "osslsigncode that does not sign|1|without a certificate table|@TO_OUT@ @SIGN@ --osslsigncode $WORK/copying-osslsigncode"
    "signed stub|1|is signed|--stub $WORK/signed-stub.exe --product @TINY@ --out @OUT@"
    "uninstaller name with a folder|1|UninstallString|--stub $WORK/stubs/folder-uninstaller/stub.exe --product @TINY@ --out @OUT@"
    "missing uninstaller|1|uninstaller|@TO_OUT@ --uninstaller $WORK/absent.exe"
    "uninstaller that is no program|1|not a PE|@TO_OUT@ --uninstaller $WORK/plain.txt"
    "signed uninstaller to sign|1|signed already|@TO_OUT@ @SIGN@ --uninstaller $WORK/signed-stub.exe"
    "non-ASCII program name|2|ASCII|@TO_OUT@ @SIGN@ --sign-name 苹果"
    "--timestamp without --sign|2|needs --sign|@TO_OUT@ --timestamp http://127.0.0.1:9/"
    "--sign with one value|2|two values|@TO_OUT@ --sign @KEYS@/rsa.crt"
)
for row in "${refusals[@]}"; do
    IFS='|' read -r name status message arguments <<<"$row"
    if [[ $arguments == *plain-pe.exe* || $arguments == *stubs/* ]] && [ ! -f "$WORK/plain-pe.exe" ]; then
        skip_case "refuses $name" "$NO_MINGW"
        continue
    fi
    if [[ $arguments == *@KEYS@* || $arguments == *@SIGN@* ]] && [ -z "$SIGNING" ]; then
        skip_case "refuses $name" "$NO_SIGNING"
        continue
    fi
    if [[ $arguments == *signed-stub.exe* ]] && [ ! -f "$WORK/signed-stub.exe" ]; then
        skip_case "refuses $name" "$NO_SIGNING or $NO_MINGW"
        continue
    fi
    arguments=${arguments//@TO_OUT@/--stub @STUB@ --product @TINY@ --out @OUT@}
    arguments=${arguments//@SIGN@/--sign @KEYS@/rsa.crt @KEYS@/rsa.key}
    arguments=${arguments//@KEYS@/$KEYS}
    arguments=${arguments//@STUB@/$STUB}
    arguments=${arguments//@TINY@/$TINY}
    arguments=${arguments//@OUT@/$OUT/setup.exe}
    read -ra argument_list <<<"$arguments"
    run_case "refuses $name" case_refuses "$status" "$message" "${argument_list[@]}"
done

for signal in TERM INT HUP; do
    run_case "cleans up when stopped by SIG$signal" case_cleans_up_on_signal "$signal" \
        --7zz "$WORK/signalling-7zz-$signal"
done
if [ -n "$SIGNING" ]; then
    run_case "cleans up when stopped by SIGTERM while signing" case_cleans_up_on_signal TERM \
        --sign "$KEYS/rsa.crt" "$KEYS/rsa.key" --osslsigncode "$WORK/signalling-osslsigncode-TERM"
fi

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
