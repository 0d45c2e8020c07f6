#!/usr/bin/env bash
# The layer check against small trees: each case writes a few files and
# expects the check to pass, or to fail naming the file and line at fault.
set -euo pipefail
check="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)/scripts/check-layers"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0

# write TREE PATH LINE...: a file of the tree with the given lines.
write() {
    local tree="$work/$1" path="$2"
    shift 2
    mkdir -p "$(dirname "$tree/$path")"
    printf '%s\n' "$@" >"$tree/$path"
}

# expect NAME pass|fail [TEXT]: runs the check on the case's tree.
expect() {
    local name="$1" outcome="$2" text="${3:-}" output status=0
    output="$("$check" "$work/$name" 2>&1)" || status=$?
    if [ "$outcome" = pass ] && [ "$status" -ne 0 ]; then
        echo "FAIL $name: expected a pass, got: $output"; failures=$((failures + 1)); return
    fi
    if [ "$outcome" = fail ] && [ "$status" -eq 0 ]; then
        echo "FAIL $name: expected a failure, got: $output"; failures=$((failures + 1)); return
    fi
    if [ -n "$text" ] && ! grep -qF -- "$text" <<<"$output"; then
        echo "FAIL $name: expected '$text' in: $output"; failures=$((failures + 1)); return
    fi
    echo "ok   $name"
}

write clean app/main.cpp '#include "pages/page.h"' '#include "platform/handle.h"'
write clean pages/page.h '#include "uifw/window.h"' '#include "actions/step.h"'
write clean actions/step.cpp '#include "extract/archive.h"' '#include "config/store.h"'
write clean tools/unpack/main.cpp '#include "extract/archive.h"' '#include "local.h"'
write clean platform/handle.cpp '#include "platform/handle.h"' '#include <windows.h>'
expect clean pass

write upward config/store.cpp '#include "config/store.h"' '' '#include "pages/ui_home_page.h"'
expect upward fail 'config/store.cpp:3: config/ may not include pages/ui_home_page.h'

write sideways uifw/window.cpp '#include "config/store.h"'
expect sideways fail 'uifw/window.cpp:1: uifw/ may not include config/store.h'

write platform_ours platform/text.cpp '#include "extract/item_path.h"'
expect platform_ours fail 'platform/text.cpp:1: platform/ may not include extract/item_path.h'

write tool_app tools/skinview/main.cpp '#include "app/skin_resource.h"'
expect tool_app fail 'tools/skinview/main.cpp:1: tools/ may not include app/skin_resource.h'

write circle extract/extractor.cpp '#include "extract/callback.h"'
write circle extract/callback.cpp '#include "extract/extractor.h"'
expect circle fail 'include circle among: extract/callback, extract/extractor'

write long_circle pages/a.cpp '#include "pages/b.h"'
write long_circle pages/b.cpp '#include "pages/c.h"'
write long_circle pages/c.h '#include "pages/a.h"'
expect long_circle fail 'include circle among: pages/a, pages/b, pages/c'

write own_header uifw/control.cpp '#include "uifw/control.h"'
write own_header uifw/control.h '#include "uifw/notice.h"'
expect own_header pass

if [ "$failures" -ne 0 ]; then
    echo "$failures case(s) failed"
    exit 1
fi
