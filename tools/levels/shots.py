#!/usr/bin/env python3
"""Screenshots of a level along its replay, so designers see what a player sees.

usage: shots.py LEVEL.tmj [REPLAY.script] [--every S] [--at T,T,...] [--at-x X,X,...]
                [--out DIR] [--size WxH]

Times are seconds from the start of the level (not of the program). --every S shoots every S
seconds from the start to the goal (or to the end of the replay's run); --at-x shoots when the ball
first reaches each x (units). The replay defaults to tests/levels/<name>.script; without one the ball
stands at the start. Writes DIR/NAME-TTT.TTs.png and DIR/index.md (time, ball position, file).
"""

import argparse
import os
import sys

import levelkit
from levelkit import LevelToolError, Script


def number_list(text):
    try:
        return [float(v) for v in text.split(",") if v.strip()]
    except ValueError:
        raise argparse.ArgumentTypeError("expected numbers separated by commas, not '%s'" % text)


def plan(run, every=None, at=(), at_x=(), seconds=None):
    """[(level time, why)] of the shots, from a first run's trace."""
    start = run.level_start() or 0.0
    end = run.win_time()
    if end is None:
        end = (seconds or 0) - start
    shots = []
    if every:
        k = 0
        while k * every <= end + 1e-9:
            shots.append((round(k * every, 3), "every %gs" % every))
            k += 1
        if run.win_time() is not None and shots and abs(shots[-1][0] - end) > 1e-6:
            shots.append((round(end, 3), "goal"))
    for t in at:
        shots.append((t, "at %gs" % t))
    balls = run.balls()
    for x in at_x:
        hit = next((s for s in balls if s[1] >= x and s[0] >= start), None)
        if hit is None:
            raise LevelToolError("the ball never reaches x %g in this replay" % x)
        shots.append((round(hit[0] - start, 3), "ball at x %g" % x))
    return sorted(set(shots))


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0],
                                 formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("level")
    ap.add_argument("replay", nargs="?")
    ap.add_argument("--every", type=float, help="a shot every S seconds of the replay")
    ap.add_argument("--at", type=number_list, default=[], help="shots at these level times")
    ap.add_argument("--at-x", type=number_list, default=[], help="shots when the ball first reaches these x")
    ap.add_argument("--out", default="level-shots", help="folder for the pictures (default ./level-shots)")
    ap.add_argument("--size", help="picture size WxH (default the game's 1280x720)")
    ap.add_argument("--seconds", type=float, default=120, help="longest run (default 120)")
    ap.add_argument("--rollhome", help="the game program (default build/rollhome)")
    a = ap.parse_args(argv)
    if a.every is not None and a.every <= 0:
        ap.error("--every needs a positive number of seconds")
    if not (a.every or a.at or a.at_x):
        a.every = 5.0
    name = os.path.splitext(os.path.basename(a.level))[0]
    replay = a.replay or os.path.join(levelkit.REPO, "tests", "levels", name + ".script")
    try:
        script = Script.load(replay) if (a.replay or os.path.isfile(replay)) else Script.parse("scene Level\n")
        first = levelkit.play(a.level, script, a.seconds, a.rollhome, size=a.size)
        shots = plan(first, a.every, a.at, a.at_x, a.seconds)
        start = first.level_start() or 0.0
        os.makedirs(a.out, exist_ok=True)
        files = [os.path.join(a.out, "%s-%06.2fs.png" % (name, t)) for t, _ in shots]
        last = max([t for t, _ in shots] + [0]) + start + 0.5
        run = levelkit.play(a.level, script, min(a.seconds, last), a.rollhome,
                            screenshots=[(start + t, f) for (t, _), f in zip(shots, files)], size=a.size)
    except LevelToolError as e:
        print("shots: %s" % e, file=sys.stderr)
        return 1
    rows = ["# %s: %d shots" % (name, len(shots)), "",
            "| Level time (s) | Why | Ball (x, y) | File |", "|---|---|---|---|"]
    missing = []
    for (t, why), f in zip(shots, files):
        ball = run.ball_at(start + t)
        where = "(%.1f, %.1f)" % (ball[1], ball[2]) if ball else "-"
        if not os.path.isfile(f):
            missing.append(f)
        rows.append("| %.2f | %s | %s | %s |" % (t, why, where, os.path.basename(f)))
        print("%7.2f s  %-16s ball %-14s %s" % (t, why, where, f))
    with open(os.path.join(a.out, "index.md"), "w", encoding="utf-8") as f:
        f.write("\n".join(rows) + "\n")
    if missing:
        print("shots: the game wrote no picture for %s" % ", ".join(missing), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
