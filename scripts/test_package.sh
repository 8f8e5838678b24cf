#!/usr/bin/env bash
# Builds the Debian package in the build folder (default: build), checks what
# it holds, unpacks it into a temporary root and runs the unpacked chanprog
# in tmux as a new user would: the start-up screen, F1 help from the shared
# folder and F7 listing the help files there, Options Printer Port LPT2
# into the user's ARV.CFG, and LPT2 again at the next start. Then the same
# for a `cmake --install` into a temporary prefix.
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build}")

tmp=$(mktemp -d)
socket="$tmp/tmux.sock"
trap 'tmux -S "$socket" kill-server 2>/dev/null || true; rm -rf "$tmp"' EXIT
echo 'set -g remain-on-exit on' >"$tmp/tmux.conf"

fail() {
  echo "FAIL: $*" >&2
  tmux -S "$socket" capture-pane -p -t t 2>/dev/null >&2 || true
  exit 1
}

# --- the package ---
(cd "$build" && rm -f chanprog_*.deb && cpack -G DEB >"$tmp/cpack.log" 2>&1) || fail "cpack: $(cat "$tmp/cpack.log")"
deb=$(ls "$build"/chanprog_*.deb)
echo "package: $deb"
listing=$(dpkg-deb -c "$deb" | awk '{print $6}')
# The shared folder is there even without help files: it marks the installed layout.
expected=(./usr/bin/chanprog ./usr/bin/pacetest ./usr/share/chanprog/ ./usr/share/doc/chanprog/copyright)
for f in data/help/*; do [ -e "$f" ] && expected+=("./usr/share/chanprog/$(basename "$f")"); done
for f in data/man/*.1; do expected+=("./usr/share/man/man1/$(basename "$f").gz"); done
for f in "${expected[@]}"; do
  grep -qxF "$f" <<<"$listing" || fail "the package lacks $f"
done
echo "holds: ${expected[*]}"
depends=$(dpkg-deb -f "$deb" Depends)
echo "depends: $depends"
for lib in libncursesw6 libtinfo6; do
  grep -q "$lib" <<<"$depends" || fail "Depends lacks $lib"
done
grep -q -- '-dev' <<<"$depends" && fail "Depends names a development package"

# --- a user's session on installed programs under prefix $1 ---
session() {
  local prefix=$1 home="$tmp/home" config="$tmp/config" work="$tmp/work"
  rm -rf "$home" "$config" "$work"
  mkdir -p "$home" "$work"

  start() {
    tmux -S "$socket" kill-server 2>/dev/null || true
    tmux -S "$socket" -f "$tmp/tmux.conf" new-session -d -s t -x 80 -y 25 -c "$work" \
      env -i PATH=/usr/bin:/bin TERM=tmux-256color HOME="$home" XDG_CONFIG_HOME="$config" "$prefix/bin/chanprog"
  }
  wait_for() {
    for _ in $(seq 100); do
      tmux -S "$socket" capture-pane -p -t t | grep -qF -- "$1" && return 0
      sleep 0.1
    done
    fail "never shown: $1"
  }
  keys() { tmux -S "$socket" send-keys -t t "$@"; }
  wait_exit() {
    for _ in $(seq 100); do
      [ "$(tmux -S "$socket" display-message -p -t t '#{pane_dead}')" = 1 ] && return 0
      sleep 0.1
    done
    fail "chanprog did not end"
  }

  start
  wait_for "EEPROM Programmer Software"
  wait_for "Printer Port: LPT1"
  echo "ok: the start-up screen"

  keys F1
  wait_for 'Back-track<BackSpace>'
  wait_for 'SHARE\CHANPROG\ZEDIVIRE.HLP'
  wait_for 'chanprog - EEPROM Programmer for Kavrel HX 460/570 Radios'
  tmux -S "$socket" capture-pane -p -t t | grep -qE 'cannot open help file|not found' &&
    fail "the help viewer has an error to show"
  keys F7
  wait_for 'SELECT HELP FILE'
  wait_for 'VELA.HLP'
  keys Escape Escape
  wait_for "EEPROM Programmer Software"
  echo "ok: F1 opens help from the shared folder, F7 lists the help files there"

  keys M-o
  wait_for "Specify the printer port that the UDL-4 is connected to."
  keys Enter
  wait_for "Select the UDL-4 printer port:"
  keys M-2 Enter
  wait_for "Printer Port: LPT2"
  keys M-x
  wait_exit
  [ "$(cat "$config/chanprog/ARV.CFG")" = $'Default Printer Port: LPT2\r' ] ||
    fail "ARV.CFG under XDG_CONFIG_HOME: $(od -c "$config/chanprog/ARV.CFG" 2>&1)"
  [ ! -e "$prefix/bin/ARV.CFG" ] && [ ! -e "$prefix/share/chanprog/ARV.CFG" ] ||
    fail "ARV.CFG written beside the programs"
  echo "ok: Options Printer Port LPT2 writes $config/chanprog/ARV.CFG"

  start
  wait_for "Printer Port: LPT2"
  keys M-x
  wait_exit
  echo "ok: the next start shows LPT2"
}

dpkg-deb -x "$deb" "$tmp/root"
echo "== the unpacked package"
session "$tmp/root/usr"

cmake --install "$build" --prefix "$tmp/prefix" >/dev/null
echo "== cmake --install"
session "$tmp/prefix"
echo "package test passed"
