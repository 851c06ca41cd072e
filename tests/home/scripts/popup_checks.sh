#!/bin/sh
# Whole-game checks of the home popups and the room editor through the headless driver.
# usage: popup_checks.sh CHECK ROLLHOME SOURCE_DIR [SCREENSHOT_DIR]
# With SCREENSHOT_DIR the runs also write their pictures there.
set -u
check=$1 rollhome=$2 src=$3 shots=${4:-}
here=$src/tests/home/scripts
work=$(mktemp -d)
trap '[ -n "${KEEPWORK:-}" ] || rm -rf "$work"' EXIT
fail() { echo "$check: $*"; exit 1; }
data=$work/data
pref() { sqlite3 "$data/prefs.sqlite" "select value from prefs where key='$1'"; }
# Integers into a profile that does not exist yet (the game opens what it finds).
seed() {
  mkdir -p "$data"
  sqlite3 "$data/prefs.sqlite" "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, value)"
  for kv in "$@"; do sqlite3 "$data/prefs.sqlite" "INSERT OR REPLACE INTO prefs(key, value) VALUES('${kv%%=*}', ${kv#*=})"; done
}
shot() { [ -n "$shots" ] && echo "--screenshot $1:$shots/$2"; }
run() {  # run SCRIPT SECONDS REMOTE_JSON [args...]
  script=$1 secs=$2 remote=$3
  shift 3
  echo "$remote" > "$work/remote.json"
  "$rollhome" --headless --data-dir "$data" --remote-config "$work/remote.json" --script "$here/$script" \
    --seconds "$secs" --trace "$work/trace.jsonl" "$@" 2>"$work/err" || fail "the game failed: $(cat "$work/err")"
}
# Hub events of the trace after the last start of the home scene, as "name args".
events_home() {
  sed -n "$(grep -n '"scene":"Home"' "$work/trace.jsonl" | tail -1 | cut -d: -f1),\$p" "$work/trace.jsonl" |
    sed -n 's/.*"event":"\([A-Za-z]*\)","args":\(.*\)}$/\1 \2/p'
}
home=false
remote_home='{"FORCE_PLAY_BEGIN": false}'

case "$check" in
spin-countdown)
  # A fresh player at home with no spin starts the twelve-hour countdown; twelve hours later
  # the next visit grants one spin at once, and the spin pays a prize.
  run spin-first.script 3 "$remote_home" --clock 2026-12-23T10:00:00
  start=$(pref lucky-spin-start-time)
  length=$(pref lucky-spin-countdown-time)
  # The home screen opens a fraction of a second after the game starts at the clock's time.
  awk -v s="$start" 'BEGIN { exit !(s >= 1798020000 && s < 1798020002) }' ||
    fail "the countdown started at '$start', expected the clock's 1798020000"
  [ "$length" = "43200" ] || fail "the countdown is '$length' s long, expected 43200"
  [ "$(pref spin-quantity)" = "" ] || [ "$(pref spin-quantity)" = "0" ] || fail "a spin before the countdown ended"
  run spin-after-12h.script 10 "$remote_home" --clock 2026-12-23T22:00:01 $(shot 9.5 popup-lucky-spin.png)
  events_home > "$work/events"
  granted=$(grep -c '^updateSpinCountEvent' "$work/events")
  [ "$granted" -ge 2 ] || fail "no spin granted on the visit after twelve hours ($granted stock updates)"
  grep -q '^openPopupEvent \[2,null\]' "$work/events" || fail "the lucky spin did not open"
  prize=$(sed -n '/^openPopupEvent \[2,null\]/,$p' "$work/events" | grep -cE '^(updateCoinEvent|updateHeartEvent|updateStoreSkinEvent)')
  [ "$prize" -ge 1 ] || fail "the spin paid nothing"
  [ "$(pref spin-quantity)" = "0" ] || fail "spin-quantity is '$(pref spin-quantity)' after spending the spin"
  new=$(pref lucky-spin-start-time)
  [ "$new" != "$start" ] || fail "the used-up countdown was not replaced by a new one"
  echo "$check: ok (countdown from $start for $length s, spin granted after 12 h, $prize prize grants)"
  ;;
treasure-round)
  seed key-quantity=3
  run treasure-round.script 30 '{"FORCE_PLAY_BEGIN": true}' $(shot 13.2 popup-treasure.png)
  events_home > "$work/events"
  grep -q '^openPopupEvent \[5,null\]' "$work/events" || fail "the treasure did not open after the win"
  opened=$(sed -n '/^openPopupEvent \[5,null\]/,$p' "$work/events" | grep -c '^updateKeyTreasureEvent')
  [ "$opened" -eq 3 ] || fail "$opened keys were used, expected 3"
  keys=$(pref key-quantity)
  [ "$keys" = "0" ] || fail "key-quantity is '$keys' after three chests"
  grep -q '"TREASURE_OPEN"' "$data/analytics.jsonl" || fail "no TREASURE_OPEN"
  echo "$check: ok (3 chests opened, key-quantity $keys)"
  ;;
store-skin)
  seed user-coin=800
  run store-skin.script 10 "$remote_home" $(shot 3.2 popup-store.png)
  grep -q '"scene":"Level"' "$work/trace.jsonl" || fail "the level did not start"
  [ "$(pref user-coin)" = "0" ] || fail "user-coin is '$(pref user-coin)' after buying for 800"
  pref unlock-skins | tr ',' '\n' | grep -qx 9 || fail "skin 9 is not owned: '$(pref unlock-skins)'"
  [ "$(pref current-skin)" = "9" ] || fail "the level was played in skin '$(pref current-skin)'"
  echo "$check: ok (bought skin 9 for 800 coins, current-skin $(pref current-skin) in the level)"
  ;;
decor-restart)
  seed user-coin=1000
  run decor-buy.script 8 '{"FORCE_PLAY_BEGIN": false, "SHOW_DECOR": true}'
  [ "$(pref theme-bed)" = "Giuong2" ] || fail "theme-bed is '$(pref theme-bed)'"
  pref theme-unlock-bed | tr ',' '\n' | grep -qx Giuong2 || fail "Giuong2 is not owned: '$(pref theme-unlock-bed)'"
  [ "$(pref user-coin)" = "0" ] || fail "user-coin is '$(pref user-coin)' after buying for 1000"
  run decor-after-restart.script 7 '{"FORCE_PLAY_BEGIN": false, "SHOW_DECOR": true}' $(shot 0.6 room-decorated.png)
  [ "$(pref theme-bed)" = "Giuong2" ] || fail "theme-bed is '$(pref theme-bed)' after the restart"
  echo "$check: ok (bed Giuong2 bought, saved, owned and shown after a restart)"
  ;;
*) fail "unknown check" ;;
esac
