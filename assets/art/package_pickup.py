"""Package pickup: the harbour post office on its pier, the boy who hands over the package,
and the four packages (puppy, fruit, gift, letter), each with a face.

Screen layout (y up): the house picture is centred at (83, 451) and carries the pier, which
runs out to x 560 with its deck at y 300-385; the boy stands on it at (416, 472), squeezed to
0.8 wide, his head top just under his cloud's tail at (472, 568); the package waits at
(260, 364), also squeezed to 0.8. On a boat's deck the package sits at (213, 205) of the hull,
where only its top half shows over the gunwale, so the faces are in the upper half.
"""

import style as s

# The house and pier.
HW, HH = 960, 440
HOUSE_AT = (83, 451)


def hx(x):
    return x - HOUSE_AT[0] + HW / 2


def hy(y):
    return HH / 2 - (y - HOUSE_AT[1])


DECK_FRONT, DECK_BACK, DECK_END = 300, 385, 560


def pier():
    x0, x1 = hx(-40), hx(DECK_END)
    front, back = hy(DECK_FRONT), hy(DECK_BACK)
    parts = []
    for x in (20, 170, 330, 500):
        px = hx(x)
        parts.append(s.rect(px - 13, front, 26, hy(238) - front, 6, s.shade("darkwood"), s.INK, s.LINE))
        parts.append(s.ellipse(px, hy(240), 26, 7, "#ffffff", s.INK, s.THIN, opacity=0.9))
    parts.append(s.rect(x0, back, x1 - x0, front - back, 8, s.base("wood"), s.INK, s.LINE))
    for i in range(1, 5):
        y = back + (front - back) * i / 5
        parts.append(s.path(f"M{s.num(x0 + 6)} {s.num(y)} L{s.num(x1 - 6)} {s.num(y)}", None, s.shade("wood"), 3))
    parts.append(s.path(f"M{s.num(x0 + 10)} {s.num(back + 6)} L{s.num(x1 - 10)} {s.num(back + 6)}",
                        None, s.light("wood"), 4))
    parts.append(s.rect(x0, front - 4, x1 - x0, 22, 6, s.shade("wood"), s.INK, s.LINE))
    # a bollard with a coil of rope at the pier's end
    bx = hx(535)
    parts.append(s.rect(bx - 14, hy(352), 28, 36, 8, s.base("grey"), s.INK, s.THIN + 1))
    parts.append(s.ellipse(bx, hy(352), 18, 7, s.light("grey"), s.INK, s.THIN + 1))
    parts.append(s.ellipse(bx, hy(326), 26, 8, None, s.base("sand"), 6))
    return "".join(parts)


def post_office():
    left, right = hx(-70), hx(175)
    base, top = hy(DECK_BACK - 6), hy(580)
    parts = [
        s.rect(left, top, right - left, base - top, 8, s.base("sky"), s.INK, s.LINE),
        s.rect(right - 40, top + 6, 34, base - top - 12, 6, s.shade("sky"), None, 0),
    ]
    for i in range(1, 6):
        y = top + (base - top) * i / 6
        parts.append(s.path(f"M{s.num(left + 4)} {s.num(y)} L{s.num(right - 4)} {s.num(y)}", None, s.shade("sky"), 3))
    roof = s.poly_d([(left - 24, top + 10), ((left + right) / 2 - 20, hy(668)), (right + 24, top + 10)])
    parts += [
        s.path(roof, s.base("red"), s.INK, s.LINE),
        s.path(f"M{s.num(left)} {s.num(top - 6)} L{s.num((left + right) / 2 - 20)} {s.num(hy(650))}",
               None, s.light("red"), 8),
        # door and window
        s.rect(hx(70), hy(500), 66, hy(DECK_BACK - 6) - hy(500), 10, s.base("darkwood"), s.INK, s.LINE),
        s.circle(hx(126), hy(440), 5, s.base("yellow"), s.INK, 2),
        s.rect(hx(-20), hy(540), 66, 56, 10, "#9fe3ff", s.INK, s.LINE),
        s.path(f"M{s.num(hx(-20) + 33)} {s.num(hy(540))} L{s.num(hx(-20) + 33)} {s.num(hy(540) + 56)}", None, s.INK, s.THIN),
        s.path(f"M{s.num(hx(-8))} {s.num(hy(500))} L{s.num(hx(8))} {s.num(hy(530))}", None, "#ffffff", 5),
        s.rect(hx(-28), hy(486), 82, 18, 6, s.base("wood"), s.INK, s.THIN + 1),
    ]
    for i, hue in enumerate(("pink", "yellow", "red")):
        parts.append(s.circle(hx(-14 + i * 26), hy(492), 9, s.base(hue), s.INK, 2.4))
    # the sign: a letter, so even a child who can't read knows it is where parcels come from
    sx, sy = (left + right) / 2 - 20, hy(598)
    parts += [
        s.rect(sx - 46, sy - 26, 92, 52, 10, s.base("yellow"), s.INK, s.LINE),
        s.rect(sx - 26, sy - 15, 52, 32, 4, "#ffffff", s.INK, s.THIN),
        s.path(f"M{sx - 26} {sy - 15} L{sx} {sy + 4} L{sx + 26} {sy - 15}", None, s.INK, s.THIN),
    ]
    # a life ring on the wall
    rx, ry = hx(152), hy(520)
    parts += [s.circle(rx, ry, 20, None, s.INK, 14), s.circle(rx, ry, 20, None, "#ffffff", 9),
              s.circle(rx, ry, 20, None, s.base("red"), 9, stroke_dasharray="15.7 15.7", stroke_linecap="butt")]
    # crates by the door
    for x, y, w in ((hx(190), hy(372), 46), (hx(196), hy(410), 36)):
        parts.append(s.rect(x, y, w, w * 0.82, 5, s.base("wood"), s.INK, s.THIN + 1))
        parts.append(s.path(f"M{s.num(x)} {s.num(y)} L{s.num(x + w)} {s.num(y + w * 0.82)}", None, s.shade("wood"), 3))
    return "".join(parts)


def house_picture():
    return s.document(HW, HH, pier(), post_office())


# The boy on the pier, drawn in screen proportions (shown at 0.8 wide).
BW, BH = 150, 200
# The hair, the shoes and the pointing hand reach the 150 x 200 box the boy is drawn on.
BOY_PAD = 6
BOY_SKIN = "skin3"
BOY_EYES = ((66, 56), (94, 56))
BOY_EYE_R = 10


def boy():
    skin = s.base(BOY_SKIN)
    parts = [
        # legs, shoes
        s.rect(52, 160, 16, 30, 6, skin, s.INK, s.THIN + 1), s.rect(82, 160, 16, 30, 6, skin, s.INK, s.THIN + 1),
        s.rect(42, 184, 30, 14, 7, s.base("red"), s.INK, s.THIN + 1),
        s.rect(80, 184, 32, 14, 7, s.base("red"), s.INK, s.THIN + 1),
        # arms: one on the hip, one pointing down-left at the package
        s.path("M40 106 Q14 124 10 150", None, s.INK, 20), s.path("M40 106 Q14 124 10 150", None, skin, 12),
        s.circle(10, 152, 9, skin, s.INK, s.THIN + 1),
        s.path("M112 106 Q136 124 118 146", None, s.INK, 20), s.path("M112 106 Q136 124 118 146", None, skin, 12),
        # shorts and shirt
        s.path("M44 146 L108 146 L112 170 L80 170 L76 158 L72 170 L40 170 Z", s.base("blue"), s.INK, s.THIN + 1),
        s.path("M34 112 C36 98 52 92 76 92 C100 92 116 98 118 112 L112 150 L40 150 Z", s.base("green"), s.INK, s.LINE),
        s.path("M62 94 Q76 108 90 94", None, s.INK, s.THIN),
        s.star(76, 124, 12, s.base("yellow"), width=2.4, shine=False),
        # head
        s.ellipse(34, 58, 9, 12, skin, s.INK, s.THIN + 1),
        s.ellipse(118, 58, 9, 12, skin, s.INK, s.THIN + 1),
        s.circle(76, 52, 42, skin, s.INK, s.LINE),
        s.blob([lambda f, st, w, c=c: s.circle(c[0], c[1], c[2], f, st, w)
                for c in ((46, 28, 15), (64, 19, 15), (86, 18, 15), (106, 26, 14), (40, 42, 10), (112, 40, 10))],
               s.base("hair"), s.INK, s.THIN + 1),
        s.path(f"M88 92 Q110 88 114 64", None, s.shade(BOY_SKIN), 6, opacity=0.6),
    ]
    for ex, ey in BOY_EYES:
        parts.append(s.eye(ex, ey, BOY_EYE_R, (0.3, 0.15)))
    parts += [s.cheeks(80, 72, 30, 7), s.ellipse(82, 66, 6, 5, s.shade(BOY_SKIN), None, 0),
              s.mouth(80, 78, 26, "happy")]
    return s.grown(BW, BH, BOY_PAD, *parts, make=s.squeezed_document)


def boy_eye_close():
    return s.grown(BW, BH, BOY_PAD, *(s.eye_closed(ex, ey, BOY_EYE_R, s.base(BOY_SKIN)) for ex, ey in BOY_EYES),
                   make=s.squeezed_document)


# Packages: one 120 x 110 canvas per kind, shared by the object, its shadow and its lids.
PW, PH = 120, 110


def puppy():
    fur, ear = s.base("sand"), s.base("darkwood")
    eyes = ((48, 36), (72, 36))
    parts = [
        s.path("M86 96 Q108 84 104 64", None, s.INK, 12), s.path("M86 96 Q108 84 104 64", None, fur, 6),  # tail
        s.ellipse(60, 84, 34, 22, fur, s.INK, s.LINE),
        s.ellipse(44, 100, 12, 7, s.light("sand"), s.INK, s.THIN), s.ellipse(76, 100, 12, 7, s.light("sand"), s.INK, s.THIN),
        s.path("M36 60 Q60 72 84 60", None, s.base("red"), 8), s.circle(60, 68, 6, s.base("yellow"), s.INK, 2),
        s.path("M28 18 C8 22 8 50 20 58 C28 54 32 38 34 26 Z", ear, s.INK, s.THIN + 1),
        s.path("M92 18 C112 22 112 50 100 58 C92 54 88 38 86 26 Z", ear, s.INK, s.THIN + 1),
        s.ellipse(60, 36, 32, 28, fur, s.INK, s.LINE),
        s.ellipse(42, 22, 9, 6, s.light("sand"), None, 0),
        s.ellipse(60, 50, 14, 10, s.light("sand"), None, 0),
        s.ellipse(60, 45, 6, 4.5, s.INK, None, 0),
        s.path("M52 52 Q56 57 60 52 Q64 57 68 52", None, s.INK, 2.4),
        s.path("M57 55 Q60 64 63 55 Z", "#ff6f7d", s.INK, 1.6),
    ]
    parts += [s.eye(x, y, 7, (0.1, 0.2)) for x, y in eyes]
    return parts, eyes, 7, fur


def fruit():
    eyes = ((46, 38), (62, 38))
    parts = [
        s.path("M84 40 C100 22 112 34 104 48", None, s.INK, 14), s.path("M84 40 C100 22 112 34 104 48", None, s.base("yellow"), 8),
        s.circle(86, 50, 16, s.base("orange"), s.INK, s.THIN + 1),
        *[s.circle(x, y, 7, s.base("purple"), s.INK, 2) for x, y in ((24, 40), (34, 46), (20, 52), (30, 56))],
        s.path("M26 34 q2 -10 8 -12", None, s.base("green"), 4),
        s.path("M60 22 q0 -10 6 -14", None, s.INK, 4),
        s.path("M64 14 q12 -8 18 2 q-10 6 -18 -2 Z", s.base("green"), s.INK, 2),
        s.circle(54, 42, 22, s.base("red"), s.INK, s.THIN + 1),
        s.ellipse(46, 30, 6, 4, s.light("red"), None, 0),
        # the basket
        s.path("M10 60 L110 60 L100 104 L20 104 Z", s.base("wood"), s.INK, s.LINE),
        s.path("M16 74 L104 74 M20 88 L100 88", None, s.shade("wood"), 4),
        s.path("M40 60 L38 104 M60 60 L60 104 M80 60 L82 104", None, s.shade("wood"), 3),
        s.rect(6, 56, 108, 10, 5, s.light("wood"), s.INK, s.THIN),
    ]
    parts += [s.eye(x, y, 6, (0.15, 0.2)) for x, y in eyes]
    parts.append(s.mouth(54, 50, 14, "smile"))
    return parts, eyes, 6, s.base("red")


def gift():
    box = "purple"
    eyes = ((46, 50), (74, 50))
    parts = [
        s.path("M60 26 C30 -6 16 16 52 28 Z", s.base("yellow"), s.INK, s.THIN + 1),
        s.path("M60 26 C90 -6 104 16 68 28 Z", s.base("yellow"), s.INK, s.THIN + 1),
        s.rect(14, 36, 92, 68, 8, s.base(box), s.INK, s.LINE),
        s.rect(84, 40, 18, 60, 5, s.shade(box), None, 0),
        s.rect(52, 36, 16, 68, 0, s.base("yellow"), s.INK, s.THIN),
        s.rect(8, 26, 104, 18, 7, s.base(box), s.INK, s.LINE),
        s.rect(52, 26, 16, 18, 0, s.base("yellow"), s.INK, s.THIN),
        s.circle(60, 26, 7, s.shade("yellow"), s.INK, s.THIN),
        s.rect(16, 30, 28, 5, 2.5, s.light(box), None, 0),
    ]
    parts += [s.eye(x, y, 8, (0.1, 0.2)) for x, y in eyes]
    parts += [s.cheeks(60, 64, 26, 6), s.mouth(60, 66, 22, "happy")]
    return parts, eyes, 8, s.base(box)


def letter():
    paper = "#fffaf0"
    eyes = ((46, 40), (72, 40))
    env = s.group(
        s.rect(12, 16, 96, 74, 8, paper, s.INK, s.LINE),
        s.path("M14 20 L60 58 L106 20", None, s.INK, s.THIN + 0.5),
        s.rect(80, 22, 20, 22, 3, s.base("sky"), s.INK, 2.4),
        s.circle(90, 33, 5, s.base("yellow"), None, 0),
        s.path("M60 66 C52 58 44 64 50 72 L60 80 L70 72 C76 64 68 58 60 66 Z", s.base("red"), s.INK, 2.4),
        *[s.eye(x, y, 7.5, (0.1, 0.2)) for x, y in eyes],
        s.cheeks(59, 52, 22, 5),
        transform=s.rotate(-8, 60, 60))
    return [env], [], 7.5, paper


PACKAGES = {1: puppy, 2: fruit, 3: gift, 4: letter}


def letter_eye_close():
    _, _, r, paper = letter()
    eyes = ((46, 40), (72, 40))
    return s.group(*(s.eye_closed(x, y, r, paper) for x, y in eyes), transform=s.rotate(-8, 60, 60))


def package(n):
    parts, _, _, _ = PACKAGES[n]()
    return s.document(PW, PH, *parts)


def package_eye_close(n):
    if n == 4:
        return s.document(PW, PH, letter_eye_close())
    _, eyes, r, lid = PACKAGES[n]()
    return s.document(PW, PH, *(s.eye_closed(x, y, r, lid) for x, y in eyes))


def package_shadow():
    return s.document(PW, PH, s.ground_shadow(PW / 2, PH - 7, 50, 6, 0.3))


def pictures():
    pics = {
        "Package_Taking_house.png": house_picture(),
        "Tracking_BOY.png": boy(),
        "Tracking_eye_close.png": boy_eye_close(),
    }
    for n in PACKAGES:
        pics[f"Taking_Main_object_{n}.png"] = package(n)
        pics[f"Taking_obj_Shadow_{n}.png"] = package_shadow()
        pics[f"Taking_obj_eye_close_{n}.png"] = package_eye_close(n)
    return pics
