#!/usr/bin/env bash
# PROGRAM holds no code of the libraries named after it: no symbol that one
# of them defines is defined in the program. Usage: NM PROGRAM LIBRARY...
set -euo pipefail
nm=$1 program=$2
shift 2
# Strong definitions only: code, data and read-only data. Weak ones are
# inline and template code that any user of a header may carry.
defined() { "$nm" --defined-only --extern-only "$@" 2>/dev/null | awk 'NF == 3 && $2 ~ /^[TDBR]$/ { print $3 }' | sort -u; }
own=$(defined "$program")
status=0
for library in "$@"; do
    shared=$(comm -12 <(echo "$own") <(defined "$library"))
    if [ -n "$shared" ]; then
        echo "$(basename "$program") holds code of $(basename "$library"):"
        echo "$shared" | head -n 10 | sed 's/^/  /'
        status=1
    fi
done
[ $status -eq 0 ] && echo "$(basename "$program") links none of: $(for l in "$@"; do basename "$l"; done | tr '\n' ' ')"
exit $status
