#!/usr/bin/env python3
"""Makes the art of a level theme from another theme's: the ground pieces and the far, mid and
near background layers are recoloured (every colour of the drawing moved by the variant's
colour rule, the outline kept), and the back layer (sky) is drawn anew for the variant.

  tools/art/theme_variant.py night     # content/art/{ground,bg}/night-*.svg from summer
  tools/art/theme_variant.py cave      # ... from autumn
  tools/art/theme_variant.py --all

The outputs are committed like any art; run this again after editing the base theme's art.
"""
import colorsys
import math
import os
import random
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
ART = os.path.join(ROOT, "content", "art")
OUTLINE = "#2b2140"  # the game's soft dark outline stays as it is
GROUND = ["fill", "top", "island", "ledge", "ledge-left", "ledge-right"]
LAYERS = ["far", "mid", "near"]


def hex_to_rgb(h):
    return tuple(int(h[i:i + 2], 16) / 255 for i in (1, 3, 5))


def rgb_to_hex(rgb):
    return "#" + "".join("%02x" % max(0, min(255, round(c * 255))) for c in rgb)


def mix(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def night(rgb):
    """Moonlit: colours drift towards deep blue, darker and a little greyer; warm lights stay warm."""
    h, l, s = colorsys.rgb_to_hls(*rgb)
    warm = 0.1 < h < 0.17 and s > 0.9 and l > 0.6  # lamp-yellow lights
    if warm:
        return colorsys.hls_to_rgb(h, min(0.85, l * 0.95), s)
    out = colorsys.hls_to_rgb(h, l * 0.55 + 0.04, s * 0.6)
    return mix(out, (0.16, 0.22, 0.42), 0.38)


def cave(rgb):
    """Underground: earth and leaves turn to violet stone and moss, lit from the crystals."""
    h, l, s = colorsys.rgb_to_hls(*rgb)
    if 0.2 < h < 0.45:  # greens become a blue-green moss
        return colorsys.hls_to_rgb(0.47, l * 0.62 + 0.05, s * 0.55)
    out = colorsys.hls_to_rgb(h, l * 0.6 + 0.05, s * 0.35)
    return mix(out, (0.36, 0.27, 0.46), 0.45)


VARIANTS = {"night": ("summer", night), "cave": ("autumn", cave)}


def recolour(svg, rule):
    def one(m):
        h = m.group(0).lower()
        if h == OUTLINE:
            return h
        return rgb_to_hex(rule(hex_to_rgb(h)))
    return re.sub(r"#[0-9a-fA-F]{6}\b", one, svg)


def night_sky():
    rnd = random.Random(5)
    stars = []
    for _ in range(70):
        x, y, r = rnd.uniform(0, 960), rnd.uniform(0, 360), rnd.choice([1.2, 1.6, 2.2, 2.8])
        stars.append('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="#fff7d6" opacity="%.2f"/>' %
                     (x, y, r, rnd.uniform(0.45, 0.95)))
    twinkles = []
    for _ in range(7):
        x, y = rnd.uniform(40, 920), rnd.uniform(20, 300)
        s = rnd.uniform(6, 10)
        twinkles.append('<path d="M%.1f %.1fL%.1f %.1fL%.1f %.1fL%.1f %.1fZ" fill="#fff3b8"/>' %
                        (x, y - s, x + s * 0.28, y, x, y + s, x - s * 0.28, y) +
                        '<path d="M%.1f %.1fL%.1f %.1fL%.1f %.1fL%.1f %.1fZ" fill="#fff3b8"/>' %
                        (x - s, y, x, y - s * 0.28, x + s, y, x, y + s * 0.28))
    clouds = []
    for cx, cy, w in ((150, 150, 150), (520, 95, 190), (820, 210, 130)):
        puffs = "".join('<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f"/>' % (cx + dx * w, cy - dy * w, r * w, r * w * 0.8)
                        for dx, dy, r in ((-0.3, 0, 0.22), (-0.05, 0.1, 0.3), (0.25, 0.02, 0.24)))
        clouds.append('<g fill="#3a4a86" opacity="0.55">%s<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" rx="%.1f"/></g>' %
                      (puffs, cx - w * 0.5, cy - w * 0.05, w, w * 0.16, w * 0.08))
    return """<svg xmlns="http://www.w3.org/2000/svg" width="960" height="540" viewBox="0 0 960 540">
  <!-- back layer: opaque, tiles left to right (night sky) -->
  <defs>
    <linearGradient id="g1" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#141a3f"/><stop offset="0.7" stop-color="#2c3b78"/><stop offset="1" stop-color="#4b5a9c"/></linearGradient>
    <radialGradient id="g2" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="#fff6c8" stop-opacity="0.55"/><stop offset="1" stop-color="#fff6c8" stop-opacity="0"/></radialGradient>
  </defs>
  <rect width="960" height="540" fill="url(#g1)"/>
  %s
  %s
  <circle cx="700" cy="120" r="95" fill="url(#g2)"/>
  <path d="M700 70a50 50 0 1 0 0.1 0Z" fill="#fdf1bd" stroke="#2b2140" stroke-width="3"/>
  <path d="M682 100a9 9 0 1 0 0.1 0ZM718 132a6 6 0 1 0 0.1 0ZM700 146a4 4 0 1 0 0.1 0Z" fill="#eadb9a"/>
  %s
</svg>
""" % ("\n  ".join(stars), "\n  ".join(twinkles), "\n  ".join(clouds))


def cave_sky():
    rnd = random.Random(9)
    parts = []
    # Stalactites along the top, tiling: the same at x 0 and 960.
    x = 0.0
    while x < 960:
        w = rnd.uniform(40, 90)
        h = rnd.uniform(50, 150)
        parts.append('<path d="M%.1f 0L%.1f %.1fQ%.1f %.1f %.1f %.1fL%.1f 0Z" fill="#2e2446" stroke="#2b2140" stroke-width="3" stroke-linejoin="round"/>' %
                     (x, x + w * 0.42, h, x + w * 0.5, h + 10, x + w * 0.58, h, x + w))
        x += w
    # Rock seams and glowing crystals on the back wall.
    for _ in range(14):
        cx, cy = rnd.uniform(20, 940), rnd.uniform(180, 500)
        parts.append('<path d="M%.1f %.1fq30 -12 60 4" fill="none" stroke="#3e3160" stroke-width="4" stroke-linecap="round"/>' % (cx, cy))
    for _ in range(9):
        cx, cy, s = rnd.uniform(40, 920), rnd.uniform(220, 480), rnd.uniform(10, 20)
        colour = rnd.choice(["#7fe3f0", "#c58cf2", "#8cf2c2"])
        parts.append('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="%s" opacity="0.08"/>' % (cx, cy - s, s * 1.6, colour))
        parts.append('<path d="M%.1f %.1fL%.1f %.1fL%.1f %.1fL%.1f %.1fZ" fill="%s" stroke="#2b2140" stroke-width="2.5" stroke-linejoin="round"/>' %
                     (cx, cy - s * 2.2, cx + s * 0.6, cy - s * 0.8, cx, cy, cx - s * 0.6, cy - s * 0.8, colour))
        parts.append('<path d="M%.1f %.1fL%.1f %.1fL%.1f %.1fZ" fill="#ffffff" opacity="0.55"/>' %
                     (cx, cy - s * 2.0, cx + s * 0.25, cy - s * 1.0, cx, cy - s * 0.9))
    return """<svg xmlns="http://www.w3.org/2000/svg" width="960" height="540" viewBox="0 0 960 540">
  <!-- back layer: opaque, tiles left to right (cave wall) -->
  <defs>
    <linearGradient id="g1" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#1f1833"/><stop offset="0.6" stop-color="#3a2d57"/><stop offset="1" stop-color="#51416f"/></linearGradient>
  </defs>
  <rect width="960" height="540" fill="url(#g1)"/>
  %s
</svg>
""" % "\n  ".join(parts)


SKIES = {"night": night_sky, "cave": cave_sky}


def make(variant):
    base, rule = VARIANTS[variant]
    written = []
    for kind, names in (("ground", GROUND), ("bg", LAYERS)):
        for n in names:
            src = os.path.join(ART, kind, "%s-%s.svg" % (base, n))
            dst = os.path.join(ART, kind, "%s-%s.svg" % (variant, n))
            with open(src) as f:
                svg = f.read()
            with open(dst, "w") as f:
                f.write(recolour(svg, rule))
            written.append(dst)
    dst = os.path.join(ART, "bg", "%s-sky.svg" % variant)
    with open(dst, "w") as f:
        f.write(SKIES[variant]())
    written.append(dst)
    return written


def main(argv):
    names = list(VARIANTS) if argv[1:] == ["--all"] else argv[1:]
    if not names or any(n not in VARIANTS for n in names):
        sys.stderr.write("usage: theme_variant.py %s | --all\n" % " | ".join(VARIANTS))
        return 2
    for n in names:
        for path in make(n):
            print(os.path.relpath(path, ROOT))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
