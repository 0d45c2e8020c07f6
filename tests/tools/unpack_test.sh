#!/usr/bin/env bash
# Checks the unpack maintainer tool on the installer that make_fixtures.sh
# built: a sound installer comes out whole, a damaged one fails with 6.
# Usage: unpack_test.sh WINE_RUN UNPACK.exe FIXTURES
set -euo pipefail

if [ $# -ne 3 ]; then
    echo "usage: $0 WINE_RUN UNPACK.exe FIXTURES" >&2
    exit 2
fi
WINE_RUN=$1
UNPACK=$2
FIXTURES=$(realpath "$3")
WORK=$(mktemp -d "$FIXTURES/../unpack-test.XXXXXX")
trap 'rm -rf "$WORK"' EXIT

failed=0
fail() {
    echo "FAIL $*" >&2
    failed=1
}

# shellcheck source=../../scripts/lib/wine_path.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/wine_path.sh"

unpack() { # INSTALLER OUTDIR: sets status; output in $WORK/stdout, $WORK/stderr
    set +e
    "$WINE_RUN" "$UNPACK" "$(windows_path "$1")" "$(windows_path "$2")" \
        >"$WORK/stdout" 2>"$WORK/stderr" </dev/null
    status=$?
    set -e
}

# A sound installer: the tree comes out as packed, the percent ends at 100.
unpack "$FIXTURES/setup.exe" "$WORK/out/install"
[ "$status" -eq 0 ] || fail "exit status $status for a sound installer: $(cat "$WORK/stdout" "$WORK/stderr")"
diff -r "$FIXTURES/product" "$WORK/out/install" >&2 || fail "the extracted tree differs from the product"
grep -qa '^Result 0: Everything is Ok' "$WORK/stdout" || fail "no success line: $(cat "$WORK/stdout")"
[ "$(tr -d '\r ' <"$WORK/stderr" | tail -n 1)" = "100%" ] || fail "the percent does not end at 100: $(cat "$WORK/stderr")"

# One byte of the encrypted item data changed: an item fails, so does unpack.
cp "$FIXTURES/setup.exe" "$WORK/damaged.exe"
read -r header _ < <(
    # shellcheck source=../../scripts/lib/payload.sh
    source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/payload.sh"
    locate_payload "$WORK/damaged.exe" QX7zOffset
)
# The archive's signature behind the payload header, wherever the stub's
# size put it.
signature=$(LC_ALL=C grep -obUaP '7z\xBC\xAF\x27\x1C' "$WORK/damaged.exe" |
    awk -F: -v after="$header" '$1 > after { print $1; exit }')
[ -n "$signature" ] || fail "no archive signature behind the payload header"
# Inverted, not overwritten: the encrypted byte may already hold any value.
damaged_at=$((signature + 32 + 4096))
byte=$(od -An -tu1 -j "$damaged_at" -N 1 "$WORK/damaged.exe" | tr -d ' ')
printf "\\$(printf '%03o' $((255 - byte)))" |
    dd of="$WORK/damaged.exe" bs=1 seek="$damaged_at" conv=notrunc status=none
unpack "$WORK/damaged.exe" "$WORK/damaged-out"
[ "$status" -eq 6 ] || fail "exit status $status for a damaged installer; expected 6"
grep -qa '^Result -6: Extract Error' "$WORK/stdout" || fail "no failure line: $(cat "$WORK/stdout")"
grep -q '100%' "$WORK/stderr" && fail "a damaged installer reported 100%"

# Not an installer at all: no library to load.
unpack "$FIXTURES/small.7z" "$WORK/not-installer-out"
[ "$status" -eq 1 ] || fail "exit status $status for a file without resources; expected 1"

set +e
"$WINE_RUN" "$UNPACK" >/dev/null 2>"$WORK/stderr" </dev/null
status=$?
set -e
[ "$status" -eq 64 ] || fail "exit status $status without arguments; expected 64"
grep -q 'Usage: unpack INSTALLER OUTDIR' "$WORK/stderr" || fail "no usage text"

[ "$failed" -eq 0 ] && echo "unpack: all checks passed"
exit "$failed"
