#!/bin/sh
# The content steps as the build runs them, one atlas and one rig's pictures at a time
# (content/CMakeLists.txt): a step leaves the others' files alone, the prunes clear only what lost
# its source, rig pictures make an atlas of their own that no art step takes for a stale one, and
# `rollhome-content check` run from the repository root finds the rigs the build made.
# usage: content_build_steps.sh rollhome-assets rollhome-content SOURCE_DIR BUILD_DIR
set -u
assets=$1
content=$2
src=$3
build=$4
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# Exit status of a command, with its stdout and stderr kept in files.
run() { "$@" >"$tmp/out" 2>"$tmp/err"; echo $?; }
expect() {  # expect STATUS WHAT COMMAND...
  want=$1 what=$2
  shift 2
  got=$(run "$@")
  [ "$got" = "$want" ] || fail "$what: status $got, expected $want ($(cat "$tmp/err"))"
}

mkdir -p "$tmp/art/hud" "$tmp/art/fx" "$tmp/rigs"
box='<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 8 8"><rect width="8" height="8"/></svg>'
echo "$box" >"$tmp/art/hud/a.svg"
echo "$box" >"$tmp/art/fx/spark.svg"
# A rig whose root holds one slot: drawn ones named as given, and "img", which shows existing
# art only and so draws nothing.
rig() {
  cat <<SVG
<svg xmlns="http://www.w3.org/2000/svg" xmlns:inkscape="http://www.inkscape.org/namespaces/inkscape" viewBox="0 0 64 64">
  <g inkscape:label="bone:root">
    <circle inkscape:label="pivot" cx="32" cy="64" r="2"/>
    $1
  </g>
</svg>
SVG
}
drawn() { rig "<g inkscape:label=\"slot:$1\"><rect x=\"16\" y=\"16\" width=\"32\" height=\"48\" fill=\"#f00\"/></g>"; }
drawn body >"$tmp/rigs/t.svg"
drawn head >"$tmp/rigs/u.svg"
rig '<g inkscape:label="slot:spark"><image href="../art/fx/spark.svg" x="0" y="0" width="64" height="64"/></g>' \
  >"$tmp/rigs/img.svg"
: >"$tmp/rigs/t.anim"
: >"$tmp/rigs/u.anim"
: >"$tmp/rigs/img.anim"
pics=$tmp/rig-art
out=$tmp/atlases
pictures() { "$assets" rig --in "$tmp/rigs" --art "$tmp/art" --pictures-out "$pics" "$@"; }
atlas() { "$assets" atlas --in "$tmp/art" --in "$pics" --out "$out" "$@"; }

# One rig's pictures at a time; another rig's step leaves them as they are.
expect 0 "pictures of t" pictures --only t
[ -f "$pics/t/body.svg" ] || fail "t's picture is not in rig-art/t"
[ -e "$pics/u" ] && fail "the step of t drew u"
expect 0 "pictures of u" pictures --only u
expect 0 "pictures of img" pictures --only img
[ -e "$pics/img" ] && fail "img draws nothing, yet has pictures"
drawn neck >"$tmp/rigs/u.svg"  # u's slot renamed, u's step not run again yet
expect 0 "pictures of t again" pictures --only t
[ -f "$pics/u/head.svg" ] || fail "the step of t touched u's pictures"
expect 0 "pictures of u again" pictures --only u
[ -f "$pics/u/neck.svg" ] && [ ! -e "$pics/u/head.svg" ] || fail "u's renamed slot left its old picture"

# Each atlas on its own, from the art and the rig pictures; the prune keeps the rigs' atlases.
for a in hud fx t u; do expect 0 "atlas $a" atlas --only "$a"; done
expect 0 "atlas prune" atlas --prune
for a in hud fx t u; do [ -f "$out/$a.atlas.json" ] || fail "atlas $a is missing after the prune"; done
grep -q '"neck"' "$out/u.atlas.json" || fail "u's atlas does not hold its picture"
expect 0 "atlas hud again" atlas --only hud
[ -f "$out/t.atlas.json" ] || fail "the step of hud cleared the atlas of rig t"

# A rig that draws nothing has no atlas: a fault unless the step allows it, and then its old
# files go.
expect 1 "atlas img without --allow-empty" atlas --only img
grep -q "no art for the atlas 'img'" "$tmp/err" || fail "the fault does not name the atlas: $(cat "$tmp/err")"
printf '{"name": "img", "pages": [{"file": "img-0.png"}], "sprites": {}}' >"$out/img.atlas.json"
echo x >"$out/img-0.png"
expect 0 "atlas img --allow-empty" atlas --only img --allow-empty
[ -e "$out/img.atlas.json" ] || [ -e "$out/img-0.png" ] && fail "img's old atlas files stayed"
expect 2 "--allow-empty alone" atlas --allow-empty

# A sprite drawn by the rig and made by the art too is a fault naming both files.
mkdir -p "$tmp/art/t"
echo "$box" >"$tmp/art/t/body.svg"
expect 1 "a sprite made twice" atlas --only t
grep -q "sprite t/body is also made by" "$tmp/err" || fail "the twice-made sprite is not named: $(cat "$tmp/err")"
rm -r "$tmp/art/t"

# A rig whose source is gone: the rig prune clears its pictures, then the atlas prune its atlas.
rm "$tmp/rigs/u.svg" "$tmp/rigs/u.anim"
expect 0 "rig prune" pictures --prune
[ -e "$pics/u" ] && fail "the rig prune left the pictures of u"
[ -f "$pics/t/body.svg" ] || fail "the rig prune cleared the pictures of t"
expect 0 "atlas prune after u went" atlas --prune
[ -e "$out/u.atlas.json" ] && fail "the atlas of u stayed"
[ -f "$out/t.atlas.json" ] || fail "the atlas prune cleared the atlas of t"

# Wrong use: status 2; a rig without a source: status 1, naming it.
expect 2 "--only with --prune" pictures --only t --prune
expect 1 "an unknown rig" pictures --only nosuch
grep -q "nosuch.svg: no such rig source" "$tmp/err" || fail "the unknown rig is not named: $(cat "$tmp/err")"

# `rollhome-content check` by hand from the repository root reads build/content/rigs; without
# it the rigs drawn as SVG are unknown.
root=$tmp/repo
mkdir -p "$root/build/content" "$root/build/resources"
ln -s "$src/content" "$root/content"
ln -s "$src/tests" "$root/tests"
ln -s "$build/resources/atlases" "$root/build/resources/atlases"
(cd "$root" && "$content" check) >"$tmp/out" 2>"$tmp/err"
grep -q "unknown rig" "$tmp/err" || fail "without built rigs the check found no unknown rig: $(head -3 "$tmp/err")"
ln -s "$build/content/rigs" "$root/build/content/rigs"
(cd "$root" && "$content" check) >"$tmp/out" 2>"$tmp/err" || fail "check from the repository root: $(head -3 "$tmp/err")"
expect 2 "check --rigs of a missing folder" "$content" check --content "$src/content" --rigs "$tmp/nowhere"

[ "$failures" -eq 0 ] && echo "content_build_steps: all checks passed"
[ "$failures" -eq 0 ]
