#!/usr/bin/env bash
# Prints how many sheets a full 200-channel HTML card takes when headless
# Chromium prints it on A4 and on Letter (apt-get install chromium). The
# card leaves the paper to the printer, so each size is set in a copy.
# Usage: scripts/card_pages.sh [BUILD]   (default: build)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
cli=$build/bin/chanprog-cli
[ -x "$cli" ] || { echo "card_pages: no $cli; build first (scripts/build.sh)" >&2; exit 1; }
browser=$(command -v chromium || command -v chromium-browser || command -v google-chrome || true)
[ -n "$browser" ] || { echo "card_pages: no Chromium here; apt-get install chromium" >&2; exit 1; }
work=$build/card_pages
rm -rf "$work"
mkdir -p "$work"

# 200 channels in use, the longest texts of each column among them; "\xb3"
# is the rule byte of code page 437, written through Latin-1 as itself.
python3 - "$work/full.txt" <<'PY'
import sys
rows = []
for n in range(200):
    mode, tone = [("None ", "None "), ("Tone ", "100.0"), ("T/TSQ", "250.3")][n % 3]
    offset = ["-00.6000", "+15.0000", " 00.0000"][n % 3]
    rows.append("  %03d   \xb3 %03d.%04d  \xb3 %s \xb3 %s \xb3 %s" % (n, 144 + n % 300, 125 * (n % 80), offset, mode, tone))
head = "LCD Display: Channel\r\nProtect: No\r\n\r\nChannel \xb3 Frequency \xb3  Offset  \xb3 Tone  \xb3 CTCSS\r\n"
open(sys.argv[1], "wb").write((head + "".join(r + "\r\n" for r in rows)).encode("latin-1"))
PY
"$cli" card --title "Riverside Radio Club" "$work/full.txt" -o "$work/card.html" 2>/dev/null

for paper in A4 Letter; do
    sed "s/@page { margin: 10mm; }/@page { size: $paper; margin: 10mm; }/" "$work/card.html" >"$work/$paper.html"
    grep -q "size: $paper" "$work/$paper.html" || { echo "card_pages: the card has no @page rule to size" >&2; exit 1; }
    "$browser" --headless --no-sandbox --disable-gpu --no-pdf-header-footer \
        --print-to-pdf="$work/$paper.pdf" "file://$work/$paper.html" >/dev/null 2>&1
    pages=$(python3 -c 'import re, sys; print(len(re.findall(rb"/Type\s*/Page(?!s)", open(sys.argv[1], "rb").read())))' \
        "$work/$paper.pdf")
    echo "$paper: 200 channels on $pages pages"
done
