# Shared by the performance scripts in bench/ (sourced, not run): the release binary, Xvfb displays,
# the prepared profiles, the peers and medians. Every script measures the release build in build/.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
ROOT=$PWD
GAME=$ROOT/build/sudoku-zorva
PROBE=$ROOT/bench/window-probe
RESULTS=$ROOT/bench/results
[ -x "$GAME" ] || { echo "missing $GAME: scripts/build release" >&2; exit 2; }
for tool in Xvfb xdotool python3; do
  command -v "$tool" >/dev/null || { echo "$tool is missing: bench/install-peers" >&2; exit 2; }
done
mkdir -p "$RESULTS"
WORK=$(mktemp -d)
# Players do not run games as root, and for root libX11 neither reads nor writes its compose cache: each
# start of a program that opens an X input method (ours through SDL, FLTK's) parses the whole compose
# table again, about 10 ms. Run as root, the scripts therefore start the measured programs, ours and the
# peers, as the unprivileged "nobody"; the folders those write are handed to it.
PLAYER=()
if [ "$(id -u)" = 0 ] && id nobody >/dev/null 2>&1 && command -v setpriv >/dev/null; then
  PLAYER=(setpriv --reuid=nobody --regid=nogroup --clear-groups --)
  chown nobody:nogroup "$WORK"
fi
# The game is measured without the advertising stand-in: its drawn adverts cover the screens the rounds
# visit and stop the clock under them. exec keeps the process the probes watch.
cat > "$WORK/sudoku-zorva" <<WRAPPER
#!/bin/sh
data= previous=
for arg in "\$@"; do [ "\$previous" = --data-dir ] && data=\$arg; previous=\$arg; done
if [ -n "${PLAYER[*]}" ] && [ -n "\$data" ]; then mkdir -p "\$data" && chown -R nobody:nogroup "\$data"; fi
exec ${PLAYER[*]} $GAME --set adsFill=never "\$@"
WRAPPER
chmod +x "$WORK/sudoku-zorva"
GAME=$WORK/sudoku-zorva
XVFB_PIDS=()
cleanup_perf() {
  for pid in "${XVFB_PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$WORK"
}
trap cleanup_perf EXIT
# Peers keep their settings and saved games here, apart from the user's.
export HOME=$WORK/home XDG_CONFIG_HOME=$WORK/home/.config XDG_DATA_HOME=$WORK/home/.local/share
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$HOME/.compose-cache"
[ -n "${PLAYER[*]}" ] && chown -R nobody:nogroup "$HOME"
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

# start_xvfb VAR [WxH]: starts an X server on a free display and stores its name (":N") in VAR.
start_xvfb() {
  local size=${2:-1280x1024} n
  for n in $(seq 120 220); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
    Xvfb ":$n" -screen 0 "${size}x24" -nolisten tcp >/dev/null 2>&1 &
    local pid=$!
    for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.05; done
    sleep 0.2
    kill -0 "$pid" 2>/dev/null || continue  # another script took the display meanwhile
    XVFB_PIDS+=("$pid")
    printf -v "$1" ':%s' "$n"
    return 0
  done
  echo "no free X display" >&2
  exit 2
}

# The peers as "label|command", those installed (bench/install-peers installs them).
peers() {
  local entry
  for entry in "GNOME Sudoku|/usr/games/gnome-sudoku" "KSudoku|/usr/games/ksudoku" \
               "Solo (sgt-puzzles)|/usr/games/sgt-solo" "flsudoku (FLTK)|/usr/games/flsudoku"; do
    [ -x "${entry#*|}" ] && echo "$entry"
  done
  return 0
}

# field KEY LINE: the value of KEY=... in a probe line (empty when absent).
field() { tr ' ' '\n' <<<"$2" | sed -n "s/^$1=//p"; }

# median [DIGITS]: the median of the numbers on stdin, with DIGITS decimals (default 2; empty input gives nothing).
median() {
  sort -g | awk -v d="${1:-2}" '{ v[NR] = $1 } END { if (NR) printf "%.*f", d, NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# ratio A B: A / B with two decimals, "-" when either is missing.
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (a == "" || b == "" || b + 0 == 0) print "-"; else printf "%.2f", a / b }'; }

# run_script SIZE DATA SCRIPT_TEXT [FRAME_LOG]: runs the game headless with a script; stderr kept.
run_script() {
  local size=$1 data=$2 text=$3 log=${4:-}
  printf '%s\n' "$text" > "$WORK/run.script"
  "$GAME" --headless --size "$size" --data-dir "$data" --script "$WORK/run.script" \
    ${log:+--frame-log "$log"} >/dev/null 2>"$WORK/run.err"
}

# centre SIZE DATA SCRIPT_TEXT PATH: the drawable-pixel centre "X,Y" of a widget after the script ran.
centre() {
  run_script "$1" "$2" "$3"$'\n'"expect $4 center ?" || true
  sed -n "s|.*expect $4 center: expected '?', actual '\([0-9-]*\) \([0-9-]*\)'.*|\1,\2|p" "$WORK/run.err" | head -1
}

# The profiles the runs start from, made by playing: $PROFILES/fresh (first start), .../continue (a game
# in progress, so the home screen offers Continue) and .../last-cell (the same game one digit from done:
# the cell $LAST_CELL_PATH takes the key $LAST_CELL_KEY).
make_profiles() {
  PROFILES=$WORK/profiles
  mkdir -p "$PROFILES/fresh" "$PROFILES/continue"
  run_script 1080x1920 "$PROFILES/continue" "$(printf '%s\n' 'wait 0.5' 'click HomeTab/Column/NewGame' 'wait 1.5' \
    'click Education/Card/Skip' 'wait 4')"
  [ -s "$PROFILES/continue/profile.json" ] || { echo "could not make a profile with a game" >&2; exit 1; }
  cp -r "$PROFILES/continue" "$PROFILES/last-cell"
  local found
  found=$(python3 - "$PROFILES/last-cell/profile.json" <<'PY'
import json, sys
path = sys.argv[1]
profile = json.load(open(path))
blocks = profile["GameRegular"]["blocks"]
open_cells = [i for i, b in enumerate(blocks) if b["canEdit"] and b["num"] != b["andNum"]]
last = open_cells[-1]
for i in open_cells[:-1]:
    blocks[i]["num"] = blocks[i]["andNum"]
with open(path, "w") as f:
    json.dump(profile, f, separators=(",", ":"))
row, col = divmod(last, 9)
print(f"Box_{row // 3 * 3 + col // 3}/{last:02d} {blocks[last]['andNum']}")
PY
)
  LAST_CELL_PATH=${found% *}
  LAST_CELL_KEY=${found#* }
}
