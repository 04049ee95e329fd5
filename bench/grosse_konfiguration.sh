#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Start time and peak memory of the real program with a large tessik.cfg.
#
#   bench/grosse_konfiguration.sh BUILD_DIR [MiB]    MiB of the file, 100 unless given
#   LAEUFE=n                                         starts per kind of file (default 5)
#   ARTEN="kurz name ..."                            only these kinds (default all)
#
# Kinds of file: none at all (the yardstick); short "key = value" lines;
# one line of "+-" pairs and one of zeros (what the cleaning works hardest on);
# random bytes without NUL. Each ends with the lines that name the user file
# and switch on BingoZeit, so both readers go through the whole file, and the
# pupil's name comes from the user file. Then the values the program keeps,
# $mib MiB long: the user file's name (userfile) and BingoZeit's value
# (bingozeit), each on the file's last line, so that it is the value in effect;
# and the pupil's name in the user file (name).
#
# The start time runs from the fork to the title window being mapped, stamped
# by a watcher of the root window's map events (xev) on a virtual display of
# its own (Xvfb); the peak memory is the "Maximum resident set size" that
# /usr/bin/time -v reports when the program has been ended, with the CPU time
# of the run (little else than the start: the program is ended half a second
# after its window appears), which a busy machine changes less than the wall
# time. Prints a Markdown table: median (smallest–largest) of the starts.
set -euo pipefail

build=${1:?usage: bench/grosse_konfiguration.sh BUILD_DIR [MiB]}
mib=${2:-100}
laeufe=${LAEUFE:-5}
telvarin=$(realpath "$build/src/telvarin")
for t in Xvfb xev xdotool /usr/bin/time awk; do
  command -v "$t" >/dev/null || { echo "grosse_konfiguration: $t is missing" >&2; exit 1; }
done

say() { printf 'grosse_konfiguration: %s\n' "$*" >&2; }

# shellcheck source=bench/anzeige.sh
source "$(dirname "$0")/anzeige.sh"
anzeige_starten
export LOGINNAME=bench
titel="Telvarin v1.0 $LOGINNAME"

# The configuration file of a kind, $mib MiB and the closing lines.
schreiben() {
  local datei=$arbeit/wd/tessik.cfg bytes=$((mib << 20))
  rm -f "$datei"
  # yes and the others end on a closed pipe once head has its bytes.
  set +o pipefail
  printf 'bench\tBench\r\n' >"$arbeit/wd/schueler.txt"
  case $1 in
    keine) return 0 ;;
    kurz) yes "$(printf 'Schl\xfcssel ( 0 ) = +-Wert 00,500\r')" | head -c "$bytes" >"$datei" ;;
    plusminus) yes +- | tr -d '\n' | head -c "$bytes" >"$datei" ;;
    nullen) head -c "$bytes" /dev/zero | tr '\0' '0' >"$datei" ;;
    zufall) head -c "$bytes" /dev/urandom | tr '\0' '\1' >"$datei" ;;
    userfile | bingozeit)
      printf 'UserFile=schueler.txt\r\nBingoZeit=JA\r\n' >"$datei"
      if [[ $1 == userfile ]]; then printf 'UserFile=' >>"$datei"; else printf 'BingoZeit=' >>"$datei"; fi
      yes a | tr -d '\n' | head -c "$bytes" >>"$datei"
      set -o pipefail
      return 0
      ;;
    name)
      printf 'bench\t' >"$arbeit/wd/schueler.txt"
      yes a | tr -d '\n' | head -c "$bytes" >>"$arbeit/wd/schueler.txt"
      ;;
  esac
  set -o pipefail
  printf '\r\nUserFile=schueler.txt\r\nBingoZeit=JA\r\n' >>"$datei"
}

# One start: appends the start time (ms), the peak memory (MiB) and the CPU time
# of the whole run (s, user and system) to the arrays zeiten, speicher and rechnen.
einmal() {
  local t0 t
  t0=$EPOCHREALTIME
  (cd "$arbeit/wd" && exec /usr/bin/time -v -o "$arbeit/time" "$telvarin" >/dev/null 2>&1) &
  lauf_pid=$!
  t=$(abgebildet "$titel" "$t0") || exit 1
  zeiten+=("$(awk -v a="$t0" -v b="$t" 'BEGIN { printf "%.0f\n", 1000 * (b - a) }')")
  # The program is the child of time: end it, then time reports.
  kill "$(cat "/proc/$lauf_pid/task/$lauf_pid/children")" 2>/dev/null || true
  wait "$lauf_pid" 2>/dev/null || true
  lauf_pid=''
  speicher+=("$(awk -F': ' '/Maximum resident set size/ { printf "%.1f\n", $2 / 1024 }' \
    "$arbeit/time")")
  rechnen+=("$(awk -F': ' '/(User|System) time/ { s += $2 } END { printf "%.2f\n", s }' \
    "$arbeit/time")")
  sleep 0.5
}

echo "| tessik.cfg ($mib MiB) | start to title window, ms | peak memory, MiB | CPU, s |"
echo "|---|---|---|---|"
for art in ${ARTEN:-keine kurz plusminus nullen zufall userfile bingozeit name}; do
  say "$art: $laeufe starts"
  schreiben "$art"
  zeiten=() speicher=() rechnen=()
  einmal  # warms the file cache; not counted
  zeiten=() speicher=() rechnen=()
  for ((i = 0; i < laeufe; i++)); do einmal; done
  echo "| $art | $(zelle %.0f "${zeiten[@]}") | $(zelle %.1f "${speicher[@]}") |" \
    "$(zelle %.2f "${rechnen[@]}") |"
done
