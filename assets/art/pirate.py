"""The pirate attack, seen from Wendo's own deck: the deck in its states (whole, damaged, going
down), the two crack overlays, Wendo's cannon in two layers, the target mark over the ship,
and the pirate's balloons in seven colours with their pops.

The deck pictures are full-screen (1024 x 768) and clear above the rail, so the sea, the
pirate ship and the rescue boat show behind it. Game points (y up) inside a picture are
turned into SVG's with `Y`. Where the game lands the balloons on the deck: left (119, 131)
and (364, 89), right (924, 126) and (711, 126); the last two of those hit hard and leave holes
at (364, 89) and (711, 126) on the damaged deck. The cannon stands at (508, 212), its muzzle
at (514, 318)."""

import math

import style as s
import sea_helpers as h

INK, LINE, THIN = s.INK, s.LINE, s.THIN
W, H = 1024, 768


def Y(y, height=H):
    return height - y


# The rail runs across the screen, lowest in the middle where the bow points at the ship.
RAIL_SIDE, RAIL_MIDDLE = 330, 262  # game y of the rail's top edge at the sides and the middle
RAIL_DEPTH = 44                    # the bulwark below the cap rail
VANISH = (512, Y(560))             # where the planks run to


def rail_y(x):
    t = (x - W / 2) / (W / 2)
    return Y(RAIL_MIDDLE + (RAIL_SIDE - RAIL_MIDDLE) * t * t)


def rail_d(offset=0.0, closed_to=None):
    pts = [(x, rail_y(x) + offset) for x in range(-20, W + 41, 32)]
    d = "M" + " L".join(f"{s.num(x)} {s.num(y)}" for x, y in pts)
    if closed_to is not None:
        d += f" L{W + 20} {closed_to} L-20 {closed_to} Z"
    return d


def planks():
    # the floor: planks running forward to the bow, lighter towards the viewer
    out = [s.path(rail_d(RAIL_DEPTH, H + 20), "url(#deckwood)", None, 0)]
    for i in range(-9, 10):
        x_near = W / 2 + i * 118
        top_x = VANISH[0] + (x_near - VANISH[0]) * 0.42
        top_y = rail_y(top_x) + RAIL_DEPTH
        out.append(s.path(f"M{s.num(top_x)} {s.num(top_y)} L{s.num(x_near)} {H + 10}", None, s.shade("wood"), 4))
    # cross seams where the planks butt
    for k, y in enumerate((Y(190), Y(120), Y(45))):
        for i in range(-8, 9, 2):
            x = W / 2 + (i + (k % 2)) * 118 * (0.62 + 0.38 * (H - y) / 300)
            out.append(s.path(f"M{s.num(x - 30)} {s.num(y)} L{s.num(x + 30)} {s.num(y)}", None, s.shade("wood"), 3))
    return "".join(out)


def bulwark():
    out = []
    band = rail_d(-4) + "".join(f" L{s.num(x)} {s.num(rail_y(x) + RAIL_DEPTH)}" for x in range(W + 40, -21, -32)) + " Z"
    out.append(s.path(band, s.base("red"), INK, LINE))
    # a white stripe and portholes in the bulwark, a scupper here and there
    out.append(s.path(rail_d(RAIL_DEPTH * 0.55), None, "#ffffff", 6))
    # the cap rail on top, with posts down the bulwark
    for x in range(40, W, 96):
        out.append(s.rect(x - 7, rail_y(x) - 2, 14, RAIL_DEPTH, 4, s.shade("darkwood"), INK, THIN))
    cap = rail_d(-14) + "".join(f" L{s.num(x)} {s.num(rail_y(x) + 4)}" for x in range(W + 40, -21, -32)) + " Z"
    out.append(s.path(cap, s.base("wood"), INK, LINE))
    out.append(s.path(rail_d(-9), None, s.light("wood"), 4))
    return "".join(out)


def rope_coil(cx, cy, r):
    out = [s.ellipse(cx, cy, r, r * 0.45, s.base("sand"), INK, LINE)]
    for k in (0.72, 0.46):
        out.append(s.ellipse(cx, cy - 2, r * k, r * 0.45 * k, None, s.shade("sand"), THIN))
    out.append(s.ellipse(cx, cy - 2, r * 0.2, r * 0.09, s.shade("sand"), INK, 2))
    return out


def whole_deck():
    out = [planks(), bulwark()]
    # a coil of rope and a bucket by the rail, away from where the balloons come down
    out += rope_coil(245, Y(200), 40)
    out.append(s.path(f"M812 {Y(238)} L820 {Y(184)} L868 {Y(184)} L876 {Y(238)} Z", s.base("blue"), INK, LINE))
    out.append(s.ellipse(844, Y(238), 32, 8, s.shade("blue"), INK, THIN))
    out.append(s.path(f"M818 {Y(232)} Q844 {Y(270)} 870 {Y(232)}", None, INK, THIN))
    return out


def hole(cx, cy, rx, ry, seed):
    """A broken hole in the planks, splinters standing up round its rim."""
    rng = h.seeded(seed)
    pts = []
    for i in range(16):
        a = i * math.pi * 2 / 16
        k = 1.0 if i % 2 == 0 else rng.uniform(0.55, 0.8)
        pts.append((cx + rx * k * math.cos(a), cy + ry * k * math.sin(a)))
    out = [s.polygon(pts, "#3a2414", INK, LINE)]
    out.append(s.ellipse(cx + rx * 0.1, cy + ry * 0.25, rx * 0.55, ry * 0.35, s.SEA_DEEP, None, 0, opacity=0.8))
    for i in (1, 5, 9, 13):
        x, y = pts[i]
        out.append(s.polygon([(x - 7, y), (x + 7, y), (x + rng.uniform(-4, 4), y - rng.uniform(16, 26))],
                             s.light("wood"), INK, THIN))
    return "".join(out)


def damaged_deck():
    return whole_deck() + [hole(364, Y(89), 62, 30, 7), hole(711, Y(126), 56, 27, 11)]


SINK_STEPS = {2: 0, 3: 70, 4: 140, 5: 210, 6: 280}   # how far the deck has gone down
WATER_TOP = {2: None, 3: 690, 4: 600, 5: 510, 6: 430}  # SVG y of the sea rising over it


def sinking_water(top, frame):
    out = [s.path(s.wave_d(-20, W + 20, top, 10, 150, frame * 0.17, H + 20), "url(#flood)", INK, LINE)]
    out.append(s.foam_curls(0, W, top, 10, 150, frame * 0.17, 4))
    rng = h.seeded(frame * 13)
    for _ in range(7):
        x, y, r = rng.uniform(60, 960), rng.uniform(top + 40, H - 20), rng.uniform(7, 16)
        out.append(s.circle(x, y, r, None, "#ffffff", THIN, opacity=0.8))
    return "".join(out)


def deck_frame(frame):
    defs = (h.gradient("deckwood", s.shade("wood"), s.light("wood")) +
            f'<linearGradient id="flood" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{s.SEA}"/>'
            f'<stop offset="1" stop-color="{s.SEA_DEEP}"/></linearGradient>')
    body = whole_deck() if frame == 1 else damaged_deck()
    if frame == 1:
        return s.document(W, H, *body, defs=defs)
    drop = SINK_STEPS[frame]
    tilt = (frame - 2) * 1.6
    out = [s.group(*body, transform=f"{s.translate(0, drop)} {s.rotate(tilt, W / 2, H)}")]
    if WATER_TOP[frame] is not None:
        out.append(sinking_water(WATER_TOP[frame], frame))
    return s.document(W, H, *out, defs=defs)


def crack(cx, cy, seed):
    """Cracks running out through the planks from where a balloon came down."""
    rng = h.seeded(seed)
    out = []
    for i in range(6):
        a = i * math.pi / 3 + rng.uniform(-0.3, 0.3)
        x, y = cx, cy
        pts = [(x, y)]
        for _ in range(3):
            step = rng.uniform(22, 36)
            a += rng.uniform(-0.5, 0.5)
            x, y = x + step * math.cos(a), y + step * 0.55 * math.sin(a)
            pts.append((x, y))
        out.append(s.path(s.poly_d([(px + 2, py + 3) for px, py in pts], closed=False), None, s.light("wood"), 3))
        out.append(s.path(s.poly_d(pts, closed=False), None, INK, 6))
    out.append(s.ellipse(cx, cy, 16, 8, "#3a2414", INK, THIN))
    return s.document(W, H, *out)


# Wendo's cannon, shown squeezed to 0.8 x 1: drawn here in on-screen proportions (160 x 220).
# The barrel (back layer) points up at the ship; the carriage and wheels (front layer) stand
# on the deck over its foot. The muzzle is at (86, 216) from the lower-left, where the ball starts.
CANNON_W, CANNON_H = 160, 220


def cannon_back():
    cx = 84
    barrel = (f"M{cx - 30} {Y(84, CANNON_H)} L{cx - 21} {Y(196, CANNON_H)} L{cx + 21} {Y(196, CANNON_H)} "
              f"L{cx + 30} {Y(84, CANNON_H)} Q{cx} {Y(60, CANNON_H)} {cx - 30} {Y(84, CANNON_H)} Z")
    out = [s.path(barrel, "#4a4f63", INK, LINE)]
    out.append(s.path(f"M{cx - 16} {Y(100, CANNON_H)} L{cx - 12} {Y(186, CANNON_H)}", None, "#8a91a8", 6))
    for y in (120, 160):
        out.append(s.rect(cx - 30 + (y - 84) * 0.1, Y(y, CANNON_H) - 5, 60 - (y - 84) * 0.2, 10, 4, s.base("yellow"), INK, THIN))
    # the muzzle ring, seen a little from below
    out.append(s.ellipse(cx + 2, Y(200, CANNON_H), 26, 12, "#4a4f63", INK, LINE))
    out.append(s.ellipse(cx + 2, Y(201, CANNON_H), 15, 6, INK, None, 0))
    return s.squeezed_document(CANNON_W, CANNON_H, *out)


def cannon_front():
    out = [s.path(f"M22 {Y(98, CANNON_H)} L138 {Y(98, CANNON_H)} L128 {Y(40, CANNON_H)} L32 {Y(40, CANNON_H)} Z",
                  s.base("darkwood"), INK, LINE),
           s.path(f"M34 {Y(88, CANNON_H)} L126 {Y(88, CANNON_H)}", None, s.light("darkwood"), 4)]
    for x in (40, 120):
        out.append(s.circle(x, Y(36, CANNON_H), 30, s.base("wood"), INK, LINE))
        for a in range(0, 180, 45):
            r = math.radians(a)
            out.append(s.path(f"M{s.num(x - 24 * math.cos(r))} {s.num(Y(36, CANNON_H) - 24 * math.sin(r))} "
                              f"L{s.num(x + 24 * math.cos(r))} {s.num(Y(36, CANNON_H) + 24 * math.sin(r))}",
                              None, s.shade("wood"), 4))
        out.append(s.circle(x, Y(36, CANNON_H), 8, s.base("grey"), INK, THIN))
    return s.squeezed_document(CANNON_W, CANNON_H, *out)


def target_mark():
    n = 300
    c = n / 2
    red = s.base("red")
    out = [s.circle(c, c, 130, None, "#ffffff", 16, opacity=0.9),
           s.circle(c, c, 130, None, red, 9),
           s.circle(c, c, 78, None, "#ffffff", 14, opacity=0.9),
           s.circle(c, c, 78, None, red, 8)]
    for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
        a = (c + dx * 40, c + dy * 40)
        b = (c + dx * 138, c + dy * 138)
        out.append(s.path(f"M{s.num(a[0])} {s.num(a[1])} L{s.num(b[0])} {s.num(b[1])}", None, "#ffffff", 16))
        out.append(s.path(f"M{s.num(a[0])} {s.num(a[1])} L{s.num(b[0])} {s.num(b[1])}", None, red, 9))
    out.append(s.circle(c, c, 12, red, "#ffffff", 5))
    return s.document(n, n, *out)


# The balloons: a round body, a knot and a short string, filling most of a 150 x 180 box so
# that a finger anywhere on what the child sees is inside the box the game tests.
BALLOON_W, BALLOON_H = 150, 180
BALLOON_HUES = {1: "red", 2: "orange", 3: "yellow", 4: "green", 5: "blue", 6: "purple", 7: "pink"}
BODY = (75, 72, 62, 68)  # centre and radii


def balloon(hue):
    cx, cy, rx, ry = BODY
    knot_y = cy + ry
    out = [s.path(f"M{cx} {knot_y + 8} Q{cx - 12} {knot_y + 18} {cx + 4} {knot_y + 26} T{cx} {BALLOON_H - 8}",
                  None, INK, THIN),
           s.polygon([(cx - 9, knot_y + 10), (cx + 9, knot_y + 10), (cx, knot_y - 2)], s.shade(hue), INK, THIN),
           s.ellipse(cx, cy, rx, ry, s.base(hue), INK, LINE),
           s.path(f"M{cx + rx * 0.15} {cy + ry * 0.95} Q{cx + rx * 0.85} {cy + ry * 0.6} {cx + rx * 0.92} {cy}",
                  None, s.shade(hue), 7, opacity=0.9),
           s.ellipse(cx - rx * 0.38, cy - ry * 0.42, rx * 0.2, ry * 0.3, s.light(hue), None, 0,
                     transform=s.rotate(30, cx - rx * 0.38, cy - ry * 0.42)),
           s.circle(cx - rx * 0.12, cy - ry * 0.72, 5, "#ffffff", None, 0)]
    return s.document(BALLOON_W, BALLOON_H, *out)


def balloon_pop(hue, seed):
    """The balloon bursting: a splash of its colour with flying scraps and water drops."""
    cx, cy = BODY[0], BODY[1] + 8
    rng = h.seeded(seed)
    pts = []
    for i in range(18):
        r = 66 if i % 2 == 0 else rng.uniform(30, 42)
        a = i * math.pi * 2 / 18
        pts.append((cx + r * math.cos(a), cy + r * 0.95 * math.sin(a)))
    out = [s.path(s.smooth_d(pts, tension=0.7), s.light(hue), INK, LINE, opacity=0.9),
           s.star(cx, cy, 30, s.base(hue), rot=rng.uniform(0, 40), inner=0.55, shine=False)]
    for i in range(6):
        a = i * math.pi / 3 + rng.uniform(-0.3, 0.3)
        x, y = cx + 56 * math.cos(a), cy + 56 * math.sin(a)
        out.append(s.polygon([(x - 8, y - 3), (x + 7, y - 6), (x + 4, y + 7)], s.base(hue), INK, THIN))
    for i in range(5):
        a = i * math.pi * 2 / 5 + 0.4
        x, y = cx + 40 * math.cos(a), cy + 40 * math.sin(a)
        out.append(s.circle(x, y, 6, "#dff6ff", INK, 2))
    return s.document(BALLOON_W, BALLOON_H, *out)


def pictures():
    pics = {f"Pirate_bg_{f}.png": deck_frame(f) for f in range(1, 7)}
    pics["Pirate_crack_1.png"] = crack(119, Y(131), 3)
    pics["Pirate_crack_2.png"] = crack(924, Y(126), 5)
    pics["Pirate_canon_1.png"] = cannon_back()
    pics["Pirate_canon_2.png"] = cannon_front()
    pics["Pirate_Target.png"] = target_mark()
    for c, hue in BALLOON_HUES.items():
        pics[f"Pirate_Ballon_{c}.png"] = balloon(hue)
        pics[f"Pirate_Ballon_Splace_{c}.png"] = balloon_pop(hue, c)
    return pics
