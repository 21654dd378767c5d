"""The mid-trip and end-of-trip screens: their sea, the two pop-ups with their wording, and the
continue, new-trip and home buttons."""

import style as s
import sea_helpers as h

INK, LINE = s.INK, s.LINE

# The buttons are shown squeezed to 0.8 of their width, so their lettering and icons are
# drawn 1.25 times wider to look right on screen.
SQUEEZE = 1.25


def water_repeat2():
    """The open sea under a daytime sky, horizon high (y 575 on screen at (512, 382))."""
    w, hh = 1024, 768
    top = 191
    defs = h.gradient("sea2", s.SEA, s.SEA_DEEP)
    out = [s.path(s.wave_d(-10, w + 10, top, 6, 128, 0.1, hh + 10), "url(#sea2)", INK, LINE),
           s.foam_curls(0, w, top, 6, 128, 0.1)]
    for i, y in enumerate((top + 60, top + 150, top + 270, top + 420)):
        out.append(s.path(s.wave_d(0, w, y, 5 + i, 170 + i * 35, i * 0.27), None, s.SEA_LIGHT, s.THIN,
                          opacity=round(0.8 - i * 0.1, 2)))
    return s.document(w, hh, *out, defs=defs)


# Pop-ups: a rounded board with a ribbon across the top. The buttons cover the board's lower
# edge (they sit at y 250 to 270, the board's bottom at 230), so the wording stays above.

POP_W, POP_H = 600, 420


def board(ribbon_hue):
    out = [s.rect(12, 56, POP_W - 24, POP_H - 62, 46, s.shade("sky"), INK, LINE),
           s.rect(12, 48, POP_W - 24, POP_H - 66, 46, s.base("cream"), INK, LINE),
           s.rect(34, 70, POP_W - 68, POP_H - 110, 32, "#ffffff", None, 0, opacity=0.7),
           s.rect(34, 70, POP_W - 68, POP_H - 110, 32, None, s.light("sky"), 6)]
    # the ribbon: a band with folded tails
    rb = s.base(ribbon_hue)
    out += [s.path("M40 40 L100 40 L100 110 L40 110 L62 75 Z", s.shade(ribbon_hue), INK, LINE),
            s.path(f"M{POP_W - 40} 40 L{POP_W - 100} 40 L{POP_W - 100} 110 L{POP_W - 40} 110 L{POP_W - 62} 75 Z",
                   s.shade(ribbon_hue), INK, LINE),
            s.path(f"M84 14 L{POP_W - 84} 14 Q{POP_W - 70} 60 {POP_W - 84} 104 L84 104 Q70 60 84 14 Z", rb, INK, LINE),
            s.path(f"M100 28 L{POP_W - 100} 28", None, s.light(ribbon_hue), 6, opacity=0.8)]
    return out


def title(text_, y, size, fill="#ffffff"):
    return s.text(POP_W / 2, y, text_, size, fill=fill, stroke=INK, width=size * 0.16)


def line_of_text(text_, y, size, fill):
    return s.text(POP_W / 2, y, text_, size, fill=fill, stroke="#ffffff", width=size * 0.2)


def ls2_pop():
    out = board("green")
    out.append(title("Well done!", 80, 58))
    for x, y, r, rot in ((190, 200, 48, -12), (300, 178, 62, 0), (410, 200, 48, 12)):
        out.append(s.star(x, y, r, s.base("yellow"), rot, LINE + 1))
    for x, y, r in ((118, 150, 12), (484, 146, 14), (250, 116, 8), (360, 122, 9)):
        out.append(s.sparkle(x, y, r, s.light("yellow")))
    out.append(line_of_text("Keep sailing!", 300, 46, s.base("navy")))
    return s.document(POP_W, POP_H, *out)


def trophy(cx, cy, k=1.0):
    g = s.base("yellow")
    body = [
        s.path("M-44 -50 Q-78 -52 -74 -20 Q-70 6 -34 8", None, INK, 14 + 2 * LINE),
        s.path("M44 -50 Q78 -52 74 -20 Q70 6 34 8", None, INK, 14 + 2 * LINE),
        s.path("M-44 -50 Q-78 -52 -74 -20 Q-70 6 -34 8", None, g, 14),
        s.path("M44 -50 Q78 -52 74 -20 Q70 6 34 8", None, g, 14),
        s.path("M-52 -62 L52 -62 Q54 4 14 24 L14 44 L-14 44 L-14 24 Q-54 4 -52 -62 Z", g, INK, LINE),
        s.path("M-36 -50 Q-34 -12 -10 8", None, s.light("yellow"), 8),
        s.rect(-40, 42, 80, 24, 8, s.base("wood"), INK, LINE),
        s.rect(-24, 48, 48, 10, 3, s.light("yellow"), INK, 2.5),
        s.star(0, -24, 20, s.base("orange"), 0, s.THIN + 1),
    ]
    return s.group(*body, transform=f"translate({s.num(cx)} {s.num(cy)}) scale({s.num(k)})")


def lc_pop():
    out = board("orange")
    out.append(title("Trip complete!", 80, 52))
    out.append(trophy(300, 192, 1.0))
    for x, y, hue in ((150, 150, "pink"), (170, 230, "blue"), (450, 150, "green"), (430, 236, "purple"),
                      (120, 200, "yellow"), (482, 196, "red")):
        out.append(s.rect(x - 7, y - 4, 14, 8, 2, s.base(hue), INK, 2, transform=s.rotate((x * 7) % 60 - 30, x, y)))
    for x, y, r in ((214, 128, 11), (392, 126, 12)):
        out.append(s.sparkle(x, y, r, s.light("yellow")))
    out.append(line_of_text("Another trip?", 318, 46, s.base("navy")))
    return s.document(POP_W, POP_H, *out)


# Buttons.

def squeezed(cx, cy, *body):
    return s.group(*body, transform=f"translate({s.num(cx)} {s.num(cy)}) scale({SQUEEZE} 1)")


def label_button(w, hh, hue, label, icon, size, inset=0):
    """A chunky button with an icon on the left and a word on the right, both drawn for the
    0.8 squeeze. `inset` leaves a clear margin at both sides of the picture, so two buttons
    whose boxes nearly touch still stand apart on screen."""
    lip = hh * 0.09
    face_h = hh - 2 * (LINE / 2 + 1) - lip
    cy = LINE / 2 + 1 + face_h / 2
    fw = w - 2 * inset
    parts = [s.group(s.button(fw, hh, None, hue), transform=s.translate(inset, 0))]
    parts.append(squeezed(inset + fw * 0.24, cy, icon))
    parts.append(squeezed(inset + fw * 0.62, cy, s.text(0, size * 0.35, label, size)))
    return s.document(w, hh, *parts)


def play_icon(r=22):
    return s.path(f"M{-r * 0.6} {-r} L{r * 0.95} 0 L{-r * 0.6} {r} Z", "#ffffff", INK, LINE * 0.9)


def tick_icon(r=20):
    return s.path(f"M{-r} 0 L{-r * 0.3} {r * 0.7} L{r} {-r * 0.75}", None, INK, 14) + \
        s.path(f"M{-r} 0 L{-r * 0.3} {r * 0.7} L{r} {-r * 0.75}", None, "#ffffff", 7)


def home_icon(r=22):
    return (s.path(f"M{-r} {-r * 0.05} L0 {-r} L{r} {-r * 0.05} Z", s.base("red"), INK, LINE * 0.8) +
            s.rect(-r * 0.72, -r * 0.1, r * 1.44, r * 1.05, 3, "#ffffff", INK, LINE * 0.8) +
            s.rect(-r * 0.22, r * 0.3, r * 0.44, r * 0.65, 2, s.base("wood"), INK, 2.5))


def pictures():
    return {
        "water_repeat2.png": water_repeat2(),
        "LS2_Pop.png": ls2_pop(),
        "LC_Pop.png": lc_pop(),
        "LS_Con.png": label_button(220, 100, "green", "Next", play_icon(), 38),
        # 8 points apart at the squeeze: each keeps 14 px clear at its sides.
        "LC_Yes.png": label_button(190, 96, "green", "Yes", tick_icon(15), 34, inset=14),
        "LC_Home.png": label_button(190, 96, "orange", "Home", home_icon(16), 25, inset=14),
    }
