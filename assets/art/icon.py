"""The game's icon for the desktop: Wendo waving from the red boat on a bright sea, on a rounded
square that reads at 16 px as well as at 512.

Not one of the game's pictures (it defines no `pictures()`): the pipeline's --icons option
renders `icon()` into the hicolor theme's sizes and keeps the SVG as the scalable icon.
"""

import boats
import captain
import sky
import style as s

SIZE = 512
RADIUS = 96
BOAT_K = 0.72           # the 637 x 542 boat canvas in the icon
WATERLINE_Y = 396       # where the boat's waterline lands, from the top
CAPTAIN_AT = (312, 291)  # the captain's centre on the boat canvas, y up (as the game puts him)


def boat_with_captain():
    """The red boat with Wendo aboard, stacked as the game stacks them, on the boat canvas."""
    v = boats.VARIANTS[1]
    bx = CAPTAIN_AT[0] - captain.BW / 2
    by = boats.H - CAPTAIN_AT[1] - captain.BH / 2
    gx = bx + captain.EYEBALL[0] - 28
    gy = by + captain.EYEBALL[1] - 12
    return s.document(boats.W, boats.H,
                      boats.hull_back(v), boats.cabin(v),
                      s.place(captain.body(), bx, by), s.place(captain.eyeball(), gx, gy),
                      s.place(captain.face("happy"), bx, by),
                      boats.hull_face(v))


def icon():
    sea_top = WATERLINE_Y - 20
    defs = (sky.sky_gradient("sky") +
            f'<clipPath id="tile"><rect x="8" y="8" width="{SIZE - 16}" height="{SIZE - 16}" rx="{RADIUS}"/></clipPath>'
            f'<linearGradient id="sea" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{s.SEA_LIGHT}"/>'
            f'<stop offset="0.3" stop-color="{s.SEA}"/><stop offset="1" stop-color="{s.SEA_DEEP}"/></linearGradient>')
    bw, bh = boats.W * BOAT_K, boats.H * BOAT_K
    boat_x = (SIZE - bw) / 2 + 6
    boat_y = WATERLINE_Y - (boats.H - boats.WATERLINE) * BOAT_K
    scene = s.group(
        s.rect(0, 0, SIZE, SIZE, 0, "url(#sky)", None, 0),
        sky.sun(410, 104, 52),
        s.cloud(130, 120, 150, 64, seed=1, width=s.THIN + 1),
        s.path(s.wave_d(-10, SIZE + 10, sea_top, 6, 128, 0.1, SIZE + 10), "url(#sea)", s.INK, s.THIN + 1),
        s.place(boat_with_captain(), boat_x, boat_y, BOAT_K),
        s.path(s.wave_d(-10, SIZE + 10, WATERLINE_Y + 34, 9, 110, 0.35, SIZE + 10), s.SEA, s.INK, s.LINE + 1),
        s.path(s.wave_d(40, SIZE - 40, WATERLINE_Y + 70, 5, 90, 0.6), None, s.FOAM, 6, opacity=0.8),
        clip="tile")
    border = s.rect(8, 8, SIZE - 16, SIZE - 16, RADIUS, None, s.INK, 12)
    return s.document(SIZE, SIZE, scene, border, defs=defs)
