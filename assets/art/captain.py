"""Captain Wendo, who stands on every boat's deck, and the water ripple at the boat's waterline.

Every piece of the captain is drawn on the body's 200 x 230 canvas (or centred on the point
the game places it at), so overlays put at the body's centre line up:
- Common_Cher_BODY: the captain with open eyes and no mouth (the face is a separate sprite);
- Common_cher_eye_close: lids that cover the open eyes;
- Common_cher_eyeball: the shine of the eyes. The game draws it over the closed lids too, so
  the pupils live in the body, where the lids can cover them, and only two small glints ride
  on top;
- Common_Cher_Happy / _sad / _hostile: mouth, brows and cheeks, over everything but the bubbles;
- Common_Cher_bubble_1..3: thought puffs rising beside the head, one canvas for the three frames.

On the boat the body's centre is at (312, 291) and the gunwale passes about 40 px below the
chin, so the chest and legs stay behind the hull face.
"""

import math

import style as s

BW, BH = 200, 230
EYEBALL = (108, BH - 137)  # where the game centres the eyeball sprite
BUBBLES = (146, BH - 131)  # where the game centres the bubbles
EYE_L = (90, EYEBALL[1])
EYE_R = (127, EYEBALL[1])
EYE_R_SIZE = 15
LOOK = (0.28, 0.12)  # the captain looks a little ahead, towards the bow
SKIN = "skin"
HEAD = (104, 102, 57)  # cx, cy, r


def eye_centres():
    return (EYE_L, EYE_R)


def body():
    cx, cy, r = HEAD
    skin = s.base(SKIN)
    parts = []
    # sailor shirt and collar, mostly hidden behind the hull face
    shirt = f"M14 {BH + 10} C18 170 50 150 {cx} 150 C158 150 188 170 190 {BH + 10} Z"
    stripes = "".join(s.path(f"M10 {y} Q{cx} {y - 16} 196 {y}", None, s.base("blue"), 9) for y in (196, 214))
    parts.append(s.path(shirt, "#ffffff", None, 0))
    parts.append(s.group(stripes, clip="shirt"))
    parts.append(s.path(shirt, None, s.INK, s.LINE))
    parts.append(s.path(f"M{cx - 42} 152 L{cx} 196 L{cx + 42} 152 Z", s.base("navy"), s.INK, s.THIN))
    parts.append(bow_tie(cx, 180))
    # ear and hair behind the head
    parts.append(s.ellipse(cx - r + 4, cy + 8, 14, 17, skin, s.INK, s.LINE))
    parts.append(s.ellipse(cx - r + 6, cy + 8, 6, 8, s.shade(SKIN), None, 0))
    parts.append(s.blob([
        lambda f, st, w: s.circle(cx - 42, cy - 22, 22, f, st, w),
        lambda f, st, w: s.circle(cx - 52, cy - 2, 16, f, st, w),
        lambda f, st, w: s.circle(cx + 44, cy - 26, 18, f, st, w),
    ], s.base("ginger")))
    # head
    parts.append(s.circle(cx, cy, r, skin, s.INK, s.LINE))
    parts.append(s.path(f"M{cx + 20} {cy + r - 8} Q{cx + r - 6} {cy + 24} {cx + r - 4} {cy - 8}",
                        None, s.shade(SKIN), 7, opacity=0.7))
    # eyes (pupils here, so the lids can cover them)
    for (ex, ey) in eye_centres():
        parts.append(s.ellipse(ex, ey, EYE_R_SIZE * 0.8, EYE_R_SIZE, "#ffffff", s.INK, 3.5))
        parts.append(s.circle(ex + LOOK[0] * EYE_R_SIZE, ey + LOOK[1] * EYE_R_SIZE, EYE_R_SIZE * 0.55, s.INK, None, 0))
    # nose
    parts.append(s.ellipse(cx + 18, cy + 16, 10, 8, s.shade(SKIN), s.INK, s.THIN))
    parts.append(s.circle(cx + 15, cy + 13, 3, s.light(SKIN), None, 0))
    parts.append(cap())
    return s.document(BW, BH, *parts, defs=f'<clipPath id="shirt"><path d="{shirt}"/></clipPath>')


def cap():
    """The captain's cap: white crown, navy band, gold anchor badge, peak towards the bow."""
    cx = HEAD[0]
    out = [
        s.path(f"M{cx - 58} 52 C{cx - 62} 18 {cx - 20} 6 {cx + 8} 6 C{cx + 46} 6 {cx + 70} 22 {cx + 66} 50 Z",
               "#ffffff", s.INK, s.LINE),
        s.path(f"M{cx - 46} 30 C{cx - 30} 16 {cx} 12 {cx + 20} 14", None, s.shade("white"), 6),
        s.path(f"M{cx - 60} 46 L{cx + 66} 44 L{cx + 64} 62 L{cx - 58} 64 Z", s.base("navy"), s.INK, s.LINE),
        s.path(f"M{cx + 20} 60 C{cx + 50} 58 {cx + 78} 62 {cx + 90} 72 C{cx + 70} 76 {cx + 40} 72 {cx + 16} 66 Z",
               s.shade("navy"), s.INK, s.LINE),
    ]
    out.append(anchor_badge(cx + 8, 36))
    return "".join(out)


def anchor_badge(bx, by, r=11.0):
    """The gold badge with an anchor on the front of Wendo's cap."""
    k = r / 11
    return (s.circle(bx, by, r, s.base("yellow"), s.INK, s.THIN * min(1.0, k + 0.2)) +
            s.path(f"M{s.num(bx)} {s.num(by - 6 * k)} L{s.num(bx)} {s.num(by + 6 * k)} "
                   f"M{s.num(bx - 6 * k)} {s.num(by + 2 * k)} Q{s.num(bx)} {s.num(by + 9 * k)} {s.num(bx + 6 * k)} {s.num(by + 2 * k)} "
                   f"M{s.num(bx - 4 * k)} {s.num(by - 3 * k)} L{s.num(bx + 4 * k)} {s.num(by - 3 * k)}", None, s.INK, 2.2 * k))


def bow_tie(cx, cy, k=1.0):
    """The red bow tie at Wendo's collar, `k` times the deck size."""
    return s.path(f"M{s.num(cx - 14 * k)} {s.num(cy - 10 * k)} L{s.num(cx)} {s.num(cy + 6 * k)} "
                  f"L{s.num(cx + 14 * k)} {s.num(cy - 10 * k)} L{s.num(cx + 22 * k)} {s.num(cy + 16 * k)} "
                  f"L{s.num(cx)} {s.num(cy + 4 * k)} L{s.num(cx - 22 * k)} {s.num(cy + 16 * k)} Z",
                  s.base("red"), s.INK, s.THIN)


def eye_close():
    skin = s.base(SKIN)
    return s.document(BW, BH, *(s.eye_closed(ex, ey, EYE_R_SIZE, skin) for ex, ey in eye_centres()))


def eyeball():
    """Two glints, one per eye, on a small canvas centred on the eyeball point."""
    w, h = 64, 24
    ox, oy = EYEBALL[0] - w / 2, EYEBALL[1] - h / 2
    parts = []
    for ex, ey in eye_centres():
        px, py = ex + LOOK[0] * EYE_R_SIZE - ox, ey + LOOK[1] * EYE_R_SIZE - oy
        parts.append(s.circle(px - 3, py - 3.5, 3.2, "#ffffff", None, 0))
        parts.append(s.circle(px + 3, py + 3, 1.4, "#ffffff", None, 0, opacity=0.8))
    return s.document(w, h, *parts)


def face(kind):
    cx = (EYE_L[0] + EYE_R[0]) / 2 + 4
    ey = EYEBALL[1]
    parts = []
    if kind == "happy":
        parts.append(s.cheeks(cx, ey + 30, 40, 10))
        parts.append(s.brows(cx - 3, ey - 24, 19, 11, "happy"))
        parts.append(s.mouth(cx + 4, ey + 40, 40, "happy"))
    elif kind == "sad":
        parts.append(sad_lids())
        parts.append(s.brows(cx - 3, ey - 24, 19, 11, "sad"))
        parts.append(s.mouth(cx + 4, ey + 44, 30, "sad"))
        parts.append(s.path(f"M{EYE_R[0] + 12} {ey + 12} q-6 12 0 16 q6 -4 0 -16 Z", s.SEA_LIGHT, s.INK, 2))
    else:
        parts.append(angry_lids())
        parts.append(s.brows(cx - 3, ey - 20, 19, 12, "hostile"))
        parts.append(s.mouth(cx + 4, ey + 42, 36, "hostile"))
    return s.document(BW, BH, *parts)


def sad_lids():
    """Drooping upper lids over the outer top of each eye."""
    skin = s.base(SKIN)
    out = []
    r = EYE_R_SIZE
    for (ex, ey), side in zip(eye_centres(), (-1, 1)):
        d = (f"M{ex - r} {ey - r * 0.3} Q{ex} {ey - r * 1.4} {ex + r} {ey - r * 0.3} "
             f"L{ex + side * r * 0.9} {ey - r * 0.15} Q{ex} {ey - r * 0.75} {ex - side * r * 0.9} {ey - r * 0.55} Z")
        out.append(s.path(d, skin, None, 0))
        out.append(s.path(f"M{ex - side * r * 0.9} {ey - r * 0.55} Q{ex} {ey - r * 0.75} {ex + side * r * 0.9} {ey - r * 0.15}",
                          None, s.INK, 3))
    return "".join(out)


def angry_lids():
    """Upper lids slanting down towards the nose."""
    skin = s.base(SKIN)
    out = []
    r = EYE_R_SIZE
    for (ex, ey), side in zip(eye_centres(), (1, -1)):
        # side points towards the nose
        inner, outer = ex + side * r * 0.95, ex - side * r * 0.95
        d = (f"M{outer} {ey - r * 1.2} L{inner} {ey - r * 1.2} L{inner} {ey - r * 0.05} "
             f"L{outer} {ey - r * 0.7} Z")
        out.append(s.path(d, skin, None, 0))
        out.append(s.path(f"M{inner} {ey - r * 0.05} L{outer} {ey - r * 0.7}", None, s.INK, 3.2))
    return "".join(out)


BUB_W, BUB_H = 110, 300


def bubbles(frame):
    """Frame 0..2 of bubbles rising from above the cap's peak; after frame 2 the column has
    moved up by one bubble spacing, so the three frames loop smoothly."""
    parts = []
    base_x, base_y = 84, 110  # the highest bubble stays inside the picture
    step = 8.5
    for i in range(4):
        k = i * 3 + frame
        y = base_y - k * step
        r = 3.5 + k * 0.55
        x = base_x + 8 * math.sin(k * 0.7)
        # solid white thought puffs: see-through with a shine they read as water bubbles
        parts.append(s.circle(x, y, r, "#ffffff", s.INK, 2.2))
    return s.document(BUB_W, BUB_H, *parts)


# The water ripple: foam along the waterline and a light, clear-water tint over the hull
# below it, fading out downwards. The tint stays light because boat selection draws the ripple
# over the stickers.
RW, RH = 700, 300
RIPPLE_FRAMES = 21


def ripple(frame):
    phase = frame / RIPPLE_FRAMES
    surf = RH / 2
    defs = (
        '<linearGradient id="deep" x1="0" y1="0" x2="0" y2="1">'
        f'<stop offset="0" stop-color="{s.SEA_LIGHT}" stop-opacity="0.55"/>'
        f'<stop offset="0.3" stop-color="{s.SEA}" stop-opacity="0.25"/>'
        f'<stop offset="0.7" stop-color="{s.SEA}" stop-opacity="0.12"/>'
        # fading out before the bottom edge, where it would end in a hard band across the sea
        f'<stop offset="0.96" stop-color="{s.SEA}" stop-opacity="0"/></linearGradient>'
        '<linearGradient id="ends" x1="0" y1="0" x2="1" y2="0">'
        '<stop offset="0" stop-color="#fff" stop-opacity="0"/>'
        '<stop offset="0.1" stop-color="#fff" stop-opacity="1"/>'
        '<stop offset="0.9" stop-color="#fff" stop-opacity="1"/>'
        '<stop offset="1" stop-color="#fff" stop-opacity="0"/></linearGradient>'
        f'<mask id="fade"><rect width="{RW}" height="{RH}" fill="url(#ends)"/></mask>'
    )
    # two wave trains travelling opposite ways give a lively but looping surface
    def surface(x):
        return (surf + 6 * math.sin((x / 120 + phase) * 2 * math.pi) +
                3 * math.sin((x / 70 - 2 * phase) * 2 * math.pi))
    pts = [(x, surface(x)) for x in range(0, RW + 1, 10)]
    d = "M" + " L".join(f"{x} {s.num(y)}" for x, y in pts) + f" L{RW} {RH} L0 {RH} Z"
    line = "M" + " L".join(f"{x} {s.num(y)}" for x, y in pts)
    foam = []
    for i in range(12):
        x = (i / 12 + phase) % 1.0 * RW
        y = surface(x)
        w = 22 + 10 * math.sin(i * 1.7)
        foam.append(s.path(f"M{s.num(x - w)} {s.num(y + 6)} Q{s.num(x)} {s.num(y - 8)} {s.num(x + w)} {s.num(y + 6)}",
                           None, "#ffffff", 5))
    lines = []
    for j, depth in enumerate((34, 70)):
        ph = phase * (1 if j == 0 else -1)
        pts2 = [(x, surf + depth + 4 * math.sin((x / 90 + ph) * 2 * math.pi)) for x in range(0, RW + 1, 10)]
        lines.append(s.path("M" + " L".join(f"{x} {s.num(y)}" for x, y in pts2), None, s.SEA_LIGHT, 4,
                            opacity=0.6, stroke_dasharray="40 30", stroke_dashoffset=s.num(-phase * 70 * (1 if j else -1))))
    body = s.group(s.path(d, "url(#deep)", None, 0), *lines, s.path(line, None, s.INK, s.THIN + 1),
                   s.path(line, None, "#ffffff", 3, transform=s.translate(0, 3), opacity=0.9), *foam)
    return s.document(RW, RH, f'<g mask="url(#fade)">{body}</g>', defs=defs)


def pictures():
    pics = {
        "Common_Cher_BODY.png": body(),
        "Common_cher_eye_close.png": eye_close(),
        "Common_cher_eyeball.png": eyeball(),
        "Common_Cher_Happy.png": face("happy"),
        "Common_Cher_sad.png": face("sad"),
        "Common_Cher_hostile.png": face("hostile"),
    }
    for f in range(3):
        pics[f"Common_Cher_bubble_{f + 1}.png"] = bubbles(f)
    for f in range(RIPPLE_FRAMES):
        pics[f"Water_Ani_{f + 1}.png"] = ripple(f)
    return pics
