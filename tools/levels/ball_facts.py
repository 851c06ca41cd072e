#!/usr/bin/env python3
"""Measures the ball in the real game, on small test levels made with tmjgen: top speed and how
soon it is reached, a jump from rest, a running jump, the highest step climbed from a standstill.
docs/level-design.md quotes its output; run it again after the ball or the physics change.

usage: ball_facts.py [--rollhome build/rollhome] [--json]
"""

import argparse
import concurrent.futures
import json
import os
import sys
import tempfile

import levelkit
import tmjgen
from levelkit import LevelToolError, Script

START_X = 2.0


def pit_level(width, edge=30, after=30):
    """Flat ground to x edge, a spiked pit width wide, flat ground beyond with the star and goal
    (the ball rolls on against the border: a landing anywhere beyond the pit wins)."""
    lvl = tmjgen.Level(theme="spring")
    right = edge + width + after
    lvl.borders(0, right, -10, 20)
    g = lvl.ground(0, 0)
    g.flat(edge).pit(width).flat(after).close()
    lvl.rect("pit-spikes", edge, -10, width, 0.5)
    lvl.on_ground("player", START_X, lift=0.55)
    lvl.on_ground("star", right - 4, lift=0.5)
    lvl.on_ground("home", right - 1)
    return lvl


def pit_windows(folder, rollhome, edge_time, widths=(4, 8, 12, 16, 18, 20, 21, 22, 23), jobs=4):
    """For spiked pits of each width: the span of take-off times (every 0.02 s, from 1.2 s before
    the ball reaches the edge to 0.1 s after) whose running jump clears it. {width: seconds}."""
    out = {}
    times = [round(edge_time + 0.1 - 0.02 * k, 3) for k in range(66)]
    for width in widths:
        path = pit_level(width).save(os.path.join(folder, "pit-%g.tmj" % width))

        def wins(t):
            text = "scene Level\n1.0 press right\n%s tap jump\n" % levelkit.format_time(t)
            return levelkit.play(path, Script.parse(text), 8, rollhome, stop_on_win=True).won()

        with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
            won = [t for t, ok in zip(times, pool.map(wins, times)) if ok]
        out[width] = round(max(won) - min(won) + 0.02, 2) if won else 0.0
    return out


def flat_level(length=200, wall=None):
    """Flat ground from 0 to length; a wall of height wall at x 12 when given. A star near the end
    (a level without one never gives the ball input)."""
    lvl = tmjgen.Level(theme="spring")
    lvl.borders(0, length, -10, 20)
    g = lvl.ground(0, 0)
    if wall:
        g.flat(12).up(wall).flat(length - 12)
    else:
        g.flat(length)
    g.close()
    lvl.on_ground("player", START_X, lift=0.55)
    lvl.on_ground("star", length - 4, lift=0.5)
    lvl.on_ground("home", length - 1)
    return lvl


def samples(run):
    start = run.level_start() or 0.0
    return [(round(t - start, 3), x, y, e["v"][0], e["v"][1])
            for (t, x, y), e in zip(run.balls(), [e for e in run.events if "ball" in e])]


def x_at(s, t):
    """The ball's x at level time t, between the samples around it."""
    for (t0, x0, *_), (t1, x1, *_) in zip(s, s[1:]):
        if t0 <= t <= t1:
            return x0 + (x1 - x0) * (t - t0) / (t1 - t0)
    raise LevelToolError("no ball sample around %g s" % t)


def landing(air, rest_y):
    """(t, x) where the ball comes back down to rest_y, between the 0.1 s samples."""
    for (t0, x0, y0, _), (t1, x1, y1, _) in zip(air, air[1:]):
        if y0 > rest_y + 0.02 >= y1 and t0 > air[0][0]:
            f = (y0 - rest_y) / (y0 - y1)
            return t0 + f * (t1 - t0), x0 + f * (x1 - x0)
    raise LevelToolError("the ball did not land")


def run_level(folder, lvl, script_text, seconds, rollhome, name):
    path = lvl.save(os.path.join(folder, name + ".tmj"))
    return samples(levelkit.play(path, Script.parse(script_text), seconds, rollhome))


def facts(rollhome=None):
    out = {}
    with tempfile.TemporaryDirectory() as d:
        # Rolling: press right and hold.
        s = run_level(d, flat_level(), "scene Level\n1.0 press right\n", 6, rollhome, "roll")
        rest_y = [y for t, x, y, vx, vy in s if t < 1.0][-1]
        moving = [(t, x, vx) for t, x, y, vx, vy in s if t >= 1.0]
        top = max(vx for _, _, vx in moving)
        t95 = next(t for t, _, vx in moving if vx >= 0.95 * top) - 1.0
        x1 = next(x for t, x, _ in moving if t >= 2.0) - START_X
        out["rest_y"] = round(rest_y, 3)
        out["top_speed"] = round(top, 2)
        out["seconds_to_95_percent"] = round(t95, 2)
        out["distance_first_second"] = round(x1, 2)
        x2 = next(x for t, x, _ in moving if t >= 3.0) - START_X
        out["distance_first_two_seconds"] = round(x2, 2)
        edge_time = next(t for t, x, _ in moving if x >= 30)  # when the ball reaches x 30

        # A jump from rest.
        s = run_level(d, flat_level(), "scene Level\n1.0 tap jump\n", 4, rollhome, "jump")
        air = [(t, y, vy) for t, x, y, vx, vy in s if t > 1.0]
        peak = max(y for _, y, _ in air)
        land, _ = landing([(t, 0.0, y, 0.0) for t, y, _ in air], rest_y)
        out["jump_rise_from_rest"] = round(peak - rest_y, 2)
        out["jump_airtime_from_rest"] = round(land - 1.0, 2)

        # A running jump at top speed.
        s = run_level(d, flat_level(), "scene Level\n1.0 press right\n3.0 tap jump\n", 6, rollhome, "runjump")
        take_off = x_at(s, 3.0)  # the ball rolls at top speed until the jump
        air = [(t, x, y, vx) for t, x, y, vx, vy in s if t > 3.0]
        land_t, land_x = landing(air, rest_y)
        out["running_jump_rise"] = round(max(y for _, _, y, _ in air) - rest_y, 2)
        out["running_jump_distance"] = round(land_x - take_off, 1)
        out["running_jump_airtime"] = round(land_t - 3.0, 2)
        out["top_air_speed"] = round(max(vx for t, _, _, vx in air if t <= land_t), 2)

        # The highest step a jump from a standstill at its foot climbs.
        climbed = None
        for h in (1.5, 1.75, 2.0, 2.25, 2.5, 2.75, 3.0):
            s = run_level(d, flat_level(40, wall=h), "scene Level\n1.0 press right\n3.0 tap jump\n", 5, rollhome,
                          "step")
            if max(x for _, x, _, _, _ in s) > 13.5:
                climbed = h
            else:
                break
        out["highest_step_from_standstill"] = climbed
        windows = pit_windows(d, rollhome, edge_time)
        out["pit_width_to_jump_window"] = windows
        out["widest_pit_running_jump"] = max((w for w, span in windows.items() if span > 0), default=None)

    # The camera: the level scene's orthographic size (half the view's height) at 16:9.
    sizes = levelkit.scene_fields(os.path.join(levelkit.REPO, "content", "scenes", "Level.scene"), "Camera",
                                  "orthographicSize")
    if sizes:
        out["view_height"] = round(2 * sizes[0], 3)
        out["view_width_16_9"] = round(2 * sizes[0] * 16 / 9, 2)
    return out


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--rollhome")
    ap.add_argument("--json", action="store_true")
    a = ap.parse_args(argv)
    try:
        f = facts(a.rollhome)
    except (LevelToolError, StopIteration) as e:
        print("ball_facts: %s" % (e or "the ball did not do what the measurement expects"), file=sys.stderr)
        return 1
    if a.json:
        print(json.dumps(f, indent=1))
    else:
        for k, v in f.items():
            print("%-32s %s" % (k.replace("_", " "), v))
    return 0


if __name__ == "__main__":
    sys.exit(main())
