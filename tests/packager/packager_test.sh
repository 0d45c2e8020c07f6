#!/usr/bin/env bash
# End-to-end checks of mkinstaller: the layout of the installers it writes,
# the archive inside them, and its refusals.
# Usage: packager_test.sh MKINSTALLER STUB.exe
set -euo pipefail

if [ $# -ne 2 ]; then
    echo "usage: $0 MKINSTALLER STUB.exe" >&2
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
    cmp -n $((header - stub_size)) <(tail -c +$((stub_size + 1)) "$installer") /dev/zero ||
        fail "the filler between stub and header is not all zero"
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

# ---------------------------------------------------------------- cases

SAMPLE_INSTALLER=$OUT/sample-setup.exe
TINY_INSTALLER=$OUT/tiny-setup.exe
header_after() { echo $(($(file_size "$1") / MIB * MIB + MIB)); }

case_packages_sample() {
    package "$STUB" "$SAMPLE" "$SAMPLE_INSTALLER" >"$SCRATCH/summary.txt"
    grep -q "at offset $(header_after "$STUB")" "$SCRATCH/summary.txt" || fail "summary lacks the header offset"
    check_layout "$SAMPLE_INSTALLER" "$STUB" "$SHIPPED_FLAG" "$(header_after "$STUB")"
    [ "$(file_size "$SAMPLE_INSTALLER")" -gt $(($(header_after "$STUB") + MIB)) ] ||
        fail "a 5 MiB payload should need no padding"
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
    expected=$(cd "$SAMPLE" && find . -mindepth 1 | sed 's|^\./||' | LC_ALL=C sort)
    diff <(echo "$expected") <(echo "$listed") || fail "archive items differ from the product folder"
}

case_encrypts_item_data() {
    local encrypted expected
    encrypted=$(listing_of "$SAMPLE_INSTALLER" | awk -F' = ' '
        /^Path = / { path = $2 } /^Size = / { size = $2 }
        /^Encrypted = / { if (size > 0 && $2 == "+") print path }' | LC_ALL=C sort)
    expected=$(cd "$SAMPLE" && find . -type f -size +0 | sed 's|^\./||' | LC_ALL=C sort)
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

case_extracts_with_password() {
    local target=$WORK/extracted
    rm -rf "$target"
    7zz x -t7z -y -p"$PASSWORD" -o"$target" "$SAMPLE_INSTALLER" </dev/null >/dev/null
    diff -r "$SAMPLE" "$target" || fail "extracted tree differs from the product folder"
    rm -rf "$target"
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
    for option in --stub --product --out --7zz --help; do
        grep -q -- "$option" "$SCRATCH/help.txt" || fail "--help does not explain $option"
    done
}

case_packages_ini_variant() { # STUB EXPECTED_FLAG
    package "$1" "$TINY" "$OUT/variant.exe" >/dev/null
    check_layout "$OUT/variant.exe" "$1" "$2" "$(header_after "$1")"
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

# Stopped by SIGNAL while 7zz runs: dies of that signal and leaves nothing.
case_cleans_up_on_signal() { # SIGNAL
    local before status
    before=$(snapshot_work)
    set +e
    package "$STUB" "$TINY" "$OUT/setup.exe" --7zz "$WORK/signalling-7zz-$1" >/dev/null 2>&1
    status=$?
    set -e
    [ "$status" -eq $((128 + $(kill -l "$1"))) ] || fail "exit status $status"
    [ "$(snapshot_work)" = "$before" ] || fail "files changed: $(diff <(echo "$before") <(snapshot_work))"
}

run_case "packages the sample product" case_packages_sample
run_case "pads a small payload past the header's mebibyte" case_pads_small_payload
run_case "leaves nothing but the outputs" case_leaves_only_outputs
run_case "lists every item without a password" case_lists_items_without_password
run_case "encrypts the data of every item" case_encrypts_item_data
run_case "refuses extraction without a password" case_extraction_refused
run_case "refuses extraction with a wrong password" case_extraction_refused -pwrong
run_case "extracts the sample with the password" case_extracts_with_password
run_case "replaces an existing output" case_replaces_existing_output
run_case "explains every option in --help" case_help

STUB_SIZE=$(file_size "$STUB")
NEXT=$((STUB_SIZE / MIB * MIB + MIB))
stub_sizes=(
    # size            header
    "$((NEXT - 1))    $NEXT"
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

# Arguments use @STUB@, @TINY@ and @OUT@ for the usual stub, product and output.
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
)
for row in "${refusals[@]}"; do
    IFS='|' read -r name status message arguments <<<"$row"
    if [[ $arguments == *plain-pe.exe* ]] && [ ! -f "$WORK/plain-pe.exe" ]; then
        skip_case "refuses $name" "$NO_MINGW"
        continue
    fi
    arguments=${arguments//@STUB@/$STUB}
    arguments=${arguments//@TINY@/$TINY}
    arguments=${arguments//@OUT@/$OUT/setup.exe}
    read -ra argument_list <<<"$arguments"
    run_case "refuses $name" case_refuses "$status" "$message" "${argument_list[@]}"
done

for signal in TERM INT HUP; do
    run_case "cleans up when stopped by SIG$signal" case_cleans_up_on_signal "$signal"
done

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
