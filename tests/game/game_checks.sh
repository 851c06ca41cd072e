#!/bin/sh
# Whole-game checks through the headless driver and the content tool.
# usage: game_checks.sh CHECK ROLLHOME ROLLHOME_CONTENT SOURCE_DIR
set -u
check=$1 rollhome=$2 tool=$3 src=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "$check: $*"; exit 1; }
resources=$(dirname "$rollhome")/resources
rigs=$(dirname "$rollhome")/content/rigs  # the rigs the build made from rig sources

# A small level (ball, star, home 'home-4') whose home points its finish at object id $2
# (0: no object at all).
home_level() {
  cat > "$1" <<TMJ
{"type":"map","orientation":"orthogonal","tilewidth":64,"tileheight":64,"width":10,"height":10,
 "layers":[{"type":"objectgroup","name":"objects","objects":[
   {"id":1,"class":"player","x":0,"y":0,"point":true},
   {"id":2,"class":"star","x":64,"y":0,"point":true},
   {"id":4,"class":"home","x":128,"y":0,"point":true,
    "properties":[{"name":"m_finishPoint","type":"object","value":$2}]}]}]}
TMJ
}

case "$check" in
first-win)
  # A brand-new player sent straight into the first level wins it and lands at home.
  echo '{"FORCE_PLAY_BEGIN": true}' > "$work/remote.json"
  "$rollhome" --headless --data-dir "$work/data" --remote-config "$work/remote.json" \
    --script "$src/tests/levels/1.script" --seconds 30 --trace "$work/trace.jsonl" || fail "the game failed"
  events=$(sed -n 's/.*"event":"\([A-Z_0-9]*\)".*/\1/p' "$work/data/analytics.jsonl" | tr '\n' ' ')
  expected="LOADING_START LOADING_FINISH LEVEL_START_0 LEVEL_START COMPLETE_LEVEL_0 COMPLETE_LEVEL "
  [ "$events" = "$expected" ] || fail "analytics were '$events', expected '$expected'"
  grep -q '{"event":"LEVEL_START","params":{"level":0}}' "$work/data/analytics.jsonl" || fail "LEVEL_START has no level 0"
  grep -q '{"event":"COMPLETE_LEVEL","params":{"level":0}}' "$work/data/analytics.jsonl" || fail "COMPLETE_LEVEL has no level 0"
  grep -q '"scene":"Home"' "$work/trace.jsonl" || fail "the home scene did not open"
  map=$(sqlite3 "$work/data/prefs.sqlite" "select value from prefs where key='map-level'")
  [ "$map" = "0" ] || fail "map-level is '$map', expected 0"
  coin=$(sqlite3 "$work/data/prefs.sqlite" "select value from prefs where key='user-coin'")
  [ "$coin" -gt 0 ] && [ $((coin % 5)) -eq 0 ] || fail "user-coin is '$coin', expected 5 x the coins picked up"
  echo "$check: ok (map-level $map, user-coin $coin)"
  ;;
same-trace)
  # The same build and script give the same trace, byte for byte.
  for run in 1 2; do
    "$rollhome" --headless --data-dir "$work/data$run" --level "$src/content/levels/1.tmj" \
      --script "$src/tests/levels/1.script" --seconds 12 --clock 2026-12-23T10:00:00 \
      --trace "$work/trace$run.jsonl" || fail "run $run failed"
  done
  cmp -s "$work/trace1.jsonl" "$work/trace2.jsonl" || fail "the two traces differ: $(cmp "$work/trace1.jsonl" "$work/trace2.jsonl")"
  [ "$(grep -c '"ball"' "$work/trace1.jsonl")" -gt 50 ] || fail "the trace has too few ball lines"
  echo "$check: ok ($(wc -l < "$work/trace1.jsonl") lines twice)"
  ;;
damaged-bundle)
  # One flipped byte in a bundle ends loading with status 3 and a line naming it.
  cp -r "$resources" "$work/res"
  bundle="$work/res/bundles/scene-level"
  size=$(wc -c < "$bundle")
  pos=$((size / 2))
  byte=$(dd if="$bundle" bs=1 skip=$pos count=1 2>/dev/null | od -An -tx1 | tr -d ' ')
  if [ "$byte" = "41" ]; then new='B'; else new='A'; fi
  printf '%s' "$new" | dd of="$bundle" bs=1 seek=$pos conv=notrunc 2>/dev/null
  "$rollhome" --headless --resources "$work/res" --data-dir "$work/data" --seconds 5 2>"$work/err"
  status=$?
  [ $status -eq 3 ] || fail "exit status $status, expected 3; the game said: $(head -c 4000 "$work/err")"
  grep -q "bundles/scene-level" "$work/err" || fail "the error does not name the resource: $(cat "$work/err")"
  [ "$(wc -l < "$work/err")" -eq 1 ] || fail "expected one line, got: $(cat "$work/err")"
  echo "$check: ok ($(cat "$work/err"))"
  ;;
dangling-reference)
  # The checker rejects a level whose object refers to a missing one, naming both.
  home_level "$work/broken.tmj" 99
  "$tool" check --content "$src/content" --atlases "$resources/atlases" --rigs "$rigs" "$work/broken.tmj" \
    2>"$work/err"
  status=$?
  [ $status -eq 1 ] || fail "exit status $status, expected 1"
  grep -q "broken.tmj: object 'home-4' (id 4): property 'm_finishPoint' refers to a missing object (id 99)" "$work/err" || fail "the error does not name the object: $(cat "$work/err")"
  ! grep -q "unknown rig" "$work/err" || fail "the rigs built from rig sources were not found: $(cat "$work/err")"
  echo "$check: ok ($(head -1 "$work/err"))"
  ;;
pit-revive)
  # Spikes at the bottom of a pit kill the ball; the revive bought with an advert puts it back
  # on its feet at the last checkpoint, standing on the ground, and play goes on.
  "$rollhome" --headless --data-dir "$work/data" --level "$src/content/levels/4.tmj" \
    --script "$src/tests/fixtures/pit-revive.script" --seconds 16 --trace "$work/trace.jsonl" || fail "the game failed"
  grep -q '"event":"ballHurtEvent","args":\[true\]' "$work/trace.jsonl" || fail "the ball did not die in the pit"
  grep -q '"event":"loadSavePointEvent","args":\[\[39,0.5\]\]' "$work/trace.jsonl" || fail "no revive at the checkpoint"
  grep -q '"event":"resumePlayerEvent"' "$work/trace.jsonl" || fail "play did not resume"
  last=$(grep '"ball"' "$work/trace.jsonl" | tail -1)
  y=$(echo "$last" | sed 's/.*"ball":\[[^,]*,\([^]]*\)\].*/\1/')
  awk -v y="$y" 'BEGIN { exit !(y > 0.45 && y < 0.6) }' || fail "the revived ball is not standing on the ground: $last"
  echo "$check: ok ($last)"
  ;;
heart-offer)
  # The heart offer behind the start of level 2 plays an advert; watched to the end it pays
  # one heart and is gone.
  "$rollhome" --headless --data-dir "$work/data" --level "$src/content/levels/2.tmj" \
    --script "$src/tests/fixtures/heart-offer.script" --seconds 10 --trace "$work/trace.jsonl" || fail "the game failed"
  grep -q '"event":"activeLoadingEvent","args":\[true\]' "$work/trace.jsonl" || fail "no advert was asked for"
  grep -q '"event":"updateHeartEvent","args":\[1,' "$work/trace.jsonl" || fail "the heart was not paid"
  echo "$check: ok"
  ;;
focus)
  # Focus lost for five seconds in a level: no frame runs while away (game time stops, so the
  # ball's trace ends five seconds short of the run), and the pause panel is up on the return
  # (the script's click on its close button fails the run when it is not).
  "$rollhome" --headless --data-dir "$work/data" --level "$src/content/levels/1.tmj" \
    --script "$src/tests/fixtures/focus.script" --seconds 12 --trace "$work/trace.jsonl" 2>"$work/err" ||
    fail "the game failed: $(cat "$work/err")"
  last=$(grep '"ball"' "$work/trace.jsonl" | tail -1 | sed 's/{"t":\([0-9.]*\),.*/\1/')
  awk -v t="$last" 'BEGIN { exit !(t > 6.8 && t < 7.05) }' || fail "the game ran to $last s of its own time, expected 7 (12 less 5 away)"
  echo "$check: ok (game time stopped while away: trace ends at $last s; pause panel shown on return)"
  ;;
bad-flag)
  # An unknown option, and a bad value of one of the game's own: one line, status 2.
  for flag in "--jump-higher" "--ads sometimes"; do
    # shellcheck disable=SC2086
    "$rollhome" --headless $flag 2>"$work/err"
    status=$?
    [ $status -eq 2 ] || fail "$flag: exit status $status, expected 2"
    [ "$(wc -l < "$work/err")" -eq 1 ] || fail "$flag: expected one line: $(cat "$work/err")"
  done
  grep -q "^rollhome: --ads takes always or never, not 'sometimes'" "$work/err" || fail "--ads: $(cat "$work/err")"
  # --help lists the game's options beside the engine's.
  "$rollhome" --help > "$work/help" || fail "--help failed"
  for option in --remote-config --ads --level --script; do
    grep -q "^  $option " "$work/help" || fail "--help does not list $option"
  done
  echo "$check: ok ($(cat "$work/err"))"
  ;;
missing-required)
  # A template that leaves a required field unset and a level object that clears one are
  # refused by the checker, naming the file, the object (its path in the tree) and the field;
  # the game refuses such a level the same way instead of playing a goal that cannot finish.
  mkdir -p "$work/content"
  for part in settings.json templates rigs scenes catalogue; do cp -r "$src/content/$part" "$work/content/"; done
  mkdir -p "$work/content/levels" && cp "$src/content/levels/order.json" "$work/content/levels/"
  cat > "$work/content/templates/level/broken-checkpoint.json" <<'JSON'
{"name": "flag", "children": [
  {"name": "pole", "components": [{"type": "ObjectSavePoint", "m_off": {"ref": "off"}}]},
  {"name": "off"}]}
JSON
  home_level "$work/broken.tmj" 0
  "$tool" check --content "$work/content" --atlases "$resources/atlases" --rigs "$rigs" "$work/broken.tmj" \
    2>"$work/err"
  status=$?
  [ $status -eq 1 ] || fail "exit status $status, expected 1"
  grep -qx ".*/broken-checkpoint.json: object 'flag/pole': ObjectSavePoint.m_on is required but not set" "$work/err" ||
    fail "the template's error does not name file, object and field: $(cat "$work/err")"
  grep -qx ".*/broken.tmj: object 'level-broken/home-4': ObjectHome.m_finishPoint is required but not set" "$work/err" ||
    fail "the level's error does not name file, object and field: $(cat "$work/err")"
  [ "$(wc -l < "$work/err")" -eq 2 ] || fail "expected exactly these two errors: $(cat "$work/err")"
  "$rollhome" --headless --data-dir "$work/data" --level "$work/broken.tmj" --seconds 5 2>"$work/game-err"
  status=$?
  [ $status -eq 2 ] || fail "the game exited $status on the broken level, expected 2"
  grep -q "broken.tmj: object 'level-broken/home-4': ObjectHome.m_finishPoint is required but not set" "$work/game-err" ||
    fail "the game's error does not name the field: $(cat "$work/game-err")"
  echo "$check: ok ($(cat "$work/err" | tr '\n' '|'))"
  ;;
*) fail "unknown check" ;;
esac
