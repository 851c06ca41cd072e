#!/usr/bin/env python3
"""Level 8, "Spike fields" (winter): the snow itself bites. Beds of spikes lie on the ground
between the pits, short rows of spike pillars stand in the valleys, and the hazards come closer
together towards the end.

usage: 8.py [OUT.tmj]   (default: print the map)
"""

from common import Level, coins_over, main, spiked_pit

BOTTOM, TOP = -10, 20


def spike_bed(lvl, g, width):
    """A bed of deadly spikes lying on flat ground (a jump clears it like a pit). Returns its
    (x0, x1)."""
    x0 = g.x
    lvl.rect("pit-spikes", x0, g.y, width, 0.5)
    g.flat(width)
    return x0, x0 + width


def pillars(lvl, x0, count):
    """A row of spike pillars (each hurts) from x0, one unit apart."""
    return [lvl.on_ground("pillar", x0 + i) for i in range(count)]


def pillar_row(lvl, g, count):
    """count spike pillars side by side on flat ground, to be jumped. Returns its (x0, x1)."""
    x0 = g.x
    g.flat(count)
    pillars(lvl, x0 + 0.5, count)
    return x0, x0 + count


def build():
    lvl = Level(theme="winter", config={"m_waitFirstTime": 55})
    hazards, cps, stars, bump_coins = [], [], [], []
    g = lvl.ground(0, 0, bottom=BOTTOM)

    # The start; the first bed of spikes, shown by the hand.
    g.flat(40)
    hint_x = g.x
    hazards.append(spike_bed(lvl, g, 2.5))
    g.flat(30)
    hazards.append(spiked_pit(lvl, g, 4))
    g.flat(30)
    # Over a hill into a spiked valley.
    g.slope(10, 2.5).flat(6).slope(8, -2.5).flat(14)
    cps.append(g.x - 10)
    g.flat(6)
    hazards.append(spike_bed(lvl, g, 2.5))
    g.flat(40)
    stars.append(g.x - 21)
    hazards.append(pillar_row(lvl, g, 3))
    g.flat(30)
    hazards.append(spiked_pit(lvl, g, 5))
    g.flat(24)
    # Up a long slope to a plateau of beds and pits.
    g.slope(14, 3).flat(20)
    cps.append(g.x - 12)
    hazards.append(spiked_pit(lvl, g, 4))
    g.flat(30)
    hazards.append(pillar_row(lvl, g, 4))
    g.flat(30)
    hazards.append(spiked_pit(lvl, g, 5))
    g.flat(22).slope(10, -3).flat(22)
    # A breather: bumps to roll over, coins on their crests, the coin offer above the middle one.
    for n in range(3):
        g.slope(5, 1.2).flat(2)
        if n == 1:
            ads_x = g.x - 1
        bump_coins.append(g.x - 1)
        g.slope(5, -1.2).flat(3)
    g.flat(14)
    cps.append(g.x - 4)
    g.flat(6)
    hazards.append(spike_bed(lvl, g, 2.5))
    g.flat(40)
    stars.append(g.x - 21)
    hazards.append(spiked_pit(lvl, g, 5))
    g.flat(30)
    hazards.append(spike_bed(lvl, g, 2.5))
    g.flat(30)
    # Down into a valley of pillars, a bed between them, and up again.
    g.slope(10, -2).flat(24)
    hazards.append(pillar_row(lvl, g, 3))
    g.flat(30)
    hazards.append(spike_bed(lvl, g, 2.5))
    g.flat(30)
    hazards.append(pillar_row(lvl, g, 4))
    g.flat(24).slope(10, 2).flat(24)
    # The last stretch: pit, bed, pit, and the home behind a hill.
    cps.append(g.x - 14)
    hazards.append(spiked_pit(lvl, g, 5))
    g.flat(30)
    hazards.append(spike_bed(lvl, g, 2.5))
    g.flat(30)
    hazards.append(spiked_pit(lvl, g, 5))
    g.flat(20)
    stars.append(g.x - 6)
    g.slope(8, 1.5).flat(4).slope(8, -1.5).flat(16)
    right = g.x
    g.close()
    lvl.borders(0, right, BOTTOM, TOP)

    lvl.on_ground("player", 3, lift=0.55)
    lvl.on_ground("level-sign", 6.5)
    lvl.on_ground("home", right - 1)
    for x in cps:
        lvl.on_ground("checkpoint", x)
    for x in stars:
        lvl.on_ground("star", x, lift=0.7)
    for x in bump_coins:
        lvl.on_ground("coin", x, lift=0.8)
    for x0, x1 in hazards:
        y = lvl.ground_y(x0 - 0.01)
        lvl.row("coin", x0 - 12, x0 - 4, count=4, lift=0.8)
        coins_over(lvl, x0, x1, y)
    lvl.rect("hint", hint_x - 9, 0, 7, 3)
    lvl.point("ads-coin", ads_x, lvl.ground_y(ads_x) + 2.9, m_quantity=20)
    return lvl


if __name__ == "__main__":
    main(build)
