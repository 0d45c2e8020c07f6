# Shell helpers that read the payload's settings from the sources and find
# the payload header in an installer file as the installer itself does.
# Source it; REPO is the repository's root folder.

# The built-in archive password.
archive_password() { # REPO
    sed -n 's/.*kArchivePassword\[\] = "\([^"]*\)".*/\1/p' "$1/extract/archive_password.h"
}

# The payload flag configured under [OFFSET_FLAG] in info.ini.
configured_flag() { # REPO
    sed -n '/^\[OFFSET_FLAG\]/,/^\[/s/^flag[[:space:]]*=[[:space:]]*\([^[:space:]]*\).*/\1/p' \
        "$1/app/info.ini"
}

# Probes every whole mebibyte k with 0 < k < floor(size / MiB); prints
# "offset number" of the first block holding FLAG followed by a NUL, or "0 0".
locate_payload() { # FILE FLAG
    local file=$1 mib=1048576 flag_hex size k digits
    flag_hex=$(printf '%s' "$2" | od -An -tx1 -v | tr -d ' \n')00
    size=$(stat -c %s "$file")
    for ((k = 1; k < size / mib; k++)); do
        if [[ $(od -An -tx1 -v -j $((k * mib)) -N 50 "$file" | tr -d ' \n') == "$flag_hex"* ]]; then
            digits=$(dd if="$file" iflag=skip_bytes,count_bytes skip=$((k * mib + 50)) count=50 \
                status=none | tr -d '\0')
            [[ $digits =~ ^[0-9]* ]]
            echo "$((k * mib)) ${BASH_REMATCH[0]:-0}"
            return
        fi
    done
    echo "0 0"
}
