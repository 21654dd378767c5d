"""The game's one look: palette, outline, and the SVG pieces every picture is built from.

Every art module draws with these helpers so that boats, people, buttons and scenery read as
one game: bright flat colours, one darker shade and one light highlight per shape, a dark
round-jointed outline, big friendly eyes.

Coordinates are SVG's: origin top-left, y down. The game places pictures with y up, so a
point the game gives at (x, y) inside a picture of height h is (x, h - y) here (`up`).
"""

import hashlib
import math
from xml.sax.saxutils import escape

# Outline: one colour everywhere; the width is for pictures shown near scale 1.
INK = "#2e2445"
LINE = 5.0
THIN = 3.0
# How far an outlined shape's edge stays from its canvas edge: a picture whose ink reaches the
# edge shows a flat cut there.
EDGE = LINE / 2 + 3

FONT = "Comic Neue"  # shipped with the game as cartoonist_kooky.ttf

# Palette. Each hue has a base, a shade (for the side away from the light, bottom-right)
# and a light (highlights, top-left).
PALETTE = {
    "red": ("#f2484b", "#c8313a", "#ff8a7f"),
    "orange": ("#ff9a2e", "#e0731b", "#ffc27a"),
    "yellow": ("#ffd83d", "#f0b323", "#fff1a1"),
    "lime": ("#a6e14a", "#78b92e", "#d4f79a"),
    "green": ("#4cc86a", "#2f9e51", "#95e8a6"),
    "teal": ("#2ec9c0", "#1c9e9a", "#8cebe3"),
    "sky": ("#6fd0ff", "#44a9e8", "#c3ecff"),
    "blue": ("#3f8cf0", "#2b67c4", "#8fc0ff"),
    "navy": ("#345cc2", "#25428f", "#7597e6"),
    "purple": ("#9a6cf0", "#7449c9", "#c8adff"),
    "pink": ("#ff7fb8", "#e0568f", "#ffb9d8"),
    "white": ("#ffffff", "#d9e4ef", "#ffffff"),
    "cream": ("#fff4d6", "#f0d9a6", "#ffffff"),
    "wood": ("#c98a4b", "#9c6332", "#e8b47c"),
    "darkwood": ("#8a5a32", "#663f20", "#b07a4c"),
    "sand": ("#f4d58d", "#dcb565", "#fff0c2"),
    "grey": ("#a8b3c4", "#7c889c", "#d6dde8"),
    "skin": ("#ffcf9e", "#f0a876", "#ffe4c7"),
    "skin2": ("#d9996a", "#b87a4f", "#f0bd92"),
    "skin3": ("#8d5a3b", "#6e4029", "#b07b58"),
    "hair": ("#5a3a22", "#3e2614", "#7d5536"),
    "ginger": ("#e07a2e", "#b85a1a", "#f5a25e"),
    "blond": ("#ffd25e", "#e6ad2e", "#fff0a8"),
}

SEA = "#2fa7e0"
SEA_DEEP = "#1f7fc4"
SEA_LIGHT = "#7fd6ff"
FOAM = "#ffffff"
SKY_TOP = "#5cc3ff"
SKY_BOTTOM = "#c8f0ff"
SUN = "#ffe14d"
CHEEK = "#ff8fa3"
SHADOW = "#1b2a4a"  # used at low opacity for ground shadows
CLOUD_EDGE = "#a7cbe8"  # the outline of the see-through day clouds
NIGHT_CLOUD_EDGE = "#2a2f57"


def base(hue):
    return PALETTE[hue][0]


def shade(hue):
    return PALETTE[hue][1]


def light(hue):
    return PALETTE[hue][2]


def up(h, y):
    """Converts a game y (up from the bottom of a picture h tall) to an SVG y."""
    return h - y


def num(v):
    """Formats a number compactly for SVG."""
    if isinstance(v, int):
        return str(v)
    s = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if s == "-0" else s


def _attrs(**kw):
    out = []
    for k, v in kw.items():
        if v is None:
            continue
        k = k.rstrip("_").replace("_", "-")
        if isinstance(v, float):
            v = num(v)
        out.append(f'{k}="{v}"')
    return " ".join(out)


def document(width, height, *body, defs=""):
    """A whole SVG document of the given pixel size."""
    d = f"<defs>{defs}</defs>" if defs else ""
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{num(width)}" height="{num(height)}" '
            f'viewBox="0 0 {num(width)} {num(height)}">{d}{"".join(body)}</svg>')


# The game squeezes buttons, titles and stickers to 0.8 of their width (its Scale_XY), so
# those pictures are drawn stretched by the inverse and look right on screen.
SQUEEZE = 0.8


def squeezed_document(width, height, *body, defs="", stretch=1 / SQUEEZE):
    """A document for a picture the game shows at SQUEEZE x 1: the body is drawn in on-screen
    proportions on a width x height box, and stored stretched sideways."""
    stored = round(width * stretch)
    return document(stored, height, group(*body, transform=scale(stored / width, 1)), defs=defs)


def grown(width, height, pad, *body, make=document):
    """A document pad larger on every side than the width x height the body is drawn on. The
    game anchors pictures at their centre, so the drawing stays where it was, now clear of the
    canvas edges. `make` is `document` or `squeezed_document`."""
    return make(width + 2 * pad, height + 2 * pad, group(*body, transform=translate(pad, pad)))


def shrunk(width, height, k, *body):
    """The body drawn k times its size about the centre of its width x height canvas: clear of
    the edges, while the box the game tests stays the same."""
    cx, cy = width / 2, height / 2
    return group(*body, transform=f"{translate(cx, cy)} {scale(k)} {translate(-cx, -cy)}")


def group(*body, transform=None, opacity=None, clip=None):
    a = _attrs(transform=transform, opacity=opacity,
               clip_path=f"url(#{clip})" if clip else None)
    return f"<g {a}>{''.join(body)}</g>" if a else f"<g>{''.join(body)}</g>"


def place(doc, x, y, kx=1.0, ky=None):
    """Nests a whole picture (an SVG document) with its top-left corner at (x, y), scaled."""
    return group(doc, transform=f"{translate(x, y)} {scale(kx, ky if ky is not None else kx)}")


def translate(x, y):
    return f"translate({num(x)} {num(y)})"


def rotate(deg, cx=0, cy=0):
    return f"rotate({num(deg)} {num(cx)} {num(cy)})"


def scale(sx, sy=None):
    return f"scale({num(sx)} {num(sy if sy is not None else sx)})"


def _style(fill, stroke, width, extra):
    s = {"fill": fill or "none"}
    if stroke:
        s.update(stroke=stroke, stroke_width=width, stroke_linejoin="round",
                 stroke_linecap="round")
    s.update(extra)
    return _attrs(**s)


def path(d, fill=None, stroke=INK, width=LINE, **extra):
    return f'<path d="{d}" {_style(fill, stroke, width, extra)}/>'


def circle(cx, cy, r, fill=None, stroke=INK, width=LINE, **extra):
    return f'<circle cx="{num(cx)}" cy="{num(cy)}" r="{num(r)}" {_style(fill, stroke, width, extra)}/>'


def ellipse(cx, cy, rx, ry, fill=None, stroke=INK, width=LINE, **extra):
    return (f'<ellipse cx="{num(cx)}" cy="{num(cy)}" rx="{num(rx)}" ry="{num(ry)}" '
            f'{_style(fill, stroke, width, extra)}/>')


def rect(x, y, w, h, r=0, fill=None, stroke=INK, width=LINE, **extra):
    return (f'<rect x="{num(x)}" y="{num(y)}" width="{num(w)}" height="{num(h)}" rx="{num(r)}" '
            f'{_style(fill, stroke, width, extra)}/>')


def polygon(points, fill=None, stroke=INK, width=LINE, **extra):
    return path(poly_d(points), fill, stroke, width, **extra)


def poly_d(points, closed=True):
    d = "M" + " L".join(f"{num(x)} {num(y)}" for x, y in points)
    return d + (" Z" if closed else "")


def smooth_d(points, closed=True, tension=1.0):
    """A Catmull-Rom curve through the points, as cubic Beziers."""
    n = len(points)
    if n < 3:
        return poly_d(points, closed)
    pts = list(points)
    d = [f"M{num(pts[0][0])} {num(pts[0][1])}"]
    last = n if closed else n - 1
    for i in range(last):
        p0 = pts[(i - 1) % n] if (closed or i > 0) else pts[i]
        p1 = pts[i]
        p2 = pts[(i + 1) % n]
        p3 = pts[(i + 2) % n] if (closed or i + 2 < n) else p2
        c1 = (p1[0] + (p2[0] - p0[0]) * tension / 6, p1[1] + (p2[1] - p0[1]) * tension / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) * tension / 6, p2[1] - (p3[1] - p1[1]) * tension / 6)
        d.append(f"C{num(c1[0])} {num(c1[1])} {num(c2[0])} {num(c2[1])} {num(p2[0])} {num(p2[1])}")
    return " ".join(d) + (" Z" if closed else "")


def blob(shapes, fill, stroke=INK, width=LINE):
    """Several shapes merged into one outlined silhouette: a fat ink pass under a fill pass.

    `shapes` are functions taking (fill, stroke, width) and returning an element, e.g.
    `lambda f, s, w: circle(10, 10, 5, f, s, w)`."""
    under = "".join(make(stroke, stroke, width * 2) for make in shapes)
    over = "".join(make(fill, None, 0) for make in shapes)
    return under + over


def text(x, y, s, size, fill="#ffffff", stroke=INK, width=None, anchor="middle", weight="bold",
         **extra):
    """Lettering in the game's font, outlined (the outline is painted under the fill)."""
    w = width if width is not None else max(2.0, size * 0.14)
    a = _attrs(x=float(x), y=float(y), font_family=FONT, font_size=float(size), font_weight=weight,
               text_anchor=anchor, fill=fill, stroke=stroke, stroke_width=float(w) if stroke else None,
               stroke_linejoin="round", paint_order="stroke", **extra)
    return f"<text {a}>{escape(s)}</text>"


# Faces. Sizes scale from the eye radius so small and big figures keep one expression style.

def eye(cx, cy, r, look=(0.15, 0.1), pupil=True):
    """An open cartoon eye: white, ink ring, big pupil with a shine."""
    parts = [ellipse(cx, cy, r * 0.82, r, "#ffffff", INK, max(2.0, r * 0.22))]
    if pupil:
        parts.append(pupil_dot(cx + look[0] * r, cy + look[1] * r, r * 0.55))
    return "".join(parts)


def pupil_dot(cx, cy, r):
    return (circle(cx, cy, r, INK, None, 0) +
            circle(cx - r * 0.35, cy - r * 0.4, r * 0.33, "#ffffff", None, 0))


def eye_closed(cx, cy, r, skin):
    """A shut eye that fully covers an open one drawn at the same place: lid plus lash curve."""
    w = max(2.0, r * 0.22)
    # the lid reaches past the open eye's ink ring by a pixel or two, so no edge of it shows
    cover = w * 0.5 + 2.0
    return (ellipse(cx, cy, r * 0.82 + cover, r + cover, skin, None, 0) +
            path(f"M{num(cx - r * 0.8)} {num(cy)} Q{num(cx)} {num(cy + r * 0.7)} {num(cx + r * 0.8)} {num(cy)}",
                 None, INK, w))


def brows(cx, cy, spread, r, kind):
    """Eyebrows over two eyes at cx +- spread: 'happy' lifted, 'sad' slanting up inward,
    'hostile' slanting down inward."""
    w = max(2.0, r * 0.25)
    out = []
    for side in (-1, 1):
        x = cx + side * spread
        if kind == "sad":
            a, b = (x + side * r * 0.7, cy + r * 0.2), (x - side * r * 0.6, cy - r * 0.3)
        elif kind == "hostile":
            a, b = (x + side * r * 0.7, cy - r * 0.35), (x - side * r * 0.6, cy + r * 0.25)
        else:
            a, b = (x - r * 0.7, cy), (x + r * 0.7, cy)
            out.append(path(f"M{num(a[0])} {num(a[1])} Q{num(x)} {num(cy - r * 0.45)} {num(b[0])} {num(b[1])}",
                            None, INK, w))
            continue
        out.append(path(f"M{num(a[0])} {num(a[1])} L{num(b[0])} {num(b[1])}", None, INK, w))
    return "".join(out)


def mouth(cx, cy, w, kind, skin=None):
    """A mouth w wide centred at (cx, cy): 'smile' (closed), 'happy' (open with tongue),
    'sad' (frown), 'hostile' (gritted teeth), 'o' (surprise)."""
    lw = max(2.0, w * 0.09)
    h = w * 0.5
    if kind == "smile":
        return path(f"M{num(cx - w / 2)} {num(cy - h * 0.2)} Q{num(cx)} {num(cy + h * 0.8)} {num(cx + w / 2)} {num(cy - h * 0.2)}",
                    None, INK, lw)
    if kind == "happy":
        d = (f"M{num(cx - w / 2)} {num(cy - h * 0.3)} Q{num(cx)} {num(cy - h * 0.05)} {num(cx + w / 2)} {num(cy - h * 0.3)} "
             f"Q{num(cx + w * 0.42)} {num(cy + h * 1.1)} {num(cx)} {num(cy + h * 1.1)} "
             f"Q{num(cx - w * 0.42)} {num(cy + h * 1.1)} {num(cx - w / 2)} {num(cy - h * 0.3)} Z")
        tongue = ellipse(cx, cy + h * 0.85, w * 0.22, h * 0.28, "#ff6f7d", None, 0)
        return path(d, "#8a2340", INK, lw) + tongue + path(d, None, INK, lw)
    if kind == "sad":
        return path(f"M{num(cx - w * 0.4)} {num(cy + h * 0.45)} Q{num(cx)} {num(cy - h * 0.5)} {num(cx + w * 0.4)} {num(cy + h * 0.45)}",
                    None, INK, lw)
    if kind == "hostile":
        bw, bh = w * 0.8, h * 0.62
        x0, y0 = cx - bw / 2, cy - bh / 2
        teeth = "".join(path(f"M{num(x0 + bw * i / 4)} {num(y0)} L{num(x0 + bw * i / 4)} {num(y0 + bh)}",
                             None, INK, lw * 0.6) for i in (1, 2, 3))
        return (rect(x0, y0, bw, bh, bh * 0.35, "#ffffff", INK, lw) + teeth +
                path(f"M{num(x0)} {num(cy)} L{num(x0 + bw)} {num(cy)}", None, INK, lw * 0.6))
    if kind == "o":
        return ellipse(cx, cy + h * 0.2, w * 0.22, h * 0.4, "#8a2340", INK, lw)
    raise ValueError(kind)


def cheeks(cx, cy, spread, r):
    return (ellipse(cx - spread, cy, r, r * 0.6, CHEEK, None, 0, opacity=0.7) +
            ellipse(cx + spread, cy, r, r * 0.6, CHEEK, None, 0, opacity=0.7))


# Shapes the scenes share.

def star_points(cx, cy, r_out, r_in, n=5, rot=0.0):
    pts = []
    for i in range(n * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot - 90 + i * 180.0 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def star(cx, cy, r, fill=None, rot=0.0, width=LINE, inner=0.48, n=5, shine=True):
    """A chubby outlined star with a shine."""
    fill = fill or base("yellow")
    out = polygon(star_points(cx, cy, r, r * inner, n, rot), fill, INK, width)
    if shine:
        out += ellipse(cx - r * 0.22, cy - r * 0.2, r * 0.14, r * 0.09, "#ffffff", None, 0,
                       transform=rotate(-35, cx - r * 0.22, cy - r * 0.2))
    return out


def cloud_shape(cx, cy, w, h, seed=0):
    """Circle list (x, y, r) for a puffy cloud w x h centred at (cx, cy), flat-ish bottom."""
    bumps = [(-0.32, 0.12, 0.30), (-0.1, -0.12, 0.40), (0.18, -0.05, 0.36), (0.36, 0.14, 0.26),
             (0.0, 0.18, 0.30)]
    if seed % 2:
        bumps = [(-x, y, r) for x, y, r in bumps]
    if seed % 3 == 2:
        bumps = [(x * 0.95, y - 0.04, r * 1.04) for x, y, r in bumps]
    out = []
    for x, y, r in bumps:
        out.append((cx + x * w, cy + y * h * 1.1, r * h * 1.05))
    return out


def cloud(cx, cy, w, h, seed=0, fill="#ffffff", shade_fill="#dcefff", width=LINE, stroke=INK):
    """A fluffy cloud fitting roughly a w x h box: its puffs merged into one shape with one rim,
    shading softly to `shade_fill` towards its belly. Clouds the game shows see-through pass a
    soft `stroke`: seen through, a cloud then shows no rims inside it and no dark line where it
    passes another cloud or the sun."""
    circles = cloud_shape(cx, cy, w * 0.86, h * 0.62, seed)
    top = min(c[1] - c[2] for c in circles)
    bottom = max(c[1] + c[2] for c in circles)
    # one gradient across the whole cloud (not one per puff), so the puffs show no seams
    gid = "cloud" + hashlib.sha1(f"{cx} {cy} {w} {h} {seed} {fill} {shade_fill}".encode()).hexdigest()[:10]
    gradient = (f'<linearGradient id="{gid}" gradientUnits="userSpaceOnUse" x1="0" y1="{num(top)}" x2="0" '
                f'y2="{num(bottom)}"><stop offset="0.55" stop-color="{fill}"/>'
                f'<stop offset="1" stop-color="{shade_fill}"/></linearGradient>')
    shapes = [(lambda f, s_, lw, c=c: circle(c[0], c[1], c[2], f, s_, lw)) for c in circles]
    return f"<defs>{gradient}</defs>" + blob(shapes, f"url(#{gid})", stroke, width)


def wave_d(x0, x1, y, amp, length, phase=0.0, depth=None):
    """A wavy sea surface from x0 to x1 at height y; closed down to `depth` if given."""
    pts = []
    steps = max(8, int((x1 - x0) / (length / 8.0)))
    for i in range(steps + 1):
        x = x0 + (x1 - x0) * i / steps
        pts.append((x, y + amp * math.sin((x / length + phase) * 2 * math.pi)))
    d = "M" + " L".join(f"{num(px)} {num(py)}" for px, py in pts)
    if depth is not None:
        d += f" L{num(x1)} {num(depth)} L{num(x0)} {num(depth)} Z"
    return d


def waves(x0, x1, y, amp, length, phase=0.0, depth=None, fill=SEA, stroke=INK, width=LINE):
    """Sea from a wavy surface down to `depth` (or just the surface line)."""
    return path(wave_d(x0, x1, y, amp, length, phase, depth), fill if depth is not None else None,
                stroke, width)


def foam_curls(x0, x1, y, amp, length, phase=0.0, width=THIN):
    """Short white crest strokes riding on a wave surface."""
    out = []
    x = x0 + ((-phase) % 1.0) * length
    while x < x1:
        cy = y + amp * math.sin((x / length + phase) * 2 * math.pi) + amp * 0.9
        out.append(path(f"M{num(x - length * 0.12)} {num(cy)} Q{num(x)} {num(cy - amp * 0.8)} {num(x + length * 0.12)} {num(cy)}",
                        None, FOAM, width))
        x += length
    return "".join(out)


def button(w, h, label=None, hue="green", font_size=None, radius=None, icon="", lip=None):
    """A chunky rounded button filling a w x h picture: ink outline, a darker lip below,
    a highlight on top, and an optional label in the game's font."""
    lip = lip if lip is not None else h * 0.09
    r = radius if radius is not None else min(w, h) * 0.3
    m = EDGE
    bw, bh = w - 2 * m, h - 2 * m - lip
    body = [
        rect(m, m + lip, bw, bh, r, shade(hue), INK, LINE),
        rect(m, m, bw, bh, r, base(hue), INK, LINE),
        rect(m + bw * 0.1, m + bh * 0.1, bw * 0.8, bh * 0.28, bh * 0.14, light(hue), None, 0, opacity=0.75),
    ]
    if icon:
        body.append(icon)
    if label:
        fs = font_size or bh * 0.5
        body.append(text(w / 2, m + bh / 2 + fs * 0.35, label, fs))
    return "".join(body)


def round_button(d, hue="orange", icon=""):
    """A round button d across with a lip, for icon buttons (back, arrows, sound)."""
    lip = d * 0.07
    m = EDGE
    r = (d - 2 * m - lip) / 2
    cx, cy = d / 2, m + r
    return (circle(cx, cy + lip, r, shade(hue), INK, LINE) +
            circle(cx, cy, r, base(hue), INK, LINE) +
            ellipse(cx - r * 0.25, cy - r * 0.5, r * 0.45, r * 0.22, light(hue), None, 0, opacity=0.8) +
            icon)


def sparkle(cx, cy, r, fill="#ffffff", width=THIN):
    """A four-point twinkle."""
    k = r * 0.28
    pts = [(cx, cy - r), (cx + k, cy - k), (cx + r, cy), (cx + k, cy + k), (cx, cy + r),
           (cx - k, cy + k), (cx - r, cy), (cx - k, cy - k)]
    return polygon(pts, fill, INK, width)


def glow(cx, cy, rx, colour="#ffe27a", opacity=0.4, ry=None):
    """Soft light round a lamp, a lit door, a star or the moon: strongest in the middle and
    fading out to nothing at its edge, with no rim."""
    ry = rx if ry is None else ry
    gid = "glow" + hashlib.sha1(f"{cx} {cy} {rx} {ry} {colour} {opacity}".encode()).hexdigest()[:10]
    return (f'<defs><radialGradient id="{gid}"><stop offset="0" stop-color="{colour}" stop-opacity="{num(opacity)}"/>'
            f'<stop offset="0.4" stop-color="{colour}" stop-opacity="{num(opacity * 0.55)}"/>'
            f'<stop offset="1" stop-color="{colour}" stop-opacity="0"/></radialGradient></defs>' +
            ellipse(cx, cy, rx, ry, f"url(#{gid})", None, 0))


def ground_shadow(cx, cy, rx, ry, opacity=0.25):
    return ellipse(cx, cy, rx, ry, SHADOW, None, 0, opacity=opacity)
