"""Shared pieces of the level tools: replay scripts, headless runs of the game, reading .tmj
levels (objects, kinds, pits) and the converted level trees.

Python 3 standard library only.
"""

import base64
import json
import math
import os
import struct
import subprocess
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.normpath(os.path.join(HERE, "..", ".."))
PPU = 64.0  # pixels of a Tiled map per world unit

JUMP_CONTROLS = ("jump", "up")  # both raise the ball's jump


class LevelToolError(Exception):
    """A problem with the input that the tools report in one line and stop on."""


def default_rollhome():
    return os.path.join(REPO, "build", "rollhome")


def default_content_tool():
    return os.path.join(REPO, "build", "tools", "rollhome-content")


# --------------------------------------------------------------------------- replay scripts


class Script:
    """A replay script: its lines in order. A line is a dict:
    {"kind": "scene", "name": ...} or
    {"kind": "act", "time": float, "verb": press|release|tap|click, "arg": ..., "segment": n}
    where segment counts the scene lines before it (times count from the last scene start)."""

    def __init__(self, lines, name="script"):
        self.lines = lines
        self.name = name

    @staticmethod
    def parse(text, name="script"):
        lines = []
        segment = 0
        for number, raw in enumerate(text.splitlines(), 1):
            line = raw.split("#", 1)[0].split()
            if not line:
                continue
            where = "%s:%d" % (name, number)
            if line[0] == "scene":
                if len(line) != 2:
                    raise LevelToolError(where + ": 'scene' needs one scene name")
                segment += 1
                lines.append({"kind": "scene", "name": line[1]})
                continue
            try:
                t = float(line[0])
            except ValueError:
                raise LevelToolError(where + ": expected a time in seconds, found '%s'" % line[0])
            if t < 0 or not math.isfinite(t):
                raise LevelToolError(where + ": a time must be zero or more, found '%s'" % line[0])
            if len(line) != 3:
                raise LevelToolError(where + ": expected '<seconds> <action> <argument>'")
            verb, arg = line[1], line[2]
            if verb not in ("press", "release", "tap", "click"):
                raise LevelToolError(where + ": unknown action '%s' (press, release, tap, click)" % verb)
            if verb != "click" and arg not in ("left", "right", "jump", "up", "escape"):
                raise LevelToolError(where + ": unknown control '%s' (left, right, jump, up, escape)" % arg)
            lines.append({"kind": "act", "time": t, "verb": verb, "arg": arg, "segment": segment,
                          "line": number})
        return Script(lines, name)

    @staticmethod
    def load(path):
        try:
            with open(path, encoding="utf-8") as f:
                return Script.parse(f.read(), os.path.basename(path))
        except OSError as e:
            raise LevelToolError("%s: cannot be read (%s)" % (path, e.strerror))

    def text(self):
        out = []
        for l in self.lines:
            if l["kind"] == "scene":
                out.append("scene " + l["name"])
            else:
                out.append("%s %s %s" % (format_time(l["time"]), l["verb"], l["arg"]))
        return "\n".join(out) + "\n"

    def jumps(self):
        """The scripted jumps: indices of the `tap`/`press` lines of a jump control, each with the
        index of the `release` that ends a press (or None)."""
        found = []
        for i, l in enumerate(self.lines):
            if l["kind"] != "act" or l["arg"] not in JUMP_CONTROLS or l["verb"] not in ("tap", "press"):
                continue
            release = None
            if l["verb"] == "press":
                for j in range(i + 1, len(self.lines)):
                    m = self.lines[j]
                    if m["kind"] == "scene":
                        break
                    if m["kind"] == "act" and m["arg"] == l["arg"] and m["verb"] == "release":
                        release = j
                        break
            found.append((i, release))
        return found

    def shifted(self, jump, offset):
        """A copy with one jump moved by offset seconds (a press moves with its release), its
        segment sorted by time again; None when the jump would move before its segment's start."""
        index, release = jump
        lines = [dict(l) for l in self.lines]
        for i in (index, release):
            if i is None:
                continue
            t = round(lines[i]["time"] + offset, 6)
            if t < 0:
                return None
            lines[i]["time"] = t
        out = []
        run = []
        for l in lines:
            if l["kind"] == "scene":
                out.extend(sorted(run, key=lambda a: a["time"]))  # stable: ties keep their order
                run = []
                out.append(l)
            else:
                run.append(l)
        out.extend(sorted(run, key=lambda a: a["time"]))
        return Script(out, self.name)

    def describe(self, jump):
        l = self.lines[jump[0]]
        return "%s %s %s (line %d)" % (format_time(l["time"]), l["verb"], l["arg"], l["line"])


def format_time(t):
    s = ("%.6f" % t).rstrip("0").rstrip(".")
    return s if s else "0"


# --------------------------------------------------------------------------- running the game


class Run:
    """What a headless run left in its trace."""

    def __init__(self, events):
        self.events = events

    @staticmethod
    def read_trace(path, partial=False):
        """The trace's events; partial: the game was stopped, so a cut last line is dropped."""
        events = []
        try:
            with open(path, encoding="utf-8") as f:
                lines = f.read().split("\n")
        except OSError as e:
            raise LevelToolError("%s: the game wrote no trace (%s)" % (path, e.strerror))
        last = len(lines) - 1
        for i, line in enumerate(lines):
            line = line.strip()
            if not line:
                continue
            try:
                events.append(json.loads(line))
            except ValueError:
                if partial and i == last:
                    break
                raise LevelToolError("%s: a trace line is not JSON: %s" % (path, line[:80]))
        return Run(events)

    def finish_time(self):
        """Simulated time of the first finishEvent (the goal reached), or None."""
        for e in self.events:
            if e.get("event") == "finishEvent":
                return e["t"]
        return None

    def level_start(self, before=None):
        """Time of the last start of the Level scene (before the given time)."""
        start = None
        for e in self.events:
            if e.get("scene") == "Level" and (before is None or e["t"] <= before):
                start = e["t"]
        return start

    def won(self):
        return self.finish_time() is not None

    def win_time(self):
        """Seconds from the start of the Level scene to the goal, or None."""
        t = self.finish_time()
        if t is None:
            return None
        start = self.level_start(before=t) or 0.0
        return round(t - start, 3)

    def balls(self):
        """[(t, x, y)] of the ball samples."""
        return [(e["t"], e["ball"][0], e["ball"][1]) for e in self.events if "ball" in e]

    def ball_at(self, t):
        best = None
        for s in self.balls():
            if best is None or abs(s[0] - t) < abs(best[0] - t):
                best = s
        return best

    def count(self, event):
        return sum(1 for e in self.events if e.get("event") == event)


def play(level, script, seconds, rollhome=None, screenshots=(), size=None, keep_trace=None, stop_on_win=False):
    """Plays a level headless with a replay (a Script or a path) in a fresh profile; returns Run.
    screenshots: [(t, png_path)]. stop_on_win ends the game as soon as the trace shows the goal
    reached (the rest of the run is not needed to know it won). Raises LevelToolError when the
    game fails."""
    rollhome = rollhome or default_rollhome()
    if not os.path.isfile(rollhome):
        raise LevelToolError("%s: the game is not built (make build)" % rollhome)
    with tempfile.TemporaryDirectory(prefix="rh-level-") as work:
        if isinstance(script, Script):
            path = os.path.join(work, "replay.script")
            with open(path, "w", encoding="utf-8") as f:
                f.write(script.text())
        else:
            path = script
        trace = keep_trace or os.path.join(work, "trace.jsonl")
        cmd = [rollhome, "--headless", "--data-dir", os.path.join(work, "data"), "--level", level,
               "--script", path, "--seconds", format_time(seconds), "--trace", trace]
        for t, png in screenshots:
            cmd += ["--screenshot", "%s:%s" % (format_time(t), png)]
        if size:
            cmd += ["--size", size]
        err_path = os.path.join(work, "stderr")
        with open(err_path, "w+") as err:
            proc = subprocess.Popen(cmd, stdout=subprocess.DEVNULL, stderr=err)
            stopped = False
            if stop_on_win:
                stopped = _wait_for_finish(proc, trace)
            status = proc.wait()
            err.seek(0)
            message = err.read().strip()
        if status != 0 and not stopped:
            raise LevelToolError("%s: the game failed (status %d): %s" % (
                os.path.basename(level), status, message[:400]))
        return Run.read_trace(trace, partial=stopped)


def _wait_for_finish(proc, trace):
    """Follows the trace while the game runs; ends the game (it is ours) once the goal is reached.
    True when it ended the game."""
    seen = b""
    pos = 0
    while True:
        running = proc.poll() is None
        try:
            with open(trace, "rb") as f:
                f.seek(pos)
                chunk = f.read()
        except FileNotFoundError:
            chunk = b""
        if chunk:
            pos += len(chunk)
            seen = seen[-64:] + chunk
            if b'"event":"finishEvent"' in seen:
                if proc.poll() is None:
                    proc.kill()
                    return True
                return False
        if not running:
            return False
        time.sleep(0.02)


# --------------------------------------------------------------------------- reading levels


def load_json(path):
    try:
        with open(path, encoding="utf-8") as f:
            return json.load(f)
    except OSError as e:
        raise LevelToolError("%s: cannot be read (%s)" % (path, e.strerror))
    except ValueError as e:
        raise LevelToolError("%s: not valid JSON (%s)" % (path, e))


def map_objects(tmj):
    """Every object of the map's object layers (groups included), in file order."""
    out = []

    def walk(layers):
        for layer in layers:
            if layer.get("type") == "objectgroup":
                out.extend(layer.get("objects", []))
            elif layer.get("type") == "group":
                walk(layer.get("layers", []))

    walk(tmj.get("layers", []))
    return out


def object_class(o):
    return o.get("class") or o.get("type") or ""


class Templates:
    """The level templates of content/templates, for what a class places."""

    # Components that make a placed object count as a hazard, an enemy, a boss, a checkpoint.
    HAZARDS = {"ObjectSaw", "ObjectMace", "ObjectFlax", "ObjectFlaxFall", "ObjecPillar"}
    CHECKPOINTS = {"ObjectSavePoint"}

    def __init__(self, content=None):
        self.content = content or os.path.join(REPO, "content")
        self.cache = {}

    def find(self, name):
        if name not in self.cache:
            self.cache[name] = None
            for group in ("level", "common", "home"):
                path = os.path.join(self.content, "templates", group, name + ".json")
                if os.path.isfile(path):
                    self.cache[name] = load_json(path)
                    break
        return self.cache[name]

    def components(self, name):
        """Component types anywhere in a template's tree (bases followed)."""
        types = set()
        seen = set()

        def walk(node):
            base = node.get("template")
            if isinstance(base, str) and base not in seen:
                seen.add(base)
                t = self.find(base)
                if t:
                    walk(t)
            for c in node.get("components", []):
                types.add(c.get("type", ""))
            for ch in node.get("children", []):
                walk(ch)

        t = self.find(name)
        if t is not None:
            seen.add(name)
            walk(t)
        return types

    def root(self, name):
        t = self.find(name) or {}
        return t

    def category(self, name):
        """'hazard', 'enemy', 'boss', 'checkpoint' or None for a class."""
        comps = self.components(name)
        if comps & self.CHECKPOINTS:
            return "checkpoint"
        if any(c.startswith("ObjectBoss") for c in comps):
            return "boss"
        if any(c.startswith("ObjectMonster") for c in comps):
            return "enemy"
        if comps & self.HAZARDS:
            return "hazard"
        return None

    def is_ground(self, name):
        t = self.root(name)
        types = {c.get("type") for c in t.get("components", [])}
        return t.get("layer") == "Ground" and "PolygonCollider2D" in types

    def is_border(self, name):
        return self.root(name).get("layer") == "Border"


def object_outline(o):
    """World points (units, y up) of a polygon or rectangle object; [] for points."""
    x, y = o.get("x", 0.0), o.get("y", 0.0)
    if "polygon" in o:
        pts = [(x + p["x"], y + p["y"]) for p in o["polygon"]]
    elif "polyline" in o:
        pts = [(x + p["x"], y + p["y"]) for p in o["polyline"]]
    elif o.get("width") or o.get("height"):
        w, h = o.get("width", 0.0), o.get("height", 0.0)
        r = math.radians(o.get("rotation", 0.0))
        pts = []
        for cx, cy in ((0, 0), (w, 0), (w, h), (0, h)):
            pts.append((x + cx * math.cos(r) - cy * math.sin(r), y + cx * math.sin(r) + cy * math.cos(r)))
    else:
        return []
    return [(px / PPU, -py / PPU) for px, py in pts]


def object_position(o):
    """World position (units, y up) the converter gives an object."""
    x, y = o.get("x", 0.0), o.get("y", 0.0)
    if "polygon" in o or "polyline" in o or o.get("point") or not (o.get("width") or o.get("height")):
        return (x / PPU, -y / PPU)
    w, h = o.get("width", 0.0), o.get("height", 0.0)
    r = math.radians(o.get("rotation", 0.0))
    cx = x + (w / 2) * math.cos(r) - (h / 2) * math.sin(r)
    cy = y + (w / 2) * math.sin(r) + (h / 2) * math.cos(r)
    return (cx / PPU, -cy / PPU)


def analyse_level(tmj, templates=None, min_pit=0.5):
    """Counts of a level: kinds used (class -> count), hazards, enemies, bosses, checkpoints, pits
    (gaps in the ground between the side borders at least min_pit units wide), its width."""
    templates = templates or Templates()
    kinds = {}
    counts = {"hazards": 0, "enemies": 0, "bosses": 0, "checkpoints": 0}
    grounds, borders = [], []
    for o in map_objects(tmj):
        cls = object_class(o)
        kinds[cls] = kinds.get(cls, 0) + 1
        cat = templates.category(cls)
        if cat == "hazard":
            counts["hazards"] += 1
        elif cat == "enemy":
            counts["enemies"] += 1
        elif cat == "boss":
            counts["bosses"] += 1
        elif cat == "checkpoint":
            counts["checkpoints"] += 1
        outline = object_outline(o)
        if outline and templates.is_ground(cls):
            grounds.append((min(p[0] for p in outline), max(p[0] for p in outline)))
        elif outline and templates.is_border(cls):
            borders.append(outline)
    left, right = inner_x_range(borders)
    pits = ground_gaps(grounds, left, right, min_pit)
    counts["pits"] = len(pits)
    return {"kinds": dict(sorted(kinds.items())), "counts": counts, "pits": pits,
            "width": round(right - left, 2) if left is not None else None}


def inner_x_range(borders):
    """The x range between the side borders (the tall ones)."""
    sides = []
    for pts in borders:
        xs, ys = [p[0] for p in pts], [p[1] for p in pts]
        if max(ys) - min(ys) > max(xs) - min(xs):
            sides.append((min(xs), max(xs)))
    if len(sides) < 2:
        return None, None
    sides.sort()
    return sides[0][1], sides[-1][0]


def ground_gaps(intervals, left, right, min_width):
    """Gaps of at least min_width between the x intervals of the ground, inside [left, right]."""
    if left is None or not intervals:
        return []
    gaps = []
    x = left
    for a, b in sorted(intervals):
        if a - x >= min_width:
            gaps.append((round(x, 3), round(a, 3)))
        x = max(x, b)
    if right - x >= min_width:
        gaps.append((round(x, 3), round(right, 3)))
    return gaps


# --------------------------------------------------------------------------- the default order


def default_order(content=None):
    """Level names in the default campaign order: content/levels/order.json when it exists, else the
    LevelManager's m_levelsSortDefault in the level scene."""
    content = content or os.path.join(REPO, "content")
    order_file = os.path.join(content, "levels", "order.json")
    if os.path.isfile(order_file):
        data = load_json(order_file)
        names = data.get("levels", data.get("order")) if isinstance(data, dict) else data
        if not isinstance(names, list) or not all(isinstance(n, str) for n in names):
            raise LevelToolError(order_file + ": expected a list of level names")
        return names
    found = scene_fields(os.path.join(content, "scenes", "Level.scene"), "LevelManager", "m_levelsSortDefault")
    if not found:
        raise LevelToolError("no content/levels/order.json and no LevelManager order in the level scene")
    return found[0]


def scene_fields(path, component, field):
    """The values of a field of every component of a type in a scene file, in file order."""
    found = []

    def walk(node):
        if isinstance(node, dict):
            if node.get("type") == component and field in node:
                found.append(node[field])
            for v in node.values():
                walk(v)
        elif isinstance(node, list):
            for v in node:
                walk(v)

    walk(load_json(path))
    return found


# --------------------------------------------------------------------------- converted trees


def converted_levels(tmj_paths, content_tool=None, content=None, atlases=None):
    """The level trees the content tool converts the given .tmj files into: {name: tree}.
    Packs them alone into a scratch folder and reads the level bundle back."""
    content_tool = content_tool or default_content_tool()
    content = content or os.path.join(REPO, "content")
    # the atlases and the rigs built from rig sources that the build made beside the tool
    # (build/tools/rollhome-content -> build/resources/atlases, build/content/rigs)
    build = os.path.dirname(os.path.dirname(os.path.abspath(content_tool)))
    atlases = atlases or os.path.join(build, "resources", "atlases")
    rigs = os.path.join(build, "content", "rigs")
    if not os.path.isfile(content_tool):
        raise LevelToolError("%s: the content tool is not built (make build)" % content_tool)
    with tempfile.TemporaryDirectory(prefix="rh-convert-") as out:
        cmd = [content_tool, "pack", "--out", out, "--content", content, "--atlases", atlases,
               "--only-extra-levels"]
        if os.path.isdir(rigs):
            cmd += ["--rigs", rigs]
        for p in tmj_paths:
            cmd += ["--level", p]
        p = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE, universal_newlines=True)
        if p.returncode != 0:
            raise LevelToolError("the level does not convert:\n" + p.stderr.strip())
        with open(os.path.join(out, "bundles", "levels"), "rb") as f:
            d = subprocess.run([content_tool, "decrypt"], input=f.read(), stdout=subprocess.PIPE,
                               stderr=subprocess.PIPE)
        if d.returncode != 0:
            raise LevelToolError("the level bundle does not decrypt: " + d.stderr.decode().strip())
        entries = read_bundle(base64.b64decode(d.stdout))
    trees = {}
    for name, data in entries.items():
        if name.startswith("levels/level-") and name.endswith(".json"):
            trees[name[len("levels/level-"):-len(".json")]] = json.loads(data.decode("utf-8"))
    return trees


def read_bundle(data):
    """Entries of one of our bundles ("RHBUNDL1", entry table, data)."""
    if data[:8] != b"RHBUNDL1":
        raise LevelToolError("not a bundle")
    (count,) = struct.unpack_from("<I", data, 8)
    pos = 12
    table = []
    for _ in range(count):
        (n,) = struct.unpack_from("<I", data, pos)
        pos += 4
        name = data[pos:pos + n].decode("utf-8")
        pos += n
        offset, size = struct.unpack_from("<QQ", data, pos)
        pos += 16
        table.append((name, offset, size))
    return {name: data[pos + off:pos + off + size] for name, off, size in table}


def tree_differences(a, b, tolerance=1e-4, path=""):
    """Differences between two converted trees: numbers equal within tolerance; children compared in
    order. Returns [(path, a_value, b_value)]."""
    out = []
    if isinstance(a, dict) and isinstance(b, dict):
        for k in sorted(set(a) | set(b)):
            if k not in a or k not in b:
                out.append((path + "/" + k, a.get(k, "<absent>"), b.get(k, "<absent>")))
            else:
                out.extend(tree_differences(a[k], b[k], tolerance, path + "/" + k))
    elif isinstance(a, list) and isinstance(b, list):
        if len(a) != len(b):
            out.append((path + "[len]", len(a), len(b)))
        for i, (x, y) in enumerate(zip(a, b)):
            label = path + "[%d]" % i
            if isinstance(x, dict) and "template" in x:
                label = path + "[%d:%s]" % (i, x.get("name", ""))
            out.extend(tree_differences(x, y, tolerance, label))
    elif isinstance(a, (int, float)) and isinstance(b, (int, float)) and not isinstance(a, bool) \
            and not isinstance(b, bool):
        if abs(a - b) > tolerance:
            out.append((path, a, b))
    elif a != b:
        out.append((path, a, b))
    return out
