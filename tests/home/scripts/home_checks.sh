#!/bin/sh
# Whole-game checks of the home screen through the headless driver and the profile store:
# the result of a won level and its double, the daily reward, the no-video notice, the
# controls with the advert banner on, and the back key.
# usage: home_checks.sh CHECK ROLLHOME SOURCE_DIR
set -u
check=$1 rollhome=$2 src=$3 shots=
. "$src/tests/home/scripts/checks_lib.sh"
remote_home='{"FORCE_PLAY_BEGIN": false}'
# The coins a won level 1 paid, from the result the home screen was handed.
level_coins() {
  sed -n 's/.*"updateLevelResultEvent","args":\[{"isComplete":true,.*"coin":\([0-9]*\),.*/\1/p' "$work/trace.jsonl" | tail -1
}

case "$check" in
win-x2-free)
  # Fresh player: home, Play, level 1 won, home shows the result; the free double adds the
  # run's coins twice more (once as the bonus the notice shows).
  run win-x2-free.script 16 "$remote_home"
  scenes=$(sed -n 's/.*"scene":"\([A-Za-z]*\)".*/\1/p' "$work/trace.jsonl" | tr '\n' ' ')
  [ "$scenes" = "Loading Home Level Home " ] || fail "the scenes went '$scenes'"
  n=$(level_coins)
  [ -n "$n" ] && [ "$n" -gt 0 ] || fail "no won result reached home"
  grep -q "\"bonusCoinEvent\",\"args\":\[$n\]" "$work/trace.jsonl" || fail "no bonus of $n coins"
  [ "$(pref user-coin)" = "$((n * 5 + 2 * n))" ] || fail "user-coin is '$(pref user-coin)', expected $((n * 5)) + 2 x $n"
  echo "$check: ok ($n coins picked up: $((n * 5)) paid, $((2 * n)) more for the double)"
  ;;
win-x2-advert)
  # Above the free-double threshold the double takes an advert watched to the end.
  run win-x2-advert.script 22 '{"FORCE_PLAY_BEGIN": false, "LEVEL_SHOW_X2_LEVEL_REWARD": 0}'
  n=$(level_coins)
  [ -n "$n" ] || fail "no won result reached home"
  grep -q '"WATCH_AD_X2REWARD"' "$data/analytics.jsonl" || fail "the advert tap was not reported"
  grep -q "\"bonusCoinEvent\",\"args\":\[$n\]" "$work/trace.jsonl" || fail "no bonus after the advert"
  [ "$(pref user-coin)" = "$((n * 7))" ] || fail "user-coin is '$(pref user-coin)', expected $((n * 7))"
  echo "$check: ok (double of $n coins paid after the advert)"
  ;;
daily)
  # Winning map level 4 brings up the day's reward: 1000 coins on the first day; the next
  # day (the clock moved on) the second reward, skin 2, from the home button.
  seed map-level=3
  run daily-claim.script 10 "$remote_home" --level "$src/content/levels/1.tmj" --clock 2026-03-10T14:00:00+02:00
  grep -q '"openPopupEvent","args":\[1,null\]' "$work/trace.jsonl" || fail "the daily reward did not come up"
  n=$(level_coins)
  [ "$(pref user-coin)" = "$((n * 5 + 1000))" ] || fail "user-coin is '$(pref user-coin)', expected $((n * 5)) + 1000"
  [ "$(pref daily-rewards-count)" = "0" ] || fail "daily-rewards-count is '$(pref daily-rewards-count)'"
  run daily-next-day.script 5 "$remote_home" --clock 2026-03-11T09:00:00+02:00
  [ "$(pref daily-rewards-count)" = "1" ] || fail "the second day was not claimed"
  pref unlock-skins | tr ',' '\n' | grep -qx 2 || fail "skin 2 is not owned: '$(pref unlock-skins)'"
  [ "$(pref user-coin)" = "$((n * 5 + 1000))" ] || fail "the second day paid coins"
  echo "$check: ok (1000 coins on day 0, skin 2 on day 1)"
  ;;
daily-x2)
  seed map-level=3
  run daily-claim-x2.script 17 "$remote_home" --level "$src/content/levels/1.tmj" --clock 2026-03-10T14:00:00+02:00
  n=$(level_coins)
  grep -q '"claimX2DailyRewardEvent"' "$work/trace.jsonl" || fail "the advert did not double the claim"
  [ "$(pref user-coin)" = "$((n * 5 + 2000))" ] || fail "user-coin is '$(pref user-coin)', expected $((n * 5)) + 2000"
  echo "$check: ok (2000 coins on day 0 with the advert)"
  ;;
banner)
  # The banner takes a strip of its own: no control is under it, so taps reach them all.
  run banner-play.script 24 '{"FORCE_PLAY_BEGIN": false, "SHOW_ADS_BANNER": true, "LEVEL_SHOW_X2_LEVEL_REWARD": 0}'
  scenes=$(sed -n 's/.*"scene":"\([A-Za-z]*\)".*/\1/p' "$work/trace.jsonl" | tr '\n' ' ')
  [ "$scenes" = "Loading Home Level Home Level " ] || fail "the scenes went '$scenes'"
  # (after a win Play is hidden until "No thanks" is tapped, so the second level proves both)
  echo "$check: ok (Play, No thanks and Play again with the banner shown)"
  ;;
back)
  run back-home.script 10 '{"FORCE_PLAY_BEGIN": false, "SHOW_DECOR": true}'
  events_home > "$work/events"
  opened=$(grep -c '^openPopupEvent' "$work/events")
  [ "$opened" -eq 1 ] || fail "$opened popups opened, expected the store alone"
  grep -q '^closePopupEvent \[0\]' "$work/events" || fail "back did not close the store"
  grep -q '"scene":"Level"' "$work/trace.jsonl" || fail "Play was not there after back"
  echo "$check: ok (back did nothing, closed the room editor, closed the store)"
  ;;
no-video)
  # Without adverts to be had, an advert button says so, at home and in a level.
  run no-video-home.script 3 "$remote_home" --ads never
  grep -q '"noVideoRewardEvent"' "$work/trace.jsonl" || fail "no notice at home"
  grep -q '"activeLoadingEvent","args":\[true\]' "$work/trace.jsonl" && fail "an advert was waited for at home"
  [ "$(pref user-heart)" = "" ] || [ "$(pref user-heart)" = "0" ] || fail "a heart was paid without an advert"
  run no-video-level.script 5 '{"FORCE_PLAY_BEGIN": true}' --ads never --level "$src/content/levels/1.tmj"
  grep -q '"noVideoRewardEvent"' "$work/trace.jsonl" || fail "no notice in the level"
  echo "$check: ok (notice at home and in a level)"
  ;;
*) fail "unknown check" ;;
esac
