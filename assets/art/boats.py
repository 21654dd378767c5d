"""The seven boats: one hull design in seven colour and shape variants.

Each boat is 14 files on one 637 x 542 canvas, drawn in register because the game stacks them
at the hull's centre: Boat_b_1 (hull body and the deck's edge, behind everything), Boat_b_2
(the near hull face: in front of the captain and the cargo, and the surface that takes the
stickers), Boat_b_3 (the wheelhouse and mast), Boat_Fan_b_1..4 and Boat_Flag_b_1..6.

The boat faces right. In game coordinates (y up from the canvas bottom) the ripple's waterline
is at y 158; the hull is shallow below it (its keel at y 104, clear of the sea map's progress
bar) and tall above it, so most of the face stands out of the water. The near gunwale dips to
about y 200 over the cargo spots (package (213, 205), food (249, 205)) so that cargo peeks over
it, and rises high at stern and bow; the captain stands at (312, 291).

Boat selection draws the cabin over the hull face and cuts the snapshot out along the face,
so the cabin, fan and flag stop at the gunwale and never overlap the face.
"""

import math

import style as s

W, H = 637, 542
LW = 6.0  # outline: the boats are shown at 0.5 to 1, so a little heavier than the default

WATERLINE = 150  # game y: the painted waterline, just under the ripple's (158)
KEEL = 104  # game y of the flat of the keel


def Y(y):
    return H - y


# Seven variants. hull / cabin / roof / trim are palette hues.
VARIANTS = {
    1: dict(stern="round", hull="red", cabin="white", roof="blue", trim="yellow", flag="yellow", flag_shape="pennant",
            roof_shape="flat", bow=1.0, ports=3, port_shape="round", fan="yellow", blades=4, stripe="white"),
    2: dict(stern="square", hull="blue", cabin="yellow", roof="red", trim="white", flag="red", flag_shape="swallow",
            roof_shape="gable", bow=0.8, ports=3, port_shape="round", fan="red", blades=3, stripe="yellow"),
    3: dict(stern="round", hull="green", cabin="cream", roof="orange", trim="yellow", flag="orange", flag_shape="square",
            roof_shape="dome", bow=1.15, ports=2, port_shape="round", fan="orange", blades=5, stripe="white"),
    4: dict(stern="square", hull="yellow", cabin="sky", roof="purple", trim="white", flag="purple", flag_shape="pennant",
            roof_shape="wave", bow=0.9, ports=4, port_shape="square", fan="purple", blades=4, stripe="orange"),
    5: dict(stern="round", hull="purple", cabin="pink", roof="teal", trim="yellow", flag="teal", flag_shape="swallow",
            roof_shape="dome", bow=1.05, ports=3, port_shape="square", fan="teal", blades=3, stripe="yellow"),
    6: dict(stern="square", hull="orange", cabin="white", roof="green", trim="white", flag="green", flag_shape="square",
            roof_shape="gable", bow=1.2, ports=2, port_shape="round", fan="green", blades=4, stripe="white"),
    7: dict(stern="round", hull="teal", cabin="yellow", roof="pink", trim="white", flag="pink", flag_shape="pennant",
            roof_shape="flat", bow=0.85, ports=4, port_shape="round", fan="pink", blades=5, stripe="pink"),
}


class Hull:
    """The outline of one hull variant, in SVG coordinates."""

    def __init__(self, v):
        k = v["bow"]
        self.stern_top = (22, Y(292))
        self.bow_tip = (624, Y(318 + 50 * (k - 1)))
        # the near gunwale from stern to bow, lowest over the cargo and rising high at both
        # ends, so most of the side the child decorates stands out of the water
        self.sheer = [self.stern_top, (70, Y(252)), (150, Y(214)), (240, Y(200)), (330, Y(204)),
                      (420, Y(224)), (500, Y(254)), (566, Y(286 + 20 * (k - 1))), self.bow_tip]
        # a shallow bottom: the keel runs just under the waterline (and clear of the sea map's
        # progress bar); the stem sweeps down to it, raked further for a larger `bow`
        self.stem_c1 = (606 - 30 * (k - 1), Y(222))
        self.stem_c2 = (574 - 40 * (k - 1), Y(112))
        self.keel_fore = (440, Y(KEEL))
        self.keel_aft = (160, Y(KEEL + 2))
        if v["stern"] == "square":
            self.transom_c1 = (34, Y(KEEL + 4))
            self.transom_c2 = (16, Y(180))
        else:
            self.transom_c1 = (60, Y(KEEL + 8))
            self.transom_c2 = (22, Y(196))

    def sheer_d(self):
        return s.smooth_d(self.sheer, closed=False, tension=0.9)

    def outline_d(self):
        """The closed hull outline: sheer, stem, keel, transom."""
        sheer = self.sheer_d()
        return (sheer +
                f" C{s.num(self.stem_c1[0])} {s.num(self.stem_c1[1])} {s.num(self.stem_c2[0])} {s.num(self.stem_c2[1])} "
                f"{s.num(self.keel_fore[0])} {s.num(self.keel_fore[1])}"
                f" L{s.num(self.keel_aft[0])} {s.num(self.keel_aft[1])}"
                f" C{s.num(self.transom_c1[0])} {s.num(self.transom_c1[1])} {s.num(self.transom_c2[0])} {s.num(self.transom_c2[1])} "
                f"{s.num(self.stern_top[0])} {s.num(self.stern_top[1])} Z")

    def sheer_y(self, x):
        """The gunwale's SVG y at x (linear between the sheer points; good enough for fitting)."""
        pts = self.sheer
        for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
            if x0 <= x <= x1:
                return y0 + (y1 - y0) * (x - x0) / (x1 - x0)
        return pts[0][1] if x < pts[0][0] else pts[-1][1]

    def raised_d(self, lift):
        """The sheer lifted by `lift` px, closed back along the sheer: a band above the gunwale."""
        up = [(x, y - lift * (0.55 if i in (0, len(self.sheer) - 1) else 1.0))
              for i, (x, y) in enumerate(self.sheer)]
        return s.smooth_d(up, closed=False, tension=0.9) + " L" + " L".join(
            f"{s.num(x)} {s.num(y)}" for x, y in reversed(self.sheer)) + " Z"


def clip_hull(hull, id_):
    return f'<clipPath id="{id_}"><path d="{hull.outline_d()}"/></clipPath>'


def hull_face(v):
    """Boat_b_2: the near side of the hull, fully opaque so stickers hold anywhere on it."""
    hull = Hull(v)
    hue = v["hull"]
    wl = Y(WATERLINE)
    inner = []
    inner.append(s.rect(0, 0, W, H, 0, s.base(hue), None, 0))
    # below the waterline: the darker bottom paint
    inner.append(s.path(s.wave_d(0, W, wl + 8, 0, 100, 0, H), s.shade(hue), None, 0))
    inner.append(s.rect(0, wl - 4, W, 16, 0, s.base(v["stripe"]), None, 0))
    inner.append(s.path(f"M0 {s.num(wl - 4)} L{W} {s.num(wl - 4)} M0 {s.num(wl + 12)} L{W} {s.num(wl + 12)}",
                        None, s.INK, s.THIN, opacity=0.6))
    # a soft highlight along the upper hull
    inner.append(s.path(s.smooth_d([(x, y + 20) for x, y in hull.sheer[1:-1]], closed=False),
                        None, s.light(hue), 10, opacity=0.8))
    # the rub rail just under the gunwale
    inner.append(s.path(hull.sheer_d(), None, s.INK, 26))
    inner.append(s.path(hull.sheer_d(), None, s.base(v["trim"]), 17))
    inner.append(s.path(hull.sheer_d(), None, s.light(v["trim"]), 6, transform=s.translate(0, -4), opacity=0.9))
    inner.append(portholes(v, hull))
    body = s.group(*inner, clip="hullclip")
    return s.document(W, H, body, s.path(hull.outline_d(), None, s.INK, LW),
                      defs=clip_hull(hull, "hullclip"))


def portholes(v, hull):
    n = v["ports"]
    xs = [170 + i * (300 / max(1, n - 1)) for i in range(n)] if n > 1 else [320]
    if n == 2:
        xs = [250, 420]
    out = []
    for x in xs:
        cy = Y(178) if x < 470 else Y(190)
        r = 17
        if v["port_shape"] == "round":
            out.append(s.circle(x, cy, r + 5, s.light("grey"), s.INK, s.THIN + 1))
            out.append(s.circle(x, cy, r, "#9fe3ff", s.INK, s.THIN))
        else:
            out.append(s.rect(x - r - 5, cy - r - 5, 2 * r + 10, 2 * r + 10, 10, s.light("grey"), s.INK, s.THIN + 1))
            out.append(s.rect(x - r, cy - r, 2 * r, 2 * r, 7, "#9fe3ff", s.INK, s.THIN))
        out.append(s.path(f"M{s.num(x - 8)} {s.num(cy + 4)} L{s.num(x + 4)} {s.num(cy - 8)}", None, "#ffffff", 4))
    return "".join(out)


def hull_back(v):
    """Boat_b_1: the hull body and, just above the near gunwale, the edge of the deck. It shows
    no hull side of its own: everything that reads as the hull's side is on the face, where
    stickers hold."""
    hull = Hull(v)
    hue = v["hull"]
    return s.document(W, H,
                      s.path(hull.raised_d(9), s.base("wood"), s.INK, s.THIN + 1),
                      s.path(hull.outline_d(), s.shade(hue), s.INK, LW))


def cabin(v):
    """Boat_b_3: the wheelhouse behind the captain, with the mast on its roof."""
    hull = Hull(v)
    x0, x1 = 238, 492
    base_l, base_r = hull.sheer_y(x0) - 24, hull.sheer_y(x1) - 24
    top = Y(418)
    cab = v["cabin"]
    parts = []
    # mast first, so the roof sits on it
    mx = 448
    # its ball stays clear of the canvas's top edge
    parts.append(s.rect(mx - 7, Y(524), 14, Y(418) - Y(524) + 10, 4, s.base("darkwood"), s.INK, s.THIN + 1))
    parts.append(s.circle(mx, Y(526), 10, s.base("yellow"), s.INK, s.THIN + 1))
    walls = s.poly_d([(x0, base_l), (x0 + 6, top), (x1 - 6, top), (x1, base_r)])
    parts.append(s.path(walls, s.base(cab), s.INK, LW))
    parts.append(s.path(s.poly_d([(x1 - 40, top + 6), (x1 - 6, top + 6), (x1, base_r), (x1 - 34, base_r)]),
                        s.shade(cab), None, 0))
    parts.append(s.path(walls, None, s.INK, LW))
    # windows: the captain hides the middle, so they sit towards the ends
    for wx in (x0 + 26, x1 - 84):
        parts.append(s.rect(wx, top + 26, 58, 60, 14, "#9fe3ff", s.INK, s.THIN + 1))
        parts.append(s.path(f"M{s.num(wx + 12)} {s.num(top + 70)} L{s.num(wx + 40)} {s.num(top + 38)}",
                            None, "#ffffff", 6))
    parts.append(roof(v, x0 - 22, x1 + 22, top))
    return s.document(W, H, *parts)


def roof(v, x0, x1, y):
    hue = v["roof"]
    shape = v["roof_shape"]
    out = []
    if shape == "flat":
        out.append(s.rect(x0, y - 28, x1 - x0, 34, 14, s.base(hue), s.INK, LW))
        out.append(s.rect(x0 + 10, y - 22, x1 - x0 - 20, 8, 4, s.light(hue), None, 0))
        out.append(s.rect(x0 + 30, y - 62, 36, 36, 6, s.base("grey"), s.INK, s.THIN + 1))  # chimney
        out.append(s.rect(x0 + 24, y - 70, 48, 14, 6, s.base("red"), s.INK, s.THIN + 1))
    elif shape == "gable":
        d = s.poly_d([(x0, y + 6), ((x0 + x1) / 2, y - 70), (x1, y + 6)])
        out.append(s.path(d, s.base(hue), s.INK, LW))
        out.append(s.path(f"M{s.num(x0 + 30)} {s.num(y - 6)} L{s.num((x0 + x1) / 2)} {s.num(y - 56)}",
                          None, s.light(hue), 8))
        out.append(s.circle((x0 + x1) / 2, y - 22, 14, "#9fe3ff", s.INK, s.THIN + 1))
    elif shape == "dome":
        d = (f"M{s.num(x0)} {s.num(y + 6)} Q{s.num(x0)} {s.num(y - 80)} {s.num((x0 + x1) / 2)} {s.num(y - 80)} "
             f"Q{s.num(x1)} {s.num(y - 80)} {s.num(x1)} {s.num(y + 6)} Z")
        out.append(s.path(d, s.base(hue), s.INK, LW))
        out.append(s.path(f"M{s.num(x0 + 40)} {s.num(y - 30)} Q{s.num(x0 + 60)} {s.num(y - 62)} {s.num(x0 + 110)} {s.num(y - 66)}",
                          None, s.light(hue), 9))
    else:  # wave: a scalloped awning
        n = 6
        step = (x1 - x0) / n
        d = f"M{s.num(x0)} {s.num(y - 40)} L{s.num(x1)} {s.num(y - 40)} L{s.num(x1)} {s.num(y)}"
        for i in range(n, 0, -1):
            xa = x0 + step * i
            d += f" Q{s.num(xa - step / 2)} {s.num(y + 26)} {s.num(xa - step)} {s.num(y)}"
        d += " Z"
        out.append(s.path(d, s.base(hue), s.INK, LW))
        for i in range(0, n, 2):
            xa = x0 + step * i
            out.append(s.path(f"M{s.num(xa)} {s.num(y - 40)} L{s.num(xa + step)} {s.num(y - 40)} "
                              f"L{s.num(xa + step)} {s.num(y)} Q{s.num(xa + step / 2)} {s.num(y + 26)} {s.num(xa)} {s.num(y)} Z",
                              "#ffffff", None, 0))
        out.append(s.path(d, None, s.INK, LW))
    return "".join(out)


FAN_CX, FAN_CY, FAN_R = 118, Y(330), 58


def fan(v, frame):
    """Boat_Fan_b_n: the stern fan; frames turn the blades a quarter of their spacing each."""
    hull = Hull(v)
    hue = v["fan"]
    n = v["blades"]
    step = 360.0 / n / 4
    ang = frame * step
    post_bottom = hull.sheer_y(FAN_CX) - 18
    parts = [
        s.rect(FAN_CX - 11, FAN_CY, 22, post_bottom - FAN_CY, 5, s.base("grey"), s.INK, s.THIN + 1),
        s.circle(FAN_CX, FAN_CY, FAN_R + 8, s.shade("grey"), s.INK, LW),
        s.circle(FAN_CX, FAN_CY, FAN_R, "#dff4ff", s.INK, s.THIN),
    ]
    blade = (f"M0 -6 C{s.num(FAN_R * 0.35)} -{s.num(FAN_R * 0.45)} {s.num(FAN_R * 0.9)} -{s.num(FAN_R * 0.3)} "
             f"{s.num(FAN_R * 0.92)} 0 C{s.num(FAN_R * 0.9)} {s.num(FAN_R * 0.22)} {s.num(FAN_R * 0.35)} {s.num(FAN_R * 0.2)} 0 6 Z")
    for i in range(n):
        parts.append(s.path(blade, s.base(hue), s.INK, s.THIN + 0.5,
                            transform=f"{s.translate(FAN_CX, FAN_CY)} {s.rotate(ang + i * 360.0 / n)}"))
    parts.append(s.circle(FAN_CX, FAN_CY, 13, s.base("red") if hue != "red" else s.base("yellow"), s.INK, s.THIN + 1))
    # the guard's spokes in front of the blades
    for a in (0, 60, 120):
        parts.append(s.path(f"M{s.num(FAN_CX - FAN_R)} {s.num(FAN_CY)} L{s.num(FAN_CX + FAN_R)} {s.num(FAN_CY)}",
                            None, s.INK, 2, opacity=0.5, transform=s.rotate(a, FAN_CX, FAN_CY)))
    parts.append(s.circle(FAN_CX, FAN_CY, FAN_R, None, s.INK, s.THIN))
    return s.document(W, H, *parts)


MAST_X, MAST_TOP = 448, Y(520)  # low enough that the flag's waves keep clear of the top edge


def flag(v, frame):
    """Boat_Flag_b_n: the flag at the masthead streaming aft; frames move one wave along it."""
    hue = v["flag"]
    length, height = 120, 62
    phase = frame / 6.0
    top, bottom = [], []
    steps = 12
    for i in range(steps + 1):
        t = i / steps
        x = MAST_X - 6 - t * length
        wob = math.sin((t * 1.4 - phase) * 2 * math.pi) * 9 * t
        shrink = {"pennant": (1 - t) * 0.75, "square": 0.0, "swallow": 0.0}[v["flag_shape"]]
        half = height / 2 * (1 - shrink)
        cy = MAST_TOP + height / 2 + wob
        top.append((x, cy - half))
        bottom.append((x, cy + half))
    if v["flag_shape"] == "swallow":
        notch = (top[-1][0] + 34, (top[-1][1] + bottom[-1][1]) / 2)
        outline = top + [notch] + list(reversed(bottom))
    else:
        outline = top + list(reversed(bottom))
    d = s.poly_d(outline)
    mid = [((a[0] + b[0]) / 2, (a[1] + b[1]) / 2) for a, b in zip(top, bottom)]
    stripe = s.poly_d([(x, y - 7) for x, y in mid[:-2]] + [(x, y + 7) for x, y in reversed(mid[:-2])])
    return s.document(W, H,
                      s.path(d, s.base(hue), s.INK, s.THIN + 1.5),
                      s.path(stripe, "#ffffff", None, 0, opacity=0.85),
                      s.path(d, None, s.INK, s.THIN + 1.5),
                      s.star(mid[4][0], mid[4][1], 11, "#ffffff", width=2, shine=False))


# At night the scenes veil the boat in night blue rather than recolour every piece of it: a veil
# over the hull body, cabin, fan and flag (behind Wendo) and one over the hull face (in front of
# him), each the pieces' own silhouette, so that what shows through is the boat as the night
# scenery is drawn (its colours mixed towards the night) while Wendo keeps his own.
NIGHT_VEIL = 0.42
NIGHT_BLUE = "#1d2256"


# The veils are flat colour, so they are stored at half size and shown at twice that.
VEIL_SCALE = 2


def night_veil(v, front):
    pieces = [hull_face(v)] if front else [hull_back(v), cabin(v), fan(v, 0), flag(v, 0)]
    veil = (f'<filter id="veil" x="0" y="0" width="1" height="1">'
            f'<feFlood flood-color="{NIGHT_BLUE}" flood-opacity="{NIGHT_VEIL}"/>'
            f'<feComposite in2="SourceAlpha" operator="in"/></filter>')
    k = 1 / VEIL_SCALE
    return s.document(W * k, H * k, f'<g filter="url(#veil)">{"".join(s.place(p, 0, 0, k) for p in pieces)}</g>',
                      defs=veil)


def pictures():
    pics = {}
    for b, v in VARIANTS.items():
        pics[f"Boat_Night_{b}_1.png"] = night_veil(v, front=False)
        pics[f"Boat_Night_{b}_2.png"] = night_veil(v, front=True)
        pics[f"Boat_{b}_1.png"] = hull_back(v)
        pics[f"Boat_{b}_2.png"] = hull_face(v)
        pics[f"Boat_{b}_3.png"] = cabin(v)
        for f in range(1, 5):
            pics[f"Boat_Fan_{b}_{f}.png"] = fan(v, f - 1)
        for f in range(1, 7):
            pics[f"Boat_Flag_{b}_{f}.png"] = flag(v, f - 1)
    return pics
