"""The storm: a dark sky, the rough sea band that scrolls past Wendo's boat, the sunbeams that
break through when the storm is over, and the two arrows that show which half to touch.

The sea band is drawn twice near the boat (at y 300, scrolling 10 points a frame, always 1024
apart) and once far behind it (at y 544). Its water is 1024 columns wide in the middle of the
picture, so one copy at the screen's centre covers the screen's width exactly, and its waves
repeat every 1024 points, so the copies join without a seam or an overlap. The opaque water
fills the lower 370 points or so, up to the hull's waterline at the near copies, and it is clear above,
so that the far copy leaves the sky alone. When the storm ends the near copies clear a little
and show the hull under the water. The rain and the heavy cloud along the top are drawn with
the sea map (`sea_map.py`)."""

import math

import style as s
import sea_helpers as h

INK, LINE = s.INK, s.LINE
W, H = 1024, 768

# The sea band.
WATER_W, WATER_H = 1040, 600
PERIOD = 1024              # the copies' spacing: every wave repeats after it
CONTENT_W = PERIOD         # the water's width, centred on the picture
CONTENT_X = (WATER_W - CONTENT_W) // 2
SURFACE = 370              # the mean surface, from the bottom of the picture
FAR_SURFACE = 544 - WATER_H // 2 + SURFACE  # where the far copy's surface is on screen
SEA_TOP, SEA_BOTTOM = "#3c7ea6", "#183c62"
SEA_LINE = "#7fb8d8"
FOAM = "#e6f4fb"

# The sunbeams after the storm.
RAYS_W, RAYS_H = 900, 600

# The arrows.
ARROW = 150


def storm_sky():
    """Low, heavy clouds over a grey-blue horizon, a far-off flash of lightning on the right.
    Below the horizon it is deep sea of the band's own colour: once the storm is over the sea
    band clears a little, and the sky picture must not show an edge through it."""
    defs = h.gradient("storm", "#262a48", "#66779a") + h.gradient("deep", SEA_TOP, SEA_BOTTOM)
    horizon = H - FAR_SURFACE
    out = [s.rect(0, 0, W, horizon + 40, 0, "url(#storm)", None, 0)]
    rnd = h.seeded(11)
    # each row of clouds is one merged bank, not a string of bubbles
    for row, (y, fill) in enumerate(((60, "#3a3f63"), (120, "#4a5276"), (170, "#5a6688"))):
        x = -60 + row * 40
        puffs = []
        while x < W + 80:
            w = rnd.uniform(180, 280)
            puffs += s.cloud_shape(x, y + rnd.uniform(-14, 14), w * 0.86, w * 0.42 * 0.62, seed=row * 10 + int(x) % 7)
            x += w * 0.8
        shapes = [(lambda f, st, lw, c=c: s.circle(c[0], c[1], c[2], f, st, lw)) for c in puffs]
        # only the nearest bank has a rim; the ones behind differ by their shade alone
        rim = h.mix(fill, "#1c2040", 0.4) if row == 2 else fill
        out.append(s.blob(shapes, fill, rim, s.THIN))
    bolt = "M820 110 L796 166 L814 166 L790 226 L842 152 L822 152 L840 110 Z"
    out.append(s.path(bolt, s.base("yellow"), INK, s.THIN))
    out.append(s.path(bolt, None, "#fff6b0", 10, opacity=0.25))
    # the deep sea, with the band's bottom colour where the far band ends (y 244 on screen)
    band_end = H - (544 - WATER_H // 2)
    out.append(s.rect(0, horizon, W, band_end - horizon, 0, "url(#deep)", None, 0))
    out.append(s.rect(0, band_end - 1, W, H - band_end + 1, 0, SEA_BOTTOM, None, 0))
    return s.document(W, H, *out, defs=defs)


def surface_y(x, shift=0.0):
    """The sea surface at x in SVG y: two swells whose lengths divide the period."""
    a = math.sin(2 * math.pi * (x / (PERIOD / 4) + shift))
    b = math.sin(2 * math.pi * (x / (PERIOD / 3) + 0.35 + shift))
    return WATER_H - SURFACE - 16 * a - 8 * b


def wave_line(y_of, x0, x1, step=10):
    pts = [(x, y_of(x)) for x in range(int(x0), int(x1) + 1, step)]
    return "M" + " L".join(f"{s.num(px)} {s.num(round(py, 1))}" for px, py in pts)


def storm_water():
    d = wave_line(surface_y, 0, WATER_W) + f" L{WATER_W} {WATER_H + 10} L0 {WATER_H + 10} Z"
    out = [s.path(d, "url(#sea)", None, 0)]
    # streaks of foam and darker troughs inside the band, each repeating with the period
    for depth, length, k, colour, width, opacity in ((70, PERIOD / 5, 0.2, SEA_LINE, s.THIN + 1, 0.7),
                                                      (150, PERIOD / 4, 0.55, SEA_LINE, s.THIN, 0.55),
                                                      (250, PERIOD / 3, 0.1, SEA_LINE, s.THIN, 0.45),
                                                      (110, PERIOD / 6, 0.8, "#123050", s.THIN, 0.35)):
        top = WATER_H - SURFACE + depth
        line = wave_line(lambda x, t=top, l=length, p=k: t + 7 * math.sin(2 * math.pi * (x / l + p)), 0, WATER_W)
        out.append(s.path(line, None, colour, width, opacity=opacity))
    # the outlined surface with white crests riding on every swell
    out.append(s.path(wave_line(surface_y, -10, WATER_W + 10), None, INK, LINE))
    crest = PERIOD / 4
    for i in range(-1, int(WATER_W / crest) + 2):
        cx = i * crest + crest * 0.25
        if not -40 < cx < WATER_W + 40:
            continue
        cy = surface_y(cx)
        out.append(s.path(f"M{s.num(cx - 46)} {s.num(cy + 14)} Q{s.num(cx - 10)} {s.num(cy - 10)} "
                          f"{s.num(cx + 30)} {s.num(cy + 6)} Q{s.num(cx + 8)} {s.num(cy + 2)} {s.num(cx - 8)} {s.num(cy + 16)} Z",
                          FOAM, INK, s.THIN))
        out.append(s.path(wave_line(lambda x: surface_y(x) + 12, cx - 70, cx + 70), None, FOAM, s.THIN + 1, opacity=0.8))
    # Water only in the middle 1024 columns: the copies stand 1024 apart, so they always meet
    # and never overlap (water lying twice would show as a dark seam once the calm makes the
    # water see-through).
    defs = (h.gradient("sea", SEA_TOP, SEA_BOTTOM) +
            f'<clipPath id="band"><rect x="0" y="0" width="{CONTENT_W}" height="{WATER_H}"/></clipPath>')
    return s.document(WATER_W, WATER_H, s.group(s.group(*out, clip="band"), transform=s.translate(CONTENT_X, 0)),
                      defs=defs)


def sun_rays():
    """Soft beams fanning down from behind the cloud, brightest at the top and gone before the
    picture's edges."""
    cx, cy = RAYS_W / 2, -40
    reach = 600  # gone before the bottom edge
    beams = []
    for a, spread in ((-37, 7), (-25, 9), (-12, 7), (0, 10), (12, 7), (25, 9), (37, 7)):
        a0, a1 = math.radians(90 + a - spread / 2), math.radians(90 + a + spread / 2)
        beams.append(f"M{s.num(cx)} {cy} L{s.num(cx + reach * math.cos(a0))} {s.num(cy + reach * math.sin(a0))} "
                     f"L{s.num(cx + reach * math.cos(a1))} {s.num(cy + reach * math.sin(a1))} Z")
    defs = (f'<radialGradient id="beam" gradientUnits="userSpaceOnUse" cx="{s.num(cx)}" cy="{cy}" r="{reach}">'
            '<stop offset="0" stop-color="#fff6c0" stop-opacity="0.95"/>'
            '<stop offset="0.7" stop-color="#ffe680" stop-opacity="0.55"/>'
            '<stop offset="1" stop-color="#ffe066" stop-opacity="0"/></radialGradient>'
            '<radialGradient id="sunglow" cx="0.5" cy="0.5" r="0.5">'
            '<stop offset="0" stop-color="#fffbe0" stop-opacity="0.9"/>'
            '<stop offset="1" stop-color="#ffe566" stop-opacity="0"/></radialGradient>')
    return s.document(RAYS_W, RAYS_H,
                      s.path(" ".join(beams), "url(#beam)", None, 0),
                      s.ellipse(cx, 20, 260, 110, "url(#sunglow)", None, 0),
                      defs=defs)


def arrow(pointing_left):
    """A chunky curved arrow, the way the child's finger should go."""
    c = ARROW / 2
    body = (f"M{c + 52} {c + 18} Q{c + 40} {c - 30} {c - 14} {c - 26} L{c - 14} {c - 48} "
            f"L{c - 66} {c - 8} L{c - 14} {c + 32} L{c - 14} {c + 10} Q{c + 22} {c + 4} {c + 30} {c + 40} Z")
    shine = f"M{c + 36} {c + 6} Q{c + 24} {c - 18} {c - 8} {c - 16}"
    art = [s.path(body, s.shade("yellow"), INK, LINE, transform=s.translate(0, 6)),
           s.path(body, s.base("yellow"), INK, LINE),
           s.path(shine, None, s.light("yellow"), 7)]
    transform = None if pointing_left else f"translate({ARROW} 0) scale(-1 1)"
    return s.document(ARROW, ARROW, s.group(*art, transform=transform))


def pictures():
    return {
        "Storm_BG.png": storm_sky(),
        "Storm_water_repeat.png": storm_water(),
        "Storm_rays.png": sun_rays(),
        "SV_Left_Arrow.png": arrow(True),
        "SV_Right_Arrow.png": arrow(False),
    }
