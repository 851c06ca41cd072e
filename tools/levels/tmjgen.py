"""Author Roll Home levels as code; writes standard Tiled maps (.tmj) that open in Tiled and follow
the conventions of content/levels (one unit is 64 px; here y runs UP, as in the game, and the
library flips it for Tiled).

    from tmjgen import Level

    lvl = Level(theme="autumn")
    lvl.borders(left=0, right=60, bottom=-10, top=20)
    g = lvl.ground(0, 0)                 # one outline: steps, slopes and notches in one polygon
    g.flat(10).slope(4, 1).flat(6).down(1).flat(8)
    g.pit(4)                             # a bottomless gap: closes this outline, starts the next
    g.flat(20).close()                   # down to the level's bottom
    lvl.point("player", 3, g.y_at(3) + 0.55)
    lvl.on_ground("checkpoint", 20)      # half a unit above the ground at x = 20
    lvl.rect("pit-spikes", 30, -10, 4, 0.5)
    lvl.row("coin", 4, 9, y=1.2, count=6)
    saw = lvl.path("saw", [(40, 3), (46, 3)], m_moveTime=3)
    lvl.point("home", 57, g.y_at(57))
    lvl.save("content/levels/my-level.tmj")

Property names are the converter's: "m_x" (the first component with that field), "Type.m_x",
"child/path:Type.m_x", "tag". Values: bool, int, float, str, a list or dict (written as JSON
text), Color("#rrggbb"), or an object handle returned by a placing call (a link by id).
"""

import json
import math
import os

PPU = 64  # pixels per unit


class TmjError(Exception):
    pass


class Color:
    """A colour property: "#rrggbb" or "#rrggbbaa" (written as Tiled's #AARRGGBB)."""

    def __init__(self, text):
        t = text.lstrip("#")
        if len(t) not in (6, 8) or any(c not in "0123456789abcdefABCDEF" for c in t):
            raise TmjError("a colour is #rrggbb or #rrggbbaa, not '%s'" % text)
        self.rgb, self.alpha = t[:6].lower(), (t[6:] or "ff").lower()

    def tiled(self):
        return "#" + self.alpha + self.rgb


def _num(v):
    """Pixels as Tiled writes them: integers when whole, else rounded to 4 decimals."""
    v = round(v, 4)
    if v == 0:
        return 0
    return int(v) if v == int(v) else v


def _px(x):
    return _num(x * PPU)


def _py(y):
    return _num(-y * PPU)


class Obj:
    """A placed object. Its id is what links refer to; set() adds properties later (for links
    between objects that refer to each other)."""

    def __init__(self, level, data):
        self.level = level
        self.data = data

    @property
    def id(self):
        return self.data["id"]

    @property
    def cls(self):
        return self.data["class"]

    def set(self, **props):
        self.level._set_properties(self, props)
        return self

    def __repr__(self):
        return "<%s %d>" % (self.cls, self.id)


class Ground:
    """An outline of ground drawn left to right along its top surface, closed down to a bottom.
    Every call returns the builder, so steps chain. x, y in units (y up)."""

    def __init__(self, level, cls, x, y, bottom, props):
        self.level, self.cls, self.bottom, self.props = level, cls, bottom, props
        self.top = [(x, y)]   # the current outline's top surface
        self.surfaces = []    # top surfaces of the outlines closed so far (for y_at)
        self.pieces = []      # the polygon objects written

    @property
    def x(self):
        return self.top[-1][0]

    @property
    def y(self):
        return self.top[-1][1]

    def _to(self, x, y):
        if x < self.x - 1e-9:
            raise TmjError("ground outline goes back left (from x %g to %g); draw it left to right" % (self.x, x))
        if (x, y) != self.top[-1]:
            self.top.append((x, y))
        return self

    def flat(self, w):
        """Level ground w units long."""
        return self._to(self.x + w, self.y)

    def slope(self, w, dy):
        """A slope w long rising by dy (falling when dy < 0)."""
        return self._to(self.x + w, self.y + dy)

    def up(self, h):
        """A vertical step up."""
        return self._to(self.x, self.y + h)

    def down(self, h):
        """A vertical step down."""
        return self._to(self.x, self.y - h)

    def to(self, x, y):
        """Straight to a point (x at least the current one)."""
        return self._to(x, y)

    def notch(self, w, depth):
        """A pit with a floor inside the same outline: down depth, across w, up again."""
        return self.down(depth).flat(w).up(depth)

    def pit(self, w, dy=0.0):
        """A bottomless gap w wide: this outline closes down to the bottom and the next begins
        after the gap, dy higher."""
        x, y = self.x, self.y
        self.close()
        self.top = [(x + w, y + dy)]
        return self

    def close(self, bottom=None):
        """Closes the outline down to bottom (default: the one given to ground()) as one polygon."""
        bottom = self.bottom if bottom is None else bottom
        if bottom is None:
            raise TmjError("ground needs a bottom: pass bottom= or call borders() first")
        if len(self.top) < 2:
            raise TmjError("a ground outline needs some length before it closes")
        if any(y <= bottom for _, y in self.top):
            raise TmjError("ground at y %g reaches its bottom %g" % (min(y for _, y in self.top), bottom))
        pts = drop_straight_corners(list(self.top) + [(self.x, bottom), (self.top[0][0], bottom)])
        self.pieces.append(self.level.polygon(self.cls, pts, **self.props))
        self.surfaces.append(list(self.top))
        self.top = [self.top[-1]]
        return self

    def y_at(self, x):
        """Height of this ground's top at x (the highest where a step is vertical), or None."""
        best = None
        for top in self.surfaces + [self.top]:
            y = surface_y(top, x)
            if y is not None and (best is None or y > best):
                best = y
        return best


def surface_y(top, x):
    """y of a left-to-right polyline at x (the highest where it is vertical), or None."""
    best = None
    for (x0, y0), (x1, y1) in zip(top, top[1:]):
        if x0 - 1e-9 <= x <= x1 + 1e-9:
            y = max(y0, y1) if abs(x1 - x0) < 1e-9 else y0 + (y1 - y0) * (x - x0) / (x1 - x0)
            best = y if best is None else max(best, y)
    return best


class Level:
    """A level being written. theme: spring, summer, autumn, winter; config: MapConfig fields
    (m_waitFirstTime, ...); theme_fields: other LevelTheme fields."""

    def __init__(self, theme=None, config=None, theme_fields=None, height=40, width=None):
        self.properties = []
        if theme is not None:
            self.properties.append(("theme", theme))
        for k, v in (config or {}).items():
            self.properties.append(("MapConfig." + k, v))
        for k, v in (theme_fields or {}).items():
            self.properties.append(("LevelTheme." + k, v))
        self.height, self.width = height, width
        self.layers = []
        self.current = None
        self.next_id = 1
        self.border_box = None
        self.grounds = []
        self.layer("objects")

    # ---- layers and raw objects

    def layer(self, name):
        """Objects placed from now on go to this object layer (made when new)."""
        for l in self.layers:
            if l["name"] == name:
                self.current = l
                return self
        l = {"id": len(self.layers) + 1, "name": name, "type": "objectgroup", "visible": True, "opacity": 1,
             "x": 0, "y": 0, "draworder": "topdown", "objects": []}
        self.layers.append(l)
        self.current = l
        return self

    def _add(self, cls, x, y, name="", visible=True, rotation=0, **shape):
        if not cls or not isinstance(cls, str):
            raise TmjError("an object needs a class naming its template")
        o = {"id": self.next_id, "name": name, "type": cls, "class": cls, "x": _px(x), "y": _py(y),
             "width": 0, "height": 0, "rotation": _num(rotation), "visible": bool(visible)}
        o.update(shape)
        self.next_id += 1
        self.current["objects"].append(o)
        return Obj(self, o)

    def _set_properties(self, obj, props):
        plist = obj.data.setdefault("properties", [])
        for name, value in props.items():
            name = name.replace("__", ".") if "." not in name and "__" in name else name
            entry = property_entry(name, value)
            plist[:] = [p for p in plist if p["name"] != entry["name"]] + [entry]
        if not plist:
            del obj.data["properties"]

    def _finish(self, obj, props):
        if props:
            self._set_properties(obj, props)
        return obj

    # ---- placing templates

    def point(self, cls, x, y, name="", visible=True, props=None, **fields):
        """A template at a point (its origin there)."""
        return self._finish(self._add(cls, x, y, name, visible, point=True), _merge(props, fields))

    def points(self, cls, pts, **fields):
        """The same template at each (x, y)."""
        return [self.point(cls, x, y, **fields) for x, y in pts]

    def on_ground(self, cls, x, lift=None, ground=None, **fields):
        """A point template at x standing on the ground (lift units above its top; the highest
        ground there, or the given one). A checkpoint is where a revived ball's centre appears:
        it goes half a unit up unless lift says otherwise; a gate's point is the middle of its
        doorway, 2.3 up."""
        if lift is None:
            lift = {"checkpoint": 0.5, "gate": 2.3}.get(cls, 0.0)
        y = self.ground_y(x) if ground is None else ground.y_at(x)
        if y is None:
            raise TmjError("no ground under x %g for '%s'" % (x, cls))
        return self.point(cls, x, y + lift, **fields)

    def rect(self, cls, x, y, w, h, name="", rotation=0, props=None, **fields):
        """A template stretched over a rectangle: x, y its bottom-left corner, w by h units. It
        sizes the template's box collider, and a tiled or sliced sprite on it."""
        if w <= 0 or h <= 0:
            raise TmjError("a rectangle needs a positive size, not %g x %g" % (w, h))
        o = self._add(cls, x, y + h, name, rotation=rotation)
        o.data["width"], o.data["height"] = _num(w * PPU), _num(h * PPU)
        return self._finish(o, _merge(props, fields))

    def path(self, cls, pts, field=None, name="", props=None, **fields):
        """A template whose path field (m_path, or field) runs through pts; the object sits at the
        first point."""
        if len(pts) < 2:
            raise TmjError("a path needs at least two points")
        x0, y0 = pts[0]
        line = [{"x": _px(x - x0), "y": _py(y - y0)} for x, y in pts]
        o = self._add(cls, x0, y0, name, polyline=line)
        extra = _merge(props, fields)
        if field:
            extra = dict(extra or {}, path=field)
        return self._finish(o, extra)

    def polygon(self, cls, pts, name="", props=None, **fields):
        """A template whose outline (m_points) is the polygon pts; the object sits at the first
        point. Refuses a self-crossing or flat polygon."""
        check_polygon(pts, cls)
        x0, y0 = pts[0]
        poly = [{"x": _px(x - x0), "y": _py(y - y0)} for x, y in pts]
        return self._finish(self._add(cls, x0, y0, name, polygon=poly), _merge(props, fields))

    def along(self, cls, pts, spacing=None, count=None, **fields):
        """Copies of a point template spread along the polyline pts: every `spacing` units from
        its start, or `count` evenly from end to end."""
        lengths = [math.dist(a, b) for a, b in zip(pts, pts[1:])]
        total = sum(lengths)
        if count is not None:
            ds = [total * i / (count - 1) for i in range(count)] if count > 1 else [0.0]
        elif spacing:
            ds = [i * spacing for i in range(int(total / spacing + 1e-9) + 1)]
        else:
            raise TmjError("along() needs spacing or count")
        out = []
        for d in ds:
            for (a, b), l in zip(zip(pts, pts[1:]), lengths):
                if d <= l + 1e-9 or (a, b) == (pts[-2], pts[-1]):
                    f = d / l if l else 0
                    out.append(self.point(cls, a[0] + (b[0] - a[0]) * f, a[1] + (b[1] - a[1]) * f, **fields))
                    break
                d -= l
        return out

    def row(self, cls, x0, x1, y=None, count=None, spacing=None, lift=None, **fields):
        """A row from x0 to x1: at height y, or lift units above the ground under each."""
        if count is None and spacing is None:
            raise TmjError("row() needs count or spacing")
        if count is None:
            count = int((x1 - x0) / spacing + 1e-9) + 1
        xs = [x0 + (x1 - x0) * i / (count - 1) for i in range(count)] if count > 1 else [x0]
        out = []
        for x in xs:
            if y is not None:
                out.append(self.point(cls, x, y, **fields))
            else:
                out.append(self.on_ground(cls, x, lift, **fields))
        return out

    def arc(self, cls, start, end, height, count, **fields):
        """A parabola of count copies from start to end rising height above the higher end (coins
        along a jump)."""
        (x0, y0), (x1, y1) = start, end
        top = max(y0, y1) + height
        out = []
        for i in range(count):
            f = i / (count - 1) if count > 1 else 0.0
            # y = a parabola through both ends with its peak `top`
            base = y0 + (y1 - y0) * f
            bulge = 4 * f * (1 - f) * (top - (y0 + y1) / 2)
            out.append(self.point(cls, x0 + (x1 - x0) * f, base + bulge, **fields))
        return out

    # ---- ground and borders

    def ground(self, x, y, cls="ground", bottom=None, **fields):
        """Starts a ground outline at its top-left corner (x, y). bottom defaults to the level's
        bottom from borders()."""
        if bottom is None and self.border_box:
            bottom = self.border_box[2]
        g = Ground(self, cls, x, y, bottom, fields)
        self.grounds.append(g)
        return g

    def ledge(self, x, y, length, thick=0.8, bevel=0.25, cls="ground", **fields):
        """A floating ledge: its top from (x, y) length long, thick deep, the underside bevelled."""
        pts = [(x, y), (x + length, y), (x + length - bevel, y - thick), (x + bevel, y - thick)]
        o = self.polygon(cls, pts, **fields)
        g = Ground(self, cls, x, y, None, {})
        g.surfaces = [[(x, y), (x + length, y)]]
        g.top = [(x + length, y)]
        self.grounds.append(g)
        return o

    def ground_y(self, x):
        """The highest top of any ground at x, or None."""
        ys = [g.y_at(x) for g in self.grounds]
        ys = [y for y in ys if y is not None]
        return max(ys) if ys else None

    def borders(self, left, right, bottom, top, thick=2, cls="border"):
        """The four walls around the play area [left, right] x [bottom, top]; the sides run the
        full height, floor and ceiling span the inside."""
        if right <= left or top <= bottom or thick <= 0:
            raise TmjError("borders need left < right, bottom < top and a positive thickness")
        self.border_box = (left, right, bottom, top)

        def box(x0, y0, x1, y1):
            # bottom-left first, as the shipped levels draw them
            return self.polygon(cls, [(x0, y0), (x1, y0), (x1, y1), (x0, y1)])

        return [box(left - thick, bottom - thick, left, top + thick),
                box(right, bottom - thick, right + thick, top + thick),
                box(left, bottom - thick, right, bottom),
                box(left, top, right, top + thick)]

    # ---- writing

    def to_json(self):
        objs = [o for l in self.layers for o in l["objects"]]
        if self.width is not None:
            width = self.width
        else:
            xs = [0]
            for o in objs:
                pts = o.get("polygon") or o.get("polyline") or [{"x": o["width"], "y": 0}]
                xs.extend(o["x"] + p["x"] for p in pts)
            width = max(1, int(math.ceil(max(xs) / PPU - 1e-9)))
        m = {"type": "map", "version": "1.10", "tiledversion": "1.10.2", "orientation": "orthogonal",
             "renderorder": "right-down", "width": width, "height": self.height, "tilewidth": PPU,
             "tileheight": PPU, "infinite": False, "nextlayerid": len(self.layers) + 1,
             "nextobjectid": self.next_id}
        if self.properties:
            m["properties"] = [property_entry(n, v) for n, v in self.properties]
        m["layers"] = self.layers
        m["tilesets"] = []
        return m

    def text(self):
        return json.dumps(self.to_json(), indent=1) + "\n"

    def save(self, path):
        """Writes the map (through a temporary file, so a failure leaves the old one whole)."""
        for g in self.grounds:
            if len(g.top) > 1:
                raise TmjError("a ground outline starting at x %g was not closed (call close())" % g.top[0][0])
        text = self.text()
        folder = os.path.dirname(os.path.abspath(path))
        os.makedirs(folder, exist_ok=True)
        tmp = path + ".tmp"
        with open(tmp, "w", encoding="utf-8") as f:
            f.write(text)
        os.replace(tmp, path)
        return path


def _merge(props, fields):
    out = dict(props or {})
    out.update(fields)
    return out


def property_entry(name, value):
    """A Tiled custom property for a value."""
    if isinstance(value, Obj):
        return {"name": name, "type": "object", "value": value.id}
    if isinstance(value, Color):
        return {"name": name, "type": "color", "value": value.tiled()}
    if isinstance(value, bool):
        return {"name": name, "type": "bool", "value": value}
    if isinstance(value, int):
        return {"name": name, "type": "int", "value": value}
    if isinstance(value, float):
        return {"name": name, "type": "float", "value": value}
    if isinstance(value, str):
        return {"name": name, "type": "string", "value": value}
    if isinstance(value, (list, tuple, dict)):
        return {"name": name, "type": "string", "value": json.dumps(value, separators=(",", ":"))}
    if value is None:
        return {"name": name, "type": "object", "value": 0}
    raise TmjError("property '%s': no Tiled type for %r" % (name, value))


def drop_straight_corners(pts):
    """The outline without corners that lie straight on the line through their neighbours."""
    out = []
    for p in pts:
        while len(out) >= 2:
            a, b = out[-2], out[-1]
            cross = (b[0] - a[0]) * (p[1] - a[1]) - (b[1] - a[1]) * (p[0] - a[0])
            ahead = (b[0] - a[0]) * (p[0] - b[0]) + (b[1] - a[1]) * (p[1] - b[1]) > 0
            if abs(cross) < 1e-9 and ahead:
                out.pop()
            else:
                break
        out.append(p)
    return out


def check_polygon(pts, what="polygon"):
    """Refuses fewer than three points, a zero area and crossing edges."""
    if len(pts) < 3:
        raise TmjError("%s: a polygon needs at least three points" % what)
    n = len(pts)
    edges = [(pts[i], pts[(i + 1) % n]) for i in range(n)]
    for i in range(n):
        for j in range(i + 1, n):
            if j == i + 1 or (i == 0 and j == n - 1):
                continue  # neighbours share a corner
            if _segments_cross(*edges[i], *edges[j]):
                raise TmjError("%s: the outline crosses itself (edges %d and %d)" % (what, i, j))
    area = sum(a[0] * b[1] - b[0] * a[1] for a, b in zip(pts, pts[1:] + pts[:1])) / 2
    if abs(area) < 1e-9:
        raise TmjError("%s: the polygon has no area" % what)


def _segments_cross(p1, p2, p3, p4):
    def orient(a, b, c):
        v = (b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0])
        return 0 if abs(v) < 1e-12 else (1 if v > 0 else -1)

    def on(a, b, c):
        return min(a[0], b[0]) - 1e-12 <= c[0] <= max(a[0], b[0]) + 1e-12 and \
            min(a[1], b[1]) - 1e-12 <= c[1] <= max(a[1], b[1]) + 1e-12

    o1, o2, o3, o4 = orient(p1, p2, p3), orient(p1, p2, p4), orient(p3, p4, p1), orient(p3, p4, p2)
    if o1 != o2 and o3 != o4:
        return True
    return (o1 == 0 and on(p1, p2, p3)) or (o2 == 0 and on(p1, p2, p4)) or \
        (o3 == 0 and on(p3, p4, p1)) or (o4 == 0 and on(p3, p4, p2))
