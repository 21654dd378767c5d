"""The drowning rescue: the three people in the sea seen from behind (they look out to Wendo's
boat), their happy faces for when they stand on deck, the life ring whole and in the two halves
it wears round a person, the near water they are in to the waist, and Wendo worried or glad.

The people are the sea map's swimmers (`scenery.SWIMMERS`): the same hair, skin and shirt, so
the child knows them again. Each picture is 230 x 240 with the waist, where the ring settles,
at the point the game puts the ring (from the bottom edge), and the head top 40 rows below the
upper edge, below the help cloud: the rows above it hold the waving hands, and the game anchors
the picture 100 up from its bottom, so the body stands where a 230 x 200 picture put it.
They are drawn whole, legs kicking, because the pull lifts them out of the water."""

import math

import captain
import scenery
import style as s
import sea_helpers as h

INK, LINE = s.INK, s.LINE

BACK_W, BACK_H = 230, 240
# Clear rows kept at the bottom edge, which the kicking toes stop short of.
FEET_MARGIN = 6
# Where the game puts each person's ring (its centre), in the picture with y down.
WAIST = {1: (111, BACK_H - 96), 2: (108, BACK_H - 88), 3: (126, BACK_H - 82)}
HEAD_R = 34

# Hand positions (left, right) of the four frames, relative to the head centre: one arm waves
# high while the other comes down to paddle, and back.
WAVES = [((-66, -22), (62, -38)), ((-58, -44), (70, -4)), ((-70, -6), (56, -46)), ((-52, -40), (66, -24))]
# The kicking feet, relative to the waist: (left, right) toes.
KICKS = [((-22, 72), (20, 64)), ((-18, 62), (24, 74)), ((-24, 68), (18, 70)), ((-20, 64), (22, 72))]


def back_hair(cx, cy, r, kind, hue):
    """Hair seen from behind: it covers the head all but the nape and the ears."""
    f = s.base(hue)
    if kind == "bob":
        d = (f"M{s.num(cx - r * 1.14)} {s.num(cy + r * 0.78)} "
             f"Q{s.num(cx - r * 1.32)} {s.num(cy - r * 1.22)} {s.num(cx)} {s.num(cy - r * 1.12)} "
             f"Q{s.num(cx + r * 1.32)} {s.num(cy - r * 1.22)} {s.num(cx + r * 1.14)} {s.num(cy + r * 0.78)} "
             f"Q{s.num(cx)} {s.num(cy + r * 0.96)} {s.num(cx - r * 1.14)} {s.num(cy + r * 0.78)} Z")
        return (s.path(d, f, INK, LINE) +
                s.path(f"M{s.num(cx - r * 0.5)} {s.num(cy - r * 0.7)} Q{s.num(cx - r * 0.2)} {s.num(cy)} "
                       f"{s.num(cx - r * 0.35)} {s.num(cy + r * 0.7)}", None, s.shade(hue), 4) +
                s.path(f"M{s.num(cx + r * 0.4)} {s.num(cy - r * 0.75)} Q{s.num(cx + r * 0.2)} {s.num(cy)} "
                       f"{s.num(cx + r * 0.4)} {s.num(cy + r * 0.7)}", None, s.shade(hue), 4))
    if kind == "spiky":
        pts = []
        for i in range(11):
            a = math.radians(165 + i * 21)
            rr = r * (1.3 if i % 2 else 1.04)
            pts.append((cx + rr * math.cos(a), cy - r * 0.05 + rr * math.sin(a)))
        pts += [(cx + r * 0.96, cy + r * 0.42), (cx, cy + r * 0.52), (cx - r * 0.96, cy + r * 0.42)]
        return s.path(s.smooth_d(pts, True, 0.3), f, INK, LINE)
    if kind == "curly":
        bumps = [(-0.95, 0.3, 0.3), (-0.92, -0.3, 0.34), (-0.6, -0.82, 0.38), (-0.1, -1.02, 0.42),
                 (0.45, -0.92, 0.4), (0.88, -0.5, 0.36), (0.98, 0.12, 0.32), (-0.45, 0.42, 0.34),
                 (0.0, 0.0, 0.7), (0.45, 0.42, 0.34), (0.7, 0.45, 0.26), (-0.7, 0.5, 0.26)]
        shapes = [(lambda fl, st, w, b=b: s.circle(cx + b[0] * r, cy + b[1] * r, b[2] * r, fl, st, w)) for b in bumps]
        curls = "".join(s.path(f"M{s.num(cx + x * r - 5)} {s.num(cy + y * r)} q5 -6 10 0", None, s.shade(hue), 3)
                        for x, y in ((-0.4, -0.4), (0.3, -0.5), (0.0, 0.15), (-0.5, 0.2), (0.5, 0.1)))
        return s.blob(shapes, f, INK, LINE) + curls
    raise ValueError(kind)


def person_from_behind(k, frame):
    p = scenery.SWIMMERS[k]
    skin, top = s.base(p["skin"]), s.base(p["top"])
    wx, wy = WAIST[k]
    hx, hy = wx, wy - 66
    shoulder_y = wy - 36
    out = []
    # legs, kicking, in shorts: under water until the pull lifts them out
    for side, (tx, ty) in zip((-1, 1), KICKS[frame - 1]):
        ty = min(ty, BACK_H - FEET_MARGIN - 6 - LINE - wy)
        hip = (wx + side * 14, wy + 20)
        knee = (wx + side * 20 + tx * 0.2, wy + 44)
        out.append(h.limb([hip, knee, (wx + tx, wy + ty)], 16, skin))
        out.append(s.ellipse(wx + tx, wy + ty + 6, 9, 6, skin, INK, LINE * 0.8))
    out.append(s.path(f"M{wx - 30} {wy - 2} L{wx + 30} {wy - 2} L{wx + 32} {wy + 26} Q{wx + 16} {wy + 32} {wx + 2} {wy + 24} "
                      f"Q{wx - 14} {wy + 32} {wx - 32} {wy + 26} Z", s.base("navy"), INK, LINE))
    # arms up, waving
    for side, (ax, ay) in zip((-1, 1), WAVES[frame - 1]):
        sx, sy = wx + side * 26, shoulder_y + 8
        tip = (hx + ax, hy + ay)
        elbow = ((sx + tip[0]) / 2 + side * 12, (sy + tip[1]) / 2 + 8)
        out.append(h.limb([(sx, sy), elbow, tip], 16, skin))
        out.append(h.limb([(sx, sy), (sx + (elbow[0] - sx) * 0.45, sy + (elbow[1] - sy) * 0.45)], 21, top, smooth=False))
        # the palm faces the boat, so from behind it is the back of the hand
        out.append(h.open_hand(tip[0], tip[1] - 4, 9, skin, side * 18))
    out.append(h.torso(wx, shoulder_y, wy + 4, 62, 58, top))
    out.append(s.path(f"M{wx} {shoulder_y + 8} L{wx} {wy}", None, s.shade(p["top"]), 3))
    # neck and head from behind
    out.append(s.rect(wx - 9, hy + HEAD_R - 10, 18, 16, 6, s.shade(p["skin"]), INK, LINE * 0.8))
    out.append(h.head(hx, hy, HEAD_R, skin))
    out.append(back_hair(hx, hy, HEAD_R, p["hair"], p["hair_hue"]))
    return s.document(BACK_W, BACK_H, *out)


# The life ring: white with four red bands, lying flat, its near rim a little thicker so it
# reads as a tube. Ring_Full_ is 250 x 120; the halves are the same ring at 0.6, cut along its
# middle, one behind the person and one in front.
RING_W, RING_H = 250, 120
RING_C = (125, 56)
RING_OUTER = (118, 44)
RING_INNER = (62, 17)
RING_SIDE = 12
HALF_K = 0.6
HALF_W, HALF_H = 150, 72


def _ellipse_d(cx, cy, rx, ry):
    return (f"M{s.num(cx - rx)} {s.num(cy)} A{s.num(rx)} {s.num(ry)} 0 1 0 {s.num(cx + rx)} {s.num(cy)} "
            f"A{s.num(rx)} {s.num(ry)} 0 1 0 {s.num(cx - rx)} {s.num(cy)} Z")


def ring_art():
    cx, cy = RING_C
    ox, oy = RING_OUTER
    ix, iy = RING_INNER
    tube = _ellipse_d(cx, cy, ox, oy) + " " + _ellipse_d(cx, cy, ix, iy)
    side = _ellipse_d(cx, cy + RING_SIDE, ox, oy) + " " + _ellipse_d(cx, cy, ix, iy)
    def bands(fill):
        out = []
        for a in (40, 140, 220, 320):
            edge = [(cx + 200 * math.cos(math.radians(a + d)), cy + 90 * math.sin(math.radians(a + d))) for d in (-14, 14)]
            out.append(s.polygon([(cx, cy)] + edge, fill, None, 0))
        return "".join(out)

    defs = (f'<clipPath id="ringtop"><path d="{tube}" clip-rule="evenodd"/></clipPath>'
            f'<clipPath id="ringside"><path d="{side}" clip-rule="evenodd"/></clipPath>')
    out = [
        # the tube's side, in shade, below its top
        s.path(side, s.shade("white"), INK, LINE, fill_rule="evenodd"),
        s.group(s.path(side, s.shade("white"), None, 0, fill_rule="evenodd"), bands(s.shade("red")),
                clip="ringside"),
        s.path(side, None, INK, LINE, fill_rule="evenodd"),
        # the top
        s.path(tube, "#ffffff", None, 0, fill_rule="evenodd"),
        s.group(bands(s.base("red")), clip="ringtop"),
        s.path(_ellipse_d(cx - 4, cy - 6, ox - 26, oy - 16), None, s.light("sky"), 5, opacity=0.5),
        s.path(tube, None, INK, LINE, fill_rule="evenodd"),
    ]
    return "".join(out), defs


def ring_full():
    art, defs = ring_art()
    return s.document(RING_W, RING_H, art, defs=defs)


def ring_half(front):
    art, defs = ring_art()
    middle = RING_C[1] * HALF_K
    # the halves meet one pixel over the middle so that no seam shows
    y, hh = (middle - 1, HALF_H) if front else (0, middle + 1)
    defs += f'<clipPath id="half"><rect x="0" y="{s.num(y)}" width="{HALF_W}" height="{s.num(hh)}"/></clipPath>'
    return s.document(HALF_W, HALF_H, s.group(s.group(art, transform=s.scale(HALF_K)), clip="half"), defs=defs)


# The near water, at (509, 330) on a 1040 x 768 canvas: its surface runs a little below the
# people's waists, so the near half of a ring round a person floats on it. Its blue continues
# the far sea's (water_repeat2) gradient, so the two meet without a seam.
FRONT_W, FRONT_H = 1040, 768
FRONT_AT = (509, 330)
SEA_TOP, SEA_BOTTOM = 581, -12  # the far sea's gradient, in screen points


def to_front(x, y):
    """A screen point in the near water's picture."""
    return x - FRONT_AT[0] + FRONT_W / 2, FRONT_AT[1] + FRONT_H / 2 - y


# The surface in screen points: 20 below each ring's centre, (191, 302), (506, 265), (844, 334).
SURFACE = [(-20, 292), (191, 282), (350, 256), (506, 245), (680, 270), (844, 314), (1044, 318)]


def water_part():
    pts = [to_front(x, y) for x, y in SURFACE]
    top = s.smooth_d(pts, closed=False, tension=0.6)
    body = top + f" L{FRONT_W} {FRONT_H} L0 {FRONT_H} Z"
    y1, y2 = to_front(0, SEA_TOP)[1], to_front(0, SEA_BOTTOM)[1]
    defs = (f'<linearGradient id="near" gradientUnits="userSpaceOnUse" x1="0" y1="{s.num(y1)}" x2="0" y2="{s.num(y2)}">'
            f'<stop offset="0" stop-color="{s.SEA}"/><stop offset="1" stop-color="{s.SEA_DEEP}"/></linearGradient>')
    out = [s.path(body, "url(#near)", None, 0)]
    # light wave lines further down, as on the far sea
    for i, dy in enumerate((60, 130, 220)):
        wave = [to_front(x, y - dy) for x, y in SURFACE]
        out.append(s.path(s.smooth_d(wave, closed=False, tension=0.6), None, s.SEA_LIGHT, s.THIN, opacity=round(0.7 - i * 0.15, 2)))
    # foam riding on the surface, then its outline
    foam = [(x + 8, y + 7) for x, y in pts]
    out.append(s.path(s.smooth_d(foam, closed=False, tension=0.6), None, "#ffffff", 6, opacity=0.85))
    # a light outline only: with everyone aboard the swell crosses open sea
    out.append(s.path(top, None, INK, s.THIN, opacity=0.6))
    return s.document(FRONT_W, FRONT_H, *out, defs=defs)


# Wendo worried at the rail, then glad: the captain drawn at 0.8, so he stands as tall as the
# people on deck, at the top of a 160 x 234 canvas. The clear rows below lift him 25 points
# over the centre the game gives, so his face shows above the life ring lying on deck. The
# game puts his thought bubbles at (146, 131), beside his cap's peak.
WENDO_K = 0.8
WENDO_LIFT = 50
WENDO_W, WENDO_H = round(captain.BW * WENDO_K), round(captain.BH * WENDO_K) + WENDO_LIFT


def wendo(doc):
    return s.document(WENDO_W, WENDO_H, s.place(doc, 0, 0, WENDO_K))


def wendo_body():
    # his eyes keep their shine, which the captain's own scenes lay over him separately
    glints = s.place(captain.eyeball(), captain.EYEBALL[0] - 28, captain.EYEBALL[1] - 12)
    return s.document(WENDO_W, WENDO_H, s.group(captain.body(), glints, transform=s.scale(WENDO_K)))


def pictures():
    pics = {}
    for k in scenery.SWIMMERS:
        for f in range(1, 5):
            pics[f"Saving_Cher_Back_{k}_{f}.png"] = person_from_behind(k, f)
    happy = {1: "Saving_Cher_Happy_1_1.png", 2: "Saving_Cher_2_1_happy.png", 3: "Saving_Cher_happy_3_1.png"}
    for k, name in happy.items():
        pics[name] = s.document(scenery.SWIM_W, scenery.SWIM_H, scenery.swimmer_face(k).expression("happy"))
    pics["Ring_Full_.png"] = ring_full()
    pics["Ring_lifebou_1.png"] = ring_half(front=False)
    pics["Ring_lifebou_2.png"] = ring_half(front=True)
    pics["Water_Part.png"] = water_part()
    pics["Drowing_Cher_body.png"] = wendo_body()
    pics["Drowing_Cher_eye_close.png"] = wendo(captain.eye_close())
    pics["Drowing_Cher_SAD.png"] = wendo(captain.face("sad"))
    pics["Drowing_Cher_happy.png"] = wendo(captain.face("happy"))
    return pics
