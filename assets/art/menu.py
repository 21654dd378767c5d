"""The studio's splash, the game's splash and the main menu.

Menu layout (screen points, y up): background full screen; a sailboat at (165, 309) behind a
palm tree at (52, 219) on the beach; the title at (314, 611) squeezed to 0.8 wide; Wendo's
boat, back half at (667, 339) and front half at (669, 336), with Wendo (659, 432) standing
between them; the play button at (400, 200); music and sound switches at (907, 725) and
(983, 725), 76 points apart once squeezed.
"""

import boats
import captain
import sky
import style as s

W, H = 1024, 768
HORIZON = 440  # screen y of the menu's sea horizon
TITLE = ("Wendo's", "Boat Trip")
LETTER_HUES = ["red", "orange", "yellow", "green", "sky", "purple", "pink"]


def title_lines(cx, y1, y2, size1, size2):
    """The game's name in bouncy, many-coloured letters of the game's font."""
    out = []
    hue = 0
    for line, y, size in ((TITLE[0], y1, size1), (TITLE[1], y2, size2)):
        words = line.split(" ")
        gap = size * 0.22
        # two words meet at the centre: the first ends there, the second starts there
        anchors = ["middle"] if len(words) == 1 else ["end", "start"]
        xs = [cx] if len(words) == 1 else [cx - gap / 2, cx + gap / 2]
        for word, anchor, x in zip(words, anchors, xs):
            spans = []
            for i, ch in enumerate(word):
                dy = (-0.05 if i % 2 else 0.05) * size
                prev = (-0.05 if (i - 1) % 2 else 0.05) * size if i else 0
                colour = s.base(LETTER_HUES[hue % len(LETTER_HUES)])
                hue += 1
                spans.append(f'<tspan fill="{colour}" dy="{s.num(dy - prev)}">{s.escape(ch)}</tspan>')
            spans = "".join(spans)
            common = (f'x="{s.num(x)}" y="{s.num(y)}" font-family="{s.FONT}" font-size="{s.num(size)}" '
                      f'font-weight="bold" text-anchor="{anchor}"')
            # a thick ink edge, then a white rim, then the coloured letters
            out.append(f'<text {common} fill="{s.INK}" stroke="{s.INK}" stroke-width="{s.num(size * 0.2)}" '
                       f'stroke-linejoin="round" transform="{s.translate(0, size * 0.04)}">{spans}</text>')
            out.append(f'<text {common} fill="#ffffff" stroke="#ffffff" stroke-width="{s.num(size * 0.12)}" '
                       f'stroke-linejoin="round">{spans}</text>')
            out.append(f'<text {common} stroke="{s.INK}" stroke-width="{s.num(size * 0.025)}" '
                       f'stroke-linejoin="round">{spans}</text>')
    return "".join(out)


TW, TH = 600, 280  # the title as seen on screen


def ms_title():
    parts = [
        s.path(s.wave_d(60, TW - 60, TH - 40, 8, 90, 0.2), None, s.INK, 16),
        s.path(s.wave_d(60, TW - 60, TH - 40, 8, 90, 0.2), None, s.base("sky"), 9),
        title_lines(TW / 2, 112, 238, 124, 132),
        s.star(40, 44, 22, s.base("yellow"), rot=-12, width=s.THIN),
        s.star(TW - 36, 150, 18, s.base("yellow"), rot=14, width=s.THIN),
        s.sparkle(TW - 70, 40, 14, "#ffffff"),
        s.sparkle(28, 190, 11, "#ffffff"),
    ]
    return s.squeezed_document(TW, TH, *parts)


def beach():
    """Sand at the lower left, where the palm grows, low enough that the sailboat moored off
    it floats on the water in front."""
    sand = "M-10 778 L-10 648 C40 646 110 664 180 700 C230 726 270 750 300 778 Z"
    return (s.path("M-10 644 C50 640 120 660 190 696 C240 722 280 748 314 778", None, "#ffffff", 16, opacity=0.9) +
            s.path(sand, s.base("sand"), s.INK, s.LINE) +
            s.path("M-10 680 C40 680 100 694 150 716", None, s.light("sand"), 10) +
            s.ellipse(200, 748, 16, 8, s.shade("sand"), None, 0) +
            s.ellipse(40, 730, 22, 10, s.shade("sand"), None, 0) +
            s.star(246, 758, 12, s.base("orange"), rot=20, width=s.THIN, shine=False) +
            s.path("M96 752 q8 -16 16 0 q8 -16 16 0", None, s.base("pink"), 5))


def far_island(cx, w, h):
    y = H - HORIZON
    return (s.path(f"M{cx - w / 2} {y} Q{cx - w / 4} {y - h} {cx} {y - h} Q{cx + w / 4} {y - h} {cx + w / 2} {y} Z",
                   s.base("green"), s.INK, s.THIN) +
            s.path(f"M{cx - w / 3} {y - h * 0.35} Q{cx - w / 6} {y - h * 0.85} {cx} {y - h * 0.9}",
                   None, s.light("green"), 5))


def ms_bg():
    sea_top = H - HORIZON
    defs = (sky.sky_gradient("sky") +
            f'<linearGradient id="sea" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{s.SEA_LIGHT}"/>'
            f'<stop offset="0.25" stop-color="{s.SEA}"/><stop offset="1" stop-color="{s.SEA_DEEP}"/></linearGradient>')
    parts = [s.rect(0, 0, W, H, 0, "url(#sky)", None, 0),
             sky.sun(850, 170, 54),
             s.cloud(660, 110, 170, 80, seed=1, width=s.THIN + 1),
             s.cloud(760, 300, 150, 70, seed=2, width=s.THIN + 1),
             far_island(700, 180, 46), far_island(900, 260, 70), far_island(1000, 160, 40),
             s.path(s.wave_d(-10, W + 10, sea_top, 3, 80, 0, H + 10), "url(#sea)", None, 0),
             s.path(f"M0 {sea_top} L{W} {sea_top}", None, s.INK, s.THIN)]
    for i, y in enumerate(range(sea_top + 40, H, 60)):
        parts.append(s.path(s.wave_d(-10, W + 10, y, 4 + i, 120 + 30 * i, i * 0.37), None, s.SEA_LIGHT, 3 + i * 0.5,
                            opacity=0.7, stroke_dasharray=f"{60 + 20 * i} {50 + 10 * i}"))
    parts.append(beach())
    return s.document(W, H, *parts, defs=defs)


# The sailboat moored off the beach, on its own canvas centred at (165, 309).
SBW, SBH = 280, 330


def ms_boat():
    hull = "M16 262 L264 262 C254 296 228 312 200 314 L74 314 C44 312 24 292 16 262 Z"
    mast_x = 132
    parts = [
        s.rect(mast_x - 5, 20, 10, 250, 4, s.base("darkwood"), s.INK, s.THIN),
        s.path(f"M{mast_x + 10} 30 C{mast_x + 70} 90 {mast_x + 108} 170 {mast_x + 110} 240 L{mast_x + 10} 240 Z",
               "#ffffff", s.INK, s.LINE),
        s.path(f"M{mast_x + 10} 100 L{mast_x + 90} 100 M{mast_x + 10} 170 L{mast_x + 106} 170",
               None, s.base("sky"), 10),
        s.path(f"M{mast_x + 10} 30 C{mast_x + 70} 90 {mast_x + 108} 170 {mast_x + 110} 240 L{mast_x + 10} 240 Z",
               None, s.INK, s.LINE),
        s.path(f"M{mast_x - 10} 60 C{mast_x - 50} 120 {mast_x - 80} 190 {mast_x - 90} 240 L{mast_x - 10} 240 Z",
               s.base("yellow"), s.INK, s.LINE),
        s.path(f"M{mast_x - 20} 90 C{mast_x - 40} 130 {mast_x - 56} 170 {mast_x - 64} 210",
               None, s.light("yellow"), 7),
        s.path(f"M{mast_x - 5} 20 L{mast_x - 5} 4 L{mast_x + 30} 12 L{mast_x - 5} 20 Z", s.base("red"), s.INK, s.THIN),
        s.rect(6, 244, 268, 22, 10, s.base("wood"), s.INK, s.LINE),
        s.path(hull, s.base("navy"), s.INK, s.LINE),
        s.path("M34 282 L250 282", None, "#ffffff", 6),
        s.circle(90, 296, 8, "#9fe3ff", s.INK, s.THIN), s.circle(190, 296, 8, "#9fe3ff", s.INK, s.THIN),
        s.path(s.wave_d(22, SBW - 22, 312, 4, 50, 0.3), None, "#ffffff", 6),
    ]
    return s.document(SBW, SBH, *parts)


# A palm on its own canvas centred at (52, 219): the trunk's foot is on the beach. The canvas
# is wide enough for the fronds on both sides; TREE_DX moves the drawing into its middle.
TRW, TRH = 420, 438
TREE_DX = 85


def ms_tree():
    trunk = "M112 436 C116 340 124 240 150 120 L170 124 C150 240 144 340 146 436 Z"
    rings = "".join(s.path(f"M{s.num(116 + t * 32)} {s.num(420 - t * 300)} q14 8 30 0", None, s.shade("wood"), 4)
                    for t in [i / 9 for i in range(9)])
    fronds = []
    crown = (160, 116)
    # leaves drawn pointing right and drooping; the left ones are mirror images
    for ang, length, hue, left in ((-50, 112, "lime", False), (-10, 124, "green", False), (30, 104, "lime", False),
                                   (-50, 118, "green", True), (-10, 126, "lime", True), (30, 100, "green", True),
                                   (-80, 90, "green", False)):
        leaf = (f"M0 0 C{length * 0.35} -26 {length * 0.8} -22 {length} 26 "
                f"C{length * 0.72} 8 {length * 0.35} 10 0 10 Z")
        vein = f"M6 4 C{length * 0.4} -10 {length * 0.75} -6 {length * 0.92} 18"
        flip = "scale(-1 1)" if left else ""
        tf = f"{s.translate(*crown)} {flip} {s.rotate(ang)}"
        fronds.append(s.path(leaf, s.base(hue), s.INK, s.THIN + 1, transform=tf))
        fronds.append(s.path(vein, None, s.shade(hue), 3, transform=tf))
    coconuts = (s.circle(150, 130, 13, s.base("darkwood"), s.INK, s.THIN) +
                s.circle(172, 134, 12, s.base("darkwood"), s.INK, s.THIN) +
                s.circle(160, 148, 12, s.shade("darkwood"), s.INK, s.THIN))
    bush = s.blob([lambda f, st, w: s.circle(96, 420, 26, f, st, w),
                   lambda f, st, w: s.circle(130, 410, 30, f, st, w),
                   lambda f, st, w: s.circle(166, 422, 24, f, st, w)], s.base("green"))
    return s.document(TRW, TRH, s.group(s.path(trunk, s.base("wood"), s.INK, s.LINE), rings,
                                        s.path(trunk, None, s.INK, s.LINE), *fronds, coconuts, bush,
                                        s.path("M100 404 q10 -12 24 -8", None, s.light("green"), 5),
                                        transform=s.translate(TREE_DX, 0)))


# Wendo's boat on the menu: boat 1 at 0.7, drawn low on its canvas so that Wendo at
# (659, 432) stands with the gunwale across the chest.
BOAT_K = 0.7
BCW, BCH = 452, 484
BACK_AT, FRONT_AT = (667, 339), (669, 336)
HULL_SCREEN = (667, 391)  # where the hull's centre lands on screen


def boat_canvas_origin(at):
    """Top-left of the nested 637 x 542 hull drawing inside a canvas centred at `at`."""
    cx = BCW / 2 + (HULL_SCREEN[0] - at[0])
    cy = BCH / 2 - (HULL_SCREEN[1] - at[1])
    return cx - boats.W * BOAT_K / 2, cy - boats.H * BOAT_K / 2


def ms_boat_back():
    v = boats.VARIANTS[1]
    x, y = boat_canvas_origin(BACK_AT)
    # boat 1 with its cabin, so the child knows it again in boat selection (its flag would reach
    # past the top of this canvas);
    # Wendo stands tall in front of the cabin
    return s.document(BCW, BCH, *(s.place(doc, x, y, BOAT_K)
                                  for doc in (boats.hull_back(v), boats.cabin(v), boats.fan(v, 0))))


def ms_boat_part():
    v = boats.VARIANTS[1]
    x, y = boat_canvas_origin(FRONT_AT)
    rk = 0.62
    rx = BCW / 2 - captain.RW * rk / 2
    ry = y + (boats.H - boats.WATERLINE - 6) * BOAT_K - captain.RH * BOAT_K / 2
    return s.document(BCW, BCH, s.place(boats.hull_face(v), x, y, BOAT_K),
                      s.place(captain.ripple(3), rx, ry, rk, BOAT_K))


# Wendo waving, 1.15 times the deck size, on a canvas centred at (659, 432).
CH_K = 1.15
CHW, CHH = 300, 300


def ms_character(eyes_closed):
    bx, by = CHW / 2 - captain.BW * CH_K / 2, CHH / 2 - captain.BH * CH_K / 2
    # the waving arm, behind the shirt so its shoulder tucks in
    sx, sy = bx + 172 * CH_K, by + 178 * CH_K
    arm = (s.path(f"M{s.num(sx - 20)} {s.num(sy)} C{s.num(sx + 10)} {s.num(sy - 10)} {s.num(sx + 34)} {s.num(sy - 50)} "
                  f"{s.num(sx + 40)} {s.num(sy - 96)}", None, s.INK, 34) +
           s.path(f"M{s.num(sx - 20)} {s.num(sy)} C{s.num(sx + 10)} {s.num(sy - 10)} {s.num(sx + 34)} {s.num(sy - 50)} "
                  f"{s.num(sx + 40)} {s.num(sy - 96)}", None, "#ffffff", 24) +
           s.path(f"M{s.num(sx + 16)} {s.num(sy - 30)} l18 8", None, s.base("blue"), 7) +
           s.circle(sx + 42, sy - 112, 20, s.base("skin"), s.INK, s.LINE) +
           s.path(f"M{s.num(sx + 28)} {s.num(sy - 124)} l-6 -12 M{s.num(sx + 40)} {s.num(sy - 130)} l0 -14 "
                  f"M{s.num(sx + 52)} {s.num(sy - 126)} l6 -12", None, s.INK, 4) +
           s.path(f"M{s.num(sx + 70)} {s.num(sy - 150)} q10 10 6 26 M{s.num(sx + 82)} {s.num(sy - 160)} q14 16 8 38",
                  None, s.base("sky"), 4))
    layers = [captain.body(), captain.face("happy")]
    if eyes_closed:
        layers.insert(1, captain.eye_close())
    pieces = [arm] + [s.place(doc, bx, by, CH_K) for doc in layers]
    if not eyes_closed:
        gx = bx + (captain.EYEBALL[0] - 28) * CH_K
        gy = by + (captain.EYEBALL[1] - 12) * CH_K
        pieces.insert(3, s.place(captain.eyeball(), gx, gy, CH_K))
    return s.document(CHW, CHH, *pieces)


# Buttons. The game squeezes them to 0.8 wide, so they are drawn in screen proportions.
def play_button():
    w, h = 176, 160
    lip = 12
    m = s.LINE / 2 + 1
    r = 44
    tri = f"M{w / 2 - 26} {h * 0.2} L{w / 2 + 38} {(h - lip) / 2} L{w / 2 - 26} {h * 0.8 - lip} Z"
    parts = [
        s.rect(m, m + lip, w - 2 * m, h - 2 * m - lip, r, s.shade("green"), s.INK, s.LINE),
        s.rect(m, m, w - 2 * m, h - 2 * m - lip, r, s.base("green"), s.INK, s.LINE),
        s.rect(m + 18, m + 10, w - 2 * m - 36, 22, 11, s.light("green"), None, 0, opacity=0.8),
        s.path(tri, "#ffffff", s.INK, s.LINE, transform=s.translate(0, 0)),
    ]
    return s.squeezed_document(w, h, *parts)


SW = 76  # the switches as seen on screen


def note_icon(c):
    return (s.path(f"M{c - 14} {c + 10} L{c - 14} {c - 18} L{c + 16} {c - 24} L{c + 16} {c + 4}", None, s.INK, 9) +
            s.path(f"M{c - 14} {c + 10} L{c - 14} {c - 18} L{c + 16} {c - 24} L{c + 16} {c + 4}", None, "#ffffff", 4) +
            s.ellipse(c - 20, c + 11, 9, 7, "#ffffff", s.INK, s.THIN) +
            s.ellipse(c + 10, c + 5, 9, 7, "#ffffff", s.INK, s.THIN))


def speaker_icon(c):
    return (s.path(f"M{c - 22} {c - 9} L{c - 12} {c - 9} L{c + 2} {c - 22} L{c + 2} {c + 18} L{c - 12} {c + 5} "
                   f"L{c - 22} {c + 5} Z", "#ffffff", s.INK, s.THIN + 0.5) +
            s.path(f"M{c + 10} {c - 10} Q{c + 18} {c - 2} {c + 10} {c + 6} M{c + 16} {c - 18} Q{c + 30} {c - 2} {c + 16} {c + 14}",
                   None, "#ffffff", 4.5))


def switch(icon, on):
    c = (SW - SW * 0.07) / 2
    mark = ""
    if not on:
        mark = (s.path(f"M{c - 22} {c - 22} L{c + 22} {c + 22}", None, s.INK, 12) +
                s.path(f"M{c - 22} {c - 22} L{c + 22} {c + 22}", None, s.base("red"), 6))
    return s.squeezed_document(SW, SW, s.round_button(SW, "blue" if on else "grey", icon(c) + mark))


# Splash screens.
def studio_splash():
    defs = ('<radialGradient id="bg" cx="0.5" cy="0.45" r="0.75"><stop offset="0" stop-color="#fff7d6"/>'
            '<stop offset="1" stop-color="#ffc86b"/></radialGradient>')
    cx, base_y = W / 2, 470
    beams = "".join(s.path(f"M{cx} 214 L{cx + dx} {214 + dy} L{cx + dx} {214 - dy} Z", "#fffbe6", None, 0, opacity=0.8)
                    for dx, dy in ((-330, 70), (330, 70)))
    tower = (s.path(f"M{cx - 52} {base_y} L{cx - 34} 250 L{cx + 34} 250 L{cx + 52} {base_y} Z", "#ffffff", s.INK, s.LINE) +
             s.path(f"M{cx - 46} 400 L{cx + 46} 400 L{cx + 43} 360 L{cx - 43} 360 Z", s.base("red"), None, 0) +
             s.path(f"M{cx - 40} 320 L{cx + 40} 320 L{cx + 37} 284 L{cx - 37} 284 Z", s.base("red"), None, 0) +
             s.path(f"M{cx - 52} {base_y} L{cx - 34} 250 L{cx + 34} 250 L{cx + 52} {base_y} Z", None, s.INK, s.LINE) +
             s.rect(cx - 44, 238, 88, 16, 6, s.base("navy"), s.INK, s.THIN + 1) +
             s.rect(cx - 30, 186, 60, 54, 10, s.base("yellow"), s.INK, s.LINE) +
             s.path(f"M{cx - 40} 188 Q{cx} 140 {cx + 40} 188 Z", s.base("red"), s.INK, s.LINE) +
             s.circle(cx, 148, 8, s.base("yellow"), s.INK, s.THIN) +
             s.rect(cx - 12, 420, 24, 50, 10, s.base("blue"), s.INK, s.THIN))
    isle = (s.path(f"M{cx - 200} {base_y + 20} Q{cx} {base_y - 40} {cx + 200} {base_y + 20} Z", s.base("green"), s.INK, s.LINE) +
            s.path(s.wave_d(cx - 260, cx + 260, base_y + 14, 6, 60, 0, base_y + 60), s.SEA, s.INK, s.LINE))
    return s.document(W, H, s.rect(0, 0, W, H, 0, "url(#bg)", None, 0), beams, isle, tower,
                      s.text(cx, 610, "Little Lighthouse Games", 64, s.base("navy"), "#ffffff", 10),
                      s.text(cx, 672, "made for little captains", 34, s.base("orange"), "#ffffff", 7),
                      defs=defs)


def game_splash():
    """The game's own splash: the title over Wendo sailing, drawn for 0.8 x 1 display."""
    defs = (sky.sky_gradient("sky2") +
            f'<linearGradient id="sea2" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{s.SEA}"/>'
            f'<stop offset="1" stop-color="{s.SEA_DEEP}"/></linearGradient>')
    v = boats.VARIANTS[1]
    k = 0.72
    bx, by = W / 2 - boats.W * k / 2 + 40, 300
    hull_c = (bx + boats.W * k / 2, by + boats.H * k / 2)
    cap_x = hull_c[0] + (312 - boats.W / 2) * k - captain.BW * k / 2
    cap_y = hull_c[1] - (291 - boats.H / 2) * k - captain.BH * k / 2
    cap = [s.place(d, cap_x, cap_y, k) for d in (captain.body(), captain.face("happy"))]
    cap.append(s.place(captain.eyeball(), cap_x + (captain.EYEBALL[0] - 28) * k, cap_y + (captain.EYEBALL[1] - 12) * k, k))
    ripple_x = bx + (273 - captain.RW / 2) * k
    ripple_y = by + (boats.H - 158 - captain.RH / 2) * k
    body = [
        s.rect(0, 0, W, H, 0, "url(#sky2)", None, 0),
        sky.sun(880, 120, 56),
        s.cloud(150, 330, 200, 90, seed=3, width=s.THIN + 1),
        s.cloud(900, 300, 170, 80, seed=4, width=s.THIN + 1),
        s.path(s.wave_d(-10, W + 10, 470, 6, 120, 0, H + 10), "url(#sea2)", s.INK, s.LINE),
        s.path(s.wave_d(-10, W + 10, 560, 5, 150, 0.4), None, s.SEA_LIGHT, 4, opacity=0.7),
        s.path(s.wave_d(-10, W + 10, 680, 6, 200, 0.7), None, s.SEA_LIGHT, 4, opacity=0.6),
        s.place(boats.hull_back(v), bx, by, k), s.place(boats.cabin(v), bx, by, k),
        s.place(boats.fan(v, 0), bx, by, k), s.place(boats.flag(v, 2), bx, by, k),
        *cap,
        s.place(boats.hull_face(v), bx, by, k),
        s.place(captain.ripple(0), ripple_x, ripple_y, k),
        title_lines(W / 2, 150, 262, 120, 130),
    ]
    return s.squeezed_document(W, H, *body, defs=defs)


def pictures():
    return {
        "QX_SpaceScreenLandscape.png": studio_splash(),
        "SpaceScreenLandscape.png": game_splash(),
        "MS_BG.png": ms_bg(),
        "MS_boat.png": ms_boat(),
        "MS_Tree.png": ms_tree(),
        "MS_Title.png": ms_title(),
        "MS_boat_back.png": ms_boat_back(),
        "MS_ch_1.png": ms_character(False),
        "MS_ch_2.png": ms_character(True),
        "MS_boat_part.png": ms_boat_part(),
        "Ms_Btn_play.png": play_button(),
        "MS_Btn_music_on.png": switch(note_icon, True),
        "MS_Btn_music_off.png": switch(note_icon, False),
        "MS_Btn_sound_on.png": switch(speaker_icon, True),
        "MS_Btn_sound_off.png": switch(speaker_icon, False),
    }
