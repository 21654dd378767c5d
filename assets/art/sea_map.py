"""The sea map's own pictures: the night sky, the islands on the horizon, the foreground water,
the journey's progress bar, the trip counter and the storm's rain and cloud."""

import sky
import style as s
import sea_helpers as h

W, H = 1024, 768
INK, LINE = s.INK, s.LINE

# The day sea (water_repeat at y 330) meets the sky at about y 462 on screen.
HORIZON = 462


# Night: a deep blue sky with faint stars and a moon, and a dark sea below. On the sea map the
# day sea covers the lower half; the deliveries show all of it, with the boat on it.

# SVG y of the night horizon: y 400 on screen, under the day sea's horizon, and low enough that
# the lowest star of the deliveries (star_1 at y 449, glow and all) shines in the sky above it.
NIGHT_SEA = 368


def night_stars(seed, n, y0, y1, r0=1.2, r1=2.6):
    rnd = h.seeded(seed)
    out = []
    for _ in range(n):
        x, y = rnd.uniform(8, W - 8), rnd.uniform(y0, y1)
        out.append(s.circle(x, y, rnd.uniform(r0, r1), "#fff6c8", None, 0, opacity=round(rnd.uniform(0.45, 0.9), 2)))
    return "".join(out)


# The moon rises where the day sky's sun is (`sky.py`): on the sea map the night layer comes in
# over the day sky, and the moon and its glow cover the sun as it goes dark. A little lower than
# the sun, between the deliveries' stars 4 and 6.
MOON = (sky.SUN_AT[0], sky.SUN_AT[1] + 8)


def moon(cx, cy, r):
    return (s.glow(cx, cy, r * 1.9, "#fff3b0", 0.4) +
            s.circle(cx, cy, r, "#fff1a8", INK, LINE) +
            s.circle(cx - r * 0.3, cy - r * 0.25, r * 0.18, "#f0d878", None, 0) +
            s.circle(cx + r * 0.35, cy + r * 0.2, r * 0.13, "#f0d878", None, 0) +
            s.circle(cx + r * 0.05, cy + r * 0.5, r * 0.1, "#f0d878", None, 0))


def dark_bg():
    defs = (h.gradient("night", "#121845", "#38407e") + h.gradient("nsea", "#23306b", "#141c48"))
    out = [s.rect(0, 0, W, H, 0, "url(#night)", None, 0),
           night_stars(7, 70, 10, NIGHT_SEA - 30),
           moon(MOON[0], MOON[1], 40),
           s.path(s.wave_d(0, W, NIGHT_SEA, 4, 120, 0.0, H), "url(#nsea)", INK, LINE)]
    for i, y in enumerate((NIGHT_SEA + 60, NIGHT_SEA + 150, NIGHT_SEA + 270, NIGHT_SEA + 380)):
        out.append(s.path(s.wave_d(0, W, y, 5, 160 + i * 40, i * 0.3), None, "#4b5aa6", s.THIN, opacity=0.8))
    # the moon's glitter on the water
    for i, (w, y) in enumerate(((70, NIGHT_SEA + 18), (50, NIGHT_SEA + 40), (84, NIGHT_SEA + 66), (40, NIGHT_SEA + 96))):
        out.append(s.path(f"M{MOON[0] - w / 2 + i * 6} {y} L{MOON[0] + w / 2 + i * 6} {y}", None, "#fff1a8", 5, opacity=0.55))
    return s.document(W, H, *out, defs=defs)


# Islands: one design, eight variations of hills, beach, trees and one landmark each. They are
# far away, so their colours are softened a little towards the sky.

# At y 415 the day sea's horizon crosses the picture at SVG y 173, so only the top shows.
ISLAND_W, ISLAND_H = 660, 440
ISLAND_BASE = 180  # SVG y of the beach's foot, just under the horizon


def far(c):
    return h.mix(c, s.SKY_BOTTOM, 0.18)


def hill(cx, base, w, hh, hue):
    d = (f"M{s.num(cx - w / 2)} {s.num(base)} C{s.num(cx - w / 2)} {s.num(base - hh * 0.95)} "
         f"{s.num(cx - w * 0.22)} {s.num(base - hh)} {s.num(cx)} {s.num(base - hh)} "
         f"C{s.num(cx + w * 0.22)} {s.num(base - hh)} {s.num(cx + w / 2)} {s.num(base - hh * 0.95)} {s.num(cx + w / 2)} {s.num(base)} Z")
    return (s.path(d, far(s.base(hue)), INK, LINE) +
            s.path(f"M{s.num(cx - w * 0.3)} {s.num(base - hh * 0.7)} Q{s.num(cx - w * 0.15)} {s.num(base - hh * 0.92)} {s.num(cx + w * 0.05)} {s.num(base - hh * 0.93)}",
                   None, far(s.light(hue)), 6, opacity=0.9))


def beach(x0, x1, base):
    d = (f"M{s.num(x0)} {s.num(base + 8)} Q{s.num(x0 + 6)} {s.num(base - 26)} {s.num(x0 + 60)} {s.num(base - 30)} "
         f"L{s.num(x1 - 60)} {s.num(base - 30)} Q{s.num(x1 - 6)} {s.num(base - 26)} {s.num(x1)} {s.num(base + 8)} Z")
    return s.path(d, far(s.base("sand")), INK, LINE)


def lighthouse(x, base, hh):
    w0, w1 = 46, 30
    top = base - hh
    out = [s.path(f"M{x - w0 / 2} {base} L{x - w1 / 2} {top} L{x + w1 / 2} {top} L{x + w0 / 2} {base} Z",
                  "#ffffff", INK, LINE)]
    for i in range(1, 4, 2):
        y0, y1 = base - hh * i / 4, base - hh * (i + 1) / 4
        a0, a1 = w0 / 2 - (w0 - w1) / 2 * i / 4, w0 / 2 - (w0 - w1) / 2 * (i + 1) / 4
        out.append(s.path(f"M{s.num(x - a0 + 2)} {s.num(y0)} L{s.num(x - a1 + 2)} {s.num(y1)} L{s.num(x + a1 - 2)} {s.num(y1)} L{s.num(x + a0 - 2)} {s.num(y0)} Z",
                          far(s.base("red")), None, 0))
    out.append(s.path(f"M{x - w0 / 2} {base} L{x - w1 / 2} {top} L{x + w1 / 2} {top} L{x + w0 / 2} {base} Z", None, INK, LINE))
    out.append(s.rect(x - 18, top - 26, 36, 26, 4, "#ffe27a", INK, LINE))
    out.append(s.path(f"M{x - 24} {top - 26} L{x} {top - 48} L{x + 24} {top - 26} Z", far(s.base("red")), INK, LINE))
    out.append(s.rect(x - 26, top - 4, 52, 8, 3, far(s.base("grey")), INK, s.THIN))
    return "".join(out)


def hut(x, base, w=70):
    return (s.rect(x - w / 2, base - w * 0.6, w, w * 0.6, 4, far(s.base("wood")), INK, LINE) +
            s.path(f"M{s.num(x - w * 0.7)} {s.num(base - w * 0.55)} L{s.num(x)} {s.num(base - w * 1.15)} L{s.num(x + w * 0.7)} {s.num(base - w * 0.55)} Z",
                   far(s.base("yellow")), INK, LINE) +
            s.rect(x - w * 0.12, base - w * 0.35, w * 0.24, w * 0.35, 3, far(s.base("darkwood")), INK, s.THIN))


def windmill(x, base, hh):
    out = [s.path(f"M{x - 24} {base} L{x - 14} {base - hh} L{x + 14} {base - hh} L{x + 24} {base} Z",
                  far(s.base("cream")), INK, LINE),
           s.path(f"M{x - 18} {base - hh} Q{x} {base - hh - 26} {x + 18} {base - hh} Z", far(s.base("red")), INK, LINE)]
    hub = (x, base - hh + 2)
    for a in (20, 110, 200, 290):
        out.append(s.group(s.rect(hub[0] - 7, hub[1] - 70, 14, 66, 3, far(s.base("white")), INK, s.THIN + 1),
                           transform=s.rotate(a, *hub)))
    out.append(s.circle(*hub, 7, far(s.base("darkwood")), INK, s.THIN))
    return "".join(out)


def castle(x, base, w):
    out = []
    for dx, tw, th in ((-w * 0.38, w * 0.24, w * 0.62), (w * 0.38, w * 0.24, w * 0.62)):
        out.append(s.rect(x + dx - tw / 2, base - th, tw, th, 3, far(s.base("grey")), INK, LINE))
        out.append(s.path(f"M{s.num(x + dx - tw * 0.62)} {s.num(base - th)} L{s.num(x + dx)} {s.num(base - th - tw * 0.9)} L{s.num(x + dx + tw * 0.62)} {s.num(base - th)} Z",
                          far(s.base("blue")), INK, LINE))
    out.append(s.rect(x - w * 0.28, base - w * 0.42, w * 0.56, w * 0.42, 3, far(s.light("grey")), INK, LINE))
    for i in range(4):
        out.append(s.rect(x - w * 0.28 + i * w * 0.15, base - w * 0.48, w * 0.1, w * 0.08, 2, far(s.light("grey")), INK, s.THIN))
    out.append(h.door(x - 11, base, 22, 30, "darkwood"))
    out.append(s.path(f"M{s.num(x + w * 0.38)} {s.num(base - w * 0.62 - w * 0.22)} l0 -30 l26 8 l-26 8", far(s.base("yellow")), INK, s.THIN))
    return "".join(out)


def waterfall(x, top, base):
    return (s.path(f"M{x - 12} {top} L{x + 12} {top} L{x + 18} {base} L{x - 18} {base} Z", far(s.light("sky")), INK, s.THIN + 1) +
            s.path(f"M{x - 4} {top + 10} L{x - 6} {base - 8} M{x + 6} {top + 14} L{x + 8} {base - 6}", None, "#ffffff", 3))


ISLANDS = {
    1: dict(beach=(110, 560), hills=[(260, 230, 120, "green"), (410, 250, 84, "lime")],
            palms=[(168, 92, -0.2), (492, 84, 0.18)]),
    2: dict(beach=(90, 590), hills=[(330, 360, 150, "green"), (200, 200, 70, "lime"), (470, 180, 64, "lime")],
            palms=[(120, 70, -0.15)], extra="hut", at=(520, 0)),
    3: dict(beach=(200, 470), hills=[(330, 140, 40, "lime")], palms=[(276, 118, -0.18), (372, 100, 0.16)]),
    4: dict(beach=(140, 540), hills=[(250, 200, 80, "grey"), (330, 170, 54, "green")],
            palms=[(470, 76, 0.15)], extra="lighthouse", at=(400, 0)),
    5: dict(beach=(70, 600), hills=[(200, 210, 90, "lime"), (340, 220, 118, "green"), (470, 200, 86, "lime")],
            palms=[(104, 80, -0.18), (566, 74, 0.2)]),
    6: dict(beach=(60, 610), hills=[(330, 460, 62, "lime")], palms=[(150, 72, -0.1)], extra="windmill", at=(420, 0)),
    7: dict(beach=(100, 570), hills=[(250, 220, 140, "green"), (400, 220, 130, "green")],
            palms=[(520, 70, 0.16)], extra="waterfall", at=(326, 0)),
    # a low hill, so the castle's flag on top of it stays inside the picture
    8: dict(beach=(120, 560), hills=[(330, 320, 60, "green")], palms=[(170, 80, -0.18), (500, 76, 0.16)],
            extra="castle", at=(330, -58)),
}


def island(n):
    p = ISLANDS[n]
    base = ISLAND_BASE
    ground = base - 24
    out = [beach(p["beach"][0], p["beach"][1], base)]
    for cx, w, hh, hue in p["hills"]:
        out.append(hill(cx, ground + 2, w, hh, hue))
    extra = p.get("extra")
    if extra:
        x, dy = p["at"]
        if extra == "hut":
            out.append(hut(x, ground + 4))
        elif extra == "lighthouse":
            out.append(lighthouse(x, ground + 4, 100))
        elif extra == "windmill":
            out.append(windmill(x, ground + 4, 84))
        elif extra == "waterfall":
            out.append(waterfall(x, ground - 96, ground + 2))
        elif extra == "castle":
            out.append(castle(x, ground + dy + 6, 80))
    for x, hh, lean in p["palms"]:
        out.append(h.palm(x, ground + 6, hh, lean, scale_=0.75))
    out.append(s.path(s.wave_d(p["beach"][0] + 10, p["beach"][1] - 10, base - 8, 2, 40, 0.2), None, "#ffffff", s.THIN))
    return s.document(ISLAND_W, ISLAND_H, *out)


# The foreground water: the sea nearest to the viewer, in front of the swimmers and the
# pirate ship. It reaches the bottom of the screen and rises to y 405.

BAND_W, BAND_H = 1040, 472  # at (512, 235): x -8 to 1032, y -1 to 471
BAND_TOP = 66


def saving_people_bg():
    defs = h.gradient("band", h.mix(s.SEA, s.SEA_DEEP, 0.1), s.SEA_DEEP)
    return s.document(BAND_W, BAND_H,
                      s.path(s.wave_d(0, BAND_W, BAND_TOP, 8, 150, 0.25, BAND_H), "url(#band)", INK, LINE),
                      s.foam_curls(0, BAND_W, BAND_TOP, 8, 150, 0.25, s.THIN + 1),
                      s.path(s.wave_d(0, BAND_W, BAND_TOP + 80, 5, 190, 0.5), None, s.SEA_LIGHT, s.THIN, opacity=0.7),
                      s.path(s.wave_d(0, BAND_W, BAND_TOP + 190, 6, 230, 0.1), None, s.SEA_LIGHT, s.THIN, opacity=0.55),
                      s.path(s.wave_d(0, BAND_W, BAND_TOP + 320, 7, 270, 0.7), None, s.SEA_LIGHT, s.THIN, opacity=0.45),
                      defs=defs)


# The progress bar. The frame is shown squeezed to 0.8 of its width, so round things on it are
# drawn 1.25 times wider. The fill is centred on the frame; the four marks sit where the fill
# ends after each mission: 27, 55, 80 and 100 percent of its width.

BAR_W, BAR_H = 660, 84
FILL_W, FILL_H = 560, 34
FILL_X = (BAR_W - FILL_W) / 2
MARKS = (27, 55, 80, 100)
SQUEEZE = 1.25


def progress_frame():
    defs = h.gradient("frame", s.light("wood"), s.base("wood"))
    return s.document(BAR_W, BAR_H,
                      s.rect(4, 10, BAR_W - 8, BAR_H - 16, (BAR_H - 16) / 2, s.shade("wood"), INK, LINE),
                      s.rect(4, 4, BAR_W - 8, BAR_H - 16, (BAR_H - 16) / 2, "url(#frame)", INK, LINE),
                      s.rect(FILL_X - 6, (BAR_H - FILL_H) / 2 - 6, FILL_W + 12, FILL_H + 12, (FILL_H + 12) / 2,
                             "#3d2a52", INK, LINE),
                      s.rect(FILL_X + 10, (BAR_H - FILL_H) / 2 - 1, FILL_W - 20, 6, 3, "#5a4470", None, 0),
                      defs=defs)


def progress_fill():
    defs = h.gradient("fill", s.light("lime"), s.base("green"))
    out = [s.rect(1.5, 1.5, FILL_W - 3, FILL_H - 3, (FILL_H - 3) / 2, "url(#fill)", INK, s.THIN)]
    # candy stripes slanting across the fill
    stripes = " ".join(f"M{x} {FILL_H} L{x + 18} 0 L{x + 34} 0 L{x + 16} {FILL_H} Z" for x in range(-20, FILL_W, 40))
    out.append(f'<clipPath id="bar"><rect x="3" y="3" width="{FILL_W - 6}" height="{FILL_H - 6}" rx="{(FILL_H - 6) / 2}"/></clipPath>')
    out.append(s.group(s.path(stripes, "#ffffff", None, 0, opacity=0.25), clip="bar"))
    out.append(s.rect(14, 6, FILL_W - 28, 7, 3.5, "#ffffff", None, 0, opacity=0.45))
    return s.document(FILL_W, FILL_H, *out, defs=defs)


def progress_marks():
    out = []
    cy = BAR_H / 2
    ry = 25
    for i, p in enumerate(MARKS, 1):
        x = FILL_X + FILL_W * p / 100
        last = p == 100
        fill = s.base("yellow") if last else "#ffffff"
        out.append(s.ellipse(x, cy + 3, ry * SQUEEZE, ry, s.shade("yellow") if last else s.shade("white"), INK, LINE))
        out.append(s.ellipse(x, cy, ry * SQUEEZE, ry, fill, INK, LINE))
        if last:
            out.append(s.group(s.star(0, 0, 19, s.base("orange"), width=s.THIN + 0.5),
                               transform=f"translate({s.num(x)} {s.num(cy)}) scale({SQUEEZE} 1)"))
        else:
            out.append(s.group(s.text(0, 10, str(i), 30, fill=s.base("navy"), stroke=None),
                               transform=f"translate({s.num(x)} {s.num(cy)}) scale({SQUEEZE} 1)"))
    return s.document(BAR_W, BAR_H, *out)


# The trip counter: a badge with a little boat; the game writes the number of trips into the
# round field at (54, 70) from the badge's lower left. Shown squeezed to 0.8 of its width.

COUNTER_W, COUNTER_H = 160, 122
COUNT_AT = (54, s.up(COUNTER_H, 70))


def trips_counter():
    fx, fy = COUNT_AT
    out = [s.rect(4, 14, COUNTER_W - 8, COUNTER_H - 20, 30, s.shade("orange"), INK, LINE),
           s.rect(4, 8, COUNTER_W - 8, COUNTER_H - 20, 30, s.base("orange"), INK, LINE),
           s.rect(20, 14, COUNTER_W - 40, 14, 7, s.light("orange"), None, 0, opacity=0.8),
           s.ellipse(fx, fy, 38 * SQUEEZE * 0.85, 35, s.base("navy"), INK, LINE),
           s.ellipse(fx - 10, fy - 18, 14, 6, s.light("navy"), None, 0, opacity=0.7)]
    boat = s.group(
        s.path("M-26 0 L26 0 L18 16 L-18 16 Z", s.base("red"), INK, s.THIN + 1),
        h.limb([(0, 0), (0, -34)], 3, s.base("darkwood"), 2, smooth=False),
        s.path("M3 -32 L22 -6 L3 -6 Z", "#ffffff", INK, s.THIN),
        s.path("M-3 -28 L-18 -6 L-3 -6 Z", s.base("yellow"), INK, s.THIN),
        s.path(s.wave_d(-30, 30, 20, 2.5, 14), None, "#ffffff", s.THIN),
        transform=f"translate(121 62) scale({SQUEEZE * 0.85} 0.85)")
    out.append(boat)
    return s.document(COUNTER_W, COUNTER_H, *out)


# Storm: two frames of slanting rain over the whole screen, and a heavy cloud along the top.

def rain(frame):
    """The same drops in both frames, the second moved on down their slant, so the two frames
    read as falling rain."""
    rnd = h.seeded(40)
    step = 38 * (frame - 1)
    out = []
    for _ in range(150):
        x, y = rnd.uniform(0, W + 60), rnd.uniform(0, H + 60)
        ln = rnd.uniform(26, 46)
        x, y = (x - step * 0.3) % (W + 60) - 30, (y + step) % (H + 60) - 40
        out.append(f"M{s.num(x)} {s.num(y)} l{s.num(-ln * 0.3)} {s.num(ln)}")
    d = " ".join(out)
    return s.document(W, H, s.path(d, None, "#1d2b52", 6.5, opacity=0.35),
                      s.path(d, None, "#d6ecff", 3.5, opacity=0.85))


def storm_cloud():
    w, hh = 1024, 200
    bumps = []
    rnd = h.seeded(3)
    x = -20
    # The bumps hang no lower than about 130 rows down (screen y 670), clear of the rescue
    # boat's roof and light where it stops in the storm.
    while x < w + 40:
        r = rnd.uniform(42, 60)
        bumps.append((x, 74 + rnd.uniform(-8, 8), r))
        x += r * 1.25
    back = [(lambda f, st, lw, b=b: s.circle(b[0], b[1], b[2], f, st, lw)) for b in bumps]
    back.append(lambda f, st, lw: s.rect(-40, -40, w + 80, 110, 0, f, st, lw))
    front = [(lambda f, st, lw, b=b: s.circle(b[0] + 30, b[1] - 30, b[2] * 0.8, f, st, lw)) for b in bumps]
    front.append(lambda f, st, lw: s.rect(-40, -40, w + 80, 84, 0, f, st, lw))
    out = [s.blob(back, "#4b4f6e", INK, LINE), s.blob(front, "#62678a", INK, LINE * 0.8)]
    for bx, by in ((300, 92), (760, 86)):
        out.append(s.path(f"M{bx} {by} l-18 34 l14 0 l-14 32 l34 -42 l-16 0 l14 -24 Z", s.base("yellow"), INK, s.THIN + 1))
    return s.document(w, hh, *out)


def pictures():
    pics = {
        "Dark_bg.png": dark_bg(),
        "Saving_People_bg.png": saving_people_bg(),
        "LS_Progress_BG.png": progress_frame(),
        "LS_Progress.png": progress_fill(),
        "LS_Number.png": progress_marks(),
        "Btn_trips_counter.png": trips_counter(),
        "SV_Rain_1.png": rain(1),
        "SV_Rain_2.png": rain(2),
        "Storm_cloud.png": storm_cloud(),
    }
    for n in ISLANDS:
        pics[f"island_{n}.png"] = island(n)
    return pics
