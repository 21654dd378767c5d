"""Boat selection: the shore behind the fleet, the arrows, the sticker panel, the continue
button.

Screen layout (y up): the shore at (513, 385) behind the sea (whose horizon is at y 432 here
and at y 516 in the two shore missions that reuse it); the middle boat at (497, 488); boat
arrows at (93, 410) and (893, 410); the sticker panel at (510, 104) with slots at x 334, 502,
684 (y 138) and palette arrows at x 176 and 854 (y 140); continue at (967, 720).
"""

import style as s

W, H = 1024, 768
AT = (513, 385)


def sy(y):
    """Screen y to the backdrop's SVG y (it is placed 1 pt above the screen centre)."""
    return H / 2 - (y - AT[1])


def sx(x):
    return W / 2 + (x - AT[0])


def house(x, base, w, h, wall, roof_hue, door=True):
    top = base - h
    out = [s.rect(x, top, w, h, 6, s.base(wall), s.INK, s.LINE),
           s.rect(x + w - w * 0.22, top + 4, w * 0.2, h - 8, 4, s.shade(wall), None, 0),
           s.path(s.poly_d([(x - 12, top + 4), (x + w / 2, top - h * 0.55), (x + w + 12, top + 4)]),
                  s.base(roof_hue), s.INK, s.LINE),
           s.path(f"M{x + 6} {top - 4} L{x + w / 2} {top - h * 0.45}", None, s.light(roof_hue), 6)]
    ww = w * 0.26
    out.append(s.rect(x + w * 0.14, top + h * 0.2, ww, ww, 5, "#9fe3ff", s.INK, s.THIN))
    if door:
        out.append(s.rect(x + w * 0.56, top + h * 0.42, w * 0.28, h * 0.58, 8, s.base("darkwood"), s.INK, s.THIN))
    else:
        out.append(s.rect(x + w * 0.56, top + h * 0.2, ww, ww, 5, "#9fe3ff", s.INK, s.THIN))
    return "".join(out)


def tree(x, base, r, hue="green"):
    return (s.rect(x - 6, base - r * 1.4, 12, r * 1.4, 4, s.base("darkwood"), s.INK, s.THIN) +
            s.blob([lambda f, st, w: s.circle(x, base - r * 1.9, r, f, st, w),
                    lambda f, st, w: s.circle(x - r * 0.6, base - r * 1.4, r * 0.7, f, st, w),
                    lambda f, st, w: s.circle(x + r * 0.6, base - r * 1.4, r * 0.7, f, st, w)], s.base(hue), s.INK, s.THIN + 1) +
            s.circle(x - r * 0.35, base - r * 2.2, r * 0.25, s.light(hue), None, 0))


def lighthouse(x, base, h):
    top = base - h
    return (s.path(s.poly_d([(x - 30, base), (x - 18, top), (x + 18, top), (x + 30, base)]), "#ffffff", s.INK, s.LINE) +
            s.path(s.poly_d([(x - 27, base - h * 0.3), (x - 24, base - h * 0.5), (x + 24, base - h * 0.5), (x + 27, base - h * 0.3)]),
                   s.base("red"), None, 0) +
            s.path(s.poly_d([(x - 22, base - h * 0.7), (x - 20, base - h * 0.86), (x + 20, base - h * 0.86), (x + 22, base - h * 0.7)]),
                   s.base("red"), None, 0) +
            s.path(s.poly_d([(x - 30, base), (x - 18, top), (x + 18, top), (x + 30, base)]), None, s.INK, s.LINE) +
            s.rect(x - 16, top - 30, 32, 30, 6, s.base("yellow"), s.INK, s.THIN + 1) +
            s.path(f"M{x - 22} {top - 28} Q{x} {top - 58} {x + 22} {top - 28} Z", s.base("red"), s.INK, s.THIN + 1))


def backdrop():
    """The shore: hills, a little harbour town and a lighthouse. Everything below the land's
    foot is hidden by the sea, so the land runs down to the bottom; the sky is left clear."""
    hills_far = s.smooth_d([(-20, sy(545)), (120, sy(600)), (300, sy(575)), (520, sy(610)), (740, sy(580)),
                            (920, sy(605)), (1050, sy(570)), (1050, H + 10), (-20, H + 10)], tension=0.8)
    hills = s.smooth_d([(-20, sy(515)), (160, sy(565)), (360, sy(530)), (560, sy(552)), (760, sy(525)),
                        (940, sy(560)), (1050, sy(530)), (1050, H + 10), (-20, H + 10)], tension=0.8)
    town = s.group(
        tree(40, 520, 20), tree(250, 522, 16),
        house(80, 520, 62, 50, "yellow", "red"),
        house(150, 522, 48, 40, "pink", "blue", door=False),
        house(720, 522, 54, 46, "sky", "orange"),
        house(786, 524, 62, 52, "white", "green"),
        tree(880, 524, 18), tree(600, 522, 18),
        transform=s.translate(0, sy(520) - 520))
    parts = [
        s.path(hills_far, s.light("green"), s.INK, s.THIN + 1),
        s.path(hills, s.base("lime"), s.INK, s.LINE),
        s.rect(-10, sy(470), W + 20, H, 0, s.base("sand"), None, 0),
        s.path(f"M-10 {sy(470)} L{W + 10} {sy(470)}", None, s.INK, s.THIN),
        town,
        lighthouse(975, sy(495), 120),
        s.path(f"M330 {sy(505)} q20 -14 40 0 q20 -14 40 0", None, s.shade("lime"), 5),
        s.path(f"M470 {sy(512)} q16 -12 32 0", None, s.shade("lime"), 5),
    ]
    return s.document(W, H, *parts)


# Arrows, drawn in screen proportions (the game squeezes them to 0.8 wide).
AW = 100


def arrow_button(forward):
    c = (AW - AW * 0.07) / 2
    d = f"M{c - 14} {c - 26} L{c + 22} {c} L{c - 14} {c + 26} Z"
    icon = s.path(d, "#ffffff", s.INK, s.LINE)
    body = s.round_button(AW, "yellow", icon)
    if not forward:
        body = s.group(body, transform=f"translate({AW} 0) scale(-1 1)")
    return s.squeezed_document(AW, AW, body)


# The sticker panel: three wells for the palette page, room for the palette arrows.
PW, PH = 820, 208
PANEL_AT = (510, 104)
SLOTS = (334, 502, 684)
SLOT_Y = 138


def sticker_panel():
    ox, oy = PANEL_AT[0] - PW / 2, PANEL_AT[1] - PH / 2  # screen position of the panel's lower-left
    m = s.EDGE
    parts = [
        s.rect(m, m + 10, PW - 2 * m, PH - 2 * m - 10, 40, s.shade("navy"), s.INK, s.LINE),
        s.rect(m, m, PW - 2 * m, PH - 2 * m - 10, 40, s.base("navy"), s.INK, s.LINE),
        s.rect(m + 24, m + 10, PW - 2 * m - 48, 14, 7, s.light("navy"), None, 0, opacity=0.6),
        s.path(s.wave_d(40, PW - 40, PH - 44, 5, 70, 0.2), None, s.light("navy"), 6, opacity=0.7),
    ]
    cy = PH - (SLOT_Y - oy)
    for x in SLOTS:
        cx = x - ox
        # the slots keep clear of the panel's top edge
        parts.append(s.rect(cx - 76, cy - 64, 152, 134, 34, s.shade("navy"), None, 0))
        parts.append(s.rect(cx - 72, cy - 62, 144, 130, 30, s.light("sky"), s.INK, s.THIN + 1))
        parts.append(s.path(f"M{cx - 52} {cy - 52} L{cx - 20} {cy - 52}", None, "#ffffff", 6, opacity=0.8))
    for x, y, r in ((96, 40, 12), (PW - 96, 40, 12), (PW / 2 - 4, 24, 9)):
        parts.append(s.star(x, y, r, s.base("yellow"), width=s.THIN, shine=False))
    return s.document(PW, PH, *parts)


def continue_button():
    w, h = 114, 96
    lip = 9
    m = s.EDGE
    bh = h - 2 * m - lip
    tick = f"M{w * 0.26} {m + bh * 0.52} L{w * 0.44} {m + bh * 0.74} L{w * 0.76} {m + bh * 0.28}"
    parts = [
        s.rect(m, m + lip, w - 2 * m, bh, 30, s.shade("green"), s.INK, s.LINE),
        s.rect(m, m, w - 2 * m, bh, 30, s.base("green"), s.INK, s.LINE),
        s.rect(m + 14, m + 8, w - 2 * m - 28, 14, 7, s.light("green"), None, 0, opacity=0.8),
        s.path(tick, None, s.INK, 22),
        s.path(tick, None, "#ffffff", 12),
    ]
    return s.squeezed_document(w, h, *parts)


def pictures():
    return {
        "boat_selectiobg.png": backdrop(),
        "BSV_Btn_next.png": arrow_button(True),
        "BSV_Btn_previous.png": arrow_button(False),
        "Sticker_Panel.png": sticker_panel(),
        "ContinueBtn.png": continue_button(),
    }
