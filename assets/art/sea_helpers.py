"""Drawing pieces shared by the trip's pictures: figures with face overlays, houses on the
water, foliage, fruit and night colours.

Faces follow one rule so that the game's overlays line up and swap cleanly: a body carries
its open eyes (or leaves them to an open-eyes overlay), a closed-eyes overlay paints skin over
exactly those eyes, and an expression (brows and mouth) never touches the eye area, because it
is drawn after the closed eyes.
"""

import math
import random

import style as s

NIGHT = "#1d2256"


def _rgb(c):
    c = c.lstrip("#")
    return tuple(int(c[i:i + 2], 16) for i in (0, 2, 4))


def mix(a, b, t):
    """The colour t of the way from a to b."""
    ra, rb = _rgb(a), _rgb(b)
    return "#" + "".join(f"{round(x + (y - x) * t):02x}" for x, y in zip(ra, rb))


def night(c, t=0.45):
    """A colour as it looks after dark: pulled towards the night blue."""
    return mix(c, NIGHT, t)


def in_the_night(id_, *body, t=0.45):
    """Whole pieces as they look after dark, every colour in them (fruit, shine and outline
    alike) pulled t of the way to the night blue, as `night` does to one colour."""
    r, g, b = (v / 255 for v in _rgb(NIGHT))
    k = 1 - t
    matrix = f"{k:g} 0 0 0 {t * r:.4f} 0 {k:g} 0 0 {t * g:.4f} 0 0 {k:g} 0 {t * b:.4f} 0 0 0 1 0"
    return (f'<defs><filter id="{id_}" color-interpolation-filters="sRGB">'
            f'<feColorMatrix type="matrix" values="{matrix}"/></filter></defs>'
            f'<g filter="url(#{id_})">{"".join(body)}</g>')


def gradient(id_, top, bottom, x2=0, y2=1):
    return (f'<linearGradient id="{id_}" x1="0" y1="0" x2="{x2}" y2="{y2}">'
            f'<stop offset="0" stop-color="{top}"/><stop offset="1" stop-color="{bottom}"/>'
            f'</linearGradient>')


def pts_d(points):
    return s.poly_d(points, closed=False)


# Limbs and bodies. A limb is a thick round-capped stroke laid over a wider ink stroke, so it
# reads as one outlined shape however it bends.

def limb(points, width, fill, line=s.LINE, smooth=True):
    d = s.smooth_d(points, closed=False) if smooth and len(points) > 2 else pts_d(points)
    return (s.path(d, None, s.INK, width + 2 * line) +
            s.path(d, None, fill, width))


def hand(x, y, r, skin):
    return s.circle(x, y, r, skin, s.INK, s.LINE * 0.8)


def open_hand(x, y, r, skin, angle=0):
    """A waving palm with four fingers spread, pointing at `angle` degrees (0 = up)."""
    shapes = [lambda f, st, w: s.ellipse(x, y, r, r * 1.05, f, st, w)]
    for i, a in enumerate((-38, -13, 12, 37)):
        fl = r * (0.95 if i in (1, 2) else 0.8)
        shapes.append(lambda f, st, w, a=a, fl=fl: s.ellipse(
            x, y - r * 0.8 - fl * 0.4, r * 0.27, fl * 0.62, f, st, w,
            transform=s.rotate(a, x, y)))
    shapes.append(lambda f, st, w: s.ellipse(x - r * 0.95, y + r * 0.1, r * 0.26, r * 0.5, f, st, w,
                                             transform=s.rotate(-55, x - r * 0.95, y + r * 0.1)))
    return s.group(s.blob(shapes, skin, s.INK, s.LINE * 0.7), transform=s.rotate(angle, x, y))


def shoe(x, y, w, h, fill, facing=1):
    return s.path(f"M{s.num(x - w * 0.45 * facing)} {s.num(y)} "
                  f"Q{s.num(x - w * 0.5 * facing)} {s.num(y - h)} {s.num(x)} {s.num(y - h)} "
                  f"Q{s.num(x + w * 0.55 * facing)} {s.num(y - h)} {s.num(x + w * 0.55 * facing)} {s.num(y)} Z",
                  fill, s.INK, s.LINE * 0.8)


def torso(cx, top, bottom, w_top, w_bottom, fill, r=None):
    """A rounded trapezoid body from the shoulders (top) to the hips (bottom)."""
    r = r if r is not None else w_top * 0.3
    x0, x1 = cx - w_top / 2, cx + w_top / 2
    b0, b1 = cx - w_bottom / 2, cx + w_bottom / 2
    d = (f"M{s.num(x0 + r)} {s.num(top)} L{s.num(x1 - r)} {s.num(top)} "
         f"Q{s.num(x1)} {s.num(top)} {s.num(x1 + 2)} {s.num(top + r)} "
         f"L{s.num(b1)} {s.num(bottom - 6)} Q{s.num(b1)} {s.num(bottom)} {s.num(b1 - 8)} {s.num(bottom)} "
         f"L{s.num(b0 + 8)} {s.num(bottom)} Q{s.num(b0)} {s.num(bottom)} {s.num(b0)} {s.num(bottom - 6)} "
         f"L{s.num(x0 - 2)} {s.num(top + r)} Q{s.num(x0)} {s.num(top)} {s.num(x0 + r)} {s.num(top)} Z")
    return s.path(d, fill, s.INK, s.LINE)


class Face:
    """Where a figure's features sit, so that the body and every overlay agree.

    (cx, cy) is the middle between the eyes, `spread` the distance from it to each eye's
    centre, `r` the eye radius, `mouth_y` and `mouth_w` the mouth; `skin` paints the lids.
    `eyes` lists which eyes exist (-1 left, 1 right), for one-eyed pirates."""

    def __init__(self, cx, cy, spread, r, mouth_y, mouth_w, skin, look=(0.12, 0.15),
                 eyes=(-1, 1)):
        self.cx, self.cy, self.spread, self.r = cx, cy, spread, r
        self.mouth_y, self.mouth_w, self.skin, self.look, self.eyes = mouth_y, mouth_w, skin, look, eyes

    def eye_centres(self):
        return [(self.cx + side * self.spread, self.cy) for side in self.eyes]

    def open_eyes(self):
        return "".join(s.eye(x, y, self.r, self.look) for x, y in self.eye_centres())

    def closed_eyes(self):
        # the lid reaches well past the open eye's ring so no ghost of it shows round the edge
        w = max(2.0, self.r * 0.22)
        out = []
        for x, y in self.eye_centres():
            out.append(s.ellipse(x, y, self.r * 0.82 + w * 1.2, self.r + w * 1.2, self.skin, None, 0))
            out.append(s.path(f"M{s.num(x - self.r * 0.8)} {s.num(y)} Q{s.num(x)} {s.num(y + self.r * 0.7)} "
                              f"{s.num(x + self.r * 0.8)} {s.num(y)}", None, s.INK, w * 1.1))
        return "".join(out)

    def brows(self, kind):
        """'happy' arches, 'sad' slanting up inwards, 'hostile' slanting down inwards; they sit
        clear above the eyes and their lids."""
        r, w = self.r, max(2.5, self.r * 0.32)
        y = self.cy - r * 1.62
        out = []
        for side in (-1, 1):
            x = self.cx + side * self.spread
            if kind == "happy":
                d = f"M{s.num(x - r * 0.7)} {s.num(y + r * 0.1)} Q{s.num(x)} {s.num(y - r * 0.45)} {s.num(x + r * 0.7)} {s.num(y + r * 0.1)}"
            elif kind == "sad":
                d = f"M{s.num(x + side * r * 0.75)} {s.num(y + r * 0.2)} Q{s.num(x)} {s.num(y - r * 0.05)} {s.num(x - side * r * 0.65)} {s.num(y - r * 0.35)}"
            elif kind == "hostile":
                d = f"M{s.num(x + side * r * 0.75)} {s.num(y - r * 0.35)} L{s.num(x - side * r * 0.65)} {s.num(y + r * 0.2)}"
            else:
                raise ValueError(kind)
            out.append(s.path(d, None, s.INK, w))
        return "".join(out)

    def mouth(self, kind):
        return s.mouth(self.cx, self.mouth_y, self.mouth_w, kind)

    def cheeks(self):
        return s.cheeks(self.cx, self.cy + self.r * 1.35, self.spread + self.r * 0.9, self.r * 0.6)

    def tear(self, side=1):
        x = self.cx + side * (self.spread + self.r * 0.35)
        y = self.cy + self.r * 1.95
        k = self.r * 0.5
        return s.path(f"M{s.num(x)} {s.num(y - k * 1.3)} Q{s.num(x + k)} {s.num(y)} {s.num(x)} {s.num(y + k * 0.8)} "
                      f"Q{s.num(x - k)} {s.num(y)} {s.num(x)} {s.num(y - k * 1.3)} Z",
                      "#8fd8ff", s.INK, max(1.5, self.r * 0.14))

    def expression(self, kind):
        """'sad' (worried brows, frown, a tear), 'happy' (lifted brows, open smile),
        'smile' (lifted brows, closed smile)."""
        if kind == "sad":
            return self.brows("sad") + self.mouth("sad") + self.tear(1)
        if kind == "happy":
            return self.brows("happy") + self.mouth("happy")
        if kind == "smile":
            return self.brows("happy") + self.mouth("smile")
        raise ValueError(kind)


def head(cx, cy, r, skin, ears=True):
    parts = []
    if ears:
        parts.append(s.ellipse(cx - r * 0.98, cy + r * 0.1, r * 0.2, r * 0.26, skin, s.INK, s.LINE * 0.8))
        parts.append(s.ellipse(cx + r * 0.98, cy + r * 0.1, r * 0.2, r * 0.26, skin, s.INK, s.LINE * 0.8))
    parts.append(s.ellipse(cx, cy, r, r * 0.96, skin, s.INK, s.LINE))
    return "".join(parts)


def nose(cx, cy, r, skin_shade):
    return s.ellipse(cx, cy, r * 0.13, r * 0.1, skin_shade, None, 0)


def hair(cx, cy, r, kind, hue):
    """Hair drawn over the top of a head of radius r centred at (cx, cy)."""
    f = s.base(hue)
    if kind == "short":
        d = (f"M{s.num(cx - r * 1.02)} {s.num(cy + r * 0.05)} "
             f"Q{s.num(cx - r * 1.1)} {s.num(cy - r * 1.15)} {s.num(cx)} {s.num(cy - r * 1.08)} "
             f"Q{s.num(cx + r * 1.12)} {s.num(cy - r * 1.1)} {s.num(cx + r * 1.02)} {s.num(cy + r * 0.05)} "
             f"Q{s.num(cx + r * 0.8)} {s.num(cy - r * 0.6)} {s.num(cx + r * 0.2)} {s.num(cy - r * 0.7)} "
             f"Q{s.num(cx - r * 0.1)} {s.num(cy - r * 0.5)} {s.num(cx - r * 0.45)} {s.num(cy - r * 0.68)} "
             f"Q{s.num(cx - r * 0.85)} {s.num(cy - r * 0.55)} {s.num(cx - r * 1.02)} {s.num(cy + r * 0.05)} Z")
        return s.path(d, f, s.INK, s.LINE)
    if kind == "spiky":
        pts = []
        for i in range(9):
            a = math.radians(180 + i * 22.5)
            rr = r * (1.28 if i % 2 else 1.02)
            pts.append((cx + rr * math.cos(a), cy - r * 0.08 + rr * math.sin(a)))
        pts += [(cx + r * 0.92, cy - r * 0.3), (cx + r * 0.3, cy - r * 0.72), (cx - r * 0.3, cy - r * 0.66),
                (cx - r * 0.92, cy - r * 0.3)]
        return s.path(s.smooth_d(pts, True, 0.35), f, s.INK, s.LINE)
    if kind == "curly":
        bumps = [(-0.92, -0.4, 0.32), (-0.62, -0.86, 0.36), (-0.15, -1.04, 0.4), (0.35, -1.0, 0.4),
                 (0.8, -0.68, 0.34), (0.98, -0.22, 0.28), (-1.02, 0.02, 0.26)]
        shapes = [(lambda fl, st, w, b=b: s.circle(cx + b[0] * r, cy + b[1] * r, b[2] * r, fl, st, w)) for b in bumps]
        return s.blob(shapes, f, s.INK, s.LINE)
    if kind == "bob":
        d = (f"M{s.num(cx - r * 1.12)} {s.num(cy + r * 0.75)} "
             f"Q{s.num(cx - r * 1.3)} {s.num(cy - r * 1.2)} {s.num(cx)} {s.num(cy - r * 1.12)} "
             f"Q{s.num(cx + r * 1.3)} {s.num(cy - r * 1.2)} {s.num(cx + r * 1.12)} {s.num(cy + r * 0.75)} "
             f"L{s.num(cx + r * 0.78)} {s.num(cy + r * 0.75)} "
             f"Q{s.num(cx + r * 0.85)} {s.num(cy - r * 0.5)} {s.num(cx + r * 0.1)} {s.num(cy - r * 0.68)} "
             f"Q{s.num(cx - r * 0.6)} {s.num(cy - r * 0.7)} {s.num(cx - r * 0.8)} {s.num(cy - r * 0.2)} "
             f"L{s.num(cx - r * 0.78)} {s.num(cy + r * 0.75)} Z")
        return s.path(d, f, s.INK, s.LINE)
    raise ValueError(kind)


def pigtails(cx, cy, r, hue, tie="pink"):
    out = []
    for side in (-1, 1):
        x = cx + side * r * 1.2
        y = cy + r * 0.05
        out.append(s.ellipse(x, y, r * 0.34, r * 0.46, s.base(hue), s.INK, s.LINE,
                             transform=s.rotate(side * 20, x, y)))
        out.append(s.circle(cx + side * r * 0.98, cy - r * 0.25, r * 0.14, s.base(tie), s.INK, s.LINE * 0.7))
    return "".join(out)


def cap(cx, cy, r, hue, facing=1):
    """A baseball cap on a head of radius r."""
    # worn high, so the brim stays clear of the brows of every expression
    top = (f"M{s.num(cx - r * 0.98)} {s.num(cy - r * 0.58)} "
           f"Q{s.num(cx - r * 0.98)} {s.num(cy - r * 1.3)} {s.num(cx)} {s.num(cy - r * 1.28)} "
           f"Q{s.num(cx + r * 0.98)} {s.num(cy - r * 1.3)} {s.num(cx + r * 0.98)} {s.num(cy - r * 0.58)} Z")
    bx = cx + facing * r * 0.55
    brim = s.ellipse(bx, cy - r * 0.66, r * 0.85, r * 0.14, s.shade(hue), s.INK, s.LINE * 0.9)
    return (s.path(top, s.base(hue), s.INK, s.LINE) + brim +
            s.circle(cx, cy - r * 1.27, r * 0.1, s.shade(hue), s.INK, s.LINE * 0.6))


# Houses, stilts and shores.

def plank_wall(x, y, w, h, hue, boards=True, fill=None, step=22):
    out = [s.rect(x, y, w, h, 6, fill or s.base(hue), s.INK, s.LINE)]
    if boards:
        yy = y + step
        while yy < y + h - 6:
            out.append(s.path(f"M{s.num(x + 4)} {s.num(yy)} L{s.num(x + w - 4)} {s.num(yy)}",
                              None, s.shade(hue) if fill is None else mix(fill, s.INK, 0.25), s.THIN * 0.8))
            yy += step
    return "".join(out)


def gable_roof(x0, x1, eave_y, peak_y, fill, edge, overhang=18):
    cx = (x0 + x1) / 2
    pts = [(x0 - overhang, eave_y), (cx, peak_y), (x1 + overhang, eave_y)]
    d = (f"M{s.num(pts[0][0])} {s.num(eave_y)} L{s.num(cx)} {s.num(peak_y)} "
         f"L{s.num(pts[2][0])} {s.num(eave_y)} Q{s.num(pts[2][0] + 4)} {s.num(eave_y + 14)} "
         f"{s.num(pts[2][0] - 8)} {s.num(eave_y + 14)} L{s.num(pts[0][0] + 8)} {s.num(eave_y + 14)} "
         f"Q{s.num(pts[0][0] - 4)} {s.num(eave_y + 14)} {s.num(pts[0][0])} {s.num(eave_y)} Z")
    band = s.path(f"M{s.num(pts[0][0] + 6)} {s.num(eave_y + 7)} L{s.num(pts[2][0] - 6)} {s.num(eave_y + 7)}",
                  None, edge, 6)
    return s.path(d, fill, s.INK, s.LINE) + band


def window(cx, cy, w, h, glass="#bfe9ff", frame="#ffffff", lit=False, shutters=None):
    out = []
    if shutters:
        for side in (-1, 1):
            out.append(s.rect(cx + side * (w / 2 + w * 0.22) - w * 0.2, cy - h / 2, w * 0.4, h, 4,
                              shutters, s.INK, s.THIN))
    g = "#ffe27a" if lit else glass
    out.append(s.rect(cx - w / 2, cy - h / 2, w, h, 6, g, s.INK, s.LINE * 0.9))
    out.append(s.path(f"M{s.num(cx)} {s.num(cy - h / 2)} L{s.num(cx)} {s.num(cy + h / 2)} "
                      f"M{s.num(cx - w / 2)} {s.num(cy)} L{s.num(cx + w / 2)} {s.num(cy)}", None, frame, 4))
    out.append(s.rect(cx - w / 2, cy - h / 2, w, h, 6, None, s.INK, s.LINE * 0.9))
    if not lit:
        out.append(s.path(f"M{s.num(cx - w * 0.35)} {s.num(cy - h * 0.1)} L{s.num(cx - w * 0.15)} {s.num(cy - h * 0.35)}",
                          None, "#ffffff", 3, opacity=0.9))
    return "".join(out)


def round_window(cx, cy, r, lit=False):
    g = "#ffe27a" if lit else "#bfe9ff"
    return (s.circle(cx, cy, r, g, s.INK, s.LINE) +
            s.path(f"M{s.num(cx - r)} {s.num(cy)} L{s.num(cx + r)} {s.num(cy)} M{s.num(cx)} {s.num(cy - r)} L{s.num(cx)} {s.num(cy + r)}",
                   None, "#ffffff", 3.5) +
            s.circle(cx, cy, r, None, s.INK, s.LINE))


def door(x, y, w, h, hue, knob="#ffd83d"):
    """A door with a round top; (x, y) is its lower-left corner (SVG y, so the sill)."""
    d = (f"M{s.num(x)} {s.num(y)} L{s.num(x)} {s.num(y - h + w / 2)} "
         f"A{s.num(w / 2)} {s.num(w / 2)} 0 0 1 {s.num(x + w)} {s.num(y - h + w / 2)} L{s.num(x + w)} {s.num(y)} Z")
    return (s.path(d, s.base(hue), s.INK, s.LINE) +
            s.path(f"M{s.num(x + w / 2)} {s.num(y - h + 10)} L{s.num(x + w / 2)} {s.num(y - 4)}", None, s.shade(hue), 3) +
            s.circle(x + w * 0.78, y - h * 0.45, w * 0.07, knob, s.INK, 2))


def stilts(xs, top, bottom, w=16, hue="darkwood", foam=True):
    out = []
    for x in xs:
        out.append(s.rect(x - w / 2, top, w, bottom - top, 4, s.base(hue), s.INK, s.LINE * 0.9))
        if foam:
            out.append(s.ellipse(x, bottom - 2, w * 1.3, 5, "#ffffff", s.INK, s.THIN))
    return "".join(out)


def deck(x, y, w, depth, hue="wood", front=14):
    """A plank platform seen slightly from above: a top surface `depth` deep, then its front."""
    out = [s.rect(x, y, w, depth + front, 5, s.shade(hue), s.INK, s.LINE),
           s.rect(x, y, w, depth, 5, s.base(hue), s.INK, s.LINE)]
    xx = x + 38
    while xx < x + w - 10:
        out.append(s.path(f"M{s.num(xx)} {s.num(y + 4)} L{s.num(xx - 6)} {s.num(y + depth - 4)}",
                          None, s.shade(hue), 3))
        xx += 42
    return "".join(out)


def railing(x0, x1, top, bottom, hue="white", posts=6):
    out = [limb([(x0, top), (x1, top)], 8, s.base(hue), s.LINE * 0.8, smooth=False)]
    for i in range(posts + 1):
        x = x0 + (x1 - x0) * i / posts
        out.insert(0, limb([(x, top), (x, bottom)], 6, s.base(hue), s.LINE * 0.7, smooth=False))
    return "".join(out)


def water_patch(cx, cy, rx, ry, fill, foam="#ffffff"):
    """A wavy-edged pool of water under a building, so it sits on the sea it is placed over.
    Its waves stay inside rx x ry (plus the outline), so a picture that leaves that much room
    around it never cuts it."""
    pts = []
    for i in range(24):
        a = i * math.pi * 2 / 24
        k = 0.94 + 0.06 * math.sin(i * 2.1)
        pts.append((cx + rx * k * math.cos(a), cy + ry * k * math.sin(a)))
    return (s.path(s.smooth_d(pts), fill, s.INK, s.LINE) +
            s.path(f"M{s.num(cx - rx * 0.7)} {s.num(cy - ry * 0.15)} Q{s.num(cx - rx * 0.35)} {s.num(cy - ry * 0.45)} {s.num(cx)} {s.num(cy - ry * 0.15)} "
                   f"Q{s.num(cx + rx * 0.35)} {s.num(cy + ry * 0.15)} {s.num(cx + rx * 0.7)} {s.num(cy - ry * 0.15)}",
                   None, foam, s.THIN, opacity=0.85))


# Plants.

def palm(x, y, height, lean=0.0, trunk="wood", leaves="green", scale_=1.0):
    """A palm rooted at (x, y) (SVG coords), `lean` in units of its height."""
    tx, ty = x + lean * height, y - height
    mid = (x + lean * height * 0.3, y - height * 0.55)
    out = [limb([(x, y), mid, (tx, ty)], 14 * scale_, s.base(trunk), s.LINE * 0.9)]
    for i in range(3):
        t = 0.25 + i * 0.25
        px = x + (tx - x) * t + lean * 6
        py = y + (ty - y) * t
        out.append(s.path(f"M{s.num(px - 6 * scale_)} {s.num(py)} L{s.num(px + 6 * scale_)} {s.num(py - 3)}",
                          None, s.shade(trunk), 3))
    frond = []
    for ang, ln in ((-160, 1.0), (-120, 0.85), (-60, 0.85), (-20, 1.0), (-90, 0.7), (170, 0.7), (10, 0.7)):
        a = math.radians(ang)
        L = 62 * scale_ * ln
        ex, ey = tx + L * math.cos(a), ty + L * math.sin(a) * 0.8 + L * 0.25
        cx1, cy1 = tx + L * 0.5 * math.cos(a), ty + L * 0.5 * math.sin(a) - 14 * scale_
        frond.append(lambda f, st, w, ex=ex, ey=ey, cx1=cx1, cy1=cy1: s.path(
            f"M{s.num(tx)} {s.num(ty)} Q{s.num(cx1)} {s.num(cy1 - 10 * scale_)} {s.num(ex)} {s.num(ey)} "
            f"Q{s.num(cx1 + 4)} {s.num(cy1 + 12 * scale_)} {s.num(tx)} {s.num(ty)} Z", f, st, w))
    out.append(s.blob(frond, s.base(leaves), s.INK, s.LINE * 0.9))
    out.append(s.circle(tx - 5 * scale_, ty + 6 * scale_, 7 * scale_, s.base("darkwood"), s.INK, s.THIN))
    out.append(s.circle(tx + 6 * scale_, ty + 7 * scale_, 7 * scale_, s.base("darkwood"), s.INK, s.THIN))
    return "".join(out)


def bush(cx, cy, w, h, hue="green", fill=None):
    circles = [(-0.3, 0.1, 0.32), (0.0, -0.15, 0.4), (0.3, 0.08, 0.33)]
    f = fill or s.base(hue)
    shapes = [(lambda fl, st, lw, c=c: s.circle(cx + c[0] * w, cy + c[1] * h, c[2] * h * 1.2, fl, st, lw)) for c in circles]
    return s.blob(shapes, f, s.INK, s.LINE)


def flower(cx, cy, r, hue="pink"):
    petals = "".join(s.circle(cx + r * math.cos(a), cy + r * math.sin(a), r * 0.7, s.base(hue), s.INK, 2)
                     for a in (i * math.pi * 2 / 5 - math.pi / 2 for i in range(5)))
    return petals + s.circle(cx, cy, r * 0.6, s.base("yellow"), s.INK, 2)


# Fruit: one drawing per kind on an 80 x 80 box centred at (cx, cy), scaled by k.

FRUIT_KINDS = ("apple", "banana", "orange", "pear", "grapes", "strawberry")


def leaf(x, y, length, angle, hue="green"):
    return s.path(f"M{s.num(x)} {s.num(y)} Q{s.num(x + length * 0.5)} {s.num(y - length * 0.45)} {s.num(x + length)} {s.num(y)} "
                  f"Q{s.num(x + length * 0.5)} {s.num(y + length * 0.35)} {s.num(x)} {s.num(y)} Z",
                  s.base(hue), s.INK, s.THIN, transform=s.rotate(angle, x, y))


def fruit(kind, cx=40, cy=40, k=1.0):
    def g(*body):
        return s.group(*body, transform=f"translate({s.num(cx)} {s.num(cy)}) scale({s.num(k)})")

    if kind == "apple":
        body = s.path("M0 -20 C14 -30 34 -20 31 4 C29 24 14 34 0 28 C-14 34 -29 24 -31 4 C-34 -20 -14 -30 0 -20 Z",
                      s.base("red"), s.INK, s.LINE)
        return g(body,
                 s.path("M4 10 C18 14 24 4 24 -4", None, s.shade("red"), 6, opacity=0.8),
                 s.ellipse(-15, -10, 6, 9, "#ffffff", None, 0, opacity=0.75, transform=s.rotate(25, -15, -10)),
                 limb([(0, -20), (3, -31)], 4, s.base("darkwood"), 2.5, smooth=False),
                 leaf(3, -28, 20, -30))
    if kind == "banana":
        outer = ("M-30 -18 C-34 8 -12 30 14 26 C26 24 33 14 34 8 C24 14 6 14 -6 6 C-16 -2 -20 -12 -22 -22 Z")
        return g(s.path(outer, s.base("yellow"), s.INK, s.LINE),
                 s.path("M-24 -10 C-20 6 -4 18 16 20", None, s.shade("yellow"), 4),
                 s.path("M-30 -18 L-27 -28 L-21 -24 L-22 -20 Z", s.base("darkwood"), s.INK, s.THIN),
                 s.ellipse(34, 8, 3.5, 3.5, s.base("darkwood"), s.INK, 2),
                 s.path("M-14 -4 C-8 6 2 10 10 11", None, "#ffffff", 3.5, opacity=0.7))
    if kind == "orange":
        dots = "".join(s.circle(x, y, 1.6, s.shade("orange"), None, 0)
                       for x, y in ((-12, 4), (8, 12), (14, -4), (-4, 16), (18, 8), (-18, -6)))
        return g(s.circle(0, 4, 29, s.base("orange"), s.INK, s.LINE), dots,
                 s.ellipse(-12, -8, 7, 10, "#ffffff", None, 0, opacity=0.7, transform=s.rotate(30, -12, -8)),
                 s.circle(0, -25, 3, s.base("darkwood"), s.INK, 2),
                 leaf(1, -25, 18, -20))
    if kind == "pear":
        body = s.path("M0 -24 C10 -24 12 -10 14 -4 C30 6 30 32 0 32 C-30 32 -30 6 -14 -4 C-12 -10 -10 -24 0 -24 Z",
                      s.base("lime"), s.INK, s.LINE)
        return g(body,
                 s.path("M8 24 C18 22 22 14 21 6", None, s.shade("lime"), 5, opacity=0.9),
                 s.ellipse(-10, 4, 5, 9, "#ffffff", None, 0, opacity=0.7, transform=s.rotate(20, -10, 4)),
                 limb([(0, -24), (-2, -34)], 4, s.base("darkwood"), 2.5, smooth=False),
                 leaf(-1, -31, 18, -25))
    if kind == "grapes":
        bunch = [(0, 24), (-9, 11), (9, 11), (-17, -3), (0, -3), (17, -3), (-8, -14), (8, -14)]
        out = [limb([(0, -20), (2, -32)], 4, s.base("darkwood"), 2.5, smooth=False), leaf(2, -28, 20, -15)]
        for x, y in bunch:
            out.append(s.circle(x, y, 11, s.base("purple"), s.INK, s.THIN + 0.5))
            out.append(s.circle(x - 3.5, y - 4, 3, "#ffffff", None, 0, opacity=0.7))
        return g(*out)
    if kind == "strawberry":
        body = s.path("M0 32 C-16 26 -30 8 -28 -8 C-26 -20 -12 -22 0 -16 C12 -22 26 -20 28 -8 C30 8 16 26 0 32 Z",
                      s.base("red"), s.INK, s.LINE)
        seeds = "".join(s.ellipse(x, y, 1.6, 2.6, s.base("yellow"), None, 0)
                        for x, y in ((-14, -4), (0, -2), (14, -4), (-8, 8), (8, 8), (0, 18), (-16, 6), (16, 6)))
        crown = "".join(leaf(0, -17, 17, a) for a in (-160, -120, -60, -20))
        return g(body, seeds, crown,
                 s.ellipse(-13, -8, 5, 7, "#ffffff", None, 0, opacity=0.6, transform=s.rotate(30, -13, -8)),
                 limb([(0, -18), (1, -30)], 4, s.base("green"), 2.5, smooth=False))
    raise ValueError(kind)


def seeded(seed):
    return random.Random(seed)


# Standing children. One builder for every resident and recipient so they share proportions:
# a big head (radius r), a short body, stubby legs, and hands that can be posed.

def kid_face(k):
    cx, cy, r = k["head"]
    return Face(cx, cy + r * 0.1, r * 0.4, r * 0.31, cy + r * 0.6, r * 0.62, s.base(k["skin"]),
                look=k.get("look", (0.1, 0.15)))


def kid_body(k, eyes=True, mouth=None, behind=(), front=()):
    """The body of kid `k` (a dict): head (cx, cy, r), skin, hair, hair_hue, top, legs
    ('shorts', 'trousers', 'skirt' or 'dress') with bottom, shoes, feet_y, hands
    ((lx, ly), (rx, ry)), optional tails, headwear ('cap', 'band', 'party'), collar.
    `behind` and `front` are extra SVG pieces under and over the body."""
    cx, cy, r = k["head"]
    skin, skin_d = s.base(k["skin"]), s.shade(k["skin"])
    top = s.base(k["top"])
    bottom = s.base(k.get("bottom", "blue"))
    feet_y = k["feet_y"]
    sh_y = cy + r * 0.92
    hip_y = sh_y + (feet_y - sh_y) * 0.52
    tw = r * 1.5
    out = list(behind)
    legs = k.get("legs", "shorts")
    # legs and shoes
    for side in (-1, 1):
        x = cx + side * r * 0.36
        out.append(limb([(x, hip_y - 4), (x + side * 2, feet_y - 8)], r * 0.3, skin if legs in ("shorts", "skirt", "dress") else bottom))
    for side in (-1, 1):
        out.append(shoe(cx + side * r * 0.4, feet_y, r * 0.55, r * 0.3, s.base(k.get("shoes", "red")), side))
    # arms behind the body
    hands = k["hands"]
    arm_parts = []
    for side, (hx, hy) in zip((-1, 1), hands):
        sx, sy = cx + side * tw * 0.4, sh_y + r * 0.18
        mx, my = (sx + hx) / 2 + side * r * 0.12, (sy + hy) / 2
        arm_parts.append(limb([(sx, sy), (mx, my), (hx, hy)], r * 0.27, skin))
        arm_parts.append(limb([(sx, sy), (sx + (mx - sx) * 0.6, sy + (my - sy) * 0.6)], r * 0.36, top, s.LINE * 0.8,
                              smooth=False))
        arm_parts.append(hand(hx, hy, r * 0.19, skin))
    out.extend(arm_parts)
    # trousers / skirt and the top
    if legs in ("shorts", "trousers"):
        out.append(torso(cx, hip_y - r * 0.3, hip_y + r * 0.42, tw * 0.92, tw * 0.98, bottom, r * 0.1))
        out.append(s.path(f"M{s.num(cx)} {s.num(hip_y)} L{s.num(cx)} {s.num(hip_y + r * 0.38)}", None, s.INK, 2.5))
    elif legs == "skirt":
        out.append(s.path(f"M{s.num(cx - tw * 0.45)} {s.num(hip_y - r * 0.3)} L{s.num(cx + tw * 0.45)} {s.num(hip_y - r * 0.3)} "
                          f"L{s.num(cx + tw * 0.7)} {s.num(hip_y + r * 0.45)} Q{s.num(cx)} {s.num(hip_y + r * 0.6)} "
                          f"{s.num(cx - tw * 0.7)} {s.num(hip_y + r * 0.45)} Z", bottom, s.INK, s.LINE))
    body_bottom = hip_y + (r * 0.55 if legs == "dress" else 0)
    if legs == "dress":
        out.append(s.path(f"M{s.num(cx - tw * 0.42)} {s.num(sh_y)} L{s.num(cx + tw * 0.42)} {s.num(sh_y)} "
                          f"L{s.num(cx + tw * 0.72)} {s.num(body_bottom)} Q{s.num(cx)} {s.num(body_bottom + r * 0.18)} "
                          f"{s.num(cx - tw * 0.72)} {s.num(body_bottom)} Z", top, s.INK, s.LINE))
    else:
        out.append(torso(cx, sh_y, hip_y, tw, tw * 0.95, top, r * 0.35))
    if k.get("stripes"):
        out.append(s.path(" ".join(f"M{s.num(cx - tw * 0.45)} {s.num(y)} L{s.num(cx + tw * 0.45)} {s.num(y)}"
                                   for y in (sh_y + r * 0.45, sh_y + r * 0.85)), None, s.base(k["stripes"]), r * 0.16))
    if k.get("apron"):
        out.append(s.path(f"M{s.num(cx - tw * 0.3)} {s.num(sh_y + r * 0.3)} L{s.num(cx + tw * 0.3)} {s.num(sh_y + r * 0.3)} "
                          f"L{s.num(cx + tw * 0.36)} {s.num(hip_y + r * 0.35)} L{s.num(cx - tw * 0.36)} {s.num(hip_y + r * 0.35)} Z",
                          s.base(k["apron"]), s.INK, s.LINE * 0.8))
        out.append(s.rect(cx - r * 0.25, sh_y + r * 0.6, r * 0.5, r * 0.3, 3, s.shade(k["apron"]), s.INK, 2))
    if k.get("collar", True):
        out.append(s.path(f"M{s.num(cx - r * 0.4)} {s.num(sh_y + 1)} Q{s.num(cx)} {s.num(sh_y + r * 0.42)} {s.num(cx + r * 0.4)} {s.num(sh_y + 1)} Z",
                          skin, s.INK, s.LINE * 0.8))
    # the head
    if k.get("tails"):
        out.append(pigtails(cx, cy, r, k["hair_hue"], k.get("tie", "pink")))
    if k.get("long"):
        out.append(s.path(f"M{s.num(cx - r * 1.05)} {s.num(cy)} Q{s.num(cx - r * 1.2)} {s.num(cy + r * 1.3)} {s.num(cx - r * 0.6)} {s.num(cy + r * 1.25)} "
                          f"L{s.num(cx + r * 0.6)} {s.num(cy + r * 1.25)} Q{s.num(cx + r * 1.2)} {s.num(cy + r * 1.3)} {s.num(cx + r * 1.05)} {s.num(cy)} Z",
                          s.base(k["hair_hue"]), s.INK, s.LINE))
    out.append(head(cx, cy, r, skin))
    out.append(hair(cx, cy, r, k["hair"], k["hair_hue"]))
    hw = k.get("headwear")
    if hw == "cap":
        out.append(cap(cx, cy, r, k.get("cap", "red"), k.get("facing", 1)))
    elif hw == "band":
        out.append(s.path(f"M{s.num(cx - r * 0.98)} {s.num(cy - r * 0.3)} Q{s.num(cx)} {s.num(cy - r * 1.05)} {s.num(cx + r * 0.98)} {s.num(cy - r * 0.3)}",
                          None, s.INK, r * 0.3 + 2 * s.LINE * 0.8))
        out.append(s.path(f"M{s.num(cx - r * 0.98)} {s.num(cy - r * 0.3)} Q{s.num(cx)} {s.num(cy - r * 1.05)} {s.num(cx + r * 0.98)} {s.num(cy - r * 0.3)}",
                          None, s.base(k.get("band", "red")), r * 0.3))
        bx, by = cx + r * 0.75, cy - r * 0.72
        out.append(s.path(f"M{s.num(bx)} {s.num(by)} l{s.num(r * 0.45)} {s.num(-r * 0.3)} l{s.num(-r * 0.05)} {s.num(r * 0.55)} Z "
                          f"M{s.num(bx)} {s.num(by)} l{s.num(r * 0.5)} {s.num(r * 0.15)} l{s.num(-r * 0.25)} {s.num(r * 0.4)} Z",
                          s.base(k.get("band", "red")), s.INK, 2.5))
    elif hw == "party":
        px, py = cx + r * 0.2, cy - r * 0.88
        out.append(s.path(f"M{s.num(px - r * 0.45)} {s.num(py + 4)} L{s.num(px + r * 0.05)} {s.num(py - r * 1.05)} L{s.num(px + r * 0.5)} {s.num(py)} Z",
                          s.base(k.get("hat", "purple")), s.INK, s.LINE * 0.9,
                          transform=s.rotate(14, px, py)))
        out.append(s.group(s.path(f"M{s.num(px - r * 0.22)} {s.num(py - r * 0.45)} L{s.num(px + r * 0.25)} {s.num(py - r * 0.38)}",
                                  None, s.base("yellow"), 4), transform=s.rotate(14, px, py)))
        out.append(s.group(s.circle(px + r * 0.05, py - r * 1.1, r * 0.14, s.base("yellow"), s.INK, 2.5),
                           transform=s.rotate(14, px, py)))
    face = kid_face(k)
    out.append(face.cheeks())
    out.append(nose(cx, cy + r * 0.42, r, skin_d))
    if eyes:
        out.append(face.open_eyes())
    if mouth:
        out.append(face.mouth(mouth))
    out.extend(front)
    return out
