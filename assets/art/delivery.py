"""The final deliveries at night: stars and dark clouds, the four destinations (a foreground of
shore and home on the right, clear on the left where Wendo's boat floats), their residents, the
puppy, the fruit tree, the party balloons and the letterbox on its lamp post."""

import package_pickup as pickup
import style as s
import sea_helpers as h

W, H = 1024, 768
INK, LINE = s.INK, s.LINE

# The boat (hull at (206, 480), scale 0.8) covers x -49 to 461 and y 263 to 697 on screen:
# SVG y 71 to 505. The foregrounds leave that box empty above its waterline (SVG y 389); below
# it the night sea passes in front of the hull, so the boat floats in the dark water instead of
# standing on the sand in daylight colours. The package on deck stays above it.
BOAT_X1, BOAT_Y1 = 461, 505
NIGHT_SEA_TOP = 398


# How far the night pulls every colour of the scenery towards the night blue.
NIGHT_T = 0.38


def nt(c, t=NIGHT_T):
    return h.night(c, t)


# Stars and dark clouds: one family each.

STARS = {1: (26, 8, "yellow"), 2: (18, -14, "cream"), 3: (22, 20, "yellow"), 4: (15, -6, "cream"),
         5: (24, 14, "yellow"), 6: (16, -20, "yellow"), 7: (20, 4, "cream"), 8: (13, 10, "yellow")}


def star_picture(n):
    r, rot, hue = STARS[n]
    size = round(r * 3)
    c = size / 2
    return s.document(size, size,
                      s.glow(c, c, r * 1.45, "#fff3b0", 0.35),
                      s.star(c, c, r, s.base(hue) if hue != "cream" else "#fff6d0", rot,
                             max(2.5, r * 0.16)))


BLACK_CLOUDS = {1: (290, 150), 2: (190, 110), 3: (280, 130), 4: (180, 100)}


def black_cloud(n):
    w, hh = BLACK_CLOUDS[n]
    return s.document(w, hh, s.cloud(w / 2, hh / 2 + 4, w - 8, hh - 10, seed=n + 2,
                                     fill="#4a5288", shade_fill="#343a6a", stroke=s.NIGHT_CLOUD_EDGE))


# Grounds. A profile is the ground's top edge, left to right, in SVG coordinates.

def ground(profile, lawn_edge):
    """Sand along the water on the left, a lawn from `lawn_edge` (its left border, bottom to
    top, SVG points) rising to the home on the right, and foam where the sea laps the sand."""
    pts = [(-20, profile[0][1])] + profile + [(W + 20, profile[-1][1])]
    top = s.smooth_d(pts, closed=False, tension=0.8)
    land = f"{top} L{W + 20} {H + 20} L-20 {H + 20} Z"
    lawn = s.smooth_d(lawn_edge, closed=False, tension=0.8) + f" L{W + 20} 0 L{W + 20} {H + 20} Z"
    shore_x = min(x for x, _ in lawn_edge)
    sea_x1 = W + 20
    sea = s.wave_d(-20, sea_x1, NIGHT_SEA_TOP, 5, 120, 0.2, H + 20)
    return [s.path(sea, h.night(s.SEA_DEEP, 0.5), None, 0, opacity=0.9),
            s.path(s.wave_d(-20, sea_x1, NIGHT_SEA_TOP, 5, 120, 0.2), None, h.night("#ffffff", 0.45), s.THIN + 1,
                   opacity=0.8),
            s.path(s.wave_d(-20, sea_x1, NIGHT_SEA_TOP + 46, 4, 150, 0.5), None, h.night(s.SEA_LIGHT, 0.5), s.THIN,
                   opacity=0.6),
            s.path(land, nt(s.base("sand"), 0.24), INK, LINE),
            f'<clipPath id="land"><path d="{land}"/></clipPath>',
            f'<clipPath id="shore"><rect x="0" y="0" width="{shore_x + 60}" height="{H}"/></clipPath>',
            s.group(s.path(lawn, nt(s.base("green")), INK, LINE),
                    s.group(s.path(top, None, "#e3ecff", s.THIN + 1, opacity=0.85, transform="translate(0 8)"),
                            clip="shore"),
                    clip="land"),
            s.path(top, None, INK, LINE)]


def shells(items):
    out = []
    for x, y, kind in items:
        if kind == "shell":
            out.append(s.path(f"M{x - 10} {y} Q{x} {y - 18} {x + 10} {y} Z", nt(s.base("pink"), 0.25), INK, s.THIN))
            out.append(s.path(f"M{x} {y - 1} L{x} {y - 11} M{x - 5} {y - 1} L{x - 3} {y - 9} M{x + 5} {y - 1} L{x + 3} {y - 9}",
                              None, INK, 1.5))
        elif kind == "star":
            out.append(s.star(x, y, 10, nt(s.base("orange"), 0.25), 10, s.THIN, shine=False))
        elif kind == "rock":
            out.append(s.path(f"M{x - 26} {y} Q{x - 22} {y - 26} {x} {y - 28} Q{x + 26} {y - 24} {x + 28} {y} Z",
                              nt(s.base("grey")), INK, LINE))
        elif kind == "tuft":
            out.append(s.path(f"M{x - 10} {y} L{x - 6} {y - 16} L{x - 2} {y - 4} L{x + 2} {y - 20} L{x + 5} {y - 4} L{x + 10} {y - 14} L{x + 12} {y} Z",
                              nt(s.base("lime")), INK, s.THIN))
    return "".join(out)


def lamp(x, base, hh):
    return (s.glow(x, base - hh - 10, 50, "#ffe27a", 0.45) +
            h.limb([(x, base), (x, base - hh)], 9, nt(s.base("navy"), 0.2), s.THIN + 1, smooth=False) +
            s.rect(x - 13, base - hh - 26, 26, 30, 6, "#ffe27a", INK, LINE) +
            s.path(f"M{x - 18} {base - hh - 24} L{x} {base - hh - 40} L{x + 18} {base - hh - 24} Z",
                   nt(s.base("navy"), 0.2), INK, s.THIN + 1))


def home(x0, x1, base, top, wall, roof, door_hue, chimney=True):
    """A cottage at night: lit windows and door light."""
    w = x1 - x0
    out = []
    if chimney:
        out.append(s.rect(x1 - w * 0.28, top - 86, 30, 70, 4, nt(s.base("cream")), INK, LINE))
    out.append(h.plank_wall(x0, top, w, base - top, "cream", fill=nt(s.base(wall)), step=26))
    out.append(h.gable_roof(x0, x1, top + 8, top - 98, nt(s.base(roof)), nt(s.shade(roof)), 20))
    out.append(s.glow(x0 + w * 0.32, base - 40, 50, "#ffe27a", 0.4, ry=64))
    out.append(h.door(x0 + w * 0.22, base, 54, 100, door_hue))
    out.append(h.window(x0 + w * 0.72, top + (base - top) * 0.45, 62, 58, lit=True))
    out.append(h.round_window((x0 + x1) / 2, top - 40, 17, lit=True))
    return "".join(out)


def fence(x0, x1, base, hh=46, hue="white"):
    out = [s.path(f"M{x0} {base - hh * 0.65} L{x1} {base - hh * 0.65}", None, INK, 8 + 2 * s.THIN),
           s.path(f"M{x0} {base - hh * 0.65} L{x1} {base - hh * 0.65}", None, nt(s.base(hue)), 8)]
    x = x0
    while x <= x1:
        out.append(s.path(f"M{x - 7} {base} L{x - 7} {base - hh + 7} L{x} {base - hh} L{x + 7} {base - hh + 7} L{x + 7} {base} Z",
                          nt(s.base(hue)), INK, s.THIN + 0.5))
        x += 26
    return "".join(out)


# The four destinations. Right of the beach the lawn reaches up to the night sea's edge, so
# the homes, the tree and the recipients stand on grass, never in the water; it also reaches
# out to where the package lands (the puppy (365, 201), the fruit (454, 155), the gift
# (433, 276), in game y), so the package lands on the recipient's lawn beside them.

def puppy_bg():
    prof = [(0, 540), (200, 532), (430, 528), (500, 500), (560, 420), (620, 394), (760, 390), (900, 388), (1024, 386)]
    out = ground(prof, [(150, H + 20), (200, 680), (262, 586), (420, 512), (560, 400), (680, 250)])
    out.append(home(760, 990, 458, 270, "sky", "red", "yellow"))
    out.append(fence(560, 740, 486, 42))
    # the empty dog house waiting for its puppy
    out.append(s.path("M790 600 L790 520 L842 480 L894 520 L894 600 Z", nt(s.base("red"), 0.3), INK, LINE))
    out.append(s.path("M780 526 L842 474 L904 526", None, nt(s.base("darkwood"), 0.3), 14))
    out.append(s.path("M780 526 L842 474 L904 526", None, INK, LINE))
    out.append(s.path("M820 600 L820 560 Q842 536 864 560 L864 600 Z", "#1d1a33", INK, s.THIN + 1))
    out.append(s.group(s.rect(-16, -5, 32, 10, 5, "#ffffff", INK, 2), s.circle(-16, -5, 5, "#ffffff", INK, 2),
                       s.circle(-16, 5, 5, "#ffffff", INK, 2), s.circle(16, -5, 5, "#ffffff", INK, 2),
                       s.circle(16, 5, 5, "#ffffff", INK, 2), s.rect(-14, -4, 28, 8, 4, "#ffffff", None, 0),
                       transform="translate(842 512)"))
    out.append(s.ellipse(938, 620, 26, 10, nt(s.base("blue"), 0.25), INK, s.THIN + 1))
    out.append(lamp(690, 600, 140))
    out.append(h.bush(990, 470, 60, 36, fill=nt(s.base("green"), 0.5)))
    out.append(shells([(60, 640, "shell"), (250, 700, "star"), (140, 600, "tuft"), (420, 660, "tuft"),
                       (990, 700, "tuft"), (720, 720, "tuft")]))
    return s.document(W, H, *out)


def fruit_home_bg():
    prof = [(0, 545), (240, 536), (436, 526), (488, 484), (530, 410), (600, 390), (690, 388), (780, 390), (1024, 388)]
    out = ground(prof, [(250, H + 20), (290, 690), (350, 580), (440, 520), (540, 400), (660, 250)])
    out.append(home(780, 1000, 446, 262, "pink", "orange", "green"))
    for x, kind in ((730, "orange"), (800, "apple"), (870, "pear")):
        out.append(s.path(f"M{x - 30} 540 L{x + 30} 540 L{x + 26} 586 L{x - 26} 586 Z", nt(s.base("wood"), 0.3), INK, LINE))
        out.append(s.path(f"M{x - 28} 556 L{x + 28} 556", None, nt(s.shade("wood"), 0.3), 3))
        for dx in (-14, 14, 0):
            out.append(h.fruit(kind, x + dx, 532 - (10 if dx == 0 else 0), 0.4))
    out.append(lamp(970, 620, 150))
    out.append(shells([(80, 650, "shell"), (300, 720, "star"), (200, 610, "tuft"), (960, 720, "tuft"),
                       (640, 700, "tuft")]))
    return s.document(W, H, *out)


def gift_home_bg():
    prof = [(0, 545), (300, 538), (430, 530), (510, 500), (570, 420), (640, 394), (720, 390), (1024, 386)]
    out = ground(prof, [(250, H + 20), (290, 680), (330, 590), (360, 540), (480, 470), (680, 250)])
    # the pole the balloons are tied to, with bunting to the house
    out.append(h.limb([(796, 446), (796, 256)], 10, nt(s.base("white"), 0.3), s.THIN + 1, smooth=False))
    out.append(home(820, 1010, 440, 276, "purple", "blue", "pink", chimney=False))
    flags = []
    for i in range(6):
        x = 806 + i * 26
        y = 262 + i * 4 + (i * (5 - i)) * 1.6
        flags.append(s.path(f"M{x} {y} L{x + 22} {y + 2} L{x + 10} {y + 24} Z",
                            nt(s.base(("red", "yellow", "green", "pink", "sky", "orange")[i]), 0.15), INK, 2.5))
    out.append(s.path("M796 262 Q880 300 960 282", None, INK, 2.5))
    out.extend(flags)
    out.append(lamp(966, 660, 150))
    out.append(shells([(70, 640, "shell"), (260, 700, "star"), (160, 600, "tuft"), (980, 700, "tuft"),
                       (700, 720, "tuft")]))
    return s.document(W, H, *out)


def mail_view_bg():
    # the lawn rises into a hill behind the letterbox, so the box stands out against the grass,
    # not the sky
    prof = [(0, 545), (420, 536), (500, 516), (560, 430), (620, 396), (740, 388), (800, 330), (880, 220),
            (960, 176), (1024, 166)]
    out = ground(prof, [(380, H + 20), (420, 660), (470, 560), (560, 420), (680, 250), (760, 0)])
    # the post office behind the letterbox, with an envelope on its sign
    out.append(home(560, 770, 496, 340, "yellow", "red", "blue", chimney=False))
    out.append(s.rect(610, 196, 110, 56, 10, nt(s.base("cream"), 0.2), INK, LINE))
    out.append(s.rect(638, 206, 54, 36, 4, "#ffffff", INK, s.THIN + 1))
    out.append(s.path("M638 206 L665 228 L692 206", None, INK, s.THIN + 1))
    out.append(shells([(90, 650, "shell"), (300, 700, "star"), (190, 610, "tuft"), (560, 700, "tuft"),
                       (760, 560, "tuft"), (420, 640, "rock")]))
    return s.document(W, H, *out)


# The residents: friendly children waiting for their delivery, with their eyes and a smile
# drawn on the body; their closed eyes share its canvas.

PUPPY_BOY = dict(head=(100, 80, 50), skin="skin", hair="spiky", hair_hue="blond", top="sky",
                 legs="trousers", bottom="sky", shoes="red", feet_y=272, hands=((24, 150), (176, 150)))
FRUIT_GIRL = dict(head=(100, 58, 36), skin="skin3", hair="curly", hair_hue="hair", top="pink",
                  legs="dress", shoes="yellow", feet_y=166, hands=((36, 100), (164, 100)))
GIFT_GIRL = dict(head=(100, 86, 40), skin="skin2", hair="bob", hair_hue="ginger", top="teal",
                 legs="skirt", bottom="purple", shoes="pink", feet_y=234, hands=((28, 96), (172, 96)),
                 headwear="party", hat="yellow")
# Body, closed eyes, kid, figure canvas, and how far left of the picture's centre the figure
# stands: so its head comes under the tail of its talking cloud (the tail tips at (488, 385),
# (504, 346), (617, 398)) and it stands beside the spot where its package lands.
RESIDENTS = {
    "Puppy_Cher_boy.png": ("Puppy_Cher_eye_close.png", PUPPY_BOY, 200, 280, 86),
    "Fruit_girl.png": ("Fruit_eye_close.png", FRUIT_GIRL, 200, 170, 64),
    "Gift_House_girl.png": ("Gift_House_eye_close.png", GIFT_GIRL, 200, 240, 70),
}


def pyjama_stars(k):
    cx, cy, r = k["head"]
    sh = cy + r * 0.92
    return [s.star(cx - r * 0.35, sh + r * 0.55, r * 0.14, s.base("yellow"), 0, 2, shine=False),
            s.star(cx + r * 0.4, sh + r * 0.9, r * 0.12, s.base("yellow"), 20, 2, shine=False),
            s.star(cx - r * 0.2, sh + r * 1.9, r * 0.12, s.base("yellow"), 10, 2, shine=False)]


def resident_pictures():
    pics = {}
    for body, (eyes, k, w, hh, left) in RESIDENTS.items():
        front = pyjama_stars(k) if k is PUPPY_BOY else []
        cw = w + 2 * left
        pics[body] = s.document(cw, hh, *h.kid_body(k, eyes=True, mouth="happy", front=front))
        pics[eyes] = s.document(cw, hh, h.kid_face(k).closed_eyes())
    return pics


# The puppy is the one Wendo picked up at the harbour, drawn by the package's own drawing on a
# slightly larger canvas (it is dragged at 0.8, like the package on the deck).

DOG_W, DOG_H = 130, 120
DOG_AT = (5, 5)


def puppy_dog():
    parts, _, _, _ = pickup.puppy()
    return s.document(DOG_W, DOG_H, s.group(*parts, transform=s.translate(*DOG_AT)))


def puppy_eye_close():
    _, eyes, r, lid = pickup.puppy()
    return s.document(DOG_W, DOG_H, s.group(*(s.eye_closed(x, y, r, lid) for x, y in eyes),
                                            transform=s.translate(*DOG_AT)))


# Extra scenery.

def dropping_tree():
    w, hh = 320, 420
    canopy = [(160, 150, 118), (78, 176, 74), (242, 176, 74), (110, 98, 70), (214, 98, 70), (160, 64, 62)]
    shapes = [(lambda f, st, lw, c=c: s.circle(c[0], c[1], c[2], f, st, lw)) for c in canopy]
    # the trunk's foot stops short of the bottom edge, hidden by the garden in front
    out = [h.limb([(160, 392), (156, 330), (160, 220)], 40, s.base("darkwood")),
           h.limb([(158, 290), (110, 240)], 16, s.base("darkwood")),
           s.blob(shapes, s.base("green"), INK, LINE),
           s.path("M70 130 Q96 84 140 76", None, s.light("green"), 8, opacity=0.8)]
    for x, y, kind in ((90, 170, "orange"), (150, 120, "orange"), (220, 150, "orange"), (120, 220, "orange"),
                       (250, 215, "orange"), (190, 200, "orange"), (170, 64, "orange"), (60, 216, "orange")):
        out.append(h.fruit(kind, x, y, 0.48))
    # drawn a little smaller about the trunk's foot, so the crown keeps clear of the edges; the
    # whole tree, fruit and all, in the night's colours
    return s.document(w, hh, s.group(h.in_the_night("tree_night", *out, t=NIGHT_T), transform=f"{s.translate(16, 42)} {s.scale(0.9)}"))


def gift_balloons():
    w, hh = 200, 260
    knot = (100, 254)
    balloons = [(52, 86, "red"), (100, 56, "yellow"), (150, 84, "sky"), (74, 136, "green"), (128, 138, "pink")]
    out = []
    for x, y, hue in balloons:
        out.append(s.path(f"M{x} {y + 44} Q{(x + knot[0]) / 2 + 10} {(y + knot[1]) / 2} {knot[0]} {knot[1]}", None, INK, 2))
    for x, y, hue in balloons:
        out.append(s.ellipse(x, y, 34, 40, s.base(hue), INK, LINE))
        out.append(s.path(f"M{x - 6} {y + 46} L{x + 6} {y + 46} L{x} {y + 38} Z", s.base(hue), INK, 2.5))
        out.append(s.ellipse(x - 12, y - 14, 7, 12, "#ffffff", None, 0, opacity=0.6, transform=s.rotate(25, x - 12, y - 14)))
    out.append(s.circle(*knot, 4, s.base("white"), INK, 2))
    return s.document(w, hh, h.in_the_night("balloons_night", *out, t=NIGHT_T))


# The letterbox: a red box on a tall lamp post, its flap at (47, 462) from the picture's lower
# left, facing the boat. The flap pictures (open, closed) share one small canvas.

POST_W, POST_H = 200, 730
# The flag and the box's roof reach past the 200 x 730 the post is drawn on.
POST_PAD = 22
FLAP = (47, s.up(POST_H, 462))
FLAP_W, FLAP_H = 80, 90


def mail_post_house():
    fx, fy = FLAP
    out = [
        # the lamp on top, glowing (the glow stays inside the picture, or its top is cut flat)
        s.glow(100, 70, 66, "#ffe27a", 0.45),
        h.limb([(100, 720), (100, 96)], 16, nt(s.base("green"), 0.2)),
        s.rect(74, 40, 52, 56, 10, "#ffe27a", INK, LINE),
        s.path("M100 44 L100 92 M78 68 L122 68", None, "#fff6c8", 4),
        s.path("M64 44 Q100 6 136 44 Z", nt(s.base("green"), 0.2), INK, LINE),
        s.circle(100, 14, 7, nt(s.base("green"), 0.2), INK, s.THIN),
        s.rect(80, 94, 40, 12, 4, nt(s.base("green"), 0.2), INK, s.THIN + 1),
        # the box
        s.rect(6, 206, 188, 140, 16, s.shade("red"), INK, LINE),
        s.rect(6, 198, 188, 140, 16, s.base("red"), INK, LINE),
        s.path("M2 204 Q100 138 198 204 Z", s.shade("red"), INK, LINE),
        s.path("M30 190 Q100 150 170 190", None, s.light("red"), 5, opacity=0.8),
        # an envelope badge and the flag on the right
        s.rect(108, 238, 60, 40, 5, "#ffffff", INK, s.THIN + 1),
        s.path("M108 238 L138 262 L168 238", None, INK, s.THIN + 1),
        h.limb([(186, 300), (186, 236)], 6, s.base("yellow"), s.THIN, smooth=False),
        s.path("M188 236 L214 242 L188 256 Z", s.base("yellow"), INK, s.THIN),
        s.rect(fx - FLAP_W / 2 + 2, fy - FLAP_H / 2 + 2, FLAP_W - 4, FLAP_H - 4, 10, "#1d1a33", INK, s.THIN),
        # the post's foot in the ground
        s.ellipse(100, 720, 34, 9, nt(s.base("green"), 0.3), INK, s.THIN + 1),
    ]
    return s.grown(POST_W, POST_H, POST_PAD, *out)


def flap(open_):
    w, hh = FLAP_W, FLAP_H
    plate = s.rect(5, 5, w - 10, hh - 10, 12, s.light("red"), INK, LINE)
    if open_:
        return s.document(w, hh, plate,
                          s.rect(14, 18, w - 28, 26, 6, "#1d1a33", INK, s.THIN + 1),
                          s.path(f"M14 46 L{w - 14} 46 L{w - 8} 74 L8 74 Z", s.base("red"), INK, LINE),
                          s.path(f"M{w / 2 - 8} 64 L{w / 2 + 8} 64", None, s.base("yellow"), 5))
    return s.document(w, hh, plate,
                      s.rect(12, 16, w - 24, 34, 7, s.base("red"), INK, LINE),
                      s.path(f"M{w / 2 - 8} 40 L{w / 2 + 8} 40", None, s.base("yellow"), 5),
                      s.path("M20 60 L60 60 M24 70 L56 70", None, s.shade("red"), 3))


def pictures():
    pics = {
        "Puppy_bg.png": puppy_bg(),
        "Fruit_Home_bg.png": fruit_home_bg(),
        "Gift_Home_bg.png": gift_home_bg(),
        "Mail_View_bg.png": mail_view_bg(),
        "Dropping_tree.png": dropping_tree(),
        "Gift_balloons.png": gift_balloons(),
        "Mail_post_house.png": mail_post_house(),
        "MAil_door_open.png": flap(True),
        "Mail_door_closed.png": flap(False),
        "Puppy_dog.png": puppy_dog(),
        "Puppy_eye_close.png": puppy_eye_close(),
    }
    pics.update(resident_pictures())
    for n in STARS:
        pics[f"star_{n}.png"] = star_picture(n)
    for n in BLACK_CLOUDS:
        pics[f"Black_Cloud_{n}.png"] = black_cloud(n)
    return pics
