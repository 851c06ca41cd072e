#!/usr/bin/env python3
"""Measures a level with its replay: the win time, each scripted jump's window and what the level
holds (hazards, enemies, pits, checkpoints, kinds of objects).

A jump's window: the jump (a `tap`/`press` of jump or up; a press moves with its release) is moved
earlier and later in steps (0.05 s) while the other lines stay, until the replay stops winning;
each side's reach is the last shift that still won, the window is the smaller side. The search
stops at a cap (1.0 s, shown as ">=1.0"), and a jump cannot move before the start of its scene.

usage: measure.py LEVEL.tmj [REPLAY.script] [--jobs N] [--json] ...
(the replay defaults to tests/levels/<level name>.script)
"""

import argparse
import concurrent.futures
import json
import os
import sys

import levelkit
from levelkit import LevelToolError, Script


def search_windows(script, won, jobs=4, step=0.05, cap=1.0):
    """For each jump of script: how far it moves each way and still wins.
    won(script) -> bool plays one trial. Trials run jobs at a time; each side is searched outward
    from the replay's own time, a few shifts ahead, and stops at its first loss.
    Returns [{"index", "earlier", "earlier_bound", "later", "later_bound", "window"}]."""
    jumps = script.jumps()
    steps = int(round(cap / step))
    streams = {}
    for j, jump in enumerate(jumps):
        for side in (-1, 1):
            limit = steps
            for k in range(1, steps + 1):
                if script.shifted(jump, side * k * step) is None:
                    limit = k - 1
                    break
            streams[(j, side)] = {"next": 1, "limit": limit, "fail": None, "wins": set(),
                                  "bound": "cap" if limit == steps else "start"}

    def wanted(s):
        return s["next"] <= s["limit"] and (s["fail"] is None or s["next"] < s["fail"])

    def trial(key, k):
        j, side = key
        return won(script.shifted(jumps[j], round(side * k * step, 6)))

    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, jobs)) as pool:
        running = {}
        while True:
            while len(running) < max(1, jobs):
                open_streams = [key for key, s in streams.items() if wanted(s)]
                if not open_streams:
                    break
                key = min(open_streams, key=lambda q: (streams[q]["next"], q))
                k = streams[key]["next"]
                streams[key]["next"] += 1
                running[pool.submit(trial, key, k)] = (key, k)
            if not running:
                break
            done, _ = concurrent.futures.wait(running, return_when=concurrent.futures.FIRST_COMPLETED)
            for f in done:
                key, k = running.pop(f)
                s = streams[key]
                if f.result():
                    s["wins"].add(k)
                elif s["fail"] is None or k < s["fail"]:
                    s["fail"] = k

    results = []
    for j, jump in enumerate(jumps):
        row = {"index": jump[0]}
        for side, name in ((-1, "earlier"), (1, "later")):
            s = streams[(j, side)]
            if s["fail"] is not None:
                row[name], row[name + "_bound"] = round((s["fail"] - 1) * step, 3), None
            else:
                row[name], row[name + "_bound"] = round(s["limit"] * step, 3), s["bound"]
        row["window"] = min(row["earlier"], row["later"])
        results.append(row)
    return results


def measure(level, replay=None, jobs=4, step=0.05, cap=1.0, seconds=120.0, slack=10.0, rollhome=None,
            windows=True, templates=None):
    """Everything measure.py reports about one level, as a dict."""
    name = os.path.splitext(os.path.basename(level))[0]
    replay = replay or os.path.join(levelkit.REPO, "tests", "levels", name + ".script")
    tmj = levelkit.load_json(level)
    script = Script.load(replay)
    base = levelkit.play(level, script, seconds, rollhome, stop_on_win=True)
    if not base.won():
        last = ", ".join("(%.1f, %.1f) at %.1f s" % (x, y, t) for t, x, y in base.balls()[-3:])
        raise LevelToolError("%s: the replay %s does not win the level in %s s (last ball positions: %s)" % (
            name, os.path.basename(replay), levelkit.format_time(seconds), last or "none"))
    finish = base.finish_time()
    trial_seconds = finish + slack

    def won(trial_script):
        return levelkit.play(level, trial_script, trial_seconds, rollhome, stop_on_win=True).won()

    jumps = []
    if windows:
        for row in search_windows(script, won, jobs, step, cap):
            line = script.lines[row["index"]]
            jumps.append({"line": line["line"], "time": line["time"],
                          "action": "%s %s" % (line["verb"], line["arg"]),
                          "earlier": row["earlier"], "earlier_bound": row["earlier_bound"],
                          "later": row["later"], "later_bound": row["later_bound"],
                          "window": row["window"],
                          "window_bound": row["earlier_bound"] if row["earlier"] <= row["later"]
                          else row["later_bound"],
                          "centre": centre_shift(row, step)})
    stats = levelkit.analyse_level(tmj, templates)
    smallest = min(jumps, key=lambda j: j["window"]) if jumps else None
    return {
        "level": name,
        "file": os.path.relpath(level, levelkit.REPO),
        "replay": os.path.relpath(replay, levelkit.REPO),
        "win_time": base.win_time(),
        "theme": theme_of(tmj),
        "windows": windows,
        "jumps": jumps,
        "smallest_window": smallest["window"] if smallest else None,
        "smallest_window_bound": smallest["window_bound"] if smallest else None,
        "step": step,
        "cap": cap,
        "counts": stats["counts"],
        "pits": stats["pits"],
        "width": stats["width"],
        "kinds": stats["kinds"],
        "hurts": base.count("ballHurtEvent"),
    }


def centre_shift(row, step):
    """How far to move a jump to the middle of its window (a multiple of step), or None when a
    side reached the cap or the start (its true end is not known)."""
    if row["earlier_bound"] or row["later_bound"]:
        return None
    return round(round((row["later"] - row["earlier"]) / 2 / step) * step, 3)


def theme_of(tmj):
    for p in tmj.get("properties", []):
        if p.get("name") in ("theme", "LevelTheme.m_theme"):
            return p.get("value")
    return None


def window_text(value, bound):
    """A window or side reach for people: '0.35', '>=1.0' at the cap, '0.4 (start)' at the start."""
    if value is None:
        return "-"
    text = levelkit.format_time(value)
    if bound == "cap":
        return ">=" + text
    if bound == "start":
        return text + " (start)"
    return text


def report_text(m):
    out = ["level %s  (%s, replay %s)" % (m["level"], m["file"], m["replay"]),
           "won in %.2f s%s" % (m["win_time"], ", theme " + m["theme"] if m["theme"] else "")]
    if m["jumps"]:
        out.append("")
        out.append("  jump  line  at (s)   action      earlier   later     window    centre")
        for i, j in enumerate(m["jumps"], 1):
            c = j.get("centre")
            out.append("  %-4d  %-4d  %-7s  %-10s  %-8s  %-8s  %-8s  %s" % (
                i, j["line"], levelkit.format_time(j["time"]), j["action"],
                window_text(j["earlier"], j["earlier_bound"]), window_text(j["later"], j["later_bound"]),
                window_text(j["window"], j["window_bound"]),
                "-" if c is None else ("%+g" % c if c else "0")))
        out.append("smallest window: %s s (steps of %s s, cap %s s)" % (
            window_text(m["smallest_window"], m["smallest_window_bound"]), levelkit.format_time(m["step"]),
            levelkit.format_time(m["cap"])))
    else:
        out.append("no scripted jumps" if m.get("windows", True) else "jump windows not measured")
    c = m["counts"]
    out.append("")
    out.append("hazards %d, enemies %d, bosses %d, pits %d, checkpoints %d; width %s units" % (
        c["hazards"], c["enemies"], c["bosses"], c["pits"], c["checkpoints"], m["width"]))
    out.append("kinds: " + ", ".join("%s %d" % kv for kv in m["kinds"].items()))
    return "\n".join(out)


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0],
                                 formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("level", help="the level file (.tmj)")
    ap.add_argument("replay", nargs="?", help="its replay (default tests/levels/<name>.script)")
    ap.add_argument("--jobs", type=int, default=4, help="trials played at once (default 4)")
    ap.add_argument("--step", type=float, default=0.05, help="shift step in seconds (default 0.05)")
    ap.add_argument("--cap", type=float, default=1.0, help="largest shift tried (default 1.0)")
    ap.add_argument("--seconds", type=float, default=120, help="longest the replay may take (default 120)")
    ap.add_argument("--slack", type=float, default=10,
                    help="seconds a trial may take beyond the replay's own win (default 10)")
    ap.add_argument("--no-windows", action="store_true", help="only the win time and the counts")
    ap.add_argument("--rollhome", help="the game program (default build/rollhome)")
    ap.add_argument("--json", action="store_true", help="print JSON instead of the table")
    a = ap.parse_args(argv)
    if a.step <= 0 or a.cap < a.step or a.jobs < 1:
        ap.error("--step must be positive, --cap at least one step and --jobs at least 1")
    try:
        m = measure(a.level, a.replay, a.jobs, a.step, a.cap, a.seconds, a.slack, a.rollhome, not a.no_windows)
    except LevelToolError as e:
        print("measure: %s" % e, file=sys.stderr)
        return 1
    print(json.dumps(m, indent=1) if a.json else report_text(m))
    return 0


if __name__ == "__main__":
    sys.exit(main())
