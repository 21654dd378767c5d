"""The sea map's encounter scenery: people in the water, the pirate ship, the houses along the
shore with their residents, the broken boat with the lost boy, the thought balloon and fruit.

Every figure's pieces are drawn on the body's canvas from one `Face`, so the closed eyes and
the expressions the game lays over the body at its centre land on the face."""

import math

import style as s
import sea_helpers as h

INK, LINE = s.INK, s.LINE


# People in the water: seen from the front, arms up and waving. Their lower bodies are under
# the sea map's foreground water, and on Wendo's deck under the hull, so the head and the
# hands carry the picture. Only the arms move between frames: the face overlays stay put.

SWIM_W, SWIM_H = 150, 180

SWIMMERS = {
    1: dict(skin="skin2", hair="bob", hair_hue="hair", top="pink"),
    2: dict(skin="skin", hair="spiky", hair_hue="ginger", top="green"),
    3: dict(skin="skin3", hair="curly", hair_hue="hair", top="yellow"),
}

# Hand positions (left, right) for the four frames. On the sea map the three overlap, swimmer
# 3 behind the others, so 1 and 2 wave with their outer arms and keep the inner ones low, and
# 3 holds both hands up close over its head where they show between the others.
_OUTER = [(16, 30), (10, 50), (20, 16), (12, 40)]
_INNER = [(114, 94), (118, 86), (112, 98), (120, 88)]
SWIM_HANDS = {
    1: [(o, i) for o, i in zip(_OUTER, _INNER)],
    2: [((SWIM_W - i[0], i[1]), (SWIM_W - o[0], o[1])) for o, i in zip(_OUTER, _INNER)],
    3: [((38, 14), (112, 28)), ((34, 26), (116, 14)), ((40, 18), (110, 24)), ((36, 28), (114, 18))],
}

SWIM_HEAD = (75, 58, 40)


def swimmer_face(k):
    cx, cy, r = SWIM_HEAD
    return h.Face(cx, cy + 4, 16, 12, cy + 25, 26, s.base(SWIMMERS[k]["skin"]), look=(0.05, -0.1))


def swimmer_body(k, frame):
    p = SWIMMERS[k]
    skin = s.base(p["skin"])
    top = s.base(p["top"])
    cx, cy, r = SWIM_HEAD
    out = []
    for side, (hx, hy) in zip((-1, 1), SWIM_HANDS[k][frame - 1]):
        sx, sy = cx + side * 27, 116
        ex, ey = (sx + hx) / 2 + side * 10, (sy + hy) / 2 + 8
        out.append(h.limb([(sx, sy), (ex, ey), (hx, hy + 12)], 17, skin))
        out.append(h.limb([(sx, sy), (sx + (ex - sx) * 0.45, sy + (ey - sy) * 0.45)], 22, top, smooth=False))
        tilt = math.degrees(math.atan2(hx - ex, -(hy - ey)))
        out.append(h.open_hand(hx, hy + 6, 9, skin, tilt * 0.6))
    out.append(h.torso(cx, 100, SWIM_H + 10, 74, 68, top))
    out.append(s.path(f"M{cx - 18} 101 Q{cx} 118 {cx + 18} 101", s.base(p["skin"]), INK, LINE * 0.8))
    out.append(h.head(cx, cy, r, skin))
    out.append(h.hair(cx, cy, r, p["hair"], p["hair_hue"]))
    face = swimmer_face(k)
    out.append(face.cheeks())
    out.append(h.nose(cx, cy + 14, r, s.shade(p["skin"])))
    out.append(face.open_eyes())
    return s.document(SWIM_W, SWIM_H, *out)


def swimmer_pictures():
    pics = {}
    for k in SWIMMERS:
        for f in range(1, 5):
            pics[f"Saving_Cher_Front_{k}_{f}.png"] = swimmer_body(k, f)
        face = swimmer_face(k)
        pics[("Saving_Cher_eye_close1_1.png" if k == 1 else f"Saving_Cher_eye_close_{k}_1.png")] = \
            s.document(SWIM_W, SWIM_H, face.closed_eyes())
        pics[("Saving_Cher_Sad_1_1.png" if k == 1 else f"Saving_Cher_sad_{k}_1.png")] = \
            s.document(SWIM_W, SWIM_H, face.expression("sad"))
    return pics



# The pirate ship: a low hull with the pirate peeking over the bow rail, one big mast. The
# front picture repeats the hull (and the water round it) so that it hides the pirate's body;
# the cannon ports sit low on the hull, where the game launches the balloons from.

SHIP_W, SHIP_H = 420, 300
SHIP_WATER = 229  # the waterline, where the game puts the ship's ripple
SHIP_PORTS = (140, 175, 245, 280)


def ship_hull():
    hull = ("M12 186 L50 205 L300 205 L322 156 L404 152 Q412 156 408 166 "
            "L392 236 Q384 250 360 252 L70 252 Q40 250 30 226 Z")
    out = [s.path(hull, s.base("darkwood"), INK, LINE)]
    # planks and the painted stripe along the gunwale
    out.append(s.path("M330 190 L400 186 M326 206 L396 202", None, s.shade("darkwood"), 3))
    out.append(s.path("M22 195 L52 211 L304 211 L326 164 L406 160", None, s.base("yellow"), 7))
    out.append(s.path("M12 186 L50 205 L300 205 L322 156 L404 152", None, INK, LINE))
    for x in SHIP_PORTS:
        out.append(s.rect(x - 11, 213, 22, 15, 5, s.base("yellow"), INK, s.THIN))
        out.append(s.circle(x, 220.5, 5, INK, None, 0))
    # stern windows
    for x in (346, 372):
        out.append(s.rect(x - 9, 170, 18, 16, 4, "#ffe27a", INK, s.THIN + 1))
    return "".join(out)


def ship_water():
    return (h.water_patch(214, SHIP_WATER + 28, 200, 30, s.SEA) +
            s.path(s.wave_d(22, 402, SHIP_WATER, 4, 46, 0.2), None, "#ffffff", s.THIN + 1))


def skull(cx, cy, r):
    return (s.circle(cx, cy, r, "#ffffff", INK, s.THIN) +
            s.rect(cx - r * 0.55, cy + r * 0.6, r * 1.1, r * 0.55, r * 0.2, "#ffffff", INK, s.THIN) +
            s.circle(cx - r * 0.38, cy + r * 0.05, r * 0.24, INK, None, 0) +
            s.circle(cx + r * 0.38, cy + r * 0.05, r * 0.24, INK, None, 0) +
            s.path(f"M{s.num(cx - r * 0.3)} {s.num(cy + r * 0.55)} Q{s.num(cx)} {s.num(cy + r * 0.75)} {s.num(cx + r * 0.3)} {s.num(cy + r * 0.55)}",
                   None, INK, 2))


def pirate_ship_back():
    out = [
        # bowsprit and rigging behind the sails
        h.limb([(20, 176), (13, 148)], 8, s.base("darkwood"), s.THIN),
        s.path("M14 150 L226 30 M226 30 L396 146", None, INK, 2),
        h.limb([(226, 200), (226, 22)], 14, s.base("darkwood")),
        h.limb([(160, 44), (292, 44)], 9, s.base("darkwood"), s.THIN),
        h.limb([(170, 112), (284, 112)], 8, s.base("darkwood"), s.THIN),
        s.path("M164 48 Q226 64 288 48 Q300 84 282 108 Q226 122 172 108 Q154 82 164 48 Z",
               s.base("cream"), INK, LINE),
        s.path("M172 116 Q226 130 282 116 Q292 146 276 170 Q226 180 178 170 Q162 146 172 116 Z",
               s.base("cream"), INK, LINE),
        s.path("M176 60 Q226 74 276 60", None, s.shade("cream"), 3),
        skull(226, 82, 17),
        s.path("M226 22 L226 8", None, INK, 3),
        s.path("M228 8 L268 11 Q260 18 268 27 L228 25 Z", INK, INK, 3),
        skull(245, 17, 5),
        # front sail on the bowsprit
        s.path("M15 152 L96 100 L104 176 Z", s.base("red"), INK, LINE),
        s.path("M40 152 L94 122", None, s.light("red"), 4),
    ]
    out.append(ship_hull())
    out.append(ship_water())
    return s.document(SHIP_W, SHIP_H, *out)


def pirate_ship_front():
    return s.document(SHIP_W, SHIP_H, ship_hull(), ship_water())


# The pirate: a cheeky captain with a patch, seen from the rail up. His face sits in the upper
# half of his picture; the rest is behind the ship's front.

PIRATE_W, PIRATE_H = 100, 130
PIRATE_HEAD = (50, 47, 26)


def pirate_face():
    cx, cy, r = PIRATE_HEAD
    return h.Face(cx, cy - 2, 11, 8.5, cy + 16, 22, s.base("skin2"), look=(0.2, 0.1), eyes=(-1,))


def pirate_body():
    cx, cy, r = PIRATE_HEAD
    skin = s.base("skin2")
    face = pirate_face()
    out = [
        h.torso(cx, cy + 22, PIRATE_H + 6, 76, 80, s.base("red")),
        s.path(f"M{cx - 30} {cy + 40} L{cx + 32} {cy + 40} M{cx - 34} {cy + 58} L{cx + 36} {cy + 58}",
               None, "#ffffff", 8),
        h.head(cx, cy, r, skin),
        # beard round the jaw, mouth area left open for the expression
        s.path(f"M{cx - r} {cy + 2} Q{cx - r * 0.95} {cy + r * 1.45} {cx} {cy + r * 1.5} "
               f"Q{cx + r * 0.95} {cy + r * 1.45} {cx + r} {cy + 2} "
               f"Q{cx + r * 0.7} {cy + r * 0.9} {cx} {cy + r * 0.85} Q{cx - r * 0.7} {cy + r * 0.9} {cx - r} {cy + 2} Z",
               s.base("hair"), INK, LINE * 0.9),
        s.circle(cx + r * 0.98, cy + 8, 4, s.base("yellow"), INK, 2),
        # hat: a black tricorn with a skull
        s.path(f"M{cx - 44} {cy - 12} Q{cx - 30} {cy - 48} {cx} {cy - 44} Q{cx + 30} {cy - 48} {cx + 44} {cy - 12} "
               f"Q{cx} {cy - 27} {cx - 44} {cy - 12} Z", "#3a3552", INK, LINE),
        s.path(f"M{cx - 40} {cy - 16} Q{cx} {cy - 30} {cx + 40} {cy - 16}", None, s.base("yellow"), 3.5),
        skull(cx, cy - 33, 7.5),
        # nose, patch and strap
        s.path(f"M{cx + r * 0.2 + 11} {cy - 12} L{cx + r} {cy - 20}", None, INK, 3),
        s.ellipse(cx + 11, cy - 2, 10, 9, INK, None, 0),
        s.ellipse(cx + 1, cy + 9, 6.5, 5.5, s.shade("skin2"), INK, 2.5),
        # moustache above the mouth
        s.path(f"M{cx} {cy + 10} Q{cx - 10} {cy + 7} {cx - 17} {cy + 14} Q{cx - 8} {cy + 11} {cx} {cy + 12.5} "
               f"Q{cx + 8} {cy + 11} {cx + 17} {cy + 14} Q{cx + 10} {cy + 7} {cx} {cy + 10} Z",
               s.base("hair"), INK, 2.5),
        face.open_eyes(),
    ]
    return s.document(PIRATE_W, PIRATE_H, *out)


def pirate_pictures():
    face = pirate_face()
    happy = face.brows("hostile") + face.mouth("happy")
    return {
        "pirate_ship_1.png": pirate_ship_back(),
        "pirate_ship_2.png": pirate_ship_front(),
        "Pirate_body.png": pirate_body(),
        "Pirate_eye_close.png": s.document(PIRATE_W, PIRATE_H, face.closed_eyes()),
        "Pirate_happy.png": s.document(PIRATE_W, PIRATE_H, happy),
    }


# The sea-cleaning house: a stilt house with a porch where its resident stands. The dirty and
# the clean picture share every line; only the colours and the litter differ.

SEA_HOUSE_W, SEA_HOUSE_H = 600, 560

SEA_RESIDENT = dict(head=(80, 54, 34), skin="skin", hair="bob", hair_hue="hair", top="purple",
                    legs="dress", shoes="red", feet_y=196, hands=((30, 132), (130, 124)),
                    headwear="band", band="red", look=(-0.1, 0.1))
SEA_RESIDENT_W, SEA_RESIDENT_H = 160, 200


def broom(x0, y0, x1, y1):
    return (h.limb([(x0, y0), (x1, y1)], 7, s.base("wood"), s.THIN, smooth=False) +
            s.path(f"M{x1 - 14} {y1 + 2} L{x1 + 14} {y1 + 2} L{x1 + 20} {y1 + 30} L{x1 - 18} {y1 + 30} Z",
                   s.base("yellow"), INK, s.THIN + 1) +
            s.path(f"M{x1 - 8} {y1 + 8} L{x1 - 10} {y1 + 28} M{x1} {y1 + 8} L{x1} {y1 + 28} M{x1 + 8} {y1 + 8} L{x1 + 10} {y1 + 28}",
                   None, s.shade("yellow"), 2.5))


def sea_resident():
    body = h.kid_body(SEA_RESIDENT, behind=[broom(132, 28, 136, 166)])
    return s.document(SEA_RESIDENT_W, SEA_RESIDENT_H, *body)


def litter(kind, x, y, k=1.0):
    if kind == "bottle":
        return s.group(s.rect(-8, -20, 16, 34, 6, "#9fe0c8", INK, s.THIN + 1),
                       s.rect(-4, -28, 8, 10, 2, "#9fe0c8", INK, s.THIN),
                       s.rect(-5, -32, 10, 5, 2, s.base("red"), INK, 2),
                       s.rect(-8, -8, 16, 10, 0, s.base("yellow"), INK, 2),
                       transform=f"translate({s.num(x)} {s.num(y)}) rotate(70) scale({s.num(k)})")
    if kind == "can":
        return s.group(s.rect(-10, -14, 20, 28, 4, s.base("red"), INK, s.THIN + 1),
                       s.path("M-10 -6 L10 -6 M-10 6 L10 6", None, "#ffffff", 3),
                       transform=f"translate({s.num(x)} {s.num(y)}) rotate(-25) scale({s.num(k)})")
    if kind == "tyre":
        return s.group(s.ellipse(0, 0, 30, 14, "#4a4458", INK, LINE),
                       s.ellipse(0, -2, 14, 5, "#6f7a52", INK, s.THIN),
                       transform=f"translate({s.num(x)} {s.num(y)}) scale({s.num(k)})")
    if kind == "bag":
        return s.group(s.path("M-22 14 Q-28 -10 -10 -18 L-6 -28 L6 -28 L10 -18 Q28 -10 22 14 Q0 22 -22 14 Z",
                              "#5a5f73", INK, LINE),
                       s.path("M-8 -24 L8 -24", None, s.base("yellow"), 3),
                       transform=f"translate({s.num(x)} {s.num(y)}) scale({s.num(k)})")
    if kind == "fishbone":
        return s.group(s.path("M-22 0 L18 0 M-12 -8 L-12 8 M-2 -9 L-2 9 M8 -8 L8 8", None, "#ffffff", 3),
                       s.path("M18 0 L30 -9 L30 9 Z", "#ffffff", INK, 2),
                       s.circle(-24, 0, 5, "#ffffff", INK, 2),
                       transform=f"translate({s.num(x)} {s.num(y)}) scale({s.num(k)})")
    raise ValueError(kind)


def fly(x, y):
    return (s.ellipse(x - 4, y - 4, 4, 3, "#ffffff", INK, 1.5, opacity=0.9) +
            s.ellipse(x + 4, y - 4, 4, 3, "#ffffff", INK, 1.5, opacity=0.9) +
            s.circle(x, y, 3.2, INK, None, 0))


def sea_house(dirty):
    if dirty:
        wall, wall_hue, roof, roof_edge = "#a9a08a", "grey", "#8a6b55", "#6e5443"
        water, deck_hue, glass = "#7f8a52", "darkwood", "#b9c2b0"
    else:
        wall, wall_hue, roof, roof_edge = s.base("sky"), "sky", s.base("red"), s.shade("red")
        water, deck_hue, glass = s.SEA, "wood", "#bfe9ff"
    out = [h.water_patch(300, 522, 292, 32, water, "#c9cf9a" if dirty else "#ffffff")]
    out.append(h.stilts((50, 170, 300, 430, 550), 450, 518, 18, foam=not dirty))
    # the house body and roof
    out.append(h.plank_wall(290, 214, 268, 214, wall_hue, fill=wall))
    out.append(s.rect(470, 120, 34, 70, 4, "#c9b9a8" if dirty else s.base("cream"), INK, LINE))
    out.append(h.gable_roof(290, 558, 222, 104, roof, roof_edge, 20))
    out.append(h.round_window(424, 178, 19))
    out.append(h.door(306, 426, 62, 118, "darkwood" if dirty else "yellow"))
    out.append(h.window(478, 306, 76, 66, glass=glass, shutters=None if dirty else s.base("blue")))
    if dirty:
        # a board nailed over the window, stains and a mossy streak
        out.append(s.rect(436, 296, 86, 16, 3, s.base("darkwood"), INK, s.THIN + 1, transform=s.rotate(-12, 478, 304)))
        for x, y, rx, ry in ((330, 250, 22, 12), (520, 390, 24, 14), (400, 400, 18, 10), (540, 240, 14, 18)):
            out.append(s.ellipse(x, y, rx, ry, "#7d6a4a", None, 0, opacity=0.55))
        out.append(s.path("M380 226 Q386 260 378 300", None, "#7d8a52", 8, opacity=0.8))
    else:
        out.append(s.rect(436, 344, 84, 18, 5, s.base("wood"), INK, s.THIN + 1))
        for i, hue in enumerate(("pink", "yellow", "red", "purple")):
            out.append(h.flower(448 + i * 20, 338, 6, hue))
    # the porch
    out.append(h.railing(28, 276, 362, 424, "white" if not dirty else "grey", 6))
    out.append(h.deck(18, 424, 564, 20, deck_hue, 14))
    # lifebuoy on the railing
    out.append(s.circle(86, 380, 20, s.base("red") if not dirty else "#b07070", INK, LINE))
    out.append(s.circle(86, 380, 9, wall if dirty else s.base("white"), INK, s.THIN))
    for a in (45, 135, 225, 315):
        out.append(s.path("M86 361 L86 371", None, "#ffffff", 7, transform=s.rotate(a, 86, 380)))
    if dirty:
        out.append(litter("bag", 252, 414, 0.9))
        out.append(litter("can", 400, 424, 0.8))
        for kind, x, y, kk in (("bottle", 110, 528, 1.0), ("tyre", 420, 532, 1.0), ("can", 230, 540, 1.0),
                               ("fishbone", 520, 516, 0.9), ("bottle", 330, 536, 0.9)):
            out.append(litter(kind, x, y, kk))
        for x, y in ((250, 372), (274, 362), (262, 350), (120, 486)):
            out.append(fly(x, y))
        out.append(s.path("M236 392 Q244 380 236 368 Q228 356 236 344", None, "#8aa05a", 3.5))
    else:
        out.append(s.path(s.wave_d(30, 570, 516, 3, 60, 0.1), None, "#ffffff", s.THIN))
        for x, y in ((120, 534), (460, 530), (250, 544)):
            out.append(s.sparkle(x, y, 9))
        out.append(h.limb([(488, 120), (488, 70)], 4, s.base("darkwood"), 2, smooth=False))
        out.append(s.path("M490 72 L524 80 L490 92 Z", s.base("yellow"), INK, s.THIN))
    return s.document(SEA_HOUSE_W, SEA_HOUSE_H, *out)


def sea_pictures():
    face = h.kid_face(SEA_RESIDENT)
    doc = lambda *b: s.document(SEA_RESIDENT_W, SEA_RESIDENT_H, *b)
    return {
        "Bad_Sea_house_dirty.png": sea_house(True),
        "Bad_Sea_house_clean.png": sea_house(False),
        "Bed_Sea_Cher_body.png": sea_resident(),
        "Bed_Sea_eye_close.png": doc(face.closed_eyes()),
        "Bed_Sea_sad.png": doc(face.expression("sad")),
        "Bed_Sea_happy.png": doc(face.expression("happy")),
    }


# The fishing hut: a shed on a pier whose left end is the fisherman's seat. The front picture
# holds what stands before the shed (posts, the net, barrels); the fisherman sits in front of
# both. The pier is low so that his line reaches the water.

FISH_HOUSE_W, FISH_HOUSE_H = 450, 450
FISH_WATER = 372


def fishing_house_back():
    out = [h.water_patch(226, FISH_WATER + 30, 214, 34, s.SEA)]
    out.append(h.stilts((24, 120, 220, 320, 420), 320, FISH_WATER + 4, 16))
    out.append(h.plank_wall(186, 168, 240, 140, "teal"))
    out.append(h.gable_roof(186, 426, 176, 70, s.base("orange"), s.shade("orange"), 18))
    out.append(h.round_window(306, 130, 17))
    out.append(h.door(212, 306, 56, 104, "wood"))
    out.append(h.window(362, 232, 58, 54, shutters=s.base("yellow")))
    # the fish sign on the roof
    out.append(h.limb([(306, 70), (306, 44)], 5, s.base("darkwood"), 2, smooth=False))
    out.append(s.path("M266 32 Q300 8 336 30 L352 16 L352 46 L336 34 Q300 56 266 32 Z",
                      s.base("orange"), INK, LINE))
    out.append(s.circle(282, 29, 3.5, INK, None, 0))
    out.append(h.deck(6, 300, 436, 14, "wood", 12))
    return s.document(FISH_HOUSE_W, FISH_HOUSE_H, *out)


def barrel(x, y, w, hh, hue="wood"):
    return (s.rect(x - w / 2, y - hh, w, hh, w * 0.25, s.base(hue), INK, LINE) +
            s.path(f"M{s.num(x - w / 2 + 2)} {s.num(y - hh * 0.28)} L{s.num(x + w / 2 - 2)} {s.num(y - hh * 0.28)} "
                   f"M{s.num(x - w / 2 + 2)} {s.num(y - hh * 0.72)} L{s.num(x + w / 2 - 2)} {s.num(y - hh * 0.72)}",
                   None, s.base("grey"), 5) +
            s.rect(x - w / 2, y - hh, w, hh, w * 0.25, None, INK, LINE))


def fishing_house_front():
    out = []
    # a net hanging on the wall, with floats
    net = []
    for i in range(6):
        net.append(f"M{300 + i * 10} 190 L{290 + i * 14} 266")
    for j in range(4):
        net.append(f"M{292 + j * 1} {204 + j * 18} L{362 - j * 2} {204 + j * 18}")
    out.append(s.path(" ".join(net), None, s.base("cream"), 2.5))
    out.append(s.path("M296 188 L360 188", None, s.base("darkwood"), 5))
    for x in (300, 330, 358):
        out.append(s.circle(x, 270, 6, s.base("red"), INK, 2))
    out.append(barrel(392, 300, 40, 50))
    out.append(barrel(430, 300, 30, 38, "darkwood"))
    # a bucket with a fish tail sticking out
    out.append(s.path("M140 272 L176 272 L172 300 L144 300 Z", s.base("blue"), INK, s.THIN + 1))
    out.append(s.path("M150 272 L158 254 L168 262 L162 272 Z", s.base("orange"), INK, 2.5))
    # mooring posts in front of the pier
    for x in (98, 178):
        out.append(s.rect(x - 8, 282, 16, 58, 6, s.base("darkwood"), INK, LINE * 0.9))
        out.append(s.path(f"M{x - 9} 296 L{x + 9} 300", None, s.base("cream"), 4))
    return s.document(FISH_HOUSE_W, FISH_HOUSE_H, *out)


# The fisherman: a bearded old sailor sitting on the pier's end, legs dangling, rod out over
# the water. His eyes are their own picture so the closed ones can cover them.

FISHER_W, FISHER_H = 120, 180
# The hat's crown and the float reach the 120 x 180 box the figure is drawn on.
FISHER_PAD = 6
FISHER_HEAD = (70, 50, 28)


def fisher_face():
    cx, cy, r = FISHER_HEAD
    return h.Face(cx - 2, cy + 1, 11, 8.5, cy + 18, 18, s.base("skin"), look=(-0.3, 0.15))


def fisher_body():
    cx, cy, r = FISHER_HEAD
    skin = s.base("skin")
    out = [
        # rod and line: the line drops from the tip to the float on the water
        s.path("M6 14 L6 172", None, INK, 1.6),
        s.ellipse(6, 170, 5, 6, s.base("red"), INK, 2),
        s.path("M1 170 L11 170", None, "#ffffff", 2),
        h.limb([(52, 112), (6, 12)], 5, s.base("darkwood"), 2, smooth=False),
        # legs: thighs forward over the pier's edge, shins hanging in front of it
        h.limb([(70, 118), (34, 118), (30, 160)], 17, s.base("blue")),
        h.shoe(28, 172, 22, 14, s.base("darkwood"), -1),
        h.limb([(76, 122), (44, 124), (42, 162)], 17, s.shade("blue")),
        h.shoe(40, 174, 22, 14, s.base("darkwood"), -1),
        # body in a thick jumper
        h.torso(cx, cy + 26, 124, 62, 58, s.base("navy")),
        s.path(f"M{cx - 26} {cy + 50} L{cx + 26} {cy + 50}", None, s.light("navy"), 4),
        # arms reaching forward to the rod
        h.limb([(cx - 20, cy + 36), (40, 96), (50, 106)], 14, s.base("navy")),
        h.hand(50, 106, 7, skin),
        h.limb([(cx + 18, cy + 38), (62, 108), (48, 114)], 14, s.shade("navy")),
        h.hand(47, 114, 7, skin),
        h.head(cx, cy, r, skin),
        # white beard around the jaw, the mouth area open
        s.path(f"M{cx - r} {cy + 2} Q{cx - r} {cy + r * 1.6} {cx} {cy + r * 1.6} Q{cx + r} {cy + r * 1.6} {cx + r} {cy + 2} "
               f"Q{cx + r * 0.6} {cy + r * 0.95} {cx - 2} {cy + r * 0.9} Q{cx - r * 0.6} {cy + r * 0.95} {cx - r} {cy + 2} Z",
               "#ffffff", INK, LINE * 0.9),
        s.path(f"M{cx - 14} {cy + 13} Q{cx - 2} {cy + 6} {cx + 10} {cy + 13}", None, "#ffffff", 7),
        s.ellipse(cx - 3, cy + 9, 6, 5, s.shade("skin"), INK, 2.5),
        # a yellow rain hat
        s.path(f"M{cx - 40} {cy - 8} Q{cx} {cy - 22} {cx + 40} {cy - 8} Q{cx + 30} {cy - 18} {cx + 24} {cy - 26} "
               f"Q{cx + 20} {cy - 48} {cx} {cy - 48} Q{cx - 22} {cy - 48} {cx - 26} {cy - 26} Q{cx - 32} {cy - 18} {cx - 40} {cy - 8} Z",
               s.base("yellow"), INK, LINE),
        s.path(f"M{cx - 25} {cy - 24} Q{cx} {cy - 32} {cx + 24} {cy - 24}", None, s.shade("yellow"), 4),
    ]
    return s.grown(FISHER_W, FISHER_H, FISHER_PAD, *out)


def fishing_pictures():
    face = fisher_face()
    doc = lambda *b: s.grown(FISHER_W, FISHER_H, FISHER_PAD, *b)
    return {
        "Fishing_House_1.png": fishing_house_back(),
        "Fishing_House_2.png": fishing_house_front(),
        "fishing_body.png": fisher_body(),
        "Fishing_eye_open.png": doc(face.open_eyes()),
        "Fishing_eye_close.png": doc(face.closed_eyes()),
        "Fishing_Ex_sad.png": doc(face.brows("sad") + face.mouth("sad")),
        "Fishing_Exp_happy.png": doc(face.expression("happy")),
    }


# The lost boy's home: a cottage on a sandy islet. The beach in front is wide because the boy
# stands on it at a different spot in each scene that shows him home.

HOME_W, HOME_H = 450, 400


def lost_person_house():
    out = [
        s.path("M8 372 Q4 300 90 290 Q200 276 300 284 Q430 290 444 360 Q446 392 400 394 L50 394 Q10 394 8 372 Z",
               s.base("sand"), INK, LINE),
        s.path("M30 372 Q120 386 220 384 Q330 384 426 368", None, s.shade("sand"), 5),
        s.path(s.wave_d(14, 438, 388, 3, 50, 0.3), None, "#ffffff", s.THIN + 1),
        h.palm(96, 318, 200, -0.08, scale_=1.15),
        h.plank_wall(214, 156, 208, 144, "yellow"),
        h.gable_roof(214, 422, 166, 56, s.base("red"), s.shade("red"), 18),
        s.rect(372, 66, 28, 52, 4, s.base("cream"), INK, LINE),
        h.door(240, 300, 56, 108, "blue"),
        h.window(356, 222, 64, 58, shutters=s.base("green")),
        h.round_window(318, 120, 16),
        h.bush(180, 296, 50, 28, "green"),
        h.bush(420, 300, 44, 24, "lime"),
        h.flower(170, 286, 6, "pink"),
        h.flower(196, 290, 6, "yellow"),
        s.ellipse(120, 352, 14, 6, s.shade("sand"), None, 0),
        s.path("M114 350 l6 -8 l6 8 Z", s.base("pink"), INK, 2.5),
    ]
    return s.document(HOME_W, HOME_H, *out)


# The fruit stall: a striped awning over a counter of fruit, on a deck over the water. The
# boy stands on the deck in front of the counter; his fruit sits near the deck's front edge.

STALL_W, STALL_H = 500, 450


def fruit_house():
    out = [h.stilts((60, 170, 290, 410), 350, 418, 16)]
    out.append(h.deck(20, 290, 462, 56, "wood", 16))
    # posts and the awning
    for x in (62, 438):
        out.append(s.rect(x - 9, 88, 18, 206, 5, s.base("darkwood"), INK, LINE * 0.9))
    out.append(s.rect(56, 150, 388, 90, 8, s.base("cream"), INK, LINE))
    # counter with baskets of every fruit
    out.append(s.rect(70, 214, 360, 80, 8, s.base("wood"), INK, LINE))
    out.append(s.path("M74 236 L426 236", None, s.shade("wood"), 4))
    for i, kind in enumerate(h.FRUIT_KINDS):
        x = 106 + i * 58
        out.append(s.path(f"M{x - 28} 206 L{x + 28} 206 L{x + 22} 234 L{x - 22} 234 Z", s.base("darkwood"), INK, s.THIN + 1))
        for j, dx in enumerate((-12, 12, 0)):
            out.append(h.fruit(kind, x + dx, 196 - (10 if j == 2 else 0), 0.42))
    stripes = []
    for i in range(8):
        x = 36 + i * 54
        hue = "red" if i % 2 == 0 else "white"
        stripes.append(s.path(f"M{x} 74 L{x + 54} 74 L{x + 54} 116 Q{x + 27} 134 {x} 116 Z", s.base(hue), INK, LINE))
    out.extend(stripes)
    out.append(s.rect(30, 52, 440, 26, 10, s.base("red"), INK, LINE))
    # the sign: a big apple on a board, on the right of the awning, clear of the day sky's sun
    # behind the stall where the errand shows it
    out.append(s.rect(330, 8, 100, 50, 10, s.base("yellow"), INK, LINE))
    out.append(h.fruit("apple", 360, 34, 0.5))
    out.append(h.fruit("banana", 400, 34, 0.5))
    return s.document(STALL_W, STALL_H, *out)


FOOD_BOY = dict(head=(65, 50, 32), skin="skin3", hair="short", hair_hue="hair", top="orange",
                legs="trousers", bottom="navy", shoes="green", feet_y=176,
                hands=((22, 70), (100, 112)), apron="cream", headwear="cap", cap="green", facing=-1,
                look=(-0.15, 0.15))
FOOD_BOY_W, FOOD_BOY_H = 130, 180


def food_boy_body():
    return s.document(FOOD_BOY_W, FOOD_BOY_H, *h.kid_body(FOOD_BOY, eyes=True, mouth="happy"))


# The broken boat: a rowboat with a cracked side, listing, its mast snapped. The front picture
# is the near side of the bow, where the lost boy stands; the sea map draws it a little wider
# than the boat, so the boat itself shows nothing that the front must line up with.

WRECK_W, WRECK_H = 480, 300
WRECK_WATER = 238


def wreck_side(x1):
    """The near side of the hull from the bow tip to x1 (the whole side if x1 is the stern)."""
    top = [(16, 124), (60, 150), (140, 164), (240, 172), (330, 182), (420, 188), (462, 178)]
    bottom = [(440, 236), (330, 254), (200, 252), (90, 236), (40, 190)]
    tp = [p for p in top if p[0] <= x1] + ([(x1, 172 + (x1 - 240) * 0.1)] if x1 < 462 else [])
    bt = ([(x1, 252)] if x1 < 462 else []) + [p for p in bottom if p[0] <= x1]
    return tp + bt


def wreck_back():
    out = [
        h.water_patch(244, WRECK_WATER + 24, 228, 30, s.SEA),
        # the far rim, the inside and the snapped mast
        s.path("M22 124 Q120 110 240 128 Q360 142 458 176 L440 188 Q330 166 240 160 Q140 150 30 140 Z",
               s.base("darkwood"), INK, LINE),
        h.limb([(250, 170), (254, 78)], 13, s.base("wood")),
        s.path("M244 84 L252 64 L258 80 L266 68 L262 90 Z", s.base("wood"), INK, s.THIN + 1),
        h.limb([(262, 84), (350, 132)], 10, s.base("wood")),
        s.path("M270 92 L346 134 L296 150 Z", s.base("cream"), INK, LINE),
        s.path("M300 118 L316 140 L290 142 Z", s.light("sky"), INK, s.THIN),
    ]
    out.append(s.path(s.smooth_d(wreck_side(462), True, 0.5), s.base("wood"), INK, LINE))
    out.append(wreck_details(462))
    # the crack with the sea coming in
    out.append(s.path("M318 184 L338 206 L326 218 L346 240 L318 250 L300 226 L312 214 L296 196 Z",
                      "#21406e", INK, LINE))
    out.append(s.path("M316 214 Q330 200 344 208", None, "#8fd8ff", 4))
    out.append(s.path(s.wave_d(20, 470, WRECK_WATER, 4, 50, 0.0), None, "#ffffff", s.THIN + 1))
    # a loose plank floating by
    out.append(s.rect(392, 254, 70, 14, 5, s.base("wood"), INK, s.THIN + 1, transform=s.rotate(-8, 426, 260)))
    return s.document(WRECK_W, WRECK_H, *out)


def wreck_details(x1):
    out = [s.path(f"M40 178 Q160 196 {min(x1, 440)} 206", None, s.shade("wood"), 4),
           s.path(f"M60 212 Q180 226 {min(x1, 430)} 226", None, s.shade("wood"), 4),
           s.path(f"M30 136 Q140 166 {min(x1, 456)} 184", None, s.light("wood"), 5)]
    return "".join(out)


def wreck_front():
    x1 = 270
    out = [s.path(s.smooth_d(wreck_side(x1), True, 0.5), s.base("wood"), INK, LINE)]
    out.append(s.group(wreck_details(x1), clip="bow"))
    out.append(s.path(s.wave_d(18, x1, WRECK_WATER, 4, 50, 0.0), None, "#ffffff", s.THIN + 1))
    defs = f'<clipPath id="bow"><path d="{s.smooth_d(wreck_side(x1), True, 0.5)}"/></clipPath>'
    return s.document(WRECK_W, WRECK_H, *out, defs=defs)


LOST_BOY = dict(head=(72, 58, 36), skin="skin", hair="short", hair_hue="hair", top="sky",
                stripes="white", legs="shorts", bottom="navy", shoes="orange", feet_y=196,
                hands=((28, 138), (116, 138)), headwear="cap", cap="red", facing=1)
LOST_BOY_W, LOST_BOY_H = 150, 200


def lost_boy_pictures():
    face = h.kid_face(LOST_BOY)
    doc = lambda *b: s.document(LOST_BOY_W, LOST_BOY_H, *b)
    return {
        "Lost_Persion_boy.png": doc(*h.kid_body(LOST_BOY, eyes=False)),
        "Lost_Persion_eye_open.png": doc(face.open_eyes()),
        "Lost_Persion_eye_close.png": doc(face.closed_eyes()),
        "Lost_Persion_sad.png": doc(face.expression("sad")),
        "Lost_Persion_happy.png": doc(face.expression("happy")),
    }


# The thought balloon: a cloud in the upper part, big enough that the wished-for fruit the game
# puts there (at 0.9 inside the balloon's 0.7, 13 points above its centre) sits inside it with a
# rim of cloud all round, and two small puffs trailing to the lower left, towards the head.

def think_popup():
    w, hh = 240, 220
    return s.document(w, hh,
                      s.cloud(124, 84, 196, 156, seed=1),
                      s.circle(44, 180, 14, "#ffffff", INK, s.THIN + 1),
                      s.circle(20, 205, 9, "#ffffff", INK, s.THIN + 1))


def pictures():
    pics = {}
    pics.update(swimmer_pictures())
    pics.update(pirate_pictures())
    pics.update(sea_pictures())
    pics.update(fishing_pictures())
    pics["lost_person_house.png"] = lost_person_house()
    pics["fruit_house.png"] = fruit_house()
    pics["Food_Cher_boy.png"] = food_boy_body()
    pics["Food_Cher_boy_eye_close.png"] = s.document(FOOD_BOY_W, FOOD_BOY_H, h.kid_face(FOOD_BOY).closed_eyes())
    pics["broken_boat.png"] = wreck_back()
    pics["broken_boat_part.png"] = wreck_front()
    pics.update(lost_boy_pictures())
    pics["Think_Popup.png"] = think_popup()
    for n, kind in enumerate(h.FRUIT_KINDS, 1):
        # a touch smaller than the canvas, so stems and leaves keep clear of its edges
        pics[f"fruit_{n}.png"] = s.document(80, 80, h.fruit(kind, 40, 42, 0.9))
    return pics
