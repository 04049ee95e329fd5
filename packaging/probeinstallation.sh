#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# probeinstallation.sh DEB [SCREENSHOT]
#
# The package as a school's administrator meets it: installs DEB into this
# machine (dpkg -i), starts the installed program on a display of its own (Xvfb)
# under a window manager (openbox), waits for the title window, saves a
# screenshot, closes the window as a person would (Alt+F4) and expects exit
# status 0, then removes the package (and purges it, should dpkg keep
# configuration files of it) and checks that nothing of it is left: every file
# and folder the package brought along is gone again, and dpkg no longer knows it. Refuses to run when the package is installed already:
# that installation is not this test's to remove.
set -euo pipefail

deb=$1
screenshot=${2:-}
say() { printf 'probeinstallation: %s\n' "$*" >&2; }
fail() {
  say "FAILED: $*"
  exit 1
}

sudo=()
if [[ $(id -u) != 0 ]]; then
  command -v sudo >/dev/null || fail "installing a package needs root or sudo"
  sudo=(sudo)
fi
for p in dpkg-deb Xvfb openbox xdotool xprop xdpyinfo import; do
  command -v "$p" >/dev/null || fail "$p is missing"
done

# dpkg, waiting while another program holds its lock (apt on a machine shared
# with others, an unattended upgrade): up to five minutes.
dpkg_warten() {
  local versuch status ausgabe
  for versuch in $(seq 60); do
    status=0
    ausgabe=$("${sudo[@]}" dpkg "$@" 2>&1) || status=$?
    if ((status == 0)) || [[ $ausgabe != *"locked by another process"* ]]; then
      printf '%s\n' "$ausgabe"
      return "$status"
    fi
    ((versuch > 1)) || say "dpkg is busy with another program; waiting"
    sleep 5
  done
  printf '%s\n' "$ausgabe"
  return "$status"
}

paket=$(dpkg-deb -f "$deb" Package)
status=$(dpkg-query -W -f='${Status}' "$paket" 2>/dev/null || true)
if [[ -n $status && $status != *not-installed ]]; then
  fail "$paket is already on this machine ($status); remove it first (dpkg -P $paket)"
fi

arbeit=$(mktemp -d)
installiert=0
pids=()
aufraeumen() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  # A failed run leaves the machine as it found it.
  if ((installiert)); then
    dpkg_warten -P "$paket" >/dev/null || say "$paket is still installed: remove it with dpkg -P $paket"
  fi
  rm -rf "$arbeit"
}
trap aufraeumen EXIT

# What the package brings along, and which of it the machine has already
# (shared folders such as /usr/share/man): only the rest must go with it.
dpkg-deb --fsys-tarfile "$deb" | tar -t | sed -e 's|^\./|/|' -e 's|/$||' | grep -v '^$' |
  grep -v '^/$' >"$arbeit/inhalt"
: >"$arbeit/neu"
while IFS= read -r pfad; do
  [[ -e $pfad || -L $pfad ]] || printf '%s\n' "$pfad" >>"$arbeit/neu"
done <"$arbeit/inhalt"

say "dpkg -i $(basename "$deb")"
dpkg_warten -i "$deb"
installiert=1
dpkg-query -L "$paket" >"$arbeit/liste"
say "$(wc -l <"$arbeit/liste") paths installed"
programm=$(grep -E '/(games|bin)/'"$paket"'$' "$arbeit/liste" | head -n 1)
[[ -n $programm && -x $programm ]] || fail "no program $paket among the installed files"
say "program: $programm"
man -w 6 "$paket" >/dev/null || fail "man finds no page $paket(6)"

# A display of its own with a window manager; the program runs in an empty
# folder (no tessik.cfg), with a home and a runtime folder of its own.
n=99
while [[ -e /tmp/.X$n-lock || -e /tmp/.X11-unix/X$n ]]; do n=$((n + 1)); done
export DISPLAY=:$n HOME=$arbeit/home XDG_RUNTIME_DIR=$arbeit/laufzeit
mkdir -p "$HOME" "$arbeit/ordner"
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset LOGINNAME TELVARIN_SEED WAYLAND_DISPLAY QT_QPA_PLATFORM
Xvfb "$DISPLAY" -screen 0 1024x768x24 -nolisten tcp -noreset >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 100); do
  xdpyinfo >/dev/null 2>&1 && break
  sleep 0.1
done
xdpyinfo >/dev/null 2>&1 || fail "Xvfb did not start"
openbox >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.1
done

(cd "$arbeit/ordner" && exec "$programm" >"$arbeit/ausgabe" 2>&1) &
spiel=$!
pids+=("$spiel")
# Without LOGINNAME the caption is "Telvarin v1.0" and one space.
fenster=$(timeout 30 xdotool search --sync --onlyvisible --name '^Telvarin v1\.0 $' | head -n 1) ||
  fail "no title window within 30 s; the program said: $(cat "$arbeit/ausgabe")"
rahmen=$(xprop -id "$fenster" _NET_FRAME_EXTENTS)
[[ $rahmen == *=* ]] || fail "openbox did not frame the title window"
say "title window $fenster is up, framed by openbox ($rahmen)"
sleep 1  # the title picture is drawn
if [[ -n $screenshot ]]; then
  import -window root "$screenshot"
  say "screenshot: $screenshot"
fi

xdotool windowactivate --sync "$fenster" key --clearmodifiers alt+F4
rc=0
for _ in $(seq 200); do
  kill -0 "$spiel" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$spiel" 2>/dev/null && fail "the program did not end after Alt+F4"
wait "$spiel" || rc=$?
((rc == 0)) || fail "the program ended with exit status $rc"
say "closed with Alt+F4, exit status 0"

say "dpkg -r $paket"
dpkg_warten -r "$paket"
# Configuration files stay after dpkg -r until the package is purged.
if [[ $(dpkg-query -W -f='${Status}' "$paket" 2>/dev/null || true) == *config-files ]]; then
  say "dpkg -P $paket"
  dpkg_warten -P "$paket"
fi
installiert=0
rest=()
while IFS= read -r pfad; do
  [[ -e $pfad || -L $pfad ]] && rest+=("$pfad")
done <"$arbeit/neu"
((${#rest[@]} == 0)) || fail "left behind: ${rest[*]}"
status=$(dpkg-query -W -f='${Status}' "$paket" 2>/dev/null || true)
[[ -z $status || $status == *not-installed ]] || fail "dpkg still knows $paket: $status"
compgen -G "/var/lib/dpkg/info/$paket.*" >/dev/null && fail "dpkg still keeps /var/lib/dpkg/info/$paket.*"
say "removed: none of the $(wc -l <"$arbeit/neu") paths the package added is left"
