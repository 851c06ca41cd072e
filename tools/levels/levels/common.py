"""Pieces the campaign's level scripts share: spiked pits, coin lines, the command line."""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from tmjgen import Level, drop_straight_corners  # noqa: E402,F401  (the level scripts import Level from here)

# The ball's running jump over level ground, measured (docs/level-design.md): it rises 2.83
# units and carries about 21.7, so coins over a pit follow an arc about this high.
JUMP_RISE = 2.8


def spiked_pit(lvl, g, width, dy=0.0):
    """A bottomless gap in ground outline g with a strip of spikes on the floor under it (the
    outline's bottom, the level's floor), so a fall kills. Returns (x0, x1) of the gap."""
    x0 = g.x
    lvl.rect("pit-spikes", x0, g.bottom, width, 0.5)
    g.pit(width, dy=dy)
    return x0, x0 + width


def close_island(lvl, g, depth=3.0, bevel=0.5):
    """Closes ground outline g as a floating island: its underside depth units below its lowest
    top point, the lower corners bevelled like the ledges'."""
    top = list(g.top)
    if len(top) < 2:
        raise ValueError("an island needs some length")
    bottom = min(y for _, y in top) - depth
    pts = drop_straight_corners(top + [(top[-1][0] - bevel, bottom), (top[0][0] + bevel, bottom)])
    lvl.polygon(g.cls, pts)
    g.surfaces.append(top)
    g.top = [top[-1]]
    return g


def coins_over(lvl, x0, x1, y0, y1=None, rise=JUMP_RISE - 0.6, count=5, margin=2.0):
    """An arc of coins over a gap from x0 to x1 (ground heights y0, y1 on its sides), starting
    and ending margin units outside it: the line of a jump that clears it."""
    y1 = y0 if y1 is None else y1
    return lvl.arc("coin", (x0 - margin, y0 + 1.2), (x1 + margin, y1 + 1.2), rise - 0.6, count)


def main(build, argv=None):
    """usage: NAME.py [OUT.tmj]   (default: print the map)"""
    argv = sys.argv if argv is None else argv
    level = build()
    if len(argv) > 1:
        level.save(argv[1])
    else:
        sys.stdout.write(level.text())
