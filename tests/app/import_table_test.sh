#!/usr/bin/env bash
# Every library the installer imports must be one of Windows' known system
# libraries, which Windows maps from System32 whatever lies in the folder the
# installer starts from; any other import would be looked for there first,
# before the installer's own code could narrow the search.
#   import_table_test.sh OBJDUMP INSTALLER.exe
set -euo pipefail
objdump="$1"
installer="$2"

# Known on Windows 7 and on Windows 10 and later alike (the KnownDLLs list).
known=(
    advapi32 clbcatq comdlg32 gdi32 imagehlp imm32 kernel32 msctf msvcrt normaliz nsi
    ole32 oleaut32 psapi rpcrt4 sechost setupapi shell32 shlwapi user32 wldap32 ws2_32
)

imports="$("$objdump" -p "$installer" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr 'A-Z' 'a-z')"
# An unreadable table must not pass as an empty one.
if ! grep -qx kernel32.dll <<<"$imports"; then
    echo "FAIL: no import table read from $installer" >&2
    exit 1
fi

failures=0
while read -r library; do
    if ! printf '%s.dll\n' "${known[@]}" | grep -qxF "$library"; then
        echo "FAIL: $installer imports $library, which is not a known system library" >&2
        failures=$((failures + 1))
    fi
done <<<"$imports"
[ "$failures" -eq 0 ] || exit 1
echo "imports: $(tr '\n' ' ' <<<"$imports")"
