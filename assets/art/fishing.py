"""Fishing: the sea under Wendo's boat, Wendo with his rod, the hook, eight friendly fish with
their shadows and panel icons, and the fish basket (empty and full).

Where the game puts them (game coordinates, y up):
- Fishing_bg1 fills the window; the boat floats top-right with its waterline at y ~558, so
  the surface is there, with a sky of its own above it whose sun keeps clear of the rod. The fish
  swim between y ~200 and ~440, the hook may go anywhere below y 550.
- Fishing_Cher_body (260 x 260) sits on the mirrored boat, drawn at half size so the whole
  boat shows, so that it shows un-mirrored at 0.6 with its centre at (758, 643.5). The gunwale
  by the bow hides everything below the chest; the rod tip, where the game starts the line at
  (702, 675), is 93 left of and 52.5 above the centre in the picture (ROD_TIP), held up over
  the bow.
- Fishing_Node (48 x 20) is hung by its top centre; a wrong fish hangs at its lower-left
  corner, so the point of the hook is there.
- Fish_n are shown at -0.8 x 1, from 72 x 48 to 136 x 56 on screen (FISH_SIZE). The box is
  what the hook must touch, so each fish reaches its canvas's edges. Fish 1, 3, 4, 5 and 7 face
  left as drawn, 2, 6 and 8 face right: each faces the way it first swims once the game has
  set its flip.
- Fish_Shadow_n and Panel_Inner_Fish_n (150 x 80) show at 0.8 in the panel's slots (x 86 of
  its 138).
- fish_store_empty / _full (120 x 110): the basket stands 21 px above its canvas's bottom so it
  rests on the fisherman's pier at 1.2, and sinks into the deck on the boat.
"""

import math
import re

import captain
import sky
import style as s
import sea_helpers as h

INK, LINE, THIN = s.INK, s.LINE, s.THIN

# Fish: drawn facing left, centred on the origin, each on a canvas of its own. The boxes are
# what the hook must touch, and the game tests the fish in number order, so a low-numbered
# fish that swims in a lane near others is slim (it would steal the hook from them), and a fish
# that swims fast is long (it must still be under the hook 0.6 s after the tap).
FISH_SIZE = {1: (90, 48), 2: (100, 36), 3: (120, 56), 4: (140, 36),
             5: (90, 40), 6: (120, 48), 7: (150, 56), 8: (170, 60)}
FISH_LINE = 3.4
# The shadows and icons share one canvas, shown at 0.8 in a slot at x 86 of the 138 px board;
# they sit a little left of the slot's x so they stay on the board.
ICON_W, ICON_H = 150, 80
ICON_SHIFT = -12
ICON_FIT = (116, 60)    # 93 x 48 on the board


def body_d(rx, ry, nose=0.75):
    """A fish body: blunt head on the left (`nose` rounds it), narrowing towards the tail."""
    n = s.num
    return (f"M{n(-rx)} 0 C{n(-rx)} {n(-ry * nose)} {n(-rx * 0.4)} {n(-ry)} 0 {n(-ry)} "
            f"C{n(rx * 0.55)} {n(-ry)} {n(rx)} {n(-ry * 0.42)} {n(rx)} 0 "
            f"C{n(rx)} {n(ry * 0.42)} {n(rx * 0.55)} {n(ry)} 0 {n(ry)} "
            f"C{n(-rx * 0.4)} {n(ry)} {n(-rx)} {n(ry * nose)} {n(-rx)} 0 Z")


def tail_d(x, h, kind, length):
    """A tail joined at x, spreading h up and down over `length`."""
    n = s.num
    j = max(4, h * 0.25)  # half the joint's height
    if kind == "fork":
        return (f"M{n(x - j)} {n(-j)} L{n(x + length)} {n(-h)} Q{n(x + length * 0.45)} 0 {n(x + length)} {n(h)} "
                f"L{n(x - j)} {n(j)} Z")
    if kind == "fan":
        return (f"M{n(x - j)} {n(-j * 0.7)} C{n(x + length * 0.5)} {n(-h * 0.9)} {n(x + length)} {n(-h * 1.1)} {n(x + length)} {n(-h * 0.5)} "
                f"Q{n(x + length * 0.8)} 0 {n(x + length)} {n(h * 0.5)} "
                f"C{n(x + length)} {n(h * 1.1)} {n(x + length * 0.5)} {n(h * 0.9)} {n(x - j)} {n(j * 0.7)} Z")
    if kind == "veil":
        return (f"M{n(x - j)} {n(-j * 0.7)} C{n(x + length * 0.6)} {n(-h * 1.1)} {n(x + length * 1.05)} {n(-h * 0.9)} {n(x + length)} {n(-h * 0.2)} "
                f"C{n(x + length * 0.8)} {n(-h * 0.05)} {n(x + length * 0.85)} {n(h * 0.2)} {n(x + length)} {n(h * 0.55)} "
                f"C{n(x + length * 0.9)} {n(h * 1.1)} {n(x + length * 0.4)} {n(h * 1.0)} {n(x - j)} {n(j * 0.7)} Z")
    if kind == "moon":
        return (f"M{n(x - j)} {n(-j * 0.7)} Q{n(x + length * 0.5)} {n(-h * 0.5)} {n(x + length)} {n(-h)} "
                f"Q{n(x + length * 0.5)} 0 {n(x + length)} {n(h * 0.8)} Q{n(x + length * 0.5)} {n(h * 0.5)} {n(x - j)} {n(j * 0.7)} Z")
    return (f"M{n(x - j)} {n(-j)} C{n(x + length * 0.6)} {n(-h)} {n(x + length * 1.1)} {n(-h * 0.7)} {n(x + length)} 0 "
            f"C{n(x + length * 1.1)} {n(h * 0.7)} {n(x + length * 0.6)} {n(h)} {n(x - j)} {n(j)} Z")


def fin_d(x0, x1, y, h, sharp=False):
    """A fin along the body's edge from x0 to x1 at height y, standing h out (negative: up)."""
    n = s.num
    if sharp:
        tip = x0 + (x1 - x0) * 0.7
        return f"M{n(x0)} {n(y)} Q{n(x0 + (x1 - x0) * 0.3)} {n(y + h * 0.6)} {n(tip)} {n(y + h)} L{n(x1)} {n(y)} Z"
    return f"M{n(x0)} {n(y)} C{n(x0)} {n(y + h)} {n(x1)} {n(y + h)} {n(x1)} {n(y)} Z"


def face(ex, ey, r, mx, my, w):
    """A big friendly eye at (ex, ey) and a smile w wide starting at (mx, my), near the nose."""
    n = s.num
    return (s.eye(ex, ey, r, (-0.25, 0.05)) +
            s.path(f"M{n(mx)} {n(my - w * 0.25)} Q{n(mx + w * 0.4)} {n(my + w * 0.35)} {n(mx + w)} {n(my - w * 0.05)}",
                   None, INK, 2.2) +
            s.ellipse(ex + r * 0.3, ey + r * 1.55, r * 0.55, r * 0.32, s.CHEEK, None, 0, opacity=0.75))


def clipped(id_, d, *body):
    return f'<clipPath id="{id_}"><path d="{d}"/></clipPath>' + s.group(*body, clip=id_)


def stripes_across(xs, half_h, width, colour, bend=5):
    return "".join(s.path(f"M{x} {-half_h} Q{x + bend} 0 {x} {half_h}", None, colour, width) for x in xs)


# The eight fish: pieces outlined one by one (back to front) and details on top. Clip-path
# ids carry `tag`, since a basket picture holds several fish.

def clown(tag):
    rx, ry = 28, 18
    body = body_d(rx, ry)
    orange = s.base("orange")
    pieces = [(tail_d(rx, 16, "round", 14), orange),
              (fin_d(-12, 16, -ry + 2, -9), orange),
              (fin_d(-2, 14, ry - 2, 7), orange),
              (body, orange)]
    stripes = (stripes_across((-12, 4, 20), 24, 10, INK, 4) + stripes_across((-12, 4, 20), 24, 6, "#ffffff", 4))
    details = (clipped(f"clown{tag}", body, stripes) + face(-17, -4, 6.5, -27, 7, 9))
    return pieces, details


def tang(tag):
    rx, ry = 34, 19
    body = body_d(rx, ry, 0.8)
    blue = s.base("blue")
    pieces = [(tail_d(rx, 17, "fork", 14), s.base("yellow")),
              (fin_d(-20, 28, -ry + 3, -5), blue),
              (fin_d(-6, 26, ry - 3, 5), blue),
              (body, blue)]
    swoosh = "M-12 -8 C0 -17 18 -14 28 -2 C18 -7 8 -4 4 2 C0 8 -8 6 -12 -1 Z"
    details = (clipped(f"tang{tag}", body, s.path(swoosh, s.base("navy"), None, 0),
                       s.ellipse(-4, 13, 30, 7, s.light("blue"), None, 0, opacity=0.8)) +
               face(-20, -4, 7, -32, 6, 10))
    return pieces, details


def butterfly(tag):
    rx, ry = 40, 21
    body = body_d(rx, ry, 0.7)
    yellow = s.base("yellow")
    pieces = [(tail_d(rx, 18, "fan", 16), yellow),
              (fin_d(-22, 34, -ry + 3, -8), s.base("orange")),
              (fin_d(-8, 32, ry - 3, 7), s.base("orange")),
              (body, yellow)]
    details = (clipped(f"bfly{tag}", body, stripes_across((-6, 14), 26, 7, INK, 3),
                       s.circle(26, -6, 5, INK, None, 0), s.circle(26, -6, 2.5, "#ffffff", None, 0)) +
               face(-24, -4, 7, -38, 7, 10))
    return pieces, details


def ribbon(tag):
    rx, ry = 54, 15
    body = body_d(rx, ry, 0.7)
    purple = s.base("purple")
    pink = s.base("pink")
    pieces = [(tail_d(rx, 19, "fan", 16), pink),
              ("M-30 -12 C-14 -26 20 -26 46 -9 L30 -6 Z", pink),
              (fin_d(6, 34, ry - 3, 7, sharp=True), pink),
              (body, purple)]
    details = (clipped(f"rib{tag}", body, s.ellipse(0, 10, 60, 7, s.light("purple"), None, 0),
                       "".join(s.circle(x, -4, 2.5, s.light("pink"), None, 0) for x in (-8, 6, 20, 34))) +
               face(-38, -3, 6.5, -53, 5, 10))
    return pieces, details


def puffer(tag):
    rx, ry = 25, 18
    green = s.base("lime")
    spikes = []
    for i in range(12):
        a = math.radians(i * 30 + 15)
        if math.cos(a) < -0.8:
            continue  # a clear nose
        x, y = math.cos(a), math.sin(a)
        out = 1.26 if abs(y) < 0.8 else 1.2
        p = [(x * rx * 0.9 - y * 3, y * ry * 0.9 + x * 3), (x * rx * out, y * ry * out), (x * rx * 0.9 + y * 3, y * ry * 0.9 - x * 3)]
        spikes.append((s.poly_d(p), s.light("lime")))
    oval = (f"M{-rx} 0 A{rx} {ry} 0 1 0 {rx} 0 A{rx} {ry} 0 1 0 {-rx} 0 Z")
    pieces = [(tail_d(rx - 2, 12, "round", 12), green)] + spikes + [(oval, green)]
    spots = "".join(s.circle(x, y, r, s.shade("lime"), None, 0) for x, y, r in
                    ((4, -9, 3.5), (14, -1, 3), (8, 8, 3.5), (-2, -14, 2.5), (18, 9, 2)))
    details = (clipped(f"puff{tag}", oval, s.ellipse(-2, 12, 24, 9, s.light("yellow"), None, 0), spots) +
               s.eye(-11, -4, 7, (-0.25, 0.05)) +
               s.ellipse(-21, 6, 4, 3.5, "#8a2340", INK, 2) +
               s.ellipse(-8, 6, 4, 2.4, s.CHEEK, None, 0, opacity=0.75))
    return pieces, details


def goldfish(tag):
    rx, ry = 32, 18
    body = body_d(rx, ry, 0.85)
    red = s.base("red")
    pieces = [(tail_d(rx, 21, "veil", 24), s.light("red")),
              (fin_d(-12, 18, -ry + 2, -7), s.light("red")),
              (fin_d(-2, 14, ry - 2, 5), s.light("red")),
              (body, red)]
    scales = "".join(s.path(f"M{x} {y} q4 4 0 8", None, s.shade("red"), 2) for x in (2, 12, 22) for y in (-8, 1))
    details = (clipped(f"gold{tag}", body, s.ellipse(-4, 12, 30, 7, s.light("orange"), None, 0), scales) +
               face(-18, -4, 7, -30, 6, 9))
    return pieces, details


def shark(tag):
    rx, ry = 46, 17
    body = (f"M{-rx} 3 C{-rx + 6} {-ry * 0.9} {-rx * 0.2} {-ry} 0 {-ry} C{rx * 0.6} {-ry} {rx} {-ry * 0.4} {rx} 0 "
            f"C{rx} {ry * 0.5} {rx * 0.55} {ry} 0 {ry} C{-rx * 0.5} {ry} {-rx - 2} {ry * 0.7} {-rx} 3 Z")
    teal = s.base("teal")
    pieces = [(tail_d(rx, 24, "moon", 18), teal),
              ("M-10 -15 L4 -30 L18 -14 Z", teal),
              (fin_d(-14, 8, ry - 3, 10, sharp=True), teal),
              (body, teal)]
    details = (clipped(f"shark{tag}", body, s.path(f"M{-rx - 4} 5 C-20 2 20 4 {rx + 4} 1 L{rx + 4} 30 L{-rx - 4} 30 Z",
                                                    "#ffffff", None, 0)) +
               "".join(s.path(f"M{x} -5 q3 4 0 8", None, INK, 1.8, opacity=0.6) for x in (-20, -15, -10)) +
               s.eye(-30, -4, 7, (-0.25, 0.05)) +
               s.path("M-44 8 Q-37 12 -29 9", None, INK, 2.2) +
               s.ellipse(-27, 7, 3.5, 2.2, s.CHEEK, None, 0, opacity=0.75))
    return pieces, details


def snapper(tag):
    rx, ry = 58, 19
    body = body_d(rx, ry, 0.6)
    red = s.base("red")
    yellow = s.base("yellow")
    spikes = "M-30 -16 L-24 -27 L-16 -18 L-8 -28 L0 -18 L8 -27 L16 -17 L26 -25 L34 -12 Z"
    pieces = [(tail_d(rx, 22, "fork", 20), red), (spikes, yellow),
              (fin_d(6, 36, ry - 3, 8, sharp=True), yellow), (body, red)]
    details = (clipped(f"snap{tag}", body, s.ellipse(-6, 14, 60, 9, s.base("orange"), None, 0),
                       "".join(s.path(f"M-50 {y} L70 {y - 4}", None, s.light("red"), 3) for y in (-7, 2))) +
               face(-38, -4, 7.5, -54, 6, 11) +
               s.path("M-22 -10 Q-16 0 -22 10", None, INK, 2, opacity=0.55))
    return pieces, details


# Fish number: drawing, facing (1 left as drawn, -1 right).
FISH = {1: (clown, 1), 2: (goldfish, -1), 3: (butterfly, 1), 4: (ribbon, 1),
        5: (puffer, 1), 6: (tang, -1), 7: (shark, 1), 8: (snapper, -1)}


def extent(pieces):
    """The box around the absolute points of the pieces' outlines: minx, miny, maxx, maxy."""
    xs, ys = [], []
    for d, _ in pieces:
        for command, args in re.findall(r"([MLCQZ])([^MLCQZmlcqz]*)", d):
            values = [float(v) for v in re.findall(r"-?\d+(?:\.\d+)?", args)]
            xs += values[0::2]
            ys += values[1::2]
    return min(xs), min(ys), max(xs), max(ys)


def fish_group(n, tag, kind="fish", fit=None):
    """Fish n: in full colour, or its silhouette for the panel's shadow. With `fit` (w, h) it is
    scaled to fill that box, centred on the origin; the outline keeps its width."""
    make, facing = FISH[n]
    pieces, details = make(f"{n}{tag}")
    k, dx, dy = 1.0, 0.0, 0.0
    if fit:
        x0, y0, x1, y1 = extent(pieces)
        k = min(fit[0] / (x1 - x0 + FISH_LINE), fit[1] / (y1 - y0 + FISH_LINE))
        dx, dy = -(x0 + x1) / 2, -(y0 + y1) / 2
    line = FISH_LINE / k
    if kind == "shadow":
        ink = "#2b2350"
        body = s.blob([(lambda f, st, w, d=d: s.path(d, f, st, w)) for d, _ in pieces], ink, ink, line * 0.6)
        dash = s.path(pieces[-1][0], None, "#fff4d6", line * 0.6, stroke_dasharray="5 5", opacity=0.9)
        art = s.group(s.group(body, opacity=0.5), dash)
    else:
        art = "".join(s.path(d, fill, INK, line) for d, fill in pieces) + details
    return s.group(art, transform=f"{s.scale(facing * k, k)} {s.translate(dx, dy)}")


def fish_picture(n):
    """The game squeezes the swimming fish to 0.8 of their width, so they are stored stretched."""
    w, hh = FISH_SIZE[n]
    stretch = 1 / s.SQUEEZE
    return s.document(w, hh, s.group(fish_group(n, "f", fit=(w / stretch, hh)),
                                     transform=f"{s.translate(w / 2, hh / 2)} {s.scale(stretch, 1)}"))


def panel_picture(n, kind):
    return s.document(ICON_W, ICON_H, s.group(fish_group(n, kind[0], kind, fit=ICON_FIT),
                                              transform=s.translate(ICON_W / 2 + ICON_SHIFT, ICON_H / 2)))


# The hook: a ring for the line at the top centre, a short shank and the bend with its point
# at the lower left, and a worm wriggling off to the right. It is wide and short: the game
# tests the fish under its box in number order, and a tall hook would reach down into the
# next lane of fish. Drawn a little smaller than that box, to keep clear of its edges.
HOOK_W, HOOK_H = 48, 20


def hook():
    grey = s.base("grey")
    worm = "M25 12 C29 4 34 17 38 9 C41 4 45 8 45 12"
    curve = "M24 5 L24 10 C24 19 7 20 6 12 L6 9"
    return s.document(HOOK_W, HOOK_H, s.shrunk(
        HOOK_W, HOOK_H, 0.82,
        s.path(worm, None, INK, 9), s.path(worm, None, s.base("pink"), 5),
        s.path("M30 8 l2 2 M38 11 l2 -2", None, s.shade("pink"), 1.4),
        s.circle(24, 3.5, 2.5, None, INK, 3.5), s.circle(24, 3.5, 2.5, None, grey, 1.5),
        s.path(curve, None, INK, 6), s.path(curve, None, "#dfe6ef", 2.6),
        s.path("M6 8 L2.5 13 L8.5 12 Z", "#dfe6ef", INK, 1.6)))


# The basket: woven, wide at the top, with two handles. Full, fish peek out of it.
BASKET_W, BASKET_H = 120, 110
BASKET_FOOT = 21  # clear rows under the basket


def basket(full):
    bottom = BASKET_H - BASKET_FOOT
    top = 38
    wood = s.base("wood")
    rim = f"M10 {top} L110 {top} L98 {bottom - 4} Q97 {bottom} 92 {bottom} L28 {bottom} Q23 {bottom} 22 {bottom - 4} Z"
    out = [s.path(f"M30 {top + 2} C30 8 90 8 90 {top + 2}", None, INK, 9),
           s.path(f"M30 {top + 2} C30 8 90 8 90 {top + 2}", None, s.shade("wood"), 5)]
    if full:
        # tails and heads sticking out of the basket, each a small fish from the eight
        # (low enough that none pokes out of the picture's top)
        for n, x, y, k, rot in ((1, 34, top - 4, 0.42, -30), (6, 64, top - 10, 0.42, 80), (2, 88, top - 4, 0.4, 30)):
            out.append(s.group(fish_group(n, f"b{n}"), transform=f"{s.translate(x, y)} {s.rotate(rot)} {s.scale(k)}"))
    out.append(s.path(rim, wood, INK, LINE))
    weave = []
    for i, y in enumerate(range(top + 10, bottom - 2, 10)):
        weave.append(f"M14 {y} L106 {y}")
    for x in range(26, 100, 12):
        weave.append(f"M{x} {top + 2} L{x + (60 - x) * 0.12:.1f} {bottom - 2}")
    out.append(clipped(f"weave{int(full)}", rim, s.path(" ".join(weave), None, s.shade("wood"), 2.5),
                       s.path(f"M16 {top + 4} L30 {bottom}", None, s.light("wood"), 5, opacity=0.7)))
    out.append(s.path(rim, None, INK, LINE))
    out.append(s.rect(6, top - 6, 108, 12, 6, s.base("darkwood"), INK, THIN + 0.5))
    out.append(s.path(f"M14 {top - 2} L50 {top - 2}", None, s.light("darkwood"), 3))
    if not full:
        out.append(s.ellipse(60, top, 46, 3, s.shade("darkwood"), None, 0, opacity=0.6))
    return s.document(BASKET_W, BASKET_H, *out)


# The sea under the boat. The surface is at game y 558 (SVG 210); rays of light come down, and
# sand, rocks, weed and shells lie on the bottom below the fish (game y < 150).
W, H = 1024, 768
SURFACE = H - 558


# Clear of the back button and of the fish panel along the left edge.
FISHING_SUN_AT = (300, 90)


def fishing_bg():
    defs = (sky.sky_gradient("sky") + h.gradient("water", s.SEA_LIGHT, s.SEA_DEEP) +
            '<linearGradient id="ray" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="#ffffff" stop-opacity="0.35"/>'
            '<stop offset="1" stop-color="#ffffff" stop-opacity="0"/></linearGradient>')
    # Its own sky, over the day sky the game draws behind it: the sun stands on the left here,
    # away from the rod's tip, where the line starts.
    out = [s.rect(0, 0, W, H, 0, "url(#sky)", None, 0), sky.sun(*FISHING_SUN_AT, 48),
           s.path(f"{s.wave_d(-10, W + 10, SURFACE, 6, 90)} L{W + 10} {H} L-10 {H} Z", "url(#water)", None, 0)]
    for x, w, lean in ((160, 70, 90), (420, 50, 120), (640, 80, 140), (880, 60, 160)):
        out.append(s.path(f"M{x} {SURFACE} L{x + w} {SURFACE} L{x + w + lean + 60} {H - 120} L{x + lean - 40} {H - 120} Z",
                          "url(#ray)", None, 0))
    out.append(s.path(s.wave_d(-10, W + 10, SURFACE, 6, 90), None, "#ffffff", 6))
    out.append(s.path(s.wave_d(-10, W + 10, SURFACE, 6, 90), None, INK, THIN, transform="translate(0 -4)"))
    # far weed and rocks, pale, then the sand
    rnd = h.seeded(31)
    for i in range(9):
        x = 40 + i * 120 + rnd.uniform(-20, 20)
        out.append(weed(x, H - 96, rnd.uniform(70, 120), "#5fb8a6", False, i))
    sand = f"M-10 {H - 110} C200 {H - 140} 360 {H - 96} 560 {H - 116} C760 {H - 136} 880 {H - 104} {W + 10} {H - 124} L{W + 10} {H + 10} L-10 {H + 10} Z"
    out.append(s.path(sand, s.base("sand"), INK, LINE))
    out.append(s.path(f"M-10 {H - 96} C200 {H - 124} 360 {H - 80} 560 {H - 100} C760 {H - 120} 880 {H - 88} {W + 10} {H - 108}",
                      None, s.light("sand"), 6, opacity=0.8))
    for x, y, r in ((240, H - 40, 5), (520, H - 30, 4), (760, H - 50, 6), (930, H - 24, 4), (380, H - 66, 3)):
        out.append(s.circle(x, y, r, s.shade("sand"), None, 0))
    out.append(rock(300, H - 100, 70, 46))
    out.append(rock(830, H - 104, 90, 56))
    for x, hh, hue, i in ((190, 150, "green", 1), (360, 120, "lime", 2), (610, 170, "green", 3),
                          (700, 110, "teal", 4), (960, 150, "lime", 5)):
        out.append(weed(x, H - 90, hh, s.base(hue), True, i))
    out.append(coral(470, H - 92, "pink"))
    out.append(coral(900, H - 96, "orange"))
    out.append(starfish(560, H - 44, 20, 14))
    out.append(shell(140, H - 40))
    out.append(shell(680, H - 30))
    for x, y, r in ((250, 420, 6), (262, 392, 4), (256, 370, 3), (560, 330, 5), (568, 306, 3),
                    (820, 450, 6), (812, 424, 4), (470, 520, 4)):
        out.append(s.circle(x, y, r, "#e6f8ff", "#ffffff", 2, fill_opacity=0.35))
    return s.document(W, H, *out, defs=defs)


def weed(x, base, hh, colour, outlined, seed):
    rnd = h.seeded(seed * 7 + 3)
    pts = [(x, base)]
    for k in range(1, 5):
        pts.append((x + rnd.uniform(-16, 16), base - hh * k / 4))
    d = s.smooth_d(pts, closed=False, tension=1.0)
    if not outlined:
        return s.path(d, None, colour, 12, opacity=0.55)
    return s.path(d, None, INK, 16) + s.path(d, None, colour, 10) + s.path(d, None, s.light("lime"), 3, opacity=0.6)


def rock(cx, base, w, hh):
    d = (f"M{cx - w / 2} {base} C{cx - w / 2} {base - hh} {cx - w * 0.1} {base - hh * 1.1} {cx + w * 0.1} {base - hh} "
         f"C{cx + w * 0.45} {base - hh * 0.9} {cx + w / 2} {base - hh * 0.4} {cx + w / 2} {base} Z")
    return (s.path(d, s.base("grey"), INK, LINE) +
            s.path(f"M{cx - w * 0.3} {base - hh * 0.55} Q{cx - w * 0.1} {base - hh * 0.9} {cx + w * 0.1} {base - hh * 0.85}",
                   None, s.light("grey"), 5))


def coral(x, base, hue):
    branches = [[(x, base), (x - 4, base - 40), (x - 24, base - 70)], [(x - 3, base - 36), (x + 18, base - 62), (x + 16, base - 86)],
                [(x + 2, base - 20), (x + 30, base - 36)], [(x - 6, base - 52), (x - 2, base - 80)]]
    out = "".join(h.limb(p, 11, s.base(hue), THIN + 1) for p in branches)
    return out + "".join(s.circle(p[-1][0], p[-1][1], 6, s.light(hue), INK, THIN) for p in branches)


def starfish(cx, cy, r, rot):
    return s.star(cx, cy, r, s.base("orange"), rot, THIN, inner=0.45, shine=False)


def shell(cx, cy):
    return (s.path(f"M{cx - 14} {cy} Q{cx} {cy - 26} {cx + 14} {cy} Z", s.base("pink"), INK, THIN) +
            s.path(f"M{cx} {cy - 2} L{cx} {cy - 15} M{cx - 7} {cy - 2} L{cx - 4} {cy - 12} M{cx + 7} {cy - 2} L{cx + 4} {cy - 12}",
                   None, INK, 1.8))


# Wendo fishing: the captain's head, cap and sailor collar, sitting, his rod held out towards
# the bow. Drawn facing left; only the head, the shoulders, the arms and the rod show above
# the gunwale.
CW, CH = 260, 260
ROD_TIP = (CW / 2 - 93, CH / 2 - 52.5)  # SVG coordinates of where the line starts
HEAD = (150, 106, 36)
EYES = ((124, 100), (148, 100))
EYE_R = 10
FACE_LOOK = (-0.35, 0.3)  # down towards the water and the hook


def wendo_body():
    cx, cy, r = HEAD
    skin = s.base("skin")
    out = []
    # shirt and collar, below the chin
    shirt = f"M90 {CH} C92 170 120 146 {cx} 146 C184 146 210 170 212 {CH} Z"
    out.append(s.path(shirt, "#ffffff", INK, LINE))
    out.append(clipped("wshirt", shirt, "".join(s.path(f"M80 {y} Q{cx} {y - 14} 220 {y}", None, s.base("blue"), 8)
                                                  for y in (190, 208))))
    out.append(s.path(f"M{cx - 30} 148 L{cx} 178 L{cx + 30} 148 Z", s.base("navy"), INK, THIN))
    out.append(captain.bow_tie(cx, 156, 0.8))
    # the far arm reaches to the rod behind the near one; his sleeves are white, like his shirt
    out.append(h.limb([(cx - 10, 162), (116, 150), (94, 123)], 13, s.shade("white"), THIN + 1))
    # the rod: from behind the near elbow, through the hands, up to the tip, where the line starts
    tx, ty = ROD_TIP
    out.append(s.path(f"M128 151 L{tx} {ty}", None, INK, 10))
    out.append(s.path(f"M128 151 L{tx} {ty}", None, s.base("darkwood"), 6))
    out.append(s.path("M120 144 L106 133", None, INK, 10))
    out.append(s.path("M120 144 L106 133", None, s.base("red"), 6))
    out.append(s.circle(112, 132, 4.5, s.base("grey"), INK, 2))
    out.append(s.circle(tx + 2, ty - 1, 2.5, s.base("grey"), INK, 1.5))
    out.append(h.hand(94, 123, 8, skin))
    # head
    out.append(s.ellipse(cx + r - 6, cy + 6, 10, 12, skin, INK, LINE * 0.9))
    out.append(s.blob([lambda f, st, w: s.circle(cx + 24, cy - 20, 15, f, st, w),
                       lambda f, st, w: s.circle(cx + 32, cy - 2, 11, f, st, w)], s.base("ginger")))
    out.append(s.circle(cx, cy, r, skin, INK, LINE))
    out.append(s.path(f"M{cx - 12} {cy + r - 6} Q{cx - r + 6} {cy + 20} {cx - r + 4} {cy - 6}",
                      None, s.shade("skin"), 6, opacity=0.5))
    for ex, ey in EYES:
        out.append(s.ellipse(ex, ey, EYE_R * 0.8, EYE_R, "#ffffff", INK, 3))
        out.append(s.pupil_dot(ex + FACE_LOOK[0] * EYE_R, ey + FACE_LOOK[1] * EYE_R, EYE_R * 0.55))
    # his round nose, as on deck, towards the water he looks at
    out.append(s.ellipse(cx - 28, cy + 12, 10, 8, s.shade("skin"), INK, THIN))
    out.append(s.circle(cx - 31, cy + 9, 2.6, s.light("skin"), None, 0))
    # the near arm and hand in front, holding the rod
    out.append(h.limb([(cx + 4, 160), (126, 152), (106, 134)], 14, "#ffffff", THIN + 1))
    out.append(s.path("M118 146 L110 140", None, s.base("blue"), 5))
    out.append(h.hand(106, 133, 8.5, skin))
    out.append(wendo_cap())
    return s.document(CW, CH, *out)


def wendo_cap():
    cx, cy, r = HEAD
    top = cy - r
    return (s.path(f"M{cx + 38} {top + 22} C{cx + 42} {top - 4} {cx + 12} {top - 18} {cx - 6} {top - 18} "
                   f"C{cx - 32} {top - 18} {cx - 44} {top - 4} {cx - 40} {top + 16} Z", "#ffffff", INK, LINE) +
            s.path(f"M{cx + 40} {top + 18} L{cx - 40} {top + 12} L{cx - 40} {top + 24} L{cx + 40} {top + 30} Z",
                   s.base("navy"), INK, THIN + 1) +
            s.path(f"M{cx - 34} {top + 22} C{cx - 52} {top + 20} {cx - 64} {top + 26} {cx - 68} {top + 32} "
                   f"C{cx - 54} {top + 34} {cx - 42} {top + 32} {cx - 30} {top + 28} Z", s.shade("navy"), INK, THIN + 1) +
            captain.anchor_badge(cx - 8, top + 2, 8))


def wendo_face(kind):
    cx, cy, r = HEAD
    mx = (EYES[0][0] + EYES[1][0]) / 2 - 4
    ey = EYES[0][1]
    if kind == "happy":
        out = [s.cheeks(mx + 10, ey + 16, 18, 6), s.brows(mx + 2, ey - 16, 12, 8, "happy"),
               s.mouth(mx - 2, ey + 24, 24, "happy")]
    else:
        out = [s.brows(mx + 2, ey - 16, 12, 8, "sad"), s.mouth(mx - 2, ey + 28, 20, "sad"),
               s.path(f"M{EYES[0][0] - 8} {ey + 8} q-4 9 0 12 q4 -3 0 -12 Z", s.SEA_LIGHT, INK, 1.8)]
    return s.document(CW, CH, *out)


def wendo_eye_close():
    return s.document(CW, CH, *(s.eye_closed(ex, ey, EYE_R, s.base("skin")) for ex, ey in EYES))


def pictures():
    pics = {
        "Fishing_bg1.png": fishing_bg(),
        "Fishing_Cher_body.png": wendo_body(),
        "Fishing_Cher_eye_close.png": wendo_eye_close(),
        "Fishing_cher_happy.png": wendo_face("happy"),
        "Fishing_Cher_sad.png": wendo_face("sad"),
        "Fishing_Node.png": hook(),
        "fish_store_empty.png": basket(False),
        "fish_store_full.png": basket(True),
    }
    for n in FISH:
        pics[f"Fish_{n}.png"] = fish_picture(n)
        pics[f"Fish_Shadow_{n}.png"] = panel_picture(n, "shadow")
        pics[f"Panel_Inner_Fish_{n}.png"] = panel_picture(n, "inner")
    return pics
