"""Pieces every scene repeats: talking clouds, the tutorial hand, the back button and the
sticker reward's gift box and rays."""

import math

import style as s

# Talking clouds: the label is centred at (136, 94), the canvas centre, and the tail tip is
# the sprite's anchor: 10 % of the width for Wendo's cloud, 80 % for the other speaker's.
CW, CH = 272, 188


def talking_cloud(tail_frac):
    tip_x = CW * tail_frac
    body_top, body_bottom = 6, 160
    # a soft puffy balloon: a rounded body with scallops along its rim, and a curled tail
    pieces = [lambda f, st, w: s.rect(10, body_top + 12, CW - 20, body_bottom - body_top - 24, 56, f, st, w)]
    n_top = 6
    for i in range(n_top):
        x = 34 + i * (CW - 68) / (n_top - 1)
        pieces.append(lambda f, st, w, x=x: s.circle(x, body_top + 28, 24, f, st, w))
        pieces.append(lambda f, st, w, x=x: s.circle(x, body_bottom - 26, 22, f, st, w))
    for y in (60, 100):
        pieces.append(lambda f, st, w, y=y: s.circle(30, y, 22, f, st, w))
        pieces.append(lambda f, st, w, y=y: s.circle(CW - 30, y, 22, f, st, w))
    side = 1 if tail_frac < 0.5 else -1
    base_x = tip_x + side * 34
    tail = (f"M{s.num(base_x - 22)} {body_bottom - 14} Q{s.num(base_x - 4)} {body_bottom + 6} "
            f"{s.num(tip_x)} {CH - 7} Q{s.num(base_x + side * 2 + 14)} {body_bottom + 10} "
            f"{s.num(base_x + 24)} {body_bottom - 14} Z")
    pieces.append(lambda f, st, w: s.path(tail, f, st, w))
    out = s.blob(pieces, "#ffffff", s.INK, s.LINE)
    # a shine top-left keeps it from looking flat
    out += s.path("M30 46 Q38 26 62 22", None, "#dcefff", 6)
    return s.document(CW, CH, out)


# The tutorial hand: a white cartoon glove pointing up, fingertip on the top edge at 30 %.
HW, HH = 100, 130


def hand():
    tip = HW * 0.3
    glove = "#ffffff"
    finger = s.rect(tip - 12, 3, 24, 70, 12, glove, s.INK, s.LINE)
    palm_d = ("M14 62 C10 80 12 104 26 118 C40 128 70 128 82 116 C94 104 96 86 92 70 "
              "C90 60 80 56 72 60 C70 52 60 48 52 54 C48 48 38 46 34 52 Z")
    thumb_d = "M20 78 C6 74 2 88 10 96 C16 102 24 100 28 96 Z"
    parts = [
        s.path(thumb_d, glove, s.INK, s.LINE),
        s.path(palm_d, glove, s.INK, s.LINE),
        finger,
        # knuckle lines of the curled fingers
        s.path("M50 56 Q54 70 50 82", None, s.INK, s.THIN),
        s.path("M70 60 Q74 74 70 86", None, s.INK, s.THIN),
        s.path("M26 96 Q52 104 86 94", None, s.INK, s.THIN),
        # cuff
        s.path("M26 116 C40 124 70 124 82 114 L86 126 C70 132 40 132 22 126 Z", s.base("sky"), s.INK, s.THIN + 1),
        s.path(f"M{s.num(tip - 5)} 14 L{s.num(tip - 5)} 40", None, "#dcefff", 4),
    ]
    return s.document(HW, HH, *parts)


def back_button():
    w = 86
    arrow = "M20 40 L44 18 L44 30 L64 30 L64 50 L44 50 L44 62 Z"
    icon = s.path(arrow, "#ffffff", s.INK, s.THIN + 1)
    # mostly shown squeezed to 0.8 wide, in a few scenes at full width: stretch it half way
    return s.squeezed_document(w, w, s.round_button(w, "orange", icon), stretch=1.12)


# Gift box of the sticker reward: closed and open on one canvas.
GW, GH = 136, 148


def gift(open_):
    red, ribbon = "red", "yellow"
    bx, by, bw, bh = 14, 70, 108, 72
    parts = []
    if open_:
        # light bursting out of the open box
        for a in (-40, -14, 12, 38):
            parts.append(s.path(f"M{GW / 2} {by + 6} L{GW / 2 - 14} 6 L{GW / 2 + 14} 6 Z", "#fff3a0", None, 0,
                                opacity=0.95, transform=s.rotate(a, GW / 2, by + 6)))
        for (x, y, r) in ((24, 20, 9), (116, 36, 8), (88, 10, 6)):
            parts.append(s.sparkle(x, y, r, "#ffffff", 2.2))
    parts.append(s.rect(bx, by, bw, bh, 10, s.base(red), s.INK, s.LINE))
    parts.append(s.rect(bx + bw - 24, by + 4, 20, bh - 8, 6, s.shade(red), None, 0))
    parts.append(s.rect(GW / 2 - 11, by, 22, bh, 0, s.base(ribbon), s.INK, s.THIN))
    if open_:
        lid = s.group(
            s.rect(6, 40, 124, 26, 8, s.base(red), s.INK, s.LINE),
            s.rect(GW / 2 - 12, 40, 24, 26, 0, s.base(ribbon), s.INK, s.THIN),
            # tipped back far enough to read as open, and still inside the picture's top edge
            transform=s.translate(7, 8) + " " + s.rotate(-18, 8, 66))
        parts.append(lid)
    else:
        parts.append(bow(GW / 2, 42))
        parts.append(s.rect(6, 50, 124, 26, 8, s.base(red), s.INK, s.LINE))
        parts.append(s.rect(12, 54, 60, 6, 3, s.light(red), None, 0))
        parts.append(s.rect(GW / 2 - 12, 50, 24, 26, 0, s.base(ribbon), s.INK, s.THIN))
    return s.document(GW, GH, *parts)


def bow(cx, cy):
    y = s.base("yellow")
    return (s.path(f"M{cx} {cy + 8} C{cx - 40} {cy - 30} {cx - 52} {cy + 8} {cx - 8} {cy + 10} Z", y, s.INK, s.THIN + 1) +
            s.path(f"M{cx} {cy + 8} C{cx + 40} {cy - 30} {cx + 52} {cy + 8} {cx + 8} {cy + 10} Z", y, s.INK, s.THIN + 1) +
            s.circle(cx, cy + 8, 8, s.shade("yellow"), s.INK, s.THIN))


def sticker_rays():
    size = 700
    c = size / 2
    n = 18
    wedges = []
    for i in range(n):
        a0 = math.radians(i * 360 / n)
        a1 = math.radians(i * 360 / n + 360 / n / 2)
        r = c
        wedges.append(f"M{c} {c} L{s.num(c + r * math.cos(a0))} {s.num(c + r * math.sin(a0))} "
                      f"L{s.num(c + r * math.cos(a1))} {s.num(c + r * math.sin(a1))} Z")
    defs = ('<radialGradient id="glow" cx="0.5" cy="0.5" r="0.5">'
            '<stop offset="0" stop-color="#fffbe0" stop-opacity="1"/>'
            '<stop offset="0.35" stop-color="#ffe566" stop-opacity="0.85"/>'
            '<stop offset="1" stop-color="#ffd23d" stop-opacity="0"/></radialGradient>'
            '<radialGradient id="core" cx="0.5" cy="0.5" r="0.5">'
            '<stop offset="0" stop-color="#ffffff" stop-opacity="0.9"/>'
            '<stop offset="1" stop-color="#fff3a0" stop-opacity="0"/></radialGradient>')
    return s.document(size, size,
                      s.path(" ".join(wedges), "url(#glow)", None, 0),
                      s.circle(c, c, c * 0.45, "url(#core)", None, 0),
                      defs=defs)


def pictures():
    return {
        "talking_cloud_left.png": talking_cloud(0.10),
        "talking_cloud_right.png": talking_cloud(0.80),
        "Hand_Indication.png": hand(),
        "Back_Btn.png": back_button(),
        "Gift_Closed_Box.png": gift(False),
        "Gift_Open_Box.png": gift(True),
        "Sticker_Rays.png": sticker_rays(),
    }
