"""The side panel of the two underwater games: a tall wooden board down the left edge that holds
the crane game's tools and the fishing game's three wanted fish."""

import style as s

INK, LINE = s.INK, s.LINE

# The fishing game shows it at (69, 371) unscaled, so its lower-left corner sits at (0, 90); the
# crane game shows it squeezed to 0.8 x 1 at (71, 368). The two games place their tools and fish
# at different heights, so the board itself is plain.
W, H = 138, 562


def fishing_panel():
    out = [s.rect(6, 10, W - 12, H - 16, 30, s.shade("wood"), INK, LINE),
           s.rect(6, 4, W - 12, H - 16, 30, s.base("wood"), INK, LINE)]
    # planks: two grooves down the board and a light edge top-left
    for x in (W * 0.36, W * 0.64):
        out.append(s.path(f"M{s.num(x)} 24 L{s.num(x)} {H - 34}", None, s.shade("wood"), s.THIN))
    out.append(s.path(f"M20 {H - 60} L20 44 Q22 20 46 16", None, s.light("wood"), 6))
    # nails in the corners
    for x, y in ((20, 20), (W - 20, 20), (20, H - 28), (W - 20, H - 28)):
        out.append(s.circle(x, y, 5, s.base("grey"), INK, 2))
    return s.document(W, H, *out)


def pictures():
    return {"Fishing_Panel.png": fishing_panel()}
