#!/usr/bin/env python3
"""Tests of the level tools (tools/levels): replay scripts and their shifts, the jump-window search
(on a stand-in for the game and on a tiny real level), the level counts, the default order, the
table, and tmjgen's maps as the content tool converts them.

usage: levels_tools_test.py [ROLLHOME ROLLHOME_CONTENT]   (default: build/rollhome, build/tools/...)
"""

import json
import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.normpath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, os.path.join(REPO, "tools", "levels"))

import levelkit  # noqa: E402
import levels_table  # noqa: E402
import measure  # noqa: E402
import shots  # noqa: E402
import tmjgen  # noqa: E402
from levelkit import LevelToolError, Script  # noqa: E402

ROLLHOME = levelkit.default_rollhome()
CONTENT_TOOL = levelkit.default_content_tool()


def times(script):
    return [(l["time"], l["verb"], l["arg"]) if l["kind"] == "act" else ("scene", l["name"]) for l in script.lines]


class ScriptTest(unittest.TestCase):
    TEXT = "\n".join([
        "scene Level",
        "0.5 press right   # roll",
        "2.0 tap jump",
        "3.0 press jump",
        "3.2 release jump",
        "4.0 tap up",
        "scene Home",
        "1.0 tap jump",
    ])

    def test_jumps_are_taps_and_presses_of_jump_and_up(self):
        s = Script.parse(self.TEXT)
        found = [(s.lines[i]["time"], s.lines[i]["verb"], r and s.lines[r]["time"]) for i, r in s.jumps()]
        self.assertEqual(found, [(2.0, "tap", None), (3.0, "press", 3.2), (4.0, "tap", None), (1.0, "tap", None)])

    def test_a_moved_jump_is_sorted_into_its_scene_and_a_press_takes_its_release(self):
        s = Script.parse(self.TEXT)
        jumps = s.jumps()
        later = s.shifted(jumps[0], 1.5)   # 2.0 -> 3.5: after the press and its release
        self.assertEqual(times(later)[1:6], [(0.5, "press", "right"), (3.0, "press", "jump"),
                                             (3.2, "release", "jump"), (3.5, "tap", "jump"), (4.0, "tap", "up")])
        held = s.shifted(jumps[1], -0.65)  # press 3.0 -> 2.35 and release 3.2 -> 2.55
        self.assertEqual(times(held)[2:5], [(2.0, "tap", "jump"), (2.35, "press", "jump"), (2.55, "release", "jump")])
        # the Home scene's jump stays after "scene Home", however far the level's jumps move
        self.assertEqual(times(s.shifted(jumps[2], 0.9))[-2:], [("scene", "Home"), (1.0, "tap", "jump")])
        self.assertIsNone(s.shifted(jumps[3], -1.05), "a jump cannot move before its scene starts")
        again = Script.parse(later.text())
        self.assertEqual(times(again), times(later), "a written script reads back the same")

    def test_bad_lines_are_named(self):
        for text, message in [("0.5 press sideways", "unknown control 'sideways'"),
                              ("soon tap jump", "expected a time"),
                              ("-1 tap jump", "zero or more"),
                              ("1 hold jump", "unknown action 'hold'"),
                              ("1 tap", "expected '<seconds> <action> <argument>'")]:
            with self.assertRaises(LevelToolError) as e:
                Script.parse("scene Level\n" + text, "x.script")
            self.assertIn("x.script:2", str(e.exception))
            self.assertIn(message, str(e.exception))


class WindowSearchTest(unittest.TestCase):
    """The search on a stand-in for the game: a replay wins when each jump is inside a range."""

    def search(self, winning, text, jobs, cap=1.0):
        script = Script.parse(text)
        played = []

        def won(trial):
            ts = [l["time"] for l in trial.lines if l["kind"] == "act" and l["arg"] == "jump"]
            played.append(ts)
            return all(ok(t) for ok, t in zip(winning, ts))

        return measure.search_windows(script, won, jobs=jobs, step=0.05, cap=cap), played

    def test_sides_stop_at_the_first_loss_whatever_the_parallelism(self):
        text = "scene Level\n0.5 press right\n2.0 tap jump\n5.0 tap jump\n"
        winning = [lambda t: 1.79 < t < 2.31,           # 0.2 earlier, 0.3 later
                   lambda t: t < 5.16 or 5.34 < t]      # later: wins at +0.05..0.15, loses at +0.2, wins again
        for jobs in (1, 3, 8, 40):  # 40: every trial at once, wins past a loss come back too
            rows, played = self.search(winning, text, jobs)
            got = [(r["earlier"], r["earlier_bound"], r["later"], r["later_bound"], r["window"]) for r in rows]
            self.assertEqual(got, [(0.2, None, 0.3, None, 0.2), (1.0, "cap", 0.15, None, 0.15)], "jobs %d" % jobs)
            # no trial past the first loss of a side beyond the look-ahead of the other jobs
            self.assertLessEqual(max(t[0] for t in played), 2.3 + 0.05 * jobs + 1e-9)

    def test_the_start_of_the_scene_bounds_the_earlier_side(self):
        rows, _ = self.search([lambda t: t < 0.6], "scene Level\n0.3 tap jump\n", jobs=2)
        self.assertEqual((rows[0]["earlier"], rows[0]["earlier_bound"], rows[0]["later"]), (0.3, "start", 0.25))
        self.assertEqual(measure.window_text(rows[0]["earlier"], rows[0]["earlier_bound"]), "0.3 (start)")
        self.assertEqual(measure.window_text(1.0, "cap"), ">=1")


def tiny_level():
    """Flat ground, a 10-unit bottomless pit, the star and the goal beyond it."""
    lvl = tmjgen.Level(theme="summer")
    lvl.borders(0, 40, -10, 12)
    g = lvl.ground(0, 0)
    g.flat(16).pit(10).flat(14).close()
    lvl.on_ground("player", 2, lift=0.55)
    lvl.on_ground("star", 35.5, lift=0.5)
    lvl.on_ground("home", 39)
    return lvl


class StopOnWinTest(unittest.TestCase):
    """play(stop_on_win) ends the game once the goal is in the trace, and the run reads as won even
    when the trace's last line reached the disk in pieces."""

    def test_a_finish_line_written_in_pieces_still_wins(self):
        with tempfile.TemporaryDirectory() as d:
            trace = os.path.join(d, "trace.jsonl")
            # a stand-in game: the finish line's first half, a pause, its second half, then it idles
            writer = ("import sys, time\n"
                      "f = open(sys.argv[1], 'w')\n"
                      "f.write('{\"t\":0.5,\"scene\":\"Level\"}\\n{\"t\":3.0,\"event\":\"finishEvent\"'); f.flush()\n"
                      "time.sleep(0.5)\n"
                      "f.write(',\"args\":[[9,0.5]]}\\n'); f.flush()\n"
                      "time.sleep(30)\n")
            proc = subprocess.Popen([sys.executable, "-c", writer, trace])
            try:
                self.assertTrue(levelkit._wait_for_finish(proc, trace), "the game was ended")
            finally:
                proc.kill()
                proc.wait()
            run = levelkit.Run.read_trace(trace, partial=True)
            self.assertTrue(run.won())
            self.assertEqual(run.win_time(), 2.5)


TINY_REPLAY = "scene Level\n0.3 press right\n1.2 tap jump\n"


@unittest.skipUnless(os.path.isfile(ROLLHOME), "the game is not built")
class MeasureGameTest(unittest.TestCase):
    """measure.py on the tiny level in the real game."""

    @classmethod
    def setUpClass(cls):
        cls.dir = tempfile.TemporaryDirectory()
        cls.level = tiny_level().save(os.path.join(cls.dir.name, "tiny.tmj"))
        cls.replay = os.path.join(cls.dir.name, "tiny.script")
        with open(cls.replay, "w") as f:
            f.write(TINY_REPLAY)

    @classmethod
    def tearDownClass(cls):
        cls.dir.cleanup()

    def test_window_edges_are_where_the_replay_stops_winning(self):
        m = measure.measure(self.level, self.replay, jobs=4, step=0.1, cap=0.6, rollhome=ROLLHOME)
        self.assertGreater(m["win_time"], 1.5)
        self.assertLess(m["win_time"], 5)
        [jump] = m["jumps"]
        self.assertEqual((jump["line"], jump["time"], jump["action"]), (3, 1.2, "tap jump"))
        script = Script.load(self.replay)
        [j] = script.jumps()
        for side, name in ((-1, "earlier"), (1, "later")):
            reach = jump[name]
            self.assertIsNone(jump[name + "_bound"], "the pit bounds the %s side before the cap" % name)
            self.assertGreater(reach, 0, "the replay's own timing has room on the %s side" % name)
            inside = levelkit.play(self.level, script.shifted(j, side * reach), 10, ROLLHOME)
            outside = levelkit.play(self.level, script.shifted(j, side * (reach + 0.1)), 10, ROLLHOME)
            self.assertTrue(inside.won(), "moved %s by %g it still wins" % (name, reach))
            self.assertFalse(outside.won(), "moved %s by %g it loses" % (name, reach + 0.1))
        self.assertEqual(m["smallest_window"], min(jump["earlier"], jump["later"]))
        self.assertEqual((m["counts"]["pits"], m["counts"]["checkpoints"], m["kinds"]["star"]), (1, 0, 1))

    def test_a_replay_that_loses_is_reported(self):
        losing = os.path.join(self.dir.name, "lose.script")
        with open(losing, "w") as f:
            f.write("scene Level\n0.3 press right\n")
        with self.assertRaises(LevelToolError) as e:
            measure.measure(self.level, losing, seconds=6, rollhome=ROLLHOME)
        self.assertIn("does not win", str(e.exception))

    def test_shots_are_written_at_level_times(self):
        out = os.path.join(self.dir.name, "shots")
        rc = shots.main([self.level, self.replay, "--at", "0.5", "--at-x", "20", "--out", out,
                         "--rollhome", ROLLHOME, "--size", "320x180"])
        self.assertEqual(rc, 0)
        pngs = sorted(f for f in os.listdir(out) if f.endswith(".png"))
        self.assertEqual(len(pngs), 2)
        for f in pngs:
            with open(os.path.join(out, f), "rb") as p:
                self.assertEqual(p.read(8), b"\x89PNG\r\n\x1a\n")
        with open(os.path.join(out, "index.md")) as f:
            index = f.read()
        self.assertIn("ball at x 20", index)


class FinishWaitTest(unittest.TestCase):
    """A won run is ended as soon as the goal is in the trace, but never on a cut goal line: the
    reader drops a cut last line, and the win would be lost."""

    WRITER = "\n".join([
        "import sys, time",
        "f = open(sys.argv[1], 'w')",
        "f.write('{\"t\":1.0,\"ball\":[1,0.5]}\\n')",
        "f.write('{\"t\":2.0,\"event\":\"finishEvent\",\"args\":[[9,'); f.flush()",
        "time.sleep(0.3)",
        "f.write('0.6]]}\\n'); f.flush()",
        "time.sleep(30)",
    ])

    def test_a_goal_line_written_in_two_parts_still_counts(self):
        import subprocess
        with tempfile.TemporaryDirectory() as work:
            trace = os.path.join(work, "trace.jsonl")
            proc = subprocess.Popen([sys.executable, "-c", self.WRITER, trace])
            try:
                self.assertTrue(levelkit._wait_for_finish(proc, trace))
            finally:
                if proc.poll() is None:
                    proc.kill()
                proc.wait()
            run = levelkit.Run.read_trace(trace, partial=True)
            self.assertEqual(run.finish_time(), 2.0)


class LevelCountsTest(unittest.TestCase):
    def test_pits_hazards_and_checkpoints(self):
        lvl = tmjgen.Level()
        lvl.borders(0, 60, -10, 10)
        g = lvl.ground(0, 0)
        g.flat(10).notch(3, 2).flat(5).pit(4).flat(10).pit(0.3).flat(10).close()  # a floored notch, a pit, a crack
        lvl.ledge(30, 3, 6)
        lvl.on_ground("checkpoint", 5)
        lvl.rect("pit-spikes", 18, -10, 4, 0.5)
        lvl.point("pillar", 40, 0)
        a = levelkit.analyse_level(lvl.to_json())
        self.assertEqual(a["pits"], [(18.0, 22.0), (42.3, 60.0)])   # the gap to the right border counts
        self.assertEqual(a["counts"], {"hazards": 2, "enemies": 0, "bosses": 0, "checkpoints": 1, "pits": 2})
        self.assertEqual(a["kinds"]["ground"], 4)

    def test_default_order_prefers_the_order_file(self):
        with tempfile.TemporaryDirectory() as d:
            os.makedirs(os.path.join(d, "levels"))
            os.makedirs(os.path.join(d, "scenes"))
            with open(os.path.join(d, "scenes", "Level.scene"), "w") as f:
                json.dump({"objects": [{"components": [{"type": "LevelManager",
                                                        "m_levelsSortDefault": ["1", "2"]}]}]}, f)
            self.assertEqual(levelkit.default_order(d), ["1", "2"])
            with open(os.path.join(d, "levels", "order.json"), "w") as f:
                json.dump({"levels": ["2", "boss1"]}, f)
            self.assertEqual(levelkit.default_order(d), ["2", "boss1"])
            with open(os.path.join(d, "levels", "order.json"), "w") as f:
                f.write('{"levels": [1, 2]}')
            with self.assertRaises(LevelToolError):
                levelkit.default_order(d)

    def test_the_summary_takes_the_smallest_window_of_each_world(self):
        def m(name, t, windows):
            return {"level": name, "win_time": t, "theme": "spring", "smallest_window": min(windows),
                    "smallest_window_bound": None, "counts": {"hazards": 0, "enemies": 0, "bosses": 0, "pits": 0,
                                                              "checkpoints": 1},
                    "kinds": {"coin": 3, "ground": 1},
                    "jumps": [{"time": 2.0 + k, "earlier": w, "earlier_bound": None, "later": 1.0,
                               "later_bound": "cap", "window": w, "window_bound": None}
                              for k, w in enumerate(windows)]}
        order = [str(i) for i in range(1, 13)]
        measured = {str(i): m(str(i), 10.0, [0.5, round(1.0 - i * 0.05, 2)]) for i in range(1, 13) if i != 4}
        worlds = levels_table.world_summary(order, measured)
        self.assertEqual([(w["world"], w["time"], w["smallest"][0], w["smallest"][2], w["missing"]) for w in worlds],
                         [(1, 90.0, 0.5, "1", ["4"]), (2, 20.0, 0.4, "12", [])])
        text = levels_table.render(order, measured, [("4", "no replay")], 0.05, 1.0)
        self.assertIn("| 2 | 11 to 12 | 20.0 | 0.4 (level 12) |", text)
        self.assertIn("| 4 | 4 | | not measured |", text)
        self.assertIn("coin 3", text)
        self.assertIn("- 12: 2 s: earlier 0.5, later >=1; 3 s: earlier 0.4, later >=1", text)
        self.assertNotIn("ground 1", text)


class TmjgenTest(unittest.TestCase):
    def test_ground_outline_is_one_polygon_and_knows_its_height(self):
        lvl = tmjgen.Level()
        g = lvl.ground(0, 1, bottom=-5)
        g.flat(4).slope(2, 1).flat(3).flat(1).down(2).flat(3).close()
        [piece] = g.pieces
        pts = [(p["x"] / 64, -p["y"] / 64) for p in piece.data["polygon"]]
        # the straight corner at x 9 between two flats is dropped; the outline closes down to -5
        self.assertEqual(pts, [(0, 0), (4, 0), (6, 1), (10, 1), (10, -1), (13, -1), (13, -6), (0, -6)])
        self.assertEqual((piece.data["x"], piece.data["y"]), (0, -64))
        self.assertEqual([g.y_at(x) for x in (2, 5, 10, 11, 20)], [1, 1.5, 2, 0, None])

    def test_mistakes_are_refused(self):
        lvl = tmjgen.Level()
        cases = [
            (lambda: lvl.polygon("ground", [(0, 0), (4, 4), (4, 0), (0, 4)]), "crosses itself"),
            (lambda: lvl.polygon("ground", [(0, 0), (2, 0), (4, 0)]), "no area"),
            (lambda: lvl.ground(0, 0, bottom=-5).flat(3).to(1, 0), "goes back left"),
            (lambda: lvl.ground(0, 0).flat(3).close(), "needs a bottom"),
            (lambda: lvl.rect("zoom-zone", 0, 0, 0, 2), "positive size"),
            (lambda: tmjgen.Color("red"), "#rrggbb"),
        ]
        for make, message in cases:
            with self.assertRaises(tmjgen.TmjError) as e:
                make()
            self.assertIn(message, str(e.exception))
        open_ground = tmjgen.Level()
        open_ground.ground(0, 0, bottom=-5).flat(3)
        with tempfile.TemporaryDirectory() as d:
            with self.assertRaises(tmjgen.TmjError):
                open_ground.save(os.path.join(d, "x.tmj"))
            self.assertEqual(os.listdir(d), [], "a refused level writes nothing")

    @unittest.skipUnless(os.path.isfile(CONTENT_TOOL), "the content tool is not built")
    def test_the_content_tool_converts_what_it_writes(self):
        lvl = tiny_level()
        coin = lvl.point("coin", 5, 1, **{"label:TextMesh.color": tmjgen.Color("#ff8000")})
        hint = lvl.rect("hint", 3, 0, 4, 3, m_anim=coin, m_time=0.5)
        lvl.rect("pit-spikes", 16, -10, 10, 0.5)
        lvl.point("ads-coin", 8, 2, m_sprites=["items/ads-coin"], m_quantity=20, tag="offer")
        zoom = lvl.rect("zoom-zone", 10, 0, 12, 6)
        hidden = lvl.point("coin", 6, 1, visible=False)
        with tempfile.TemporaryDirectory() as d:
            path = lvl.save(os.path.join(d, "made.tmj"))
            tree = levelkit.converted_levels([path], CONTENT_TOOL)["made"]
        kids = {c["name"]: c for c in tree["children"]}
        ground = kids["ground-5"]
        self.assertEqual(ground["position"], [0, 0, 0])
        self.assertEqual(ground["fields"]["LevelShape"]["m_points"], [[0, 0], [16, 0], [16, -10], [0, -10]])
        self.assertEqual(kids["coin-%d" % coin.id]["position"], [5, 1, 0])
        self.assertEqual(kids["coin-%d" % coin.id]["fields"], {"label:TextMesh": {"color": "#ff8000ff"}})
        h = kids["hint-%d" % hint.id]
        self.assertEqual(h["position"], [5, 1.5, 0], "a rectangle sits at its centre")
        self.assertEqual(h["fields"]["BoxCollider2D"]["size"], [4, 3])
        self.assertEqual(h["fields"]["ObjectHint"], {"m_anim": {"ref": "coin-%d" % coin.id}, "m_time": 0.5})
        spikes = next(c for c in tree["children"] if c["template"] == "pit-spikes")
        self.assertEqual(spikes["fields"]["SpriteRenderer"]["size"], [10, 0.5], "a tiled sprite spans the rectangle")
        ads = next(c for c in tree["children"] if c["template"] == "ads-coin")
        self.assertEqual((ads["tag"], ads["fields"]["ObjectAds"]["m_sprites"], ads["fields"]["ObjectAds"]["m_quantity"]),
                         ("offer", ["items/ads-coin"], 20))
        self.assertEqual(kids["zoom-zone-%d" % zoom.id]["fields"]["BoxCollider2D"]["size"], [12, 6])
        self.assertIs(kids["coin-%d" % hidden.id]["active"], False)
        self.assertEqual(tree["components"][1], {"type": "LevelTheme", "m_theme": "summer"})


if __name__ == "__main__":
    if len(sys.argv) >= 3:
        ROLLHOME, CONTENT_TOOL = sys.argv[1], sys.argv[2]
        del sys.argv[1:3]
    unittest.main(verbosity=2)
