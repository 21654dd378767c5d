"""Fishing: the sea under Wendo's boat, Wendo with his rod, the hook, eight friendly fish with
their shadows and panel icons, and the fish basket (empty and full).

Where the game puts them (game coordinates, y up):
- Fishing_bg1 fills the window; the boat floats top-right with its waterline at y ~558, so
  the surface is there and the sky shows above it (the picture is clear up there). The fish
  swim between y ~200 and ~440, the hook may go anywhere below y 550.
- Fishing_Cher_body (260 x 260) sits on the mirrored boat so that it shows un-mirrored at 0.96
  with its centre at (779, 691). The gunwale by the bow hides everything below the chest, and
  the window's top edge is 50 px under the canvas's; the rod tip, where the game starts the
  line, is 80 left of and 17 below the centre (ROD_TIP).
- Fishing_Node is hung by its top centre; a wrong fish hangs at its lower-left corner, so
  the point of the hook is there.
- Fish_n (160 x 100) are shown at -0.8 x 1, that is 128 x 100 on screen. The box is what the
  hook must touch, so the fish reach their canvas's ends. Fish 1, 3, 4, 5 and 7 face left as drawn,
  2, 6 and 8 face right: each faces the way it first swims once the game has set its flip.
- Fish_Shadow_n and Panel_Inner_Fish_n share the fish's canvas and show at 0.8 in the panel's
  slots (x 86 of its 138); the icon is drawn smaller and a little left so it stays on the board.
- fish_store_empty / _full (120 x 110): the basket stands 21 px above its canvas's bottom so it
  rests on the fisherman's pier at 1.2, and sinks into the deck on the boat.
"""

import math

import style as s
import sea_helpers as h

INK, LINE, THIN = s.INK, s.LINE, s.THIN

# Fish: motif units, facing left, centred on the origin, about 150 x 94.
FISH_W, FISH_H = 160, 100
ICON_SHIFT, ICON_SCALE = -10, 0.82


def body_d(rx, ry, nose=0.75):
    """A fish body: blunt head on the left (`nose` rounds it), narrowing towards the tail."""
    n = s.num
    return (f"M{n(-rx)} 0 C{n(-rx)} {n(-ry * nose)} {n(-rx * 0.4)} {n(-ry)} 0 {n(-ry)} "
            f"C{n(rx * 0.55)} {n(-ry)} {n(rx)} {n(-ry * 0.42)} {n(rx)} 0 "
            f"C{n(rx)} {n(ry * 0.42)} {n(rx * 0.55)} {n(ry)} 0 {n(ry)} "
            f"C{n(-rx * 0.4)} {n(ry)} {n(-rx)} {n(ry * nose)} {n(-rx)} 0 Z")


def tail_d(x, h, kind, length=30):
    n = s.num
    if kind == "fork":
        return (f"M{n(x - 10)} -8 L{n(x + length)} {n(-h)} Q{n(x + length * 0.45)} 0 {n(x + length)} {n(h)} "
                f"L{n(x - 10)} 8 Z")
    if kind == "fan":
        return (f"M{n(x - 10)} -6 C{n(x + length * 0.5)} {n(-h * 0.9)} {n(x + length)} {n(-h * 1.1)} {n(x + length)} {n(-h * 0.5)} "
                f"Q{n(x + length * 0.8)} 0 {n(x + length)} {n(h * 0.5)} "
                f"C{n(x + length)} {n(h * 1.1)} {n(x + length * 0.5)} {n(h * 0.9)} {n(x - 10)} 6 Z")
    if kind == "veil":
        return (f"M{n(x - 10)} -6 C{n(x + length * 0.6)} {n(-h * 1.2)} {n(x + length * 1.1)} {n(-h * 0.9)} {n(x + length)} {n(-h * 0.2)} "
                f"C{n(x + length * 0.8)} {n(-h * 0.05)} {n(x + length * 0.85)} {n(h * 0.2)} {n(x + length * 1.05)} {n(h * 0.55)} "
                f"C{n(x + length * 0.9)} {n(h * 1.25)} {n(x + length * 0.4)} {n(h * 1.1)} {n(x - 10)} 6 Z")
    if kind == "moon":
        return (f"M{n(x - 10)} -6 Q{n(x + length * 0.5)} {n(-h * 0.5)} {n(x + length)} {n(-h)} "
                f"Q{n(x + length * 0.5)} 0 {n(x + length)} {n(h * 0.8)} Q{n(x + length * 0.5)} {n(h * 0.5)} {n(x - 10)} 6 Z")
    # round
    return (f"M{n(x - 8)} -7 C{n(x + length * 0.6)} {n(-h)} {n(x + length * 1.1)} {n(-h * 0.7)} {n(x + length)} 0 "
            f"C{n(x + length * 1.1)} {n(h * 0.7)} {n(x + length * 0.6)} {n(h)} {n(x - 8)} 7 Z")


def fin_d(x0, x1, y, h, sharp=False):
    """A fin along the body's edge from x0 to x1 at height y, standing h out (negative: up)."""
    n = s.num
    tip = x0 + (x1 - x0) * (0.7 if sharp else 0.45)
    if sharp:
        return f"M{n(x0)} {n(y)} Q{n(x0 + (x1 - x0) * 0.3)} {n(y + h * 0.6)} {n(tip)} {n(y + h)} L{n(x1)} {n(y)} Z"
    return f"M{n(x0)} {n(y)} C{n(x0)} {n(y + h)} {n(x1)} {n(y + h)} {n(x1)} {n(y)} Z"


def face(rx, ry, eye_r=10, eye_at=0.52, mouth_y=0.32):
    """A big friendly eye and a smile near the nose."""
    ex, ey = -rx * eye_at, -ry * 0.22
    mx, my = -rx * 0.86, ry * mouth_y
    return (s.eye(ex, ey, eye_r, (-0.25, 0.05)) +
            s.path(f"M{s.num(mx)} {s.num(my - 4)} Q{s.num(mx + 6)} {s.num(my + 5)} {s.num(mx + 14)} {s.num(my - 1)}",
                   None, INK, 2.5) +
            s.ellipse(ex + 3, ey + eye_r + 7, 6, 3.5, s.CHEEK, None, 0, opacity=0.75))


def gill(rx, ry, at=0.2, colour=None):
    x = -rx * at
    return s.path(f"M{s.num(x)} {s.num(-ry * 0.5)} Q{s.num(x + 8)} 0 {s.num(x)} {s.num(ry * 0.5)}",
                  None, colour or INK, 2.5, opacity=0.6 if colour is None else 1)


def clipped(id_, d, *body):
    return f'<clipPath id="{id_}"><path d="{d}"/></clipPath>' + s.group(*body, clip=id_)


# The eight fish: pieces outlined one by one (back to front) and details on top. Ids of clip
# paths carry the fish number and the variant, since one file may hold only one copy.

def clown(tag):
    rx, ry = 52, 32
    body = body_d(rx, ry)
    orange = s.base("orange")
    pieces = [(tail_d(rx, 30, "round", 26), orange),
              (fin_d(-18, 30, -ry + 4, -20), orange),
              (fin_d(-2, 26, ry - 4, 14), orange),
              (body, orange)]
    stripes = "".join(
        s.path(f"M{x} -40 Q{x + 8} 0 {x} 40", None, INK, 17) + s.path(f"M{x} -40 Q{x + 8} 0 {x} 40", None, "#ffffff", 11)
        for x in (-24, 6, 36))
    details = (clipped(f"clown{tag}", body, stripes, s.path(body, None, s.shade("orange"), 6, opacity=0.35)) +
               s.path(f"M{rx + 4} -14 Q{rx + 14} 0 {rx + 4} 14", None, INK, 2.5, opacity=0.5) +
               face(rx, ry, 10, 0.6))
    return pieces, details


def tang(tag):
    rx, ry = 52, 36
    body = body_d(rx, ry, 0.8)
    blue = s.base("blue")
    pieces = [(tail_d(rx, 26, "fork", 24), s.base("yellow")),
              (fin_d(-30, 40, -ry + 6, -14), blue),
              (fin_d(-10, 40, ry - 6, 12), blue),
              (body, blue)]
    swoosh = ("M-20 -16 C0 -30 30 -24 44 -4 C30 -14 12 -8 6 2 C0 12 -14 10 -20 -2 Z")
    details = (clipped(f"tang{tag}", body, s.path(swoosh, s.base("navy"), None, 0),
                       s.ellipse(-6, 22, 40, 12, s.light("blue"), None, 0, opacity=0.8)) +
               s.path(f"M{rx - 10} -8 L{rx - 2} 0 L{rx - 10} 8", None, s.base("yellow"), 4) +
               face(rx, ry, 11, 0.55) + gill(rx, ry, 0.15))
    return pieces, details


def angel(tag):
    rx, ry = 36, 34
    body = body_d(rx, ry, 0.9)
    yellow = s.base("yellow")
    top = "M-18 -28 C-6 -50 10 -56 40 -48 C28 -36 24 -20 20 -10 Z"
    bottom = "M-14 28 C-2 50 12 54 38 46 C26 34 22 20 18 10 Z"
    pieces = [(tail_d(rx, 22, "fan", 24), yellow), (top, yellow), (bottom, yellow), (body, yellow)]
    stripes = "".join(s.path(f"M{x} -60 Q{x + 6} 0 {x} 60", None, INK, 9) for x in (-10, 14))
    details = (clipped(f"angelb{tag}", body, stripes) +
               clipped(f"angelt{tag}", top, s.path("M-10 -60 L14 -20 M14 -60 L30 -30", None, INK, 7)) +
               s.path("M-12 -36 C0 -46 14 -50 30 -47", None, s.light("yellow"), 4) +
               face(rx, ry, 9, 0.5))
    return pieces, details


def puffer(tag):
    r = 38
    yellow = s.base("lime")
    spikes = []
    for i in range(14):
        a = math.radians(i * 360 / 14 + 8)
        if abs(math.cos(a)) > 0.93 and math.cos(a) < 0:
            continue  # no spike on the nose
        p = [(math.cos(a - 0.1) * (r - 2), math.sin(a - 0.1) * (r - 2)), (math.cos(a) * (r + 9), math.sin(a) * (r + 9)),
             (math.cos(a + 0.1) * (r - 2), math.sin(a + 0.1) * (r - 2))]
        spikes.append((s.poly_d(p), s.light("lime")))
    circle_d = f"M{-r} 0 A{r} {r} 0 1 0 {r} 0 A{r} {r} 0 1 0 {-r} 0 Z"
    pieces = [(tail_d(r - 4, 18, "round", 22), yellow)] + spikes + [(fin_d(-6, 14, -r + 2, -10), yellow), (circle_d, yellow)]
    spots = "".join(s.circle(x, y, rr, s.shade("lime"), None, 0) for x, y, rr in
                    ((6, -18, 5), (20, -4, 4), (12, 12, 5), (-4, -28, 3.5), (26, 14, 3)))
    details = (clipped(f"puff{tag}", circle_d, s.ellipse(-2, 24, 34, 16, s.light("yellow"), None, 0), spots) +
               s.eye(-16, -8, 11, (-0.25, 0.05)) +
               s.ellipse(-30, 12, 6, 5, "#8a2340", INK, 2.5) +
               s.ellipse(-12, 10, 6, 3.5, s.CHEEK, None, 0, opacity=0.75) +
               s.path("M2 4 Q10 10 4 18", None, INK, 2.5, opacity=0.6))
    return pieces, details


def ribbon(tag):
    rx, ry = 56, 22
    body = body_d(rx, ry, 0.7)
    purple = s.base("purple")
    dorsal = "M-30 -18 C-14 -36 20 -34 44 -14 L30 -10 Z"
    pieces = [(tail_d(rx, 32, "fan", 26), s.base("pink")), (dorsal, s.base("pink")),
              (fin_d(0, 36, ry - 4, 12, sharp=True), s.base("pink")), (body, purple)]
    details = (clipped(f"rib{tag}", body, s.ellipse(0, 14, 60, 10, s.light("purple"), None, 0),
                       "".join(s.circle(x, -6, 3, s.light("pink"), None, 0) for x in (-6, 8, 22, 36))) +
               s.path("M-18 -28 C-4 -34 16 -32 34 -20", None, s.light("pink"), 3) +
               face(rx, ry, 9, 0.6, 0.2))
    return pieces, details


def goldfish(tag):
    rx, ry = 40, 32
    body = body_d(rx, ry, 0.85)
    red = s.base("red")
    pieces = [(tail_d(rx, 36, "veil", 34), s.light("red")),
              (fin_d(-14, 22, -ry + 4, -16), s.light("red")),
              (fin_d(-4, 18, ry - 4, 12), s.light("red")),
              (body, red)]
    scales = "".join(s.path(f"M{x} {y} q6 6 0 12", None, s.shade("red"), 2.5) for x in (0, 14, 28) for y in (-12, 2))
    details = (clipped(f"gold{tag}", body, s.ellipse(-4, 20, 36, 12, s.light("orange"), None, 0), scales) +
               s.path(f"M{rx + 10} -14 Q{rx + 22} -4 {rx + 26} -18 M{rx + 10} 14 Q{rx + 22} 6 {rx + 28} 20",
                      None, s.base("red"), 3) +
               face(rx, ry, 11, 0.5))
    return pieces, details


def shark(tag):
    rx, ry = 58, 24
    body = (f"M{-rx} 4 C{-rx + 6} {-ry * 0.9} {-rx * 0.2} {-ry} 0 {-ry} C{rx * 0.6} {-ry} {rx} {-ry * 0.4} {rx} 0 "
            f"C{rx} {ry * 0.5} {rx * 0.55} {ry} 0 {ry} C{-rx * 0.5} {ry} {-rx - 2} {ry * 0.7} {-rx} 4 Z")
    teal = s.base("teal")
    pieces = [(tail_d(rx, 34, "moon", 24), teal),
              ("M-8 -22 L8 -48 L22 -20 Z", teal),
              (fin_d(-14, 12, ry - 4, 16, sharp=True), teal),
              (body, teal)]
    details = (clipped(f"shark{tag}", body, s.path(f"M{-rx - 4} 8 C{-20} 4 {20} 6 {rx + 4} 2 L{rx + 4} 40 L{-rx - 4} 40 Z",
                                                    "#ffffff", None, 0)) +
               "".join(s.path(f"M{x} -8 q4 6 0 12", None, INK, 2.2, opacity=0.6) for x in (-24, -18, -12)) +
               s.eye(-36, -6, 9, (-0.25, 0.05)) +
               s.path("M-54 10 Q-46 16 -36 12", None, INK, 2.5) +
               s.ellipse(-32, 8, 5, 3, s.CHEEK, None, 0, opacity=0.75))
    return pieces, details


def snapper(tag):
    rx, ry = 52, 30
    body = body_d(rx, ry, 0.6)
    coral = s.base("orange")
    red = s.base("red")
    spikes = "M-26 -26 L-20 -44 L-12 -30 L-4 -48 L4 -30 L12 -46 L20 -28 L30 -40 L36 -18 Z"
    pieces = [(tail_d(rx, 30, "fork", 28), red), (spikes, s.base("yellow")),
              (fin_d(4, 34, ry - 4, 14, sharp=True), s.base("yellow")), (body, red)]
    details = (clipped(f"snap{tag}", body, s.ellipse(-6, 22, 54, 14, coral, None, 0),
                       "".join(s.path(f"M-40 {y} L60 {y - 6}", None, s.light("red"), 4) for y in (-12, 2))) +
               face(rx, ry, 10, 0.56) + gill(rx, ry, 0.22))
    return pieces, details


# Fish number: drawing, facing (1 left as drawn, -1 right).
FISH = {1: (clown, 1), 2: (tang, -1), 3: (angel, 1), 4: (puffer, 1),
        5: (ribbon, 1), 6: (goldfish, -1), 7: (shark, 1), 8: (snapper, -1)}


def fish_group(n, tag, kind="fish"):
    """Fish n in motif units: in full colour, or its silhouette for the panel's shadow."""
    make, facing = FISH[n]
    pieces, details = make(f"{n}{tag}")
    if kind == "shadow":
        ink = "#2b2350"
        body = s.blob([(lambda f, st, w, d=d: s.path(d, f, st, w)) for d, _ in pieces], ink, ink, 2.5)
        inner = s.group(body, opacity=0.5)
        dash = "".join(s.path(d, None, "#fff4d6", 2.5, stroke_dasharray="6 6", opacity=0.9) for d, _ in pieces[-1:])
        return s.group(inner, dash, transform=s.scale(facing, 1))
    outlined = "".join(s.path(d, fill, INK, LINE * 0.8) for d, fill in pieces)
    return s.group(outlined, details, transform=s.scale(facing, 1))


def fish_picture(n):
    return s.document(FISH_W, FISH_H, s.group(fish_group(n, "f"), transform=s.translate(FISH_W / 2, FISH_H / 2)))


def panel_picture(n, kind):
    return s.document(FISH_W, FISH_H, s.group(fish_group(n, kind[0], kind),
                                              transform=f"{s.translate(FISH_W / 2 + ICON_SHIFT, FISH_H / 2)} {s.scale(ICON_SCALE)}"))


# The hook: a ring for the line, a lead weight, and a hook whose point is at the lower left,
# with a worm on it.
HOOK_W, HOOK_H = 56, 84


def hook():
    grey = s.base("grey")
    out = [s.circle(28, 6, 4.5, None, INK, 5), s.circle(28, 6, 4.5, None, grey, 2.5),
           s.ellipse(28, 19, 8, 9, s.base("navy"), INK, THIN),
           s.ellipse(25.5, 16, 2.5, 3, s.light("navy"), None, 0)]
    curve = "M28 27 L28 62 C28 80 8 82 7 64 L7 56"
    out.append(s.path(curve, None, INK, 7.5))
    out.append(s.path(curve, None, "#dfe6ef", 3.5))
    out.append(s.path("M7 54 L2 62 L10 60 Z", "#dfe6ef", INK, 2))
    worm = "M30 36 C44 34 46 46 32 48 C18 50 20 60 34 60 C46 60 48 72 36 74"
    out.append(s.path(worm, None, INK, 10))
    out.append(s.path(worm, None, s.base("pink"), 6))
    out.append(s.path("M34 40 l3 3 M36 52 l-3 3 M38 64 l3 3", None, s.shade("pink"), 1.6))
    return s.document(HOOK_W, HOOK_H, *out)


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
        for n, x, y, k, rot in ((1, 34, top - 8, 0.42, -30), (6, 64, top - 16, 0.42, 80), (2, 88, top - 8, 0.4, 30)):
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


def fishing_bg():
    defs = (h.gradient("water", s.SEA_LIGHT, s.SEA_DEEP) +
            '<linearGradient id="ray" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="#ffffff" stop-opacity="0.35"/>'
            '<stop offset="1" stop-color="#ffffff" stop-opacity="0"/></linearGradient>')
    out = [s.path(f"{s.wave_d(-10, W + 10, SURFACE, 6, 90)} L{W + 10} {H} L-10 {H} Z", "url(#water)", None, 0)]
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
ROD_TIP = (CW / 2 - 80, CH / 2 + 17)  # SVG coordinates of where the line starts
HEAD = (150, 106, 36)
EYES = ((124, 100), (148, 100))
EYE_R = 10
FACE_LOOK = (-0.3, 0.1)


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
    # the far arm reaches to the rod behind the near one
    out.append(h.limb([(cx - 8, 160), (118, 150), (102, 134)], 13, s.shade("blue"), THIN + 1))
    # the rod: from under the arm, through the hands, out to the tip
    tx, ty = ROD_TIP
    out.append(s.path(f"M150 112 L{tx} {ty}", None, INK, 8))
    out.append(s.path(f"M150 112 L{tx} {ty}", None, s.base("darkwood"), 4.5))
    out.append(s.path(f"M128 121 L112 127", None, INK, 10))
    out.append(s.path(f"M128 121 L112 127", None, s.base("red"), 6))
    out.append(s.circle(120, 118, 5, s.base("grey"), INK, 2))
    out.append(s.circle(tx + 2, ty - 1, 2.5, s.base("grey"), INK, 1.5))
    out.append(h.hand(108, 130, 8, skin))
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
    out.append(s.ellipse(cx - 26, cy + 12, 7, 6, s.shade("skin"), INK, THIN))
    # the near arm and hand in front, holding the rod
    out.append(h.limb([(cx + 6, 156), (128, 148), (116, 128)], 14, s.base("blue"), THIN + 1))
    out.append(h.hand(118, 124, 8.5, skin))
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
            s.circle(cx - 8, top + 2, 7, s.base("yellow"), INK, 2.5))


def wendo_face(kind):
    cx, cy, r = HEAD
    mx = (EYES[0][0] + EYES[1][0]) / 2 - 4
    ey = EYES[0][1]
    if kind == "happy":
        out = [s.cheeks(mx + 2, ey + 18, 24, 7), s.brows(mx + 2, ey - 16, 12, 8, "happy"),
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
