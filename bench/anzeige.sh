# SPDX-License-Identifier: GPL-3.0-or-later
# What the measuring scripts share, sourced by them: a work folder that goes
# away at the end with every process started here, a virtual X display of its
# own (Xvfb) with the program's runtime folder and working folder, a watcher
# that stamps every mapping of a top-level window, and figures of a list of
# runs. The sourcing script defines say() first.

arbeit=$(mktemp -d)
xvfb_pid='' xev_pid='' leser_pid='' lauf_pid=''
aufraeumen() {
  local p
  for p in "$lauf_pid" "$leser_pid" "$xev_pid" "$xvfb_pid"; do
    if [[ -n $p ]]; then kill "$p" 2>/dev/null || true; fi
  done
  wait 2>/dev/null || true
  rm -rf "$arbeit"
}
trap aufraeumen EXIT

# A pause of $1 seconds without starting a process: a read with a time-out on a
# pipe that never has data (sleep would fork, 100 times a second while polling).
mkfifo "$arbeit/ruhe"
exec 9<>"$arbeit/ruhe"
ruhen() { read -rt "$1" -u 9 || true; }

# Starts the display (1280 x 1024, so game cells are 80 pixels) on a number of
# its own: Xvfb writes it once it accepts clients. Without -noreset it would
# reset whenever its last short-lived client (xdotool) leaves. Then the
# runtime folder of the program's lock, the working folder $arbeit/wd, and the
# watcher of map events.
anzeige_starten() {
  Xvfb -displayfd 3 -noreset -nolisten tcp -screen 0 1280x1024x24 \
    3>"$arbeit/display" >/dev/null 2>&1 &
  xvfb_pid=$!
  local _
  for _ in $(seq 100); do
    [[ -s $arbeit/display ]] && break
    sleep 0.1
  done
  [[ -s $arbeit/display ]] || { say "Xvfb did not start"; exit 1; }
  DISPLAY=:$(head -n 1 "$arbeit/display")
  export DISPLAY QT_QPA_PLATFORM=xcb
  unset WAYLAND_DISPLAY
  export XDG_RUNTIME_DIR=$arbeit/laufzeit
  mkdir -m 700 "$XDG_RUNTIME_DIR"
  mkdir "$arbeit/wd"

  # Every mapping of a top-level window, as "seconds window-id", stamped the
  # moment the server reports it: no polling loop competes with the program
  # that starts.
  maps=$arbeit/maps
  : >"$maps"
  mkfifo "$arbeit/xev"
  xev -root -event substructure >"$arbeit/xev" 2>/dev/null &
  xev_pid=$!
  local zeile zeit id
  while IFS= read -r zeile; do
    [[ $zeile == MapNotify* ]] || continue
    zeit=$EPOCHREALTIME
    IFS= read -r zeile || break
    id=${zeile#*window 0x}
    printf '%s %d\n' "$zeit" "$((16#${id%%,*}))" >>"$maps"
  done <"$arbeit/xev" &
  leser_pid=$!
  sleep 0.5
}

# Prints the time at which a window called $1 was mapped after the time $2
# (waits up to 30 s; fails when none appears).
abgebildet() {
  local name=$1 nach=$2 geprueft=0 i zeilen t id
  for ((i = 0; i < 3000; i++)); do
    mapfile -t zeilen <"$maps"
    while ((geprueft < ${#zeilen[@]})); do
      read -r t id <<<"${zeilen[geprueft]}"
      geprueft=$((geprueft + 1))
      awk -v a="$t" -v b="$nach" 'BEGIN { exit !(a > b) }' || continue
      if [[ $(xdotool getwindowname "$id" 2>/dev/null) == "$name" ]]; then
        printf '%s\n' "$t"
        return 0
      fi
    done
    ruhen 0.01
  done
  say "no window \"$name\" appeared"
  return 1
}

# "median min max" of the numbers given.
kennzahlen() {
  printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 }
    END { m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
          printf "%.17g %.17g %.17g\n", m, v[1], v[NR] }'
}
# A table cell "median (min–max)" from "median min max", each in the printf format $1.
spanne() { awk -v f="$1" -v m="$2" -v a="$3" -v b="$4" 'BEGIN { printf f " (" f "–" f ")", m, a, b }'; }
# The same for a list of numbers.
zelle() {
  local format=$1
  shift
  # shellcheck disable=SC2046  # three numbers
  spanne "$format" $(kennzahlen "$@")
}
median() { kennzahlen "$@" | awk '{ print $1 }'; }
