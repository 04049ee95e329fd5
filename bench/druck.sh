#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Measures printing from the command line: the real program, without a
# display, writing the PDF of 30 bingo cards with their call sheet and of a
# 40-task worksheet, from the fork to its end. Prints a table of the median,
# smallest and largest wall time of the runs and the size of the file.
#
#   bench/druck.sh BUILD_DIR          LAEUFE=n runs per figure (default 9)
set -euo pipefail

build=${1:?usage: bench/druck.sh BUILD_DIR}
laeufe=${LAEUFE:-9}
telvarin=$(realpath "$build/src/telvarin")
[[ -x $telvarin ]] || { echo "druck: $telvarin is missing; build first" >&2; exit 1; }
ordner=$(mktemp -d)
trap 'rm -rf "$ordner"' EXIT

# The kinds of the catalogue as --help lists them; those whose tasks are pictures say so.
liste=$("$telvarin" --help | awk '/^Aufgabenarten/ {an = 1; next} an && $1 ~ /^[0-9]+$/')
mapfile -t arten < <(awk '{print $1}' <<<"$liste")
mapfile -t bilder < <(awk '/\(Bilder\)$/ {print $1}' <<<"$liste")
bildarten=$(IFS=,; echo "${bilder[*]}")
alle=$(IFS=,; echo "${arten[*]}")

# median min max of the numbers on stdin
median() { sort -n | awk '{a[NR] = $1} END {printf "%d (%d–%d)", a[int((NR + 1) / 2)], a[1], a[NR]}'; }

messen() {  # NAME ARGS...: runs the program LAEUFE times, one run first not counted
  local name=$1
  shift
  local datei=$ordner/messung.pdf
  env -u DISPLAY QT_QPA_PLATFORM= "$telvarin" "$@" --pdf "$datei" 2>/dev/null
  local zeiten=()
  for _ in $(seq "$laeufe"); do
    local t0 t1
    t0=$(date +%s%N)
    env -u DISPLAY QT_QPA_PLATFORM= "$telvarin" "$@" --pdf "$datei" 2>/dev/null
    t1=$(date +%s%N)
    zeiten+=($(((t1 - t0) / 1000000)))
  done
  local seiten
  seiten=$(pdfinfo "$datei" 2>/dev/null | awk '/^Pages:/ {print $2}')
  printf '| %s | %s | %s | %d |\n' "$name" "$(printf '%s\n' "${zeiten[@]}" | median)" \
    "$(awk -v b="$(stat -c %s "$datei")" 'BEGIN {printf "%.0f", b / 1024}')" "${seiten:-?}"
}

echo "Measured $(date -u '+%Y-%m-%d %H:%M') UTC, $laeufe runs each, $(nproc) cores; load $(cut -d' ' -f1-3 /proc/loadavg)."
echo
echo '| what is printed | whole process, ms | PDF, KiB | pages |'
echo '|---|---|---|---|'
for art in "${bilder[@]}"; do
  messen "30 bingo cards of $art (pictures) with the call sheet" --bingokarten "$art" --anzahl 30 --saat 1
done
for art in "${arten[@]}"; do
  [[ " ${bilder[*]} " == *" $art "* ]] && continue
  messen "30 bingo cards of $art (the first kind of task lines) with the call sheet" \
    --bingokarten "$art" --anzahl 30 --saat 1
  break
done
messen "30 bingo cards of ${arten[-1]} with the call sheet" --bingokarten "${arten[-1]}" --anzahl 30 --saat 1
messen "40 picture tasks ($bildarten) with the key" --arbeitsblatt "$bildarten" --anzahl 40 --saat 1
messen "40 tasks of every kind with the key" --arbeitsblatt "$alle" --anzahl 40 --saat 1
