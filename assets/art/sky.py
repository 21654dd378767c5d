"""Sky, sea and clouds shared by the menu, the sea map and the missions."""

import style as s

W, H = 1024, 768


def sky_gradient(id_, top=s.SKY_TOP, bottom=s.SKY_BOTTOM):
    return (f'<linearGradient id="{id_}" x1="0" y1="0" x2="0" y2="1">'
            f'<stop offset="0" stop-color="{top}"/><stop offset="1" stop-color="{bottom}"/></linearGradient>')


def sun(cx, cy, r):
    rays = []
    for i in range(12):
        a = i * 30
        rays.append(s.path(f"M{s.num(cx)} {s.num(cy - r * 1.25)} L{s.num(cx)} {s.num(cy - r * 1.6)}",
                           None, "#ffc93a", s.LINE * 1.6, transform=s.rotate(a, cx, cy)))
    # a warm rim instead of the ink outline: seen through a passing cloud, an ink ring would show
    return ("".join(rays) + s.circle(cx, cy, r, s.SUN, "#f5b324", s.LINE) +
            s.circle(cx - r * 0.3, cy - r * 0.3, r * 0.25, "#fff6b0", None, 0))


# Clear of the top corners, where the scenes put their buttons and the gift box.
SUN_AT = (690, 96)


def sky_background():
    return s.document(W, H, s.rect(0, 0, W, H, 0, "url(#sky)", None, 0),
                      sun(*SUN_AT, 48),
                      defs=sky_gradient("sky"))


# Widths follow the sea map's wrap-around: odd clouds at most 300 wide, even ones 200.
CLOUDS = {1: (290, 150), 2: (190, 110), 3: (280, 130), 4: (180, 100), 5: (296, 160), 6: (196, 120)}

# Clouds 2 and 4 are placed lowest (y 606 and 610): their puffs are drawn higher on a taller
# canvas, and cloud 2's a little left, so that drifting across boat selection they pass above
# the shore's hills, houses and lighthouse instead of in front of them.
PUFF_SHIFT = {2: (-22, 46, 140), 4: (0, 40, None)}  # right, up, puff width


def cloud_picture(n):
    w, h = CLOUDS[n]
    dx, dy, pw = PUFF_SHIFT.get(n, (0, 0, None))
    ch = h + 2 * dy
    # shown at opacity 180 over the sky, the sun and each other
    return s.document(w, ch, s.cloud(w / 2 + dx, ch / 2 + 4 - dy, (pw or w) - 8, h - 10, seed=n, stroke=s.CLOUD_EDGE))


def water_repeat():
    # Sea up to 2/3 of the height, sky-transparent above; slightly oversized so that the edges
    # never show when the map places it a few points off centre.
    w, h = 1040, 776
    top = h - 520
    return s.document(w, h,
                      s.path(s.wave_d(-10, w + 10, top, 7, 130, 0.0, h + 10), "url(#sea)", None, 0),
                      s.path(s.wave_d(-10, w + 10, top, 7, 130, 0.0), None, s.INK, s.LINE),
                      s.path(s.wave_d(0, w, top + 70, 5, 170, 0.3), None, s.SEA_LIGHT, s.THIN, opacity=0.8),
                      s.path(s.wave_d(0, w, top + 170, 6, 210, 0.6), None, s.SEA_LIGHT, s.THIN, opacity=0.6),
                      s.path(s.wave_d(0, w, top + 300, 7, 260, 0.1), None, s.SEA_LIGHT, s.THIN, opacity=0.5),
                      s.foam_curls(0, w, top, 7, 130, 0.0),
                      defs=(f'<linearGradient id="sea" x1="0" y1="0" x2="0" y2="1">'
                            f'<stop offset="0" stop-color="{s.SEA}"/>'
                            f'<stop offset="1" stop-color="{s.SEA_DEEP}"/></linearGradient>'))


def pictures():
    pics = {"Sky_BackGround.png": sky_background(), "water_repeat.png": water_repeat()}
    for n in CLOUDS:
        pics[f"cloud_{n}.png"] = cloud_picture(n)
    return pics
