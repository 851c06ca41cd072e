#!/bin/sh
# The game's folders are layers, and this holds the code to them:
# - a game file includes the engine (platform/), its own folder and the layers its folder uses
#   (declared with rh_game_layer in src/CMakeLists.txt), nothing above;
# - no game file includes SDL or Box2D, itself or through an engine header: they stay inside the
#   engine, which links them PRIVATE (Box2D's headers sit on the system path, so only this can
#   refuse them);
# - the engine includes no game header;
# - every folder of src/ besides platform/ and app/ is a declared layer.
# usage: check_layers.sh SRC_DIR LAYER=USED,USED... ...   (e.g. play=core,services,startup)
set -u
src=$1
shift
[ -d "$src/platform" ] || { echo "check_layers: $src is not the source folder"; exit 2; }
cd "$src" || exit 2
find . -path ./app -prune -o \( -name '*.h' -o -name '*.cpp' \) -print | sed 's|^\./||' | sort |
awk -v layers="$*" '
function top(path,   i) { i = index(path, "/"); return i ? substr(path, 1, i - 1) : "" }
function thirdParty(inc) { return inc ~ /^(SDL2?\/|SDL[A-Za-z0-9_]*\.h$|box2d\/)/ }
BEGIN {
  n = split(layers, decl, " ")
  for (i = 1; i <= n; i++) {
    split(decl[i], kv, "=")
    isLayer[kv[1]] = 1
    allowed[kv[1] SUBSEP kv[1]] = 1
    allowed[kv[1] SUBSEP "platform"] = 1
    m = split(kv[2], uses, ",")
    for (j = 1; j <= m; j++) if (uses[j] != "") allowed[kv[1] SUBSEP uses[j]] = 1
    usesText[kv[1]] = kv[2]
    gsub(/,/, ", ", usesText[kv[1]])
  }
  bad = 0
}
{
  file = $0
  f = top(file)
  files[++count] = file
  if (f != "" && f != "platform" && !(f in isLayer) && !(f in reported)) {
    reported[f] = 1
    printf "src/%s: a game folder that is no layer: declare it with rh_game_layer(%s USES ...) in src/CMakeLists.txt\n", f, f
    bad = 1
  }
  line = 0
  while ((getline text < file) > 0) {
    line++
    if (text !~ /^[ \t]*#[ \t]*include[ \t]*[<"]/) continue
    inc = text
    sub(/^[ \t]*#[ \t]*include[ \t]*[<"]/, "", inc)
    sub(/[>"].*$/, "", inc)
    k = ++incs[file]
    incName[file, k] = inc
    incLine[file, k] = line
    if (thirdParty(inc)) tainted[file] = "<" inc ">"
  }
  close(file)
}
END {
  # Engine headers that bring SDL or Box2D in, directly or through each other.
  do {
    changed = 0
    for (c = 1; c <= count; c++) {
      file = files[c]
      if (top(file) != "platform" || (file in tainted)) continue
      for (k = 1; k <= incs[file]; k++)
        if (incName[file, k] in tainted) {
          tainted[file] = tainted[incName[file, k]]
          changed = 1
          break
        }
    }
  } while (changed)

  for (c = 1; c <= count; c++) {
    file = files[c]
    f = top(file)
    for (k = 1; k <= incs[file]; k++) {
      inc = incName[file, k]
      where = "src/" file ":" incLine[file, k]
      t = top(inc)
      if (f == "platform") {
        if (t != "" && t != "platform" && !thirdParty(inc) && (t in isLayer || t == "app")) {
          printf "%s: includes %s: the engine includes no game header\n", where, inc
          bad = 1
        }
        continue
      }
      if (thirdParty(inc)) {
        printf "%s: includes <%s>: SDL and Box2D stay inside the engine (src/platform)\n", where, inc
        bad = 1
      } else if (inc in tainted) {
        printf "%s: includes %s, which brings in %s: SDL and Box2D stay inside the engine\n", where, inc, tainted[inc]
        bad = 1
      } else if (t != "" && (t in isLayer || t == "app") && !((f, t) in allowed)) {
        if (usesText[f] == "")
          printf "%s: includes %s: %s/ may include only platform/ and %s/\n", where, inc, f, f
        else
          printf "%s: includes %s: %s/ may include only platform/, %s/ and the layers it uses (%s)\n", where, inc, f, f, usesText[f]
        bad = 1
      }
    }
  }
  if (!bad) printf "check_layers: %d files keep to their layers\n", count
  exit bad
}'
