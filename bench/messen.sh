#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Measures Telvarin's speed and memory and writes the figures into the
# performance page, between its two figure markers (the text around them stays).
#
#   bench/messen.sh BUILD_DIR [PAGE]      PAGE defaults to docs/performance.md
#   LAEUFE=n                              runs per figure (default 5, at least 5 for the page)
#   STARTS=n                              starts of each program for the start time (default 15)
#
# Whole-process figures come from the real program on a virtual X display of
# its own (Xvfb, 1280 x 1024, so game cells are 80 pixels), driven with xdotool.
# Each is measured next to the same figure of bench/referenz-fenster (a bare Qt
# main window with one menu, built in the same build), in alternating runs, so
# both see the same machine load. A first round warms the caches and is not
# counted. The rest are Google Benchmark programs of the same build.
#
# Tools: Xvfb, xdotool, xev (map events), /proc, awk. Every figure is the median
# of the runs, with the smallest and largest run.
set -euo pipefail

build=${1:?usage: bench/messen.sh BUILD_DIR [PAGE]}
seite=${2:-docs/performance.md}
laeufe=${LAEUFE:-5}
starts_n=${STARTS:-15}
telvarin=$build/src/telvarin
referenz=$build/bench/referenz-fenster
for p in "$telvarin" "$referenz" "$build/bench/spiel_bench" "$build/bench/core_bench"; do
  [[ -x $p ]] || { echo "messen: $p is missing; build first" >&2; exit 1; }
done
for t in Xvfb xdotool xev awk; do
  command -v "$t" >/dev/null || { echo "messen: $t is missing" >&2; exit 1; }
done
telvarin=$(realpath "$telvarin")
referenz=$(realpath "$referenz")
build=$(realpath "$build")

say() { printf 'messen: %s\n' "$*" >&2; }

# shellcheck source=bench/anzeige.sh
source "$(dirname "$0")/anzeige.sh"
anzeige_starten
# A named pupil (no settings window before a game) and reproducible games.
export LOGINNAME=bench TELVARIN_SEED=4711
printf 'UserFile=schueler.txt\r\n' >"$arbeit/wd/tessik.cfg"
printf 'bench\tBench\r\n' >"$arbeit/wd/schueler.txt"

# ---------------------------------------------------------------- helpers

# Number of windows mapped so far.
abbildungen() { wc -l <"$maps"; }

# CPU time of a process so far (user + system), in clock ticks.
ticks() { awk '{ sub(/^.*\) /, ""); print $12 + $13 }' "/proc/$1/stat"; }
tick_hz=$(getconf CLK_TCK)

# Per cent of one core that process $1 used from (ticks $2, time $3) to now.
prozent_seit() {
  local jetzt=$EPOCHREALTIME t
  t=$(ticks "$1")
  awk -v d="$((t - $2))" -v hz="$tick_hz" -v s="$3" -v e="$jetzt" \
    'BEGIN { printf "%.2f\n", 100 * d / hz / (e - s) }'
}

# Times the main thread of a process has gone to sleep and woken again so far
# (voluntary context switches): a timer that ticks wakes it every time.
weckrufe() { awk '/^voluntary_ctxt_switches:/ { print $2 }' "/proc/$1/status"; }

# Resident memory of a process in MiB.
rss_mib() { awk '/^VmRSS:/ { printf "%.1f\n", $2 / 1024 }' "/proc/$1/status"; }

# Starts a program in the working folder; sets lauf_pid and lauf_start.
starten() {
  lauf_start=$EPOCHREALTIME
  (cd "$arbeit/wd" && exec "$@" >/dev/null 2>&1) &
  lauf_pid=$!
}
beenden() {
  kill "$lauf_pid" 2>/dev/null || true
  wait "$lauf_pid" 2>/dev/null || true
  lauf_pid=''
}

# Types keys into the window called $1.
tasten() {
  local id
  id=$(xdotool search --onlyvisible --name "^$1\$" | head -n 1)
  xdotool windowfocus --sync "$id"
  shift
  local k
  for k in "$@"; do
    xdotool key --clearmodifiers "$k"
    sleep 0.3
  done
}

# The time from fork to the mapped window (ms), appended to <prefix>_start. The
# program is ended half a second later, and the server gets a second to clean up
# before the next start.
startzeit() {
  local praefix=$1 titel=$2
  shift 2
  starten "$@"
  local sichtbar
  sichtbar=$(abgebildet "$titel" "$lauf_start")
  local -n starts=${praefix}_start
  starts+=("$(awk -v a="$lauf_start" -v b="$sichtbar" 'BEGIN { printf "%.1f\n", 1000 * (b - a) }')")
  sleep 0.5
  beenden
  sleep 1
}

# The resident memory of a process 2 s after its window is mapped, then the CPU
# and the wake-ups of its main thread per second while it idles for 10 s.
# Appends to the arrays named <prefix>_rss, <prefix>_leer, <prefix>_weck.
start_messen() {
  local praefix=$1 titel=$2
  shift 2
  starten "$@"
  local t0 s0
  abgebildet "$titel" "$lauf_start" >/dev/null
  local -n rss=${praefix}_rss leer=${praefix}_leer weck=${praefix}_weck
  sleep 2
  rss+=("$(rss_mib "$lauf_pid")")
  local w0
  w0=$(weckrufe "$lauf_pid")
  t0=$(ticks "$lauf_pid")
  s0=$EPOCHREALTIME
  sleep 10
  leer+=("$(prozent_seit "$lauf_pid" "$t0" "$s0")")
  weck+=("$(awk -v d="$(($(weckrufe "$lauf_pid") - w0))" -v s="$s0" -v e="$EPOCHREALTIME" \
    'BEGIN { printf "%.1f\n", d / (e - s) }')")
}

ref_start=() ref_rss=() ref_leer=() ref_weck=()
tel_start=() tel_rss=() tel_leer=() tel_weck=()
tel_mensch=() tel_dauer=() tel_dauer_s=()
titel="Telvarin v1.0 $LOGINNAME"
spielname="Erweitern"  # Grundlagen -> Erweitern: no question before the game

# One round: the reference, the program idling and waiting for a person in a
# game, and a game of two computers ("dauer").
runde() {
  start_messen ref Referenzfenster "$referenz"
  beenden

  start_messen tel "$titel" "$telvarin"
  local n t0 s0
  n=$EPOCHREALTIME
  tasten "$titel" alt+g e
  abgebildet "$spielname" "$n" >/dev/null
  # Player 1 (a person) is on turn; the clock wipes its disc for 30 s.
  sleep 1
  t0=$(ticks "$lauf_pid")
  s0=$EPOCHREALTIME
  sleep 10
  tel_mensch+=("$(prozent_seit "$lauf_pid" "$t0" "$s0")")
  beenden

  # Two computers play at Cursortempo 9 until one wins; the measurement ends at
  # the last sample before the win message (a new window) appears, at most 10 s.
  starten "$telvarin" dauer
  abgebildet "$titel" "$lauf_start" >/dev/null
  sleep 1
  n=$EPOCHREALTIME
  tasten "$titel" alt+g e
  abgebildet "$spielname" "$n" >/dev/null
  sleep 0.5
  local vorher t s t1 s1
  vorher=$(abbildungen)
  t0=$(ticks "$lauf_pid")
  s0=$EPOCHREALTIME
  t1=$t0 s1=$s0
  while awk -v a="$EPOCHREALTIME" -v b="$s0" 'BEGIN { exit !(a - b < 10) }'; do
    sleep 0.25
    t=$(ticks "$lauf_pid")
    s=$EPOCHREALTIME
    (($(abbildungen) == vorher)) || break
    t1=$t s1=$s
  done
  tel_dauer+=("$(awk -v d="$((t1 - t0))" -v hz="$tick_hz" -v a="$s0" -v b="$s1" \
    'BEGIN { printf "%.2f\n", 100 * d / hz / (b - a) }')")
  tel_dauer_s+=("$(awk -v a="$s0" -v b="$s1" 'BEGIN { printf "%.1f\n", b - a }')")
  beenden
}

# "met" when $1 $2 $3 holds ($2 is < or <=), else "**missed**".
urteil() {
  awk -v a="$1" -v op="$2" -v b="$3" \
    'BEGIN { ok = op == "<" ? a < b : a <= b; print (ok ? "met" : "**missed**") }'
}
quotient() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f\n", a / b }'; }
lastmittel() { awk '{ print $1, $2, $3 }' /proc/loadavg; }

# ---------------------------------------------------------------- benchmarks

# Runs a benchmark program with repetitions; writes its CSV to $1.
benchmark_csv() {
  local aus=$1
  shift
  "$@" --benchmark_repetitions="$laeufe" --benchmark_out="$aus" --benchmark_out_format=csv \
    >/dev/null 2>"$arbeit/bench.err" || { cat "$arbeit/bench.err" >&2; return 1; }
}

# From a benchmark CSV: per benchmark (runs, not aggregates) "name median min max"
# of the column $2 (e.g. real_time or a counter), in the order of the file.
csv_kennzahlen() {
  awk -F, -v spalte="$2" '
    /^name,/ { for (i = 1; i <= NF; i++) { h = $i; gsub(/"/, "", h); if (h == spalte) s = i }; next }
    s && /^"/ {
      n = $1; gsub(/"/, "", n)
      if (n ~ /_(mean|median|stddev|cv)$/) next
      if (!(n in zahl)) reihe[++namen] = n
      w[n, ++zahl[n]] = $s + 0
    }
    END {
      for (k = 1; k <= namen; k++) {
        n = reihe[k]; c = zahl[n]
        for (i = 1; i <= c; i++) v[i] = w[n, i]
        for (i = 2; i <= c; i++) { x = v[i]; for (j = i - 1; j >= 1 && v[j] > x; j--) v[j + 1] = v[j]; v[j + 1] = x }
        m = c % 2 ? v[(c + 1) / 2] : (v[c / 2] + v[c / 2 + 1]) / 2
        printf "%s %.17g %.17g %.17g\n", n, m, v[1], v[c]
      }
    }' "$1"
}

# ---------------------------------------------------------------- the run

last_anfang=$(lastmittel)
say "display $DISPLAY; start times: $((starts_n + 1)) starts of each program (the first warms up)"
for ((r = 0; r <= starts_n; r++)); do
  startzeit ref Referenzfenster "$referenz"
  startzeit tel "$titel" "$telvarin"
  if ((r == 0)); then ref_start=() tel_start=(); fi
done
say "$((laeufe + 1)) rounds of the other whole-process figures (the first warms up), about 50 s each"
for ((r = 0; r <= laeufe; r++)); do
  runde
  if ((r == 0)); then
    ref_rss=() ref_leer=() tel_rss=() tel_leer=()
    tel_mensch=() tel_dauer=() tel_dauer_s=()
  fi
  say "round $r done"
done
last_mitte=$(lastmittel)

say "game window repaint and set-up (offscreen)"
QT_QPA_PLATFORM=offscreen benchmark_csv "$arbeit/paint.csv" "$build/bench/spiel_bench" \
  --benchmark_filter='^(FormPaint|Init)/'
say "pointer glide (on the display, $laeufe x 40 s)"
benchmark_csv "$arbeit/gleiten.csv" "$build/bench/spiel_bench" --benchmark_filter='^Gleiten/'
say "board fills of the generator"
benchmark_csv "$arbeit/fuellen.csv" "$build/bench/core_bench" \
  --benchmark_filter='^BeideBretterFuellen/'
last_ende=$(lastmittel)

# ---------------------------------------------------------------- the page

zahlen=$arbeit/zahlen.md
{
  echo "Measured $(date -u '+%Y-%m-%d %H:%M UTC') with \`./dev bench\` (Release build). Every figure is"
  echo "the median of $laeufe runs ($starts_n starts of each program for the start time), with the"
  echo "smallest and the largest run in brackets."
  echo
  echo "Machine: $(nproc) cores ($(awk -F': ' '/^model name/ { print $2; exit }' /proc/cpuinfo)),"
  echo "$(awk '/^MemTotal:/ { printf "%.1f GiB", $2 / 1048576 }' /proc/meminfo) memory, Linux $(uname -r),"
  echo "Qt $(dpkg-query -W -f='${Version}' libqt6widgets6 2>/dev/null || echo '?'). Load average (1, 5, 15 min):"
  echo "$last_anfang at the start, $last_mitte after the process figures, $last_ende at the end."
  echo
  echo "### Whole process: the real program on Xvfb, next to the reference window"
  echo
  echo "| figure | Telvarin | reference window | ratio of medians | target | |"
  echo "|---|---|---|---|---|---|"
  q=$(quotient "$(median "${tel_start[@]}")" "$(median "${ref_start[@]}")")
  echo "| start to the title window mapped, ms | $(zelle %.0f "${tel_start[@]}") |" \
    "$(zelle %.0f "${ref_start[@]}") | $q | ≤ 1.2 | $(urteil "$q" "<=" 1.2) |"
  q=$(quotient "$(median "${tel_rss[@]}")" "$(median "${ref_rss[@]}")")
  echo "| resident memory 2 s later, MiB | $(zelle %.1f "${tel_rss[@]}") |" \
    "$(zelle %.1f "${ref_rss[@]}") | $q | ≤ 1.3 | $(urteil "$q" "<=" 1.3) |"
  echo "| CPU idle in the title window, % of a core over 10 s | $(zelle %.2f "${tel_leer[@]}") |" \
    "$(zelle %.2f "${ref_leer[@]}") | | 0.0 % | $(urteil "$(median "${tel_leer[@]}")" "<" 0.05) |"
  echo "| wake-ups of the main thread per second, idle in the title window |" \
    "$(zelle %.1f "${tel_weck[@]}") | $(zelle %.1f "${ref_weck[@]}") | | 0 |" \
    "$(urteil "$(median "${tel_weck[@]}")" "<" 0.5) |"
  echo "| CPU in a game waiting for a person, % of a core over 10 s |" \
    "$(zelle %.2f "${tel_mensch[@]}") | | | < 1 % | $(urteil "$(median "${tel_mensch[@]}")" "<" 1) |"
  echo "| CPU while two computers play (\`dauer\`, Cursortempo 9), % of a core |" \
    "$(zelle %.2f "${tel_dauer[@]}") | | | < 5 % | $(urteil "$(median "${tel_dauer[@]}")" "<" 5) |"
  echo
  echo "The \`dauer\` figure covers $(zelle %.1f "${tel_dauer_s[@]}") s of play per run (to the last"
  echo "sample before the win message)."
  echo
  echo "### Pointer glide: \`spiel_bench\` on the display, at the glide's pace of one 16-ms tick a step"
  echo
  echo "| what runs | CPU, % of a core | ratio to bare sleeps | target | |"
  echo "|---|---|---|---|---|"
  csv_kennzahlen "$arbeit/gleiten.csv" Kern >"$arbeit/gleiten.txt"
  schlaf=$(awk '/^Gleiten\/lauf:0\// { print $2 }' "$arbeit/gleiten.txt")
  while read -r name m a b; do
    ziel="" ok=""
    case $name in
      Gleiten/lauf:0/*) was="bare sleeps of one tick (the yardstick)" ;;
      Gleiten/lauf:1/*) was="one-tick waits from the event loop, the pointer still" ;;
      Gleiten/lauf:2/*) was="a glide of 1000 px at Cursortempo 1, alone" ;;
      *) was="the same glide over a game window whose clock ticks" ;;
    esac
    if [[ $name != Gleiten/lauf:[01]/* ]]; then
      ziel="< 5 %"
      ok=$(urteil "$(awk -v m="$m" 'BEGIN { print 100 * m }')" "<" 5)
    fi
    read -r m a b < <(awk -v m="$m" -v a="$a" -v b="$b" 'BEGIN { print 100 * m, 100 * a, 100 * b }')
    echo "| $was | $(spanne %.2f "$m" "$a" "$b") | $(quotient "$m" "$(awk -v s="$schlaf" 'BEGIN { print 100 * s }')") | $ziel | $ok |"
  done <"$arbeit/gleiten.txt"
  echo
  echo "### Game window: \`spiel_bench\`, offscreen, 80-pixel cells, µs"
  echo
  echo "FormPaint draws both boards, the names, the clock's disc and the task into the retained"
  echo "images; \"with repaint\" adds the window's repaint on the screen that follows it; Init is a"
  echo "new game (both boards filled, every answer measured, the window laid out). Wall and CPU"
  echo "time of the thread."
  echo
  echo "| kind | FormPaint, wall | FormPaint, CPU | target < 2000 | with repaint, wall | Init, wall |"
  echo "|---|---|---|---|---|---|"
  csv_kennzahlen "$arbeit/paint.csv" real_time >"$arbeit/paint.txt"
  csv_kennzahlen "$arbeit/paint.csv" cpu_time >"$arbeit/paint_cpu.txt"
  while read -r name m a b; do
    art=${name#FormPaint/art:}
    art=${art%%/*}
    read -r _ cm ca cb < <(grep "^$name " "$arbeit/paint_cpu.txt")
    read -r _ wm wa wb < <(grep "^FormPaint/art:$art/bildschirm:1 " "$arbeit/paint.txt")
    read -r _ im ia ib < <(grep "^Init/art:$art " "$arbeit/paint.txt")
    echo "| $art | $(spanne %.0f "$m" "$a" "$b") | $(spanne %.0f "$cm" "$ca" "$cb") |" \
      "$(urteil "$m" "<" 2000) | $(spanne %.0f "$wm" "$wa" "$wb") | $(spanne %.0f "$im" "$ia" "$ib") |"
  done < <(grep '^FormPaint/.*bildschirm:0 ' "$arbeit/paint.txt")
  echo
  echo "### Filling both boards: \`core_bench\` BeideBretterFuellen (the generator alone), µs"
  echo
  echo "| kind | results reduced | wall | drawings per board |"
  echo "|---|---|---|---|"
  csv_kennzahlen "$arbeit/fuellen.csv" "Versuche/Brett" >"$arbeit/versuche.txt"
  while read -r name m a b; do
    art=${name#*art:}
    art=${art%%/*}
    read -r _ v _ _ < <(grep "^$name " "$arbeit/versuche.txt")
    echo "| $art | $([[ $name == *kuerzen:1 ]] && echo yes || echo no) |" \
      "$(spanne %.1f "$m" "$a" "$b") | $(awk -v v="$v" 'BEGIN { printf "%.1f", v }') |"
  done < <(csv_kennzahlen "$arbeit/fuellen.csv" real_time)
} >"$zahlen"

anfang='<!-- figures: written by bench/messen.sh -->'
ende='<!-- end of figures -->'
if [[ ! -f $seite ]] || ! grep -qF "$anfang" "$seite"; then
  mkdir -p "$(dirname "$seite")"
  printf '# Performance\n\n%s\n%s\n' "$anfang" "$ende" >>"$seite"
fi
awk -v anfang="$anfang" -v ende="$ende" -v datei="$zahlen" '
  $0 == anfang { print; while ((getline z < datei) > 0) print z; weg = 1; next }
  $0 == ende { weg = 0 }
  !weg' "$seite" >"$arbeit/seite"
cp "$arbeit/seite" "$seite"
say "figures written to $seite"
