#!/bin/sh
# Every screen of the game laid out on one screen shape, checked by the game itself: at each
# moment below, --check-layout computes the rectangle of every control and label on screen
# and reports one that leaves the screen, lies over another or does not get its own taps
# (the advert banner over Play, say). The shapes the game is made for: 4:3 (1440x1080),
# 16:9 (1920x1080), 19.5:9 (2340x1080), 21:9 (2520x1080), and a phone held upright
# (720x1280), which shows the game in a landscape band.
# usage: layout_checks.sh SIZE ROLLHOME SOURCE_DIR [PICTURE_DIR]
# With PICTURE_DIR the home screen, the store and a level are also pictured there
# (docs/screenshots/sizes holds them: home-SIZE.png, popup-store-SIZE.png, level-SIZE.png);
# with LAYOUT_PICTURES=all every checked moment is pictured (NAME-T-SIZE.png).
set -u
size=$1 rollhome=$2 src=$3 pictures=${4:-}
check=layout-$size
shots=
. "$src/tests/home/scripts/checks_lib.sh"
layout=$src/tests/game/layout
faults=0

# screen NAME SECONDS REMOTE_JSON SCRIPT "T[:PICTURE] ..." [game options...]
screen() {
  name=$1 secs=$2 remote=$3 script=$4 points=$5
  shift 5
  echo "$remote" > "$work/remote.json"
  for p in $points; do
    t=${p%%:*}
    set -- "$@" --check-layout "$t"
    if [ -n "$pictures" ]; then
      if [ "$p" != "$t" ]; then set -- "$@" --screenshot "$t:$pictures/${p#*:}-$size.png"
      elif [ "${LAYOUT_PICTURES:-}" = all ]; then set -- "$@" --screenshot "$t:$pictures/$name-$t-$size.png"
      fi
    fi
  done
  "$rollhome" --headless --data-dir "$data" --remote-config "$work/remote.json" --size "$size" \
    --script "$script" --seconds "$secs" "$@" >/dev/null 2>"$work/err"
  status=$?
  grep '^layout' "$work/err" | sed "s|^|$name: |"
  case $status in
    0) ;;
    5) faults=$((faults + 1)) ;;
    *) fail "$name: the game failed ($status): $(grep -v '^layout\|=====ADS' "$work/err")" ;;
  esac
  rm -rf "$data"
}

home='{"FORCE_PLAY_BEGIN": false, "SHOW_DECOR": true}'
banner='{"FORCE_PLAY_BEGIN": false, "SHOW_DECOR": true, "SHOW_ADS_BANNER": true}'
scripts=$src/tests/home/scripts

# The home screen and the room editor; the home screen again with the banner strip shown.
screen home 6 "$home" "$layout/home.script" "2 5"
screen home-banner 3 "$banner" "$layout/home.script" "2:home"
# The popups: the store's three tabs, the daily reward, the lucky spin and its prize.
screen store 7 "$home" "$layout/store.script" "2.6 4.6:popup-store 6.6"
screen daily-spin 20 "$home" "$layout/daily-spin.script" "2.5 4.8 19"
seed map-level=4 user-coin=3000
screen offers 18 '{"FORCE_PLAY_BEGIN": false, "LEVEL_SHOW_POPUP_RATE_US": 4, "SHOW_SPECIAL_SHOP": "1,2,3,4,5"}' \
  "$scripts/offers.script" "7.6 14.6 16.8" --level "$src/content/levels/1.tmj"
seed key-quantity=3
screen treasure 14 '{"FORCE_PLAY_BEGIN": true}' "$scripts/treasure-round.script" "13.2"
# A level in play, its pause panel (with the banner it asks for), the revive offer, and the
# level-complete screen with the doubled reward for an advert, "No thanks" and the banner.
screen level 6.5 "$banner" "$layout/level.script" "3.4 4.9:level 6.2" --level "$src/content/levels/1.tmj"
screen revive 7 "$banner" "$src/tests/fixtures/revive.script" "6" --level "$src/tests/fixtures/revive.tmj"
seed map-level=6
screen win 12 "$banner" "$layout/win.script" "11" --level "$src/content/levels/1.tmj"

[ "$faults" -eq 0 ] || fail "$faults of the screens above are laid out wrong at $size"
echo "$check: ok (home, room editor, banner, store, daily reward, lucky spin, offers, treasure, level, pause, revive, level complete)"
