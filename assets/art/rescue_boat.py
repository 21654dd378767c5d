"""The rescue boat that comes to right Wendo's capsized or sunk boat: a sturdy orange lifeboat
with a life ring on its side and a blue light that turns on the wheelhouse roof.

Seven frames on one 560 x 420 canvas, played in a loop at 0.2 s each: the light turns once and
the boat rocks gently on the swell. It faces left, towards Wendo's boat, which it meets from
the right. The water ripple sits at (361, 139), so the waterline is at about y 139 (up)."""

import math

import style as s

INK, LINE = s.INK, s.LINE
W, H = 560, 420
WATERLINE = 139
FRAMES = 7


def Y(y):
    return H - y


def hull():
    # bow on the left, a high rounded stern on the right
    top = Y(215)
    d = (f"M34 {Y(232)} Q120 {top + 12} 270 {top + 8} L500 {top - 6} Q534 {Y(222)} 530 {Y(190)} "
         f"Q520 {Y(80)} 450 {Y(62)} L170 {Y(62)} Q90 {Y(70)} 34 {Y(232)} Z")
    out = [s.path(d, s.base("orange"), INK, 6)]
    # a white band along the waterline and a darker keel
    out.append(s.path(f"M70 {Y(150)} Q260 {Y(132)} 524 {Y(140)} L522 {Y(112)} Q300 {Y(100)} 96 {Y(118)} Z",
                      "#ffffff", INK, 4))
    out.append(s.path(f"M120 {Y(80)} L460 {Y(76)}", None, s.shade("orange"), 8))
    # portholes and a life ring on the side
    for x in (150, 215):
        out.append(s.circle(x, Y(182), 15, "#bfe9ff", INK, 4))
    out.append(s.circle(330, Y(178), 30, s.base("red"), INK, 5))
    out.append(s.circle(330, Y(178), 14, s.base("orange"), INK, 4))
    for a in (45, 135, 225, 315):
        r = math.radians(a)
        x, y = 330 + 22 * math.cos(r), Y(178) - 22 * math.sin(r)
        out.append(s.circle(x, y, 7, "#ffffff", None, 0))
    out.append(s.path(f"M40 {Y(226)} Q130 {top + 14} 270 {top + 10} L500 {top - 4}", None, s.light("orange"), 5))
    return "".join(out)


def wheelhouse(light_angle):
    x0, x1, base_y, top_y = 250, 470, Y(212), Y(330)
    out = [s.rect(x0, top_y, x1 - x0, base_y - top_y + 8, 18, "#ffffff", INK, 6)]
    for wx in (272, 340, 408):
        out.append(s.rect(wx, top_y + 22, 50, 42, 10, "#bfe9ff", INK, 4))
        out.append(s.path(f"M{wx + 8} {top_y + 52} L{wx + 24} {top_y + 30}", None, "#ffffff", 5))
    out.append(s.rect(x0 - 12, top_y - 22, x1 - x0 + 24, 28, 12, s.base("red"), INK, 5))
    out.append(s.text((x0 + x1) / 2, top_y + 104, "RESCUE", 26, s.base("red"), None))
    # the turning light: a dome with a beam that swings round
    # low on the roof, so the storm cloud hanging over the sea does not hide it
    cx, cy = 360, top_y - 30
    glow = 0.35 + 0.35 * (1 + math.cos(math.radians(light_angle))) / 2
    out.append(s.circle(cx, cy, 36, s.light("sky"), None, 0, opacity=round(glow * 0.6, 2)))
    beam_x = 60 * math.sin(math.radians(light_angle))
    out.append(s.path(f"M{cx} {cy} L{s.num(cx + beam_x - 18)} {cy - 34} L{s.num(cx + beam_x + 18)} {cy - 34} Z",
                      s.light("sky"), None, 0, opacity=round(glow, 2)))
    out.append(s.rect(cx - 30, cy + 6, 60, 16, 6, s.base("grey"), INK, 4))
    out.append(s.path(f"M{cx - 22} {cy + 8} Q{cx - 22} {cy - 22} {cx} {cy - 22} Q{cx + 22} {cy - 22} {cx + 22} {cy + 8} Z",
                      s.base("blue"), INK, 4))
    out.append(s.path(f"M{cx - 10} {cy - 6} Q{cx - 8} {cy - 14} {cx} {cy - 15}", None, "#ffffff", 4))
    return "".join(out)


def rescue_boat(frame):
    phase = frame / FRAMES
    tilt = 2.0 * math.sin(2 * math.pi * phase)
    bob = 3.0 * math.sin(2 * math.pi * phase + 1.0)
    body = s.group(wheelhouse(360 * phase), hull(),
                   transform=f"{s.translate(0, bob)} {s.rotate(tilt, W / 2, Y(WATERLINE))}")
    return s.document(W, H, body)


def pictures():
    return {f"Rescue_Boat_{i}.png": rescue_boat(i - 1) for i in range(1, FRAMES + 1)}
