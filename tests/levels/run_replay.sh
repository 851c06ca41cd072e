#!/bin/sh
# Plays one level file with its replay script headless and checks that it is won: the level
# asked for is the one placed (every time it is placed), its goal is reached (finishEvent)
# and the home scene opens afterwards.
# usage: run_replay.sh ROLLHOME LEVEL.tmj REPLAY.script [FRAME_TIME]
set -u
rollhome=$1 level=$2 script=$3 dt=${4:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
name=$(basename "$script")
[ -n "$dt" ] && name="$name at --dt $dt"
if ! "$rollhome" --headless --data-dir "$work/data" --level "$level" --script "$script" --seconds 120 \
     ${dt:+--dt "$dt"} --trace "$work/trace.jsonl" 2>"$work/err"; then
  echo "replay $name: the game failed:"; cat "$work/err"; exit 1
fi
wanted=$(basename "$level" .tmj)
placed=$(sed -n 's/.*"level":"\([^"]*\)".*/\1/p' "$work/trace.jsonl" | sort -u | tr '\n' ' ')
if [ "$placed" != "$wanted " ]; then
  echo "replay $name: the level played was '$placed', not '$wanted'"; exit 1
fi
finish=$(grep -n '"event":"finishEvent"' "$work/trace.jsonl" | head -1 | cut -d: -f1)
home=$(grep -n '"scene":"Home"' "$work/trace.jsonl" | head -1 | cut -d: -f1)
if [ -z "$finish" ]; then
  echo "replay $name: the level was not won (no finishEvent); last ball positions:"
  grep '"ball"' "$work/trace.jsonl" | tail -5
  exit 1
fi
# A boss level is won by beating its boss: it announces itself, and its health (the count)
# reaches 0 before the goal is reached.
case $(basename "$level") in
boss*)
  boss=$(grep -n '"event":"activeBossEvent"' "$work/trace.jsonl" | head -1 | cut -d: -f1)
  beaten=$(grep -n '"event":"updatePointEvent","args":\[\(0\|-[0-9]*\),' "$work/trace.jsonl" | head -1 | cut -d: -f1)
  if [ -z "$boss" ] || [ -z "$beaten" ] || [ "$beaten" -gt "$finish" ]; then
    echo "replay $(basename "$script"): the goal was reached without beating the boss (announced: ${boss:-no}, count at 0: ${beaten:-no})"
    exit 1
  fi
  ;;
esac
if [ -z "$home" ] || [ "$home" -lt "$finish" ]; then
  echo "replay $name: the goal was reached but the home scene did not open"; exit 1
fi
echo "replay $name: won at $(sed -n "${finish}p" "$work/trace.jsonl" | sed 's/.*"t":\([0-9.]*\).*/\1/') s"
