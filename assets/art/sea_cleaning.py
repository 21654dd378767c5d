"""The sea-cleaning crane game: the sea floor dirty and clean, thirteen pieces of trash, the crane
and ball tools of the side panel, the slider and the grab button, the claw on its cable, the
cleaning ball, the dustbin and the fish.

Sizes follow the game's hit tests, which use whole pictures: the claw's hit box is a 90 x 90
clear picture shown at 0.7 (63 on screen), and every piece of trash is 100 wide and at most 92
tall (80 wide on the squeezed sea floor). That lets the claw, which stops at x 961.5, still reach
the piece that lies half off the right edge at x 1024, and keeps the raised claw (its box
bottom at y 627) clear of the highest pieces (tops at y 617) so nothing is taken without a press.
"""

import math

import style as s
import sea_helpers as h

W, H = 1024, 768
INK, LINE, THIN = s.INK, s.LINE, s.THIN

# The sea's surface, in SVG y: the sky picture shows above it.
SURFACE = 62
# Where the sea floor starts, far away (SVG y); the highest trash lies at game y 571 (SVG 197).
FLOOR_TOP = 150


# --- the sea -------------------------------------------------------------------------------

DIRTY = dict(top="#7e9a72", bottom="#46604c", floor_far="#7d7a5c", floor_near="#9a8a62",
             ripple="#6d6a4c", surface="#c9d6a0")
CLEAN = dict(top="#6fd6f5", bottom="#1f86c8", floor_far="#e8d59a", floor_near="#f6dc96",
             ripple="#dcbc70", surface="#ffffff")


def floor_d(top, depth):
    """The sea floor: gentle dunes from the far edge down to the bottom of the picture."""
    pts = []
    for i in range(0, 33):
        x = -20 + i * 34
        y = top + 14 * math.sin(i * 0.9) + 8 * math.sin(i * 2.3 + 1)
        pts.append((x, y))
    d = s.smooth_d(pts, closed=False)
    return d + f" L{W + 20} {depth} L-20 {depth} Z"


def seaweed(x, base, height, hue_fill, sway=1, width=14):
    top = base - height
    pts = [(x, base), (x + sway * 14, base - height * 0.3), (x - sway * 10, base - height * 0.62), (x + sway * 8, top)]
    return h.limb(pts, width, hue_fill, THIN)


def rock(cx, cy, w, hh, fill, edge):
    return (s.path(f"M{cx - w / 2} {cy} Q{cx - w * 0.45} {cy - hh} {cx - w * 0.1} {cy - hh} "
                   f"Q{cx + w * 0.45} {cy - hh * 1.05} {cx + w / 2} {cy} Z", fill, INK, THIN + 1) +
            s.path(f"M{cx - w * 0.25} {cy - hh * 0.7} Q{cx} {cy - hh * 0.85} {cx + w * 0.2} {cy - hh * 0.72}",
                   None, edge, THIN))


def shell(cx, cy, r, hue):
    ribs = "".join(s.path(f"M{cx} {cy} L{s.num(cx + r * math.cos(a))} {s.num(cy - r * math.sin(a))}",
                          None, s.shade(hue), 2) for a in (0.5, 1.1, 1.57, 2.0, 2.6))
    return s.path(f"M{cx - r} {cy} A{r} {r} 0 0 1 {cx + r} {cy} Z", s.base(hue), INK, THIN) + ribs


def starfish(cx, cy, r, hue="orange"):
    return s.star(cx, cy, r, s.base(hue), rot=12, width=THIN, inner=0.42, shine=False)


def coral(x, base, k, hue):
    branches = [(x, base, x, base - 60 * k), (x, base - 30 * k, x - 26 * k, base - 64 * k),
                (x, base - 38 * k, x + 24 * k, base - 74 * k), (x - 14 * k, base - 50 * k, x - 20 * k, base - 80 * k)]
    out = "".join(s.path(f"M{s.num(a)} {s.num(b)} L{s.num(c)} {s.num(d)}", None, INK, 12 * k + 2 * THIN)
                  for a, b, c, d in branches)
    out += "".join(s.path(f"M{s.num(a)} {s.num(b)} L{s.num(c)} {s.num(d)}", None, s.base(hue), 12 * k)
                   for a, b, c, d in branches)
    return out


def bubbles(rng, n, y0, y1, r0, r1, colour="#ffffff", opacity=0.6):
    out = []
    for _ in range(n):
        x, y, r = rng.uniform(120, W - 20), rng.uniform(y0, y1), rng.uniform(r0, r1)
        out.append(s.circle(x, y, r, None, colour, 2, opacity=opacity))
    return "".join(out)


def sea_picture(dirty):
    c = DIRTY if dirty else CLEAN
    rng = h.seeded(12)
    defs = (h.gradient("water", c["top"], c["bottom"]) +
            h.gradient("floor", c["floor_far"], c["floor_near"]))
    out = [s.path(s.wave_d(-10, W + 10, SURFACE, 6, 140, 0.2, H + 10), "url(#water)", None, 0)]
    if not dirty:
        # light falling through clear water
        for x in (240, 470, 700, 900):
            out.append(s.polygon([(x, SURFACE), (x + 60, SURFACE), (x - 40, 560), (x - 150, 560)],
                                 "#ffffff", None, 0, opacity=0.12))
    out.append(s.path(s.wave_d(-10, W + 10, SURFACE, 6, 140, 0.2), None, INK, LINE))
    out.append(s.path(s.wave_d(0, W, SURFACE + 12, 4, 140, 0.45), None, c["surface"], THIN, opacity=0.7))
    # far floor, then the nearer sand
    out.append(s.path(floor_d(FLOOR_TOP, H + 10), "url(#floor)", INK, LINE))
    for y, amp, ph in ((300, 5, 0.1), (420, 6, 0.5), (560, 7, 0.8), (690, 8, 0.3)):
        out.append(s.path(s.wave_d(150, W, y, amp, 190, ph), None, c["ripple"], THIN, opacity=0.6))
    # rocks and plants, kept small and off the places where the trash lies
    rock_fill = ("#6f6e5e", "#8a8a76") if dirty else (s.base("grey"), s.light("grey"))
    for cx, cy, w, hh in ((160, 222, 70, 34), (590, 250, 60, 26), (880, 170, 80, 30), (470, 600, 90, 40),
                          (1000, 470, 70, 36)):
        out.append(rock(cx, cy, w, hh, *rock_fill))
    if dirty:
        weed = "#7b7a4a"
        for x, base, ht, sw in ((150, 215, 80, 1), (560, 246, 60, -1), (860, 168, 70, 1), (420, 598, 90, -1),
                                (620, 700, 110, 1), (980, 640, 90, -1), (250, 700, 70, 1)):
            out.append(seaweed(x, base, ht, weed, sw, 10))
        # oily sludge lying on the floor, outlined and with a sheen so it reads as a thing there,
        # not as the shadow of something missing; and murk
        for cx, cy, rx, ry in ((250, 640, 80, 14), (640, 560, 70, 12), (860, 700, 90, 16), (420, 340, 60, 10),
                               (760, 300, 50, 9)):
            out.append(oil_puddle(rng, cx, cy, rx, ry))
        for _ in range(90):
            x, y, r = rng.uniform(0, W), rng.uniform(SURFACE + 10, H), rng.uniform(1.5, 4)
            out.append(s.circle(x, y, r, "#4b4a34", None, 0, opacity=0.35))
        out.append(s.rect(0, SURFACE, W, H - SURFACE, 0, "#5f6a3a", None, 0, opacity=0.12))
    else:
        for x, base, ht, sw, hue in ((150, 215, 90, 1, "green"), (560, 246, 70, -1, "lime"),
                                     (860, 168, 80, 1, "green"), (420, 598, 100, -1, "green"),
                                     (620, 700, 120, 1, "lime"), (980, 640, 100, -1, "green"),
                                     (250, 700, 80, 1, "teal")):
            out.append(seaweed(x, base, ht, s.base(hue), sw, 12))
        out.append(coral(700, 706, 1.0, "pink"))
        out.append(coral(130, 690, 0.8, "orange"))
        out.append(coral(940, 216, 0.6, "purple"))
        for cx, cy, r, hue in ((300, 480, 12, "pink"), (820, 420, 10, "cream"), (560, 690, 11, "yellow"),
                               (1000, 300, 9, "pink")):
            out.append(shell(cx, cy, r, hue))
        out.append(starfish(190, 460, 18))
        out.append(starfish(880, 620, 16, "red"))
        out.append(bubbles(rng, 26, SURFACE + 40, H - 60, 3, 9))
        # the clear sea over it all, bluer with depth towards the far floor, so the bed reads as
        # seen through water and not as a beach
        out.append(s.rect(0, SURFACE, W, H - SURFACE, 0, "url(#tint)", None, 0))
        defs += (f'<linearGradient id="tint" x1="0" y1="0" x2="0" y2="1">'
                 f'<stop offset="0" stop-color="{s.SEA}" stop-opacity="0.42"/>'
                 f'<stop offset="1" stop-color="{s.SEA}" stop-opacity="0.16"/></linearGradient>')
    return s.document(W, H, *out, defs=defs)


def oil_puddle(rng, cx, cy, rx, ry):
    pts = []
    for i in range(10):
        a = i * 2 * math.pi / 10
        k = rng.uniform(0.8, 1.1)
        pts.append((cx + rx * k * math.cos(a), cy + ry * k * math.sin(a)))
    return (s.path(s.smooth_d(pts), "#3b3826", INK, THIN, opacity=0.85) +
            s.path(f"M{s.num(cx - rx * 0.5)} {s.num(cy - ry * 0.2)} Q{s.num(cx - rx * 0.1)} {s.num(cy - ry * 0.6)} "
                   f"{s.num(cx + rx * 0.3)} {s.num(cy - ry * 0.25)}", None, "#7d6fa8", 3, opacity=0.7) +
            s.path(f"M{s.num(cx - rx * 0.2)} {s.num(cy + ry * 0.2)} Q{s.num(cx + rx * 0.1)} {s.num(cy - ry * 0.1)} "
                   f"{s.num(cx + rx * 0.45)} {s.num(cy + ry * 0.15)}", None, "#6f9a7a", 2.5, opacity=0.6))


# --- trash -------------------------------------------------------------------------------------

TW = 100  # every piece's width


def at(x, y, *body, rot=0):
    return s.group(*body, transform=f"translate({s.num(x)} {s.num(y)}) rotate({s.num(rot)})")


def bottle():
    return 60, at(50, 30, s.rect(-34, -15, 56, 30, 12, "#a8e6cf", INK, LINE),
                  s.rect(18, -8, 18, 16, 4, "#a8e6cf", INK, THIN + 1),
                  s.rect(34, -10, 10, 20, 3, s.base("blue"), INK, THIN),
                  s.rect(-22, -15, 26, 30, 0, s.base("yellow"), INK, THIN),
                  s.path("M-28 -8 L-4 -8", None, "#ffffff", 4, opacity=0.8), rot=-8)


def can():
    return 76, at(50, 38, s.rect(-38, -20, 76, 40, 8, s.base("red"), INK, LINE),
                  s.ellipse(-38, 0, 8, 20, s.light("grey"), INK, THIN + 1),
                  s.path("M-20 -10 Q0 4 24 -10", None, "#ffffff", 5),
                  s.path("M-26 12 L30 12", None, s.shade("red"), 3), rot=-18)


def tyre():
    return 92, (s.circle(50, 46, 42, "#4a4458", INK, LINE) +
                s.circle(50, 46, 18, "#7e8a60", INK, THIN + 1) +
                "".join(s.path(f"M{s.num(50 + 30 * math.cos(a))} {s.num(46 + 30 * math.sin(a))} "
                               f"L{s.num(50 + 40 * math.cos(a))} {s.num(46 + 40 * math.sin(a))}", None, "#6b6478", 4)
                        for a in [i * math.pi / 6 for i in range(12)]) +
                s.circle(50, 46, 8, s.light("grey"), INK, THIN))


def boot():
    return 88, (s.path("M22 8 L58 8 L60 52 Q92 56 94 72 L94 80 L12 80 L14 50 Z", s.base("darkwood"), INK, LINE) +
                s.rect(10, 76, 86, 8, 4, "#3e2614", INK, THIN) +
                s.path("M24 22 L56 22 M24 34 L56 34", None, s.light("darkwood"), 4) +
                s.rect(20, 4, 40, 10, 4, s.shade("darkwood"), INK, THIN))


def bag():
    return 92, (s.path("M18 30 L12 82 Q50 90 88 82 L82 30 Z", "#e8ecf4", INK, LINE) +
                s.path("M24 30 Q22 4 38 6 Q46 8 42 30", None, INK, LINE) +
                s.path("M58 30 Q56 6 66 6 Q80 6 76 30", None, INK, LINE) +
                s.path("M30 50 Q50 60 70 48 M28 68 Q48 76 72 66", None, s.shade("white"), 3) +
                s.circle(50, 58, 9, s.base("blue"), INK, 2))


def carton():
    return 92, at(50, 43, s.polygon([(-24, -22), (24, -22), (24, 38), (-24, 38)], "#ffffff", INK, LINE),
                  s.polygon([(-24, -22), (0, -40), (24, -22)], s.light("sky"), INK, THIN + 1),
                  s.rect(-24, 4, 48, 20, 0, s.base("sky"), INK, THIN),
                  s.ellipse(0, -8, 9, 6, s.base("sky"), None, 0), rot=24)


def cup():
    return 92, (s.path("M66 8 L56 34", None, INK, 9) + s.path("M66 8 L56 34", None, s.base("pink"), 5) +
                s.path("M22 30 L78 30 L68 88 L32 88 Z", s.base("yellow"), INK, LINE) +
                s.rect(18, 24, 64, 10, 4, "#ffffff", INK, THIN) +
                s.path("M28 54 L72 54 M31 70 L69 70", None, s.base("red"), 4))


def jar():
    return 92, (s.rect(26, 6, 48, 14, 4, s.base("red"), INK, THIN + 1) +
                s.path("M24 22 L76 22 Q88 30 86 50 L84 80 Q82 88 72 88 L28 88 Q18 88 16 80 L14 50 Q12 30 24 22 Z",
                       "#cdeff0", INK, LINE) +
                s.path("M26 36 L26 72", None, "#ffffff", 5, opacity=0.9) +
                s.path("M48 42 L60 58 L44 62 Z", None, "#8fb8b8", 2.5))


def tin():
    return 80, (s.rect(10, 30, 80, 44, 8, s.light("grey"), INK, LINE) +
                s.rect(10, 42, 80, 20, 0, s.base("orange"), INK, THIN) +
                s.ellipse(50, 30, 40, 10, s.base("grey"), INK, THIN + 1) +
                s.path("M60 26 Q80 6 92 16 Q96 24 82 30 Z", s.base("grey"), INK, THIN + 1) +
                s.path("M34 52 L66 52", None, "#ffffff", 4))


def banana():
    return 76, (s.path("M12 58 Q48 82 88 40 Q84 60 60 70 Q36 78 12 58 Z", s.base("yellow"), INK, LINE) +
                s.path("M48 54 Q36 30 18 26 Q30 46 40 60 Z", s.base("yellow"), INK, THIN + 1) +
                s.path("M56 56 Q70 30 90 28 Q80 46 66 62 Z", s.shade("yellow"), INK, THIN + 1) +
                s.circle(40, 66, 3, "#7a5a20", None, 0) + s.circle(62, 60, 3, "#7a5a20", None, 0) +
                s.rect(86, 34, 8, 10, 2, "#6b4a1a", INK, 2))


def sock():
    return 92, (s.path("M30 6 L62 6 L62 52 Q64 70 84 70 Q96 74 92 86 Q60 90 34 82 Q26 76 30 56 Z",
                       s.base("purple"), INK, LINE) +
                s.rect(28, 4, 36, 14, 4, "#ffffff", INK, THIN) +
                s.path("M31 32 L61 32 M31 44 L61 44", None, s.light("purple"), 5) +
                s.circle(70, 80, 6, "#f4e0c0", INK, 2))


def bucket():
    return 92, (s.path("M30 28 Q50 -6 70 28", None, INK, 6) +
                s.path("M14 30 L86 30 L76 88 L24 88 Z", s.base("green"), INK, LINE) +
                s.ellipse(50, 30, 36, 8, s.shade("green"), INK, THIN + 1) +
                s.path("M26 56 L74 56", None, s.light("green"), 4) +
                s.path("M60 62 L66 80 L54 74 Z", "#2e6a3a", None, 0))


def fishbone():
    return 60, (s.circle(20, 30, 14, "#ffffff", INK, THIN + 1) + s.circle(16, 26, 3, INK, None, 0) +
                s.path("M34 30 L80 30", None, INK, 8) + s.path("M34 30 L80 30", None, "#ffffff", 4) +
                "".join(s.path(f"M{x} 14 L{x} 46", None, INK, 6) + s.path(f"M{x} 14 L{x} 46", None, "#ffffff", 3)
                        for x in (44, 56, 68)) +
                s.path("M80 30 L96 14 L96 46 Z", "#ffffff", INK, THIN))


TRASH = [bottle, can, tyre, boot, bag, carton, cup, jar, tin, banana, sock, bucket, fishbone]


def trash_picture(make):
    hh, body = make()
    return s.document(TW, hh, body)


# --- the side panel's tools ------------------------------------------------------------------

TOOL_W, TOOL_H = 96, 120  # on screen; stored 1.25 wider


def tool_tile(icon, hue):
    return s.squeezed_document(TOOL_W, TOOL_H,
                               s.rect(5, 7, TOOL_W - 10, TOOL_H - 13, 18, s.shade(hue), INK, LINE),
                               s.rect(5, 4, TOOL_W - 10, TOOL_H - 14, 18, s.base(hue), INK, LINE),
                               s.rect(14, 10, TOOL_W - 28, 16, 8, s.light(hue), None, 0, opacity=0.7),
                               icon)


def crane_icon():
    # a little claw on its cable
    return (s.path("M48 14 L48 48", None, INK, 4) +
            s.rect(36, 46, 24, 16, 4, s.base("yellow"), INK, THIN) +
            s.path("M40 62 Q24 78 34 98 M56 62 Q72 78 62 98", None, INK, 9) +
            s.path("M40 62 Q24 78 34 98 M56 62 Q72 78 62 98", None, s.base("grey"), 4))


def ball_icon():
    return ball_body(48, 62, 30)


def ball_body(cx, cy, r):
    return (s.circle(cx, cy, r, "#ffffff", INK, LINE) +
            s.path(f"M{cx - r * 0.8} {cy + r * 0.2} Q{cx} {cy - r * 0.5} {cx + r * 0.85} {cy + r * 0.25}",
                   None, s.base("sky"), r * 0.22) +
            s.path(f"M{cx - r * 0.6} {cy + r * 0.6} Q{cx} {cy + r * 0.1} {cx + r * 0.6} {cy + r * 0.62}",
                   None, s.base("teal"), r * 0.16) +
            s.ellipse(cx - r * 0.35, cy - r * 0.45, r * 0.25, r * 0.14, "#ffffff", None, 0) +
            s.sparkle(cx + r * 0.55, cy - r * 0.6, r * 0.28, s.base("yellow")))


def ball_picture():
    return s.document(100, 100, ball_body(50, 50, 44))


# --- slider and grab button --------------------------------------------------------------------

def slider_panel():
    w, hh = 208, 90
    arrow = lambda x, d: s.polygon([(x, 45), (x + d * 16, 31), (x + d * 16, 59)], s.base("yellow"), INK, THIN)
    return s.squeezed_document(w, hh,
                               s.rect(4, 12, w - 8, hh - 18, 34, s.shade("navy"), INK, LINE),
                               s.rect(4, 8, w - 8, hh - 20, 34, s.base("navy"), INK, LINE),
                               s.rect(40, 38, w - 80, 14, 7, "#1b2a5a", INK, THIN),
                               arrow(14, 1), arrow(w - 14, -1))


def knob():
    w, hh = 64, 80
    return s.squeezed_document(w, hh,
                               s.circle(32, 44, 27, s.shade("orange"), INK, LINE),
                               s.circle(32, 40, 27, s.base("orange"), INK, LINE),
                               s.ellipse(24, 28, 12, 7, s.light("orange"), None, 0, opacity=0.8),
                               s.path("M26 30 L26 50 M32 30 L32 50 M38 30 L38 50", None, s.shade("orange"), 3.5))


def grab_button(pressed):
    w, hh = 112, 140
    lift = 4 if pressed else 16
    cap_y = 70 - lift
    cap = s.base("red") if not pressed else s.shade("red")
    # a little claw on the cap, like the crane tool's
    fingers = "M-5 -4 Q-22 6 -12 20 M5 -4 Q22 6 12 20"
    claw = s.group(s.path("M0 -26 L0 -14", None, INK, 7), s.path("M0 -26 L0 -14", None, "#ffffff", 3),
                   s.path(fingers, None, INK, 9), s.path(fingers, None, s.light("grey"), 4),
                   s.rect(-11, -16, 22, 14, 4, s.base("yellow"), INK, 2.5),
                   transform=f"{s.translate(56, cap_y + 2)} {s.scale(1.25, 0.8)}")
    return s.squeezed_document(w, hh,
                               s.ellipse(56, 108, 52, 26, s.shade("grey"), INK, LINE),
                               s.ellipse(56, 100, 52, 26, s.base("grey"), INK, LINE),
                               s.rect(16, cap_y, 80, 100 - cap_y, 0, s.shade("red"), None, 0),
                               s.path(f"M16 {cap_y} L16 100 M96 {cap_y} L96 100", None, INK, LINE),
                               s.ellipse(56, 100, 40, 18, s.shade("red"), INK, LINE),
                               s.ellipse(56, cap_y, 40, 24, cap, INK, LINE),
                               s.ellipse(44, cap_y - 8, 14, 6, s.light("red"), None, 0,
                                         opacity=0.4 if pressed else 0.8),
                               claw)


# --- the claw ------------------------------------------------------------------------------------

MW, MH = 125, 600
HUB = 470  # SVG y of the claw's hub; the jaws reach down to the bottom edge


def cable():
    return (s.path(f"M62.5 0 L62.5 {HUB}", None, INK, 10) + s.path(f"M62.5 0 L62.5 {HUB}", None, s.light("grey"), 4) +
            s.rect(40, HUB - 14, 45, 40, 8, s.base("yellow"), INK, LINE) +
            s.rect(46, HUB - 8, 14, 8, 3, s.light("yellow"), None, 0) +
            s.circle(62.5, HUB + 26, 10, s.base("grey"), INK, THIN + 1))


def jaw(points, front=False):
    d = s.smooth_d(points, closed=False)
    colour = s.base("grey") if front else s.shade("grey")
    return s.path(d, None, INK, 14 + 2 * LINE) + s.path(d, None, colour, 14)


OPEN_LEFT = [(54, HUB + 30), (14, HUB + 56), (6, HUB + 100), (18, MH - 8)]
OPEN_RIGHT = [(71, HUB + 30), (111, HUB + 56), (119, HUB + 100), (107, MH - 8)]
OPEN_FRONT = [(62.5, HUB + 34), (54, HUB + 80), (58, MH - 40), (70, MH - 12)]


def machine(closed):
    if closed:
        left = [(54, HUB + 30), (34, HUB + 60), (36, HUB + 100), (56, MH - 10)]
        right = [(71, HUB + 30), (91, HUB + 60), (89, HUB + 100), (69, MH - 10)]
        return s.document(MW, MH, cable(), jaw(left), jaw(right, True))
    return s.document(MW, MH, cable(), jaw(OPEN_LEFT), jaw(OPEN_RIGHT))


def machine_front():
    # the front jaw of the open claw, in front of what it holds
    return s.document(MW, MH, jaw(OPEN_FRONT, True), s.circle(62.5, HUB + 30, 8, s.base("grey"), INK, THIN))


# --- dustbin and fish --------------------------------------------------------------------------

def dustbin():
    w, hh = 120, 160
    return s.document(w, hh,
                      s.path("M12 28 L108 28 L96 152 L24 152 Z", s.base("green"), INK, LINE),
                      s.path("M34 44 L40 140 M60 44 L60 140 M86 44 L80 140", None, s.shade("green"), 4),
                      s.ellipse(60, 26, 52, 16, s.shade("green"), INK, LINE),
                      s.ellipse(60, 27, 42, 10, "#1e3d2a", None, 0),
                      s.circle(60, 96, 18, "#ffffff", INK, THIN),
                      s.path("M52 102 L60 88 L68 102 Z", None, s.base("green"), 3.5))


def fish(cx, cy, length, height, hue, facing=-1, sad=False, dirty=False):
    """A round cartoon fish; facing -1 looks left."""
    f = facing
    body = s.base(hue) if not dirty else h.mix(s.base(hue), "#6b7050", 0.55)
    fin = s.shade(hue) if not dirty else h.mix(s.shade(hue), "#55593e", 0.55)
    tail_x = cx - f * length * 0.5
    out = [s.polygon([(tail_x + f * 6, cy), (tail_x - f * length * 0.28, cy - height * 0.45),
                      (tail_x - f * length * 0.22, cy), (tail_x - f * length * 0.28, cy + height * 0.45)], fin, INK, THIN + 1),
           s.path(f"M{cx - length * 0.1} {cy - height * 0.45} Q{cx - f * length * 0.05} {cy - height * 0.85} "
                  f"{cx - f * length * 0.3} {cy - height * 0.4}", fin, INK, THIN),
           s.ellipse(cx, cy, length * 0.5, height * 0.5, body, INK, LINE * 0.8),
           s.path(f"M{cx - f * length * 0.1} {cy - height * 0.35} Q{cx - f * length * 0.2} {cy} "
                  f"{cx - f * length * 0.1} {cy + height * 0.35}", None, fin, THIN)]
    ex, ey, er = cx + f * length * 0.24, cy - height * 0.1, height * 0.17
    out.append(s.eye(ex, ey, er, look=(0.25 * f, 0.1)))
    mx = cx + f * length * 0.42
    if sad:
        out.append(s.path(f"M{mx - 5} {cy + height * 0.22} Q{mx} {cy + height * 0.12} {mx + 5} {cy + height * 0.22}",
                          None, INK, 2.5))
        out.append(s.path(f"M{ex - er} {ey - er * 1.3} L{ex + er} {ey - er * 1.6}", None, INK, 2.5))
    else:
        out.append(s.path(f"M{mx - 5} {cy + height * 0.14} Q{mx} {cy + height * 0.26} {mx + 5} {cy + height * 0.14}",
                          None, INK, 2.5))
    if dirty:
        for dx, dy, r in ((-0.1, 0.15, 0.12), (0.12, -0.2, 0.08)):
            out.append(s.circle(cx + dx * length, cy + dy * height, r * height, "#4b4a34", None, 0, opacity=0.5))
    return "".join(out)


def dirty_fish():
    return s.document(250, 150,
                      fish(80, 50, 96, 60, "orange", sad=True, dirty=True),
                      fish(180, 80, 84, 54, "yellow", sad=True, dirty=True),
                      fish(96, 112, 72, 46, "sky", sad=True, dirty=True))


CLEAN_FISH = {1: ("orange", -1), 2: ("yellow", -1), 3: ("pink", 1), 4: ("teal", -1)}


def clean_fish(n):
    hue, facing = CLEAN_FISH[n]
    # nose to tail tip the fish spans 1.28 of its length, centred with room for the outline
    length = 104
    cx = 75 + facing * length * 0.14
    return s.document(150, 100, fish(cx, 52, length, 68, hue, facing),
                      s.circle(cx + facing * 46, 24, 5, None, "#ffffff", 2),
                      s.circle(cx + facing * 40, 11, 3, None, "#ffffff", 2))


def pictures():
    pics = {
        "Dirty_Sea_BG.png": sea_picture(True),
        "bed_Sea_Cleanes_bg.png": sea_picture(False),
        "PAnel_Tool_1.png": tool_tile(crane_icon(), "sky"),
        "PAnel_Tool_2.png": tool_tile(ball_icon(), "sky"),
        "grab_button_released.png": grab_button(False),
        "grab_button_pressed.png": grab_button(True),
        "move_button_panel.png": slider_panel(),
        "move_button.png": knob(),
        "Use_machine_open.png": machine(False),
        "Use_machine_close.png": machine(True),
        "machine_UpPartOpen.png": machine_front(),
        # the claw's hit box: never drawn, only its size counts
        "Moving_Dummy.png": s.document(90, 90),
        "ball_Use_white.png": ball_picture(),
        "BS_dustbin.png": dustbin(),
        "Dirty_fishs.png": dirty_fish(),
    }
    for n, make in enumerate(TRASH, start=1):
        pics[f"Bed_Sea_Trash_Obj_{n}.png"] = trash_picture(make)
    for n in CLEAN_FISH:
        pics[f"BS_fish_{n}.png"] = clean_fish(n)
    return pics
