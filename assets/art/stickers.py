"""The sticker family: fifteen cheerful motifs, each a die-cut sticker with a white border.

sticker_n (130 x 130 on screen) decorates the boat; Big_Sticker_n (300 x 300) is the same
sticker enlarged, shown when the sticker is won. The game always shows them squeezed to 0.8
of their width, so the files are drawn that much wider. Motifs are drawn once in a 100-unit box centred on
the origin and scaled, so both sizes are one drawing. The sticker fills its canvas, so the
bounding box a finger has to hit is the sticker itself.
"""

import math

import style as s

SMALL, BIG = 130, 300
BORDER = 5.0  # white die-cut margin, in motif units
L = 3.6  # outline width, in motif units (about 5 px on the small sticker)


def _face(cx, cy, r, kind="happy"):
    """A tiny face in motif units."""
    e = r * 0.36
    return (s.eye(cx - e, cy - r * 0.15, r * 0.2, (0.1, 0.15)) + s.eye(cx + e, cy - r * 0.15, r * 0.2, (0.1, 0.15)) +
            s.cheeks(cx, cy + r * 0.2, r * 0.62, r * 0.13) +
            s.mouth(cx, cy + r * 0.28, r * 0.5, kind))


def star():
    pts = s.star_points(0, 3, 42, 20, 5)
    pieces = [(lambda f, st, w: s.polygon(pts, f, st, w), s.base("yellow"))]
    details = (s.path(s.poly_d(s.star_points(-2, 5, 30, 14, 5)), None, s.light("yellow"), 3, opacity=0.7) +
               _face(0, 6, 24))
    return pieces, details


def heart():
    d = "M0 40 C-30 20 -44 2 -42 -16 C-40 -34 -16 -40 0 -20 C16 -40 40 -34 42 -16 C44 2 30 20 0 40 Z"
    pieces = [(lambda f, st, w: s.path(d, f, st, w), s.base("pink"))]
    details = (s.path("M-30 -14 C-30 -24 -22 -30 -14 -28", None, s.light("pink"), 5) + _face(0, 0, 26))
    return pieces, details


def fish():
    body = "M-30 0 C-22 -26 14 -30 32 -6 C36 0 36 4 32 8 C14 30 -22 26 -30 0 Z"
    tail = "M-26 0 L-44 -20 C-40 -6 -40 6 -44 20 Z"
    fin = "M-4 -20 C0 -34 14 -34 18 -18 Z"
    pieces = [(lambda f, st, w: s.path(tail, f, st, w), s.base("orange")),
              (lambda f, st, w: s.path(fin, f, st, w), s.base("orange")),
              (lambda f, st, w: s.path(body, f, st, w), s.base("orange"))]
    details = (s.path("M-6 -18 C0 -6 0 10 -6 20", None, s.base("yellow"), 6) +
               s.path("M6 -20 C12 -8 12 10 6 20", None, s.base("yellow"), 6) +
               s.eye(20, -4, 7, (0.2, 0)) + s.path("M24 10 Q28 12 31 9", None, s.INK, 2.5) +
               s.ellipse(-2, 12, 6, 3, s.light("orange"), None, 0))
    return pieces, details


def anchor():
    pieces = [(lambda f, st, w: s.circle(0, 0, 42, f, st, w), s.light("sky"))]
    navy = s.base("navy")
    stem = s.path("M0 -22 L0 30", None, s.INK, 12) + s.path("M0 -22 L0 30", None, navy, 6)
    bar = s.path("M-16 -12 L16 -12", None, s.INK, 11) + s.path("M-16 -12 L16 -12", None, navy, 5)
    arms = "M-26 10 Q-24 32 0 32 Q24 32 26 10"
    arm = s.path(arms, None, s.INK, 12) + s.path(arms, None, navy, 6)
    tips = (s.polygon([(-32, 14), (-22, 2), (-18, 16)], navy, s.INK, 2.5) +
            s.polygon([(32, 14), (22, 2), (18, 16)], navy, s.INK, 2.5))
    ring = s.circle(0, -29, 8, None, s.INK, 10) + s.circle(0, -29, 8, None, navy, 4.5)
    shine = s.path("M-28 -18 A34 34 0 0 1 -10 -34", None, "#ffffff", 4, opacity=0.8)
    return pieces, shine + arm + stem + bar + tips + ring


def sun():
    rays = []
    for i in range(10):
        a = math.radians(i * 36)
        p = [(math.cos(a - 0.22) * 26, math.sin(a - 0.22) * 26), (math.cos(a) * 43, math.sin(a) * 43),
             (math.cos(a + 0.22) * 26, math.sin(a + 0.22) * 26)]
        rays.append(p)
    pieces = [(lambda f, st, w, p=p: s.polygon(p, f, st, w), s.base("orange")) for p in rays]
    pieces.append((lambda f, st, w: s.circle(0, 0, 28, f, st, w), s.base("yellow")))
    return pieces, s.circle(-10, -12, 6, s.light("yellow"), None, 0) + _face(0, 2, 22)


def flower():
    pieces = []
    for i in range(6):
        a = i * 60
        pieces.append((lambda f, st, w, a=a: s.ellipse(0, -24, 15, 19, f, st, w, transform=s.rotate(a)),
                       s.base("pink") if i % 2 == 0 else s.base("purple")))
    pieces.append((lambda f, st, w: s.circle(0, 0, 19, f, st, w), s.base("yellow")))
    return pieces, _face(0, 1, 17)


def shell():
    d = ("M0 36 C-12 36 -38 20 -40 -2 C-42 -22 -22 -38 0 -38 C22 -38 42 -22 40 -2 C38 20 12 36 0 36 Z")
    base = "M-14 30 L-10 42 L10 42 L14 30 Z"
    pieces = [(lambda f, st, w: s.path(base, f, st, w), s.shade("pink")),
              (lambda f, st, w: s.path(d, f, st, w), "#ffb38a")]
    ridges = "".join(s.path(f"M0 34 Q{s.num(x * 0.5)} 0 {s.num(x)} {s.num(-34 + abs(x) * 0.25)}", None, s.INK, 2.6)
                     for x in (-28, -14, 0, 14, 28))
    return pieces, s.path("M-30 -14 Q-26 -28 -12 -32", None, "#ffe0cc", 5) + ridges


def rainbow():
    colours = ["red", "orange", "yellow", "green", "blue", "purple"]
    pieces = [(lambda f, st, w: s.path("M-42 20 A42 42 0 0 1 42 20 L18 20 A18 18 0 0 0 -18 20 Z", f, st, w),
               s.base("red"))]
    arcs = ""
    for i, c in enumerate(colours):
        r = 38 - i * 4
        arcs += s.path(f"M{-r} 20 A{r} {r} 0 0 1 {r} 20", None, s.base(c), 4.4)
    clouds = ""
    for cx in (-30, 30):
        clouds += s.blob([lambda f, st, w, cx=cx: s.circle(cx - 8, 24, 10, f, st, w),
                          lambda f, st, w, cx=cx: s.circle(cx + 6, 22, 12, f, st, w),
                          lambda f, st, w, cx=cx: s.circle(cx, 14, 10, f, st, w)], "#ffffff", s.INK, 2.8)
    return pieces, arcs + s.path("M-42 20 A42 42 0 0 1 42 20 L18 20 A18 18 0 0 0 -18 20 Z", None, s.INK, 3) + clouds


def lifebuoy():
    pieces = [(lambda f, st, w: s.circle(0, 0, 40, f, st, w), "#ffffff")]
    red = s.base("red")
    segs = ""
    for a in (0, 90, 180, 270):
        segs += s.path("M0 -40 A40 40 0 0 1 28.3 -28.3 L12 -12 A17 17 0 0 0 0 -17 Z", red, None, 0,
                       transform=s.rotate(a + 22))
    hole = s.circle(0, 0, 17, s.light("sky"), s.INK, 3)
    rope = "".join(s.path(f"M{s.num(math.cos(math.radians(a)) * 40)} {s.num(math.sin(math.radians(a)) * 40)} "
                          f"Q{s.num(math.cos(math.radians(a + 22)) * 46)} {s.num(math.sin(math.radians(a + 22)) * 46)} "
                          f"{s.num(math.cos(math.radians(a + 45)) * 40)} {s.num(math.sin(math.radians(a + 45)) * 40)}",
                          None, s.base("sand"), 3.2) for a in range(0, 360, 45))
    shine = s.path("M-30 -12 A32 32 0 0 1 -12 -30", None, "#ffffff", 4, opacity=0.9)
    return pieces, segs + hole + s.circle(0, 0, 40, None, s.INK, 3) + rope + shine


def line_piece(d, thickness):
    """A stroked line as a silhouette piece: outlined when drawn as the motif, plain in the
    border passes (where fill and stroke are the same colour)."""
    def make(f, st, w):
        if st is None or st == f:
            return s.path(d, None, f, thickness + w)
        return s.path(d, None, st, thickness + 2 * w) + s.path(d, None, f, thickness)
    return make


def crab():
    red = s.base("red")
    pieces = []
    for side in (-1, 1):
        for i in range(3):
            d = f"M{side * 20} {10 + i * 8} Q{side * 34} {8 + i * 9} {side * 40} {20 + i * 9}"
            pieces.append((line_piece(d, 5), red))
        pieces.append((line_piece(f"M{side * 18} 2 Q{side * 30} -4 {side * 28} -14", 5), red))
        claw = (f"M{side * 28} -8 C{side * 12} -10 {side * 12} -34 {side * 26} -40 "
                f"L{side * 30} -28 L{side * 42} -34 C{side * 46} -20 {side * 40} -8 {side * 28} -8 Z")
        pieces.append((lambda f, st, w, d=claw: s.path(d, f, st, w), red))
        pieces.append((line_piece(f"M{side * 8} 0 L{side * 10} -14", 3), red))
        pieces.append((lambda f, st, w, side=side: s.circle(side * 10, -20, 7, f, st, w), "#ffffff"))
    pieces.append((lambda f, st, w: s.ellipse(0, 12, 30, 19, f, st, w), red))
    details = "".join(s.circle(side * 10 + 1, -19, 3.6, s.INK, None, 0) + s.circle(side * 10, -21, 1.3, "#ffffff", None, 0)
                      for side in (-1, 1))
    details += s.path("M-16 4 Q-8 -2 2 0", None, s.light("red"), 4)
    return pieces, details + s.mouth(0, 14, 16, "smile") + s.cheeks(0, 12, 16, 4)


def whale():
    body = "M-40 10 C-40 -18 -8 -24 16 -16 C32 -10 38 4 36 16 C34 30 -30 30 -40 10 Z"
    tail = "M30 6 C40 -6 44 -18 42 -24 C36 -18 30 -18 26 -10 Z"
    spout = "M-12 -26 C-20 -34 -22 -42 -14 -44 C-10 -38 -6 -38 -4 -44 C4 -42 2 -34 -6 -26 Z"
    pieces = [(lambda f, st, w: s.path(spout, f, st, w), s.light("sky")),
              (lambda f, st, w: s.path(tail, f, st, w), s.base("blue")),
              (lambda f, st, w: s.path(body, f, st, w), s.base("blue"))]
    belly = s.path("M-38 12 C-30 26 20 28 34 16 C20 22 -20 22 -38 12 Z", s.light("sky"), None, 0)
    return pieces, belly + s.eye(-20, -2, 6.5, (0.1, 0.1)) + s.mouth(-14, 10, 16, "smile") + \
        s.cheeks(-14, 6, 12, 3.5)


def starfish():
    pts = s.star_points(0, 4, 44, 22, 5)
    pieces = [(lambda f, st, w: s.path(s.smooth_d(pts, tension=0.35), f, st, w), s.base("orange"))]
    dots = "".join(s.circle(x * 0.62, 4 + (y - 4) * 0.62, 2.6, s.light("orange"), None, 0) for x, y in pts[::2])
    return pieces, dots + _face(0, 6, 20)


def octopus():
    purple = s.base("purple")
    legs = []
    for i in range(5):
        x = -28 + i * 14
        d = f"M{x - 5} 6 C{x - 6} 24 {x + 6} 30 {x + 2} 40 C{x + 10} 34 {x + 8} 20 {x + 6} 6 Z"
        legs.append((lambda f, st, w, d=d: s.path(d, f, st, w), purple))
    head = (lambda f, st, w: s.path("M-32 12 C-36 -20 -20 -40 0 -40 C20 -40 36 -20 32 12 Z", f, st, w), purple)
    spots = (s.circle(-14, -26, 4, s.light("purple"), None, 0) + s.circle(12, -30, 3, s.light("purple"), None, 0) +
             s.circle(20, -16, 2.5, s.light("purple"), None, 0))
    return legs + [head], spots + _face(0, -8, 26)


def duck():
    yel = s.base("yellow")
    body = "M-38 8 C-40 -4 -30 -6 -22 0 C-18 -6 0 -6 10 0 C26 2 36 12 30 26 C24 38 -30 38 -38 8 Z"
    pieces = [(lambda f, st, w: s.path("M22 -16 L42 -12 L38 -2 L20 -4 Z", f, st, w), s.base("orange")),
              (lambda f, st, w: s.path(body, f, st, w), yel),
              (lambda f, st, w: s.circle(12, -18, 18, f, st, w), yel)]
    wing = s.path("M-18 10 C-8 4 8 8 10 16 C0 22 -14 20 -18 10 Z", s.shade("yellow"), s.INK, 2.6)
    return pieces, wing + s.eye(14, -22, 6, (0.25, 0.1)) + s.ellipse(10, -10, 4, 2.5, s.CHEEK, None, 0) + \
        s.path("M-30 30 Q-4 40 26 30", None, s.base("sky"), 4, opacity=0.9)


def turtle():
    # drawn 4 left of the middle, so the head on the right keeps as clear of the edge as the tail
    green = s.base("green")
    pieces = [(lambda f, st, w, x=x: s.ellipse(x, 22, 9, 7, f, st, w), s.base("lime")) for x in (-28, 16)]
    pieces += [(lambda f, st, w: s.circle(30, -2, 13, f, st, w), s.base("lime")),
               (lambda f, st, w: s.path("M-44 16 C-44 -22 -22 -30 -6 -30 C14 -30 24 -14 24 16 Z", f, st, w), green)]
    plates = (s.path("M-26 -12 L-12 -20 L2 -12 L2 4 L-12 10 L-26 4 Z", s.shade("green"), s.INK, 2.4) +
              s.path("M-40 4 L-26 4 M2 4 L20 4 M-12 10 L-12 16 M-12 -20 L-10 -30", None, s.INK, 2.4) +
              s.rect(-46, 12, 72, 7, 3, s.base("sand"), s.INK, 2.4))
    return pieces, plates + s.eye(32, -5, 4.5, (0.2, 0)) + s.path("M30 4 Q36 6 40 2", None, s.INK, 2.4)


MOTIFS = {1: star, 2: heart, 3: fish, 4: anchor, 5: sun, 6: flower, 7: shell, 8: rainbow,
          9: lifebuoy, 10: crab, 11: whale, 12: starfish, 13: octopus, 14: duck, 15: turtle}


def sticker(n, size):
    pieces, details = MOTIFS[n]()
    k = size / (100 + 2 * (BORDER + L) * 0.2)
    outer = "".join(fn(s.INK, s.INK, 2 * (BORDER + L)) for fn, _ in pieces)
    white = "".join(fn("#ffffff", "#ffffff", 2 * BORDER) for fn, _ in pieces)
    motif = "".join(fn(c, s.INK, L) for fn, c in pieces)
    body = s.group(outer, white, motif, details,
                   transform=f"{s.translate(size / 2, size / 2)} {s.scale(k * 0.94)}")
    return s.squeezed_document(size, size, body)


def pictures():
    pics = {f"sticker_{n}.png": sticker(n, SMALL) for n in MOTIFS}
    pics.update({f"Big_Sticker_{n}.png": sticker(n, BIG) for n in range(7, 15)})
    return pics
