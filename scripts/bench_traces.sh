#!/usr/bin/env bash
# Builds the programs, then writes the simulated writer's VCD traces of four
# jobs on 200 channels at the calibrated pace: the full-screen program's
# Write (in tmux), and chanprog-cli's write --fast, backup and restore
# --fast. Prints for each trace the timing violations and the shortest SCL
# high and low phases inside transfers, measured from the trace by
# scripts/vcd_timing.py beside the simulator's own summary (about a
# minute). Asserts nothing; the traces stay in the folder given (default: a
# scratch folder, removed at the end).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
BUILD_TARGETS="chanprog pacetest chanprog-cli copy_help_files" bash scripts/build.sh build >/dev/null
if [ $# -gt 0 ]; then
  work=$(realpath "$1")
  mkdir -p "$work"
else
  work=$(mktemp -d "$root/build/traces.XXXXXX")
  trap 'tmux -S "$work/tmux.sock" kill-server 2>/dev/null || true; rm -rf "$work"' EXIT
fi
cd "$work"
rm -f ./*.vcd radio.bin image.bin
export PATH="$root/build/bin:$PATH" XDG_DATA_HOME="$work/data"

# The four worked examples of the channel block in turn.
{
  printf 'LCD Display: Channel\r\nProtect: No\r\n\r\nChannel \xB3 Frequency \xB3  Offset  \xB3 Tone  \xB3 CTCSS\r\n'
  rest=(' 145.1125  \xB3 -00.6000 \xB3 Tone  \xB3  88.5' ' 446.0000  \xB3  00.0000 \xB3 None  \xB3 None '
    ' 147.3450  \xB3 +00.6000 \xB3 T/TSQ \xB3 100.0' ' 433.0000  \xB3 -01.6125 \xB3 None  \xB3 None ')
  for i in $(seq 0 199); do printf "  %03d   \xB3${rest[i % 4]}\r\n" "$i"; done
} >full.txt
chanprog-cli --port "sim:$work/radio.bin" --delay 0 info >/dev/null 2>&1

# The full-screen Write: the trace is complete when the summary that ends
# the command is in it.
tmux -S "$work/tmux.sock" new-session -d -s t -x 80 -y 25 -c "$work" \
  env CHANPROG_LPT1="sim:$work/radio.bin" CHANPROG_SIM_TRACE="$work/screen-write.vcd" TERM=tmux-256color \
  chanprog full.txt
for _ in $(seq 100); do
  tmux -S "$work/tmux.sock" capture-pane -p -t t | grep -qF FULL.TXT && break
  sleep 0.1
done
tmux -S "$work/tmux.sock" send-keys -t t M-r w
for _ in $(seq 1200); do
  grep -q 'bus timing since start' screen-write.vcd 2>/dev/null && break
  sleep 0.1
done
tmux -S "$work/tmux.sock" kill-server
grep -q 'bus timing since start' screen-write.vcd || { echo "the full-screen Write did not end within 2 minutes" >&2; exit 1; }

run() {
  CHANPROG_SIM_TRACE="$work/$1.vcd" chanprog-cli --port "sim:$work/radio.bin" "${@:2}" >/dev/null 2>&1
}
run write-fast write --fast full.txt
run backup backup -o image.bin
run restore-fast restore --fast image.bin

echo "timing of the bus inside transfers, 200 channels:"
python3 "$root/scripts/vcd_timing.py" screen-write.vcd write-fast.vcd backup.vcd restore-fast.vcd
