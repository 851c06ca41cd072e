#!/bin/sh
# Plays the first level in a real window on a virtual X server, steering either with the
# keyboard or by holding the on-screen right button with the mouse, and checks that the level
# was won and that sound was mixed (SDL's disk audio driver writes what it would play).
# usage: window_check.sh keyboard|mouse ROLLHOME
set -eu
mode=$1 game=$2
work=$(mktemp -d)
trap 'kill $game_pid $xvfb_pid 2>/dev/null || true; rm -rf "$work"' EXIT
display=:$(( ($$ % 400) + 200 ))
Xvfb "$display" -screen 0 1600x900x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
export DISPLAY=$display
echo '{"FORCE_PLAY_BEGIN": true}' > "$work/remote.json"
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/audio.raw" \
  "$game" --data-dir "$work/data" --remote-config "$work/remote.json" > "$work/log" 2>&1 &
game_pid=$!
win=""
for _ in $(seq 1 100); do
  win=$(xdotool search --name "Roll Home" 2>/dev/null | head -1 || true)
  [ -n "$win" ] && break
  sleep 0.2
done
[ -n "$win" ] || { echo "no game window appeared"; cat "$work/log"; exit 1; }
# The level starts once loading is done; steering early is harmless.
sleep 4
case $mode in
  keyboard)
    xdotool windowactivate --sync "$win" >/dev/null 2>&1 || true
    xdotool windowfocus --sync "$win"
    xdotool keydown --window "$win" Right ;;
  mouse)
    # The right arrow of the on-screen controls, in a 1280x720 window.
    xdotool mousemove --window "$win" 287 618
    sleep 0.2
    xdotool mousedown 1 ;;
  *) echo "unknown mode $mode"; exit 2 ;;
esac
won=no
for _ in $(seq 1 150); do
  if grep -q '"COMPLETE_LEVEL_0"' "$work/data/analytics.jsonl" 2>/dev/null; then won=yes; break; fi
  sleep 0.2
done
[ "$mode" = keyboard ] && xdotool keyup --window "$win" Right || xdotool mouseup 1
kill "$game_pid" 2>/dev/null || true
wait "$game_pid" 2>/dev/null || true
[ "$won" = yes ] || { echo "the level was not won by $mode"; cat "$work/data/analytics.jsonl" 2>/dev/null; cat "$work/log"; exit 1; }
# Sound: at least a tenth of a second's worth of samples well above silence.
loud=$(od -An -v -td2 -w2 "$work/audio.raw" | awk '{ v = $1 < 0 ? -$1 : $1; if (v > 500) n++ } END { print n + 0 }')
[ "$loud" -gt 8820 ] || { echo "the game played no sound ($loud loud samples)"; exit 1; }
echo "won the first level by $mode in a window; $loud loud samples mixed"
