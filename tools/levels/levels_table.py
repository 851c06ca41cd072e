#!/usr/bin/env python3
"""Writes docs/levels.md: every level of the default order measured with its replay (win time,
jump windows, checkpoints, hazards, enemies, pits, kinds used) and a summary per world of ten.

usage: levels_table.py [--out docs/levels.md] [--jobs N] [--fresh] [--keep-going]

Measurements are kept in build/level-measures, keyed by the level, its replay, the game program,
the templates and the measuring code, so only changed levels are played again (--fresh plays all).
"""

import argparse
import glob
import hashlib
import json
import os
import sys

import levelkit
import measure
from levelkit import LevelToolError

# Kinds every level has; the table lists the others.
STRUCTURE = {"ground", "border", "player", "home", "level-sign"}


def file_digest(path, h=None):
    h = h or hashlib.sha256()
    with open(path, "rb") as f:
        for block in iter(lambda: f.read(1 << 20), b""):
            h.update(block)
    return h


def environment_digest(rollhome, content):
    """What every measurement depends on besides its level and replay: the game, the templates and
    the measuring code itself."""
    h = hashlib.sha256()
    file_digest(rollhome, h)
    for module in (levelkit, measure):
        file_digest(module.__file__, h)
    for path in sorted(glob.glob(os.path.join(content, "templates", "*", "*.json"))):
        h.update(os.path.relpath(path, content).encode())
        file_digest(path, h)
    return h.hexdigest()


def measure_cached(level, replay, env, cache, settings, fresh):
    h = hashlib.sha256(env.encode())
    file_digest(level, h)
    file_digest(replay, h)
    h.update(json.dumps(settings, sort_keys=True).encode())
    path = os.path.join(cache, h.hexdigest()[:32] + ".json")
    if not fresh and os.path.isfile(path):
        try:
            return levelkit.load_json(path)
        except LevelToolError:
            pass  # a damaged entry is measured again
    m = measure.measure(level, replay, **settings)
    os.makedirs(cache, exist_ok=True)
    tmp = path + ".tmp"
    with open(tmp, "w", encoding="utf-8") as f:
        json.dump(m, f, indent=1)
    os.replace(tmp, path)
    return m


def windows_text(m):
    return " ".join(measure.window_text(j["window"], j["window_bound"]) for j in m["jumps"]) or "-"


def kinds_text(m):
    return ", ".join("%s %d" % (k, n) for k, n in m["kinds"].items() if k not in STRUCTURE) or "-"


def world_summary(order, measured):
    """Per world of ten places: the levels, their play time and the smallest window."""
    worlds = []
    for w in range(0, len(order), 10):
        names = order[w:w + 10]
        ms = [measured[n] for n in names if n in measured]
        jumps = [(j["window"], j["window_bound"], m["level"]) for m in ms for j in m["jumps"]]
        smallest = min(jumps, key=lambda j: j[0]) if jumps else None
        worlds.append({"world": w // 10 + 1, "first": names[0], "last": names[-1],
                       "time": round(sum(m["win_time"] for m in ms), 2), "smallest": smallest,
                       "missing": [n for n in names if n not in measured]})
    return worlds


def render(order, measured, failures, step, cap):
    total = sum(m["win_time"] for m in measured.values())
    lines = [
        "# Levels",
        "",
        "Made by `tools/levels/levels_table.py` from the levels in the default order and their replays",
        "(`tests/levels/<name>.script`); do not edit by hand, run the script again. Win time: seconds",
        "from the level's start to the goal in the replay. A jump's window: how far its replay line",
        "can move earlier or later (steps of %s s, up to %s s) and the replay still wins; the smaller"
        % (levelkit.format_time(step), levelkit.format_time(cap)),
        "side counts (\">=\" reached the cap, \"(start)\" the start of the level). Pits: gaps in the",
        "ground between the side borders. Kinds: the objects besides ground, borders, player, goal and",
        "level sign. See `docs/formats/levels.md` for how to measure one level.",
        "",
        "## Summary",
        "",
        "- Levels: %d, total play time of their replays: %.1f s (%.1f min)." % (
            len(measured), total, total / 60),
    ]
    if failures:
        lines.append("- Not measured: " + "; ".join("%s (%s)" % f for f in failures))
    lines += ["", "| World | Places | Play time (s) | Smallest window (s) |", "|---|---|---|---|"]
    for w in world_summary(order, measured):
        s = w["smallest"]
        smallest = "%s (level %s)" % (measure.window_text(s[0], s[1]), s[2]) if s else "-"
        missing = " (not measured: %s)" % ", ".join(w["missing"]) if w["missing"] else ""
        lines.append("| %d | %s to %s%s | %.1f | %s |" % (w["world"], w["first"], w["last"], missing, w["time"],
                                                        smallest))
    lines += ["", "## Levels", "",
              "| # | Level | Theme | Win time (s) | Jumps | Smallest window (s) | Windows (s), in replay order "
              "| Checkpoints | Hazards | Enemies | Pits | Kinds used |",
              "|---|---|---|---|---|---|---|---|---|---|---|---|"]
    for place, name in enumerate(order, 1):
        m = measured.get(name)
        if not m:
            lines.append("| %d | %s | | not measured | | | | | | | | |" % (place, name))
            continue
        c = m["counts"]
        lines.append("| %d | %s | %s | %.2f | %d | %s | %s | %d | %d | %d | %d | %s |" % (
            place, name, m["theme"] or "", m["win_time"], len(m["jumps"]),
            measure.window_text(m["smallest_window"], m["smallest_window_bound"]), windows_text(m),
            c["checkpoints"], c["hazards"], c["enemies"] + c["bosses"], c["pits"], kinds_text(m)))
    lines += ["", "## Jumps", "",
              "Each scripted jump by its replay time: how far it can move earlier / later.", ""]
    for name in order:
        m = measured.get(name)
        if m and m["jumps"]:
            lines.append("- %s: %s" % (name, "; ".join(
                "%s s: earlier %s, later %s" % (levelkit.format_time(j["time"]), measure.window_text(j["earlier"], j["earlier_bound"]),
                                  measure.window_text(j["later"], j["later_bound"])) for j in m["jumps"])))
    return "\n".join(lines) + "\n"


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--out", default=os.path.join(levelkit.REPO, "docs", "levels.md"))
    ap.add_argument("--content", default=os.path.join(levelkit.REPO, "content"))
    ap.add_argument("--replays", default=os.path.join(levelkit.REPO, "tests", "levels"))
    ap.add_argument("--rollhome", default=levelkit.default_rollhome())
    ap.add_argument("--cache", default=os.path.join(levelkit.REPO, "build", "level-measures"))
    ap.add_argument("--jobs", type=int, default=4, help="trials played at once (default 4)")
    ap.add_argument("--step", type=float, default=0.05)
    ap.add_argument("--cap", type=float, default=1.0)
    ap.add_argument("--fresh", action="store_true", help="measure every level again")
    ap.add_argument("--keep-going", action="store_true",
                    help="write the table even when some levels cannot be measured (they are marked)")
    ap.add_argument("--json", help="also write all measurements to this file")
    a = ap.parse_args(argv)
    try:
        order = levelkit.default_order(a.content)
        if not os.path.isfile(a.rollhome):
            raise LevelToolError("%s: the game is not built (make build)" % a.rollhome)
        env = environment_digest(a.rollhome, a.content)
    except LevelToolError as e:
        print("levels_table: %s" % e, file=sys.stderr)
        return 1
    settings = {"jobs": a.jobs, "step": a.step, "cap": a.cap, "rollhome": a.rollhome}
    measured, failures = {}, []
    for place, name in enumerate(order, 1):
        level = os.path.join(a.content, "levels", name + ".tmj")
        replay = os.path.join(a.replays, name + ".script")
        try:
            for path, what in ((level, "level file"), (replay, "replay")):
                if not os.path.isfile(path):
                    raise LevelToolError("no %s %s" % (what, os.path.relpath(path, levelkit.REPO)))
            m = measure_cached(level, replay, env, a.cache, settings, a.fresh)
            measured[name] = m
            print("%2d. level %-6s won in %6.2f s, smallest window %s" % (
                place, name, m["win_time"], measure.window_text(m["smallest_window"], m["smallest_window_bound"])),
                file=sys.stderr)
        except LevelToolError as e:
            failures.append((name, str(e)))
            print("%2d. level %-6s NOT MEASURED: %s" % (place, name, e), file=sys.stderr)
    if failures and not a.keep_going:
        print("levels_table: %d level(s) not measured; %s left as it was (--keep-going writes it anyway)"
              % (len(failures), a.out), file=sys.stderr)
        return 1
    text = render(order, measured, failures, a.step, a.cap)
    os.makedirs(os.path.dirname(os.path.abspath(a.out)), exist_ok=True)
    with open(a.out + ".tmp", "w", encoding="utf-8") as f:
        f.write(text)
    os.replace(a.out + ".tmp", a.out)
    if a.json:
        with open(a.json, "w", encoding="utf-8") as f:
            json.dump([measured[n] for n in order if n in measured], f, indent=1)
    print("wrote %s (%d levels)" % (a.out, len(measured)), file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
