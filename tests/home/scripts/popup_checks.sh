#!/bin/sh
# Whole-game checks of the home popups and the room editor through the headless driver.
# usage: popup_checks.sh CHECK ROLLHOME SOURCE_DIR [SCREENSHOT_DIR]
# With SCREENSHOT_DIR the runs also write their pictures there (docs/screenshots holds them):
# spin-countdown popup-lucky-spin.png, treasure-round popup-treasure.png, store-skin
# popup-store.png, decor-restart room-decorated.png, offers popup-unlock-skin.png,
# popup-rate-us.png and popup-shop-special.png.
set -u
check=$1 rollhome=$2 src=$3 shots=${4:-}
. "$src/tests/home/scripts/checks_lib.sh"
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
  run spin-after-12h.script 10 "$remote_home" --clock 2026-12-23T22:00:01 $(shot 1.9 popup-lucky-spin.png)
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
  # Other slots already decorated, so the picture shows a lived-in room.
  seed user-coin=1000 "theme-curtains='Rem2'" "theme-paint='Paint3'" "theme-deco-left='DecoLeft3'" \
    "theme-deco-right='DecoRight2'" "theme-deco='Deco1'"
  run decor-buy.script 8 '{"FORCE_PLAY_BEGIN": false, "SHOW_DECOR": true}'
  [ "$(pref theme-bed)" = "Giuong2" ] || fail "theme-bed is '$(pref theme-bed)'"
  pref theme-unlock-bed | tr ',' '\n' | grep -qx Giuong2 || fail "Giuong2 is not owned: '$(pref theme-unlock-bed)'"
  [ "$(pref user-coin)" = "0" ] || fail "user-coin is '$(pref user-coin)' after buying for 1000"
  run decor-after-restart.script 7 '{"FORCE_PLAY_BEGIN": false, "SHOW_DECOR": true}' $(shot 0.6 room-decorated.png)
  [ "$(pref theme-bed)" = "Giuong2" ] || fail "theme-bed is '$(pref theme-bed)' after the restart"
  echo "$check: ok (bed Giuong2 bought, saved, owned and shown after a restart)"
  ;;
offers)
  # Map level 4 won (a try-out run keeps the saved map level): skin 21 of level 4 is offered,
  # then the rating request of that level, then the special offer.
  seed map-level=4 user-coin=3000
  remote='{"FORCE_PLAY_BEGIN": false, "LEVEL_SHOW_POPUP_RATE_US": 4, "SHOW_SPECIAL_SHOP": "0,1,2,3,4,5,6,7,8,9"}'
  run offers.script 20 "$remote" --level "$src/content/levels/1.tmj" \
    $(shot 7.6 popup-unlock-skin.png) $(shot 14.6 popup-rate-us.png) $(shot 16.8 popup-shop-special.png)
  events_home > "$work/events"
  order=$(grep -E '^(openPopupEvent|closePopupEvent)' "$work/events" | tr '\n' ' ')
  expected="openPopupEvent [4,null] openPopupEvent [3,null] openPopupEvent [6,null] closePopupEvent [4] closePopupEvent [3] closePopupEvent [6] "
  [ "$order" = "$expected" ] || fail "the popups went '$order', expected '$expected'"
  tail -1 "$work/events" | grep -q '^showMainUIEvent' || fail "the home controls did not come back last"
  pref unlock-skins | tr ',' '\n' | grep -qx 21 || fail "the rescue skin 21 is not owned: '$(pref unlock-skins)'"
  [ "$(pref user-heart)" = "1" ] || fail "user-heart is '$(pref user-heart)' after buying one"
  for e in WATCH_AD_UNLOCK_SKIN SPECIAL_SHOP_OPEN SPECIAL_SHOP_BUY_LIVE; do
    grep -q "\"$e\"" "$data/analytics.jsonl" || fail "no $e"
  done
  echo "$check: ok (new skin by advert, rating, a heart from the special offer; then home)"
  ;;
*) fail "unknown check" ;;
esac
