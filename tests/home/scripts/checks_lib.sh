# Shared by the home and popup checks: a work folder, the profile store, runs of the game.
# Expects check, rollhome, src and shots to be set.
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
