#!/usr/bin/env bash
# The version resource's values as read from info.ini files: good versions
# give their numbers, bad ones stop the build with a message that names them.
#   version_header_test.sh CMAKE VERSION_HEADER_SCRIPT
set -euo pipefail
cmake="$1"
script="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# check NAME ok|fails EXPECTED INI_TEXT: with "ok" the header must hold
# EXPECTED, with "fails" the run must fail, write nothing and say EXPECTED.
check() {
    local name="$1" outcome="$2" expected="$3" ini="$4" status=0 found
    printf '%s' "$ini" >"$work/info.ini"
    rm -f "$work/version_info.h"
    "$cmake" "-DINFO_INI=$work/info.ini" "-DOUTPUT=$work/version_info.h" -P "$script" \
        >"$work/output" 2>&1 || status=$?
    if [ "$outcome" = ok ]; then
        [ "$status" -eq 0 ] || { fail "$name: $(cat "$work/output")"; return; }
        found="$(cat "$work/version_info.h")"
    else
        [ "$status" -ne 0 ] || { fail "$name: did not fail"; return; }
        [ ! -e "$work/version_info.h" ] || { fail "$name: wrote a header"; return; }
        # CMake wraps its messages; join the lines again.
        found="$(tr -s ' \n' '  ' <"$work/output")"
    fi
    grep -qF -- "$expected" <<<"$found" || fail "$name: no \"$expected\" in: $found"
}

# The other values every good file needs.
names=$'DisplayName\t= Quxlan苹果桌面版\r\nPublisher\t= 曲澜软件科技有限公司\r\n'
section() { printf '[QUXLAN_INFO]\r\n%s%s[AUTO_RUN]\r\nAutoRunName1\t= a.exe\r\n' "$names" "$1"; }

check "four parts, tab-padded key, CRLF" ok "#define QX_VERSION_NUMBERS 1,1,17,2108" \
    "$(section $'DisplayVersion\t\t= 1.1.17.2108\r\n')"
check "the text kept as written" ok '#define QX_VERSION_TEXT "1.1.17.2108"' \
    "$(section $'DisplayVersion\t\t= 1.1.17.2108\r\n')"
check "two parts padded with zeros" ok "#define QX_VERSION_NUMBERS 2,5,0,0" \
    "$(section $'DisplayVersion = 2.5\n')"
check "blanks around the value" ok "#define QX_VERSION_NUMBERS 3,0,1,0" \
    "$(section $'DisplayVersion =\t 3.0.1 \t\n')"
check "leading zeros are decimal" ok "#define QX_VERSION_NUMBERS 8,9,10,65535" \
    "$(section $'DisplayVersion = 08.09.010.65535\n')"
check "Chinese texts pass through" ok \
    '#define QX_FILE_DESCRIPTION "Quxlan苹果桌面版 安装程序"' \
    "$(section $'DisplayVersion = 1.0\n')"
check "quotes doubled, semicolons kept" ok '#define QX_COMPANY_NAME "A ""B"";C"' \
    $'[QUXLAN_INFO]\nDisplayName = X\nPublisher = A "B";C\nDisplayVersion = 1.0\n'
check "the first of two is used" ok "#define QX_VERSION_NUMBERS 4,0,0,0" \
    "$(section $'DisplayVersion = 4\nDisplayVersion = 5\n')"

check "missing" fails "[QUXLAN_INFO] has no DisplayVersion" \
    "$(section '')"
check "empty" fails "[QUXLAN_INFO] has no DisplayVersion" \
    "$(section $'DisplayVersion =\t\n')"
check "key in other letter case" fails "has no DisplayVersion" \
    "$(section $'displayversion = 1.0\n')"
check "only in another section" fails "has no DisplayVersion" \
    "$(section '')"$'[OTHER]\nDisplayVersion = 1.0\n'
check "five parts" fails '"1.1.17.2108.5" is not one to four numbers' \
    "$(section $'DisplayVersion = 1.1.17.2108.5\n')"
check "a letter" fails '"1.1a" is not one to four numbers' \
    "$(section $'DisplayVersion = 1.1a\n')"
check "an empty part" fails '"1..2" is not one to four numbers' \
    "$(section $'DisplayVersion = 1..2\n')"
check "a trailing dot" fails '"1.2." is not one to four numbers' \
    "$(section $'DisplayVersion = 1.2.\n')"
check "a part past 65535" fails 'has the part 65536' \
    "$(section $'DisplayVersion = 1.65536\n')"
check "a part too long to compare" fails 'has the part 99999999999999999999' \
    "$(section $'DisplayVersion = 99999999999999999999\n')"
check "no publisher" fails "has no Publisher" \
    $'[QUXLAN_INFO]\nDisplayName = X\nDisplayVersion = 1.0\n'

[ "$failures" -eq 0 ] || exit 1
echo "all cases passed"
