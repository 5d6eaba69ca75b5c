#!/usr/bin/env python3
"""Writes the bird skins 1-38 (and skin 0's missing pictures), their eggs, the block sets and
backgrounds and skies of themes 1-3, the shop's menu pieces and assets/collection.txt.

    python3 scripts/collection_art.py      (from the repository root; rewrites the files)

Skin 0's idle and dead pictures and theme 0 are drawn by hand and only read here. Every bird is
one table row below: colours, pattern, headwear, eyes and neckwear; the frames share the body.
"""
import math
import os
import re

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")
INK = "#2b2136"
SW = 'stroke="%s" stroke-width="4.5" stroke-linejoin="round" stroke-linecap="round"' % INK
THIN = 'stroke="%s" stroke-width="3.5" stroke-linejoin="round" stroke-linecap="round"' % INK

# id: (name, body light, body mid, body dark, belly, wing light, wing dark, beak, legs, cheek,
#      pattern, head, eyes, neck)
SKINS = [
    ("sunny", "#ffe95e", "#ffcf36", "#ffa726", "#fff1b8", "#ffb340", "#ff8a1c", "#ff8a1c", "#ff8a1c", "#ff7f9b", "none", "tuft", "normal", "none"),
    ("berry", "#ffb3d1", "#ff8cbc", "#f0649f", "#ffe0ee", "#ff7ab0", "#e0508c", "#ffb13b", "#ffb13b", "#ff4f7e", "freckles", "bow", "lashes", "none"),
    ("sky", "#9ee7ff", "#5cc8f5", "#2fa3e0", "#e3f7ff", "#4fb4ec", "#2588c9", "#ffc23b", "#ffb13b", "#ff8fb0", "none", "mohawk", "normal", "none"),
    ("mint", "#b8f5c8", "#7fe09a", "#44c070", "#eafff0", "#62cf86", "#2f9e58", "#ff9c3b", "#ff9c3b", "#ff8fa6", "spots", "leaf", "big", "none"),
    ("tomato", "#ff9a8a", "#ff6a55", "#e0432f", "#ffe1d8", "#ff5a45", "#c23322", "#ffc93b", "#ffb13b", "#ffb0a0", "none", "cap", "normal", "none"),
    ("grape", "#d5b3ff", "#b38af5", "#8e5ee0", "#f1e6ff", "#a174ec", "#7442c4", "#ffb84a", "#ffb13b", "#ff8fc0", "stars", "beanie", "sleepy", "none"),
    ("snow", "#ffffff", "#eef2f7", "#cdd6e2", "#ffffff", "#dfe6ef", "#aab6c6", "#ff9c3b", "#ff9c3b", "#ff9fb6", "none", "earmuffs", "normal", "scarf"),
    ("coal", "#6f6a80", "#55506a", "#3c3850", "#a9a3bd", "#4a4560", "#2f2b40", "#ffcf36", "#ffb13b", "#ff7f9b", "none", "tophat", "normal", "bowtie"),
    ("lime", "#eaff8a", "#cdf25a", "#a4d437", "#fbffd9", "#b6e040", "#83b022", "#ff8a1c", "#ff8a1c", "#ff8f9b", "stripes", "headphones", "normal", "none"),
    ("peach", "#ffd6b0", "#ffbb85", "#f59b5c", "#fff0e0", "#ffa66a", "#e07f3e", "#ff7a3b", "#ff7a3b", "#ff7f9b", "heart", "flower", "lashes", "none"),
    ("ocean", "#7fd6d0", "#3fb8b0", "#1f938c", "#d9f7f4", "#2aa69e", "#127a74", "#ffc23b", "#ffb13b", "#ff8fb0", "stripes", "pirate", "patch", "none"),
    ("cocoa", "#c99a78", "#a8744f", "#855334", "#f0d9c4", "#94603d", "#6b4026", "#ffcf36", "#ffb13b", "#ff9f9f", "spots", "chef", "normal", "none"),
    ("ruby", "#ff7a8e", "#f04a64", "#c42a44", "#ffd9df", "#e03a55", "#a81c34", "#ffcf36", "#ffb13b", "#ffb8c4", "none", "horns", "angry", "none"),
    ("cloud", "#f3f6ff", "#d9e2ff", "#b3c2f2", "#ffffff", "#c4d0fa", "#8fa0d8", "#ffb13b", "#ffb13b", "#ffa3c4", "freckles", "halo", "sleepy", "none"),
    ("leafy", "#a6e88a", "#79cc5a", "#4fa83a", "#e6f9d9", "#66bb48", "#3d8a2a", "#ffb13b", "#ffb13b", "#ff8f9b", "spots", "sprout", "big", "none"),
    ("lemon", "#fff7a0", "#fff06a", "#f5d63a", "#fffde0", "#ffe04a", "#e0b622", "#ff7a3b", "#ff7a3b", "#ff8f9b", "stripes", "visor", "shades", "none"),
    ("denim", "#8fb0ff", "#6688ee", "#4462c8", "#e0e8ff", "#5577dd", "#33489e", "#ffc23b", "#ffb13b", "#ff8fb0", "none", "cap", "glasses", "none"),
    ("flamingo", "#ffc2d6", "#ff9cbd", "#f57aa3", "#ffe8f0", "#ff88b0", "#e0608a", "#3b3044", "#ff7aa3", "#ff5f8f", "none", "tuft", "lashes", "necklace"),
    ("rusty", "#ffb77a", "#f59145", "#d16d22", "#ffe8d2", "#e57e33", "#b05516", "#ffe04a", "#ffb13b", "#ff8f8f", "freckles", "beanie", "normal", "scarf"),
    ("teal", "#8ff0e0", "#55dcc8", "#22b8a3", "#e0fff9", "#3fcab5", "#17917f", "#ff9c3b", "#ff9c3b", "#ff8fb0", "stars", "antenna", "big", "none"),
    ("plum", "#c48ad6", "#a463bd", "#7f4199", "#f0dcf7", "#9354ad", "#62287a", "#ffcf36", "#ffb13b", "#ff9fd0", "none", "wizard", "normal", "none"),
    ("sand", "#f5e2b8", "#e8cc8e", "#cfa964", "#fff7e6", "#dcbd7c", "#b08f4c", "#ff8a1c", "#ff8a1c", "#ff9f9f", "spots", "cowboy", "normal", "bandana"),
    ("cherry", "#ff8aa0", "#ff5c7a", "#e0375a", "#ffe0e7", "#ff4a6c", "#c21f42", "#ffd04a", "#ffb13b", "#ffc0cc", "heart", "cherries", "lashes", "none"),
    ("frost", "#d6f4ff", "#a8e4fa", "#74c8ee", "#f2fcff", "#8fd6f5", "#4fa8d6", "#ff9c3b", "#ff9c3b", "#ff9fc0", "freckles", "crown_ice", "normal", "scarf"),
    ("moss", "#b4c98a", "#93ad62", "#6f8a42", "#eef4dc", "#84a052", "#566e2c", "#ffb13b", "#ffb13b", "#ff9f9f", "stripes", "mushroom", "sleepy", "none"),
    ("bubble", "#ffd0f5", "#ffa8ec", "#f27ad6", "#fff0fb", "#ff96e4", "#d85cbb", "#ffc23b", "#ffb13b", "#ff6fa8", "spots", "bubblegum", "big", "none"),
    ("night", "#5a6bb8", "#3f4f99", "#2a3878", "#aab6ee", "#34438a", "#1f2a60", "#ffd04a", "#ffb13b", "#ff8fb0", "stars", "nightcap", "sleepy", "none"),
    # the six prizes of the egg game
    ("gold", "#fff3a0", "#ffd84a", "#e8a91c", "#fffbe0", "#ffc93b", "#d18f10", "#ff7a3b", "#ff7a3b", "#ff8f9b", "shine", "crown", "normal", "medal"),
    ("dragon", "#9ef08a", "#5ccf5a", "#2f9e3a", "#f2f7a0", "#3fb848", "#1f7a2a", "#ffd04a", "#ffb13b", "#ff8f8f", "scales", "dragon", "angry", "none"),
    ("robot", "#dfe6ee", "#b9c4d0", "#8e9aab", "#f2f6fa", "#a3afbf", "#6f7c8e", "#ffd04a", "#8e9aab", "#6fe0ff", "bolts", "antenna", "visor_eye", "none"),
    ("unicorn", "#ffffff", "#f6eeff", "#e0cff5", "#ffffff", "#ffc2e6", "#c49af0", "#ffc23b", "#ffc23b", "#ff9fd0", "rainbow", "unihorn", "lashes", "none"),
    ("ninja", "#4a4560", "#35314a", "#221f33", "#6f6a80", "#3c3850", "#1a1828", "#ffcf36", "#ffb13b", "#ff7f9b", "mask", "headband", "angry", "none"),
    ("pharaoh", "#ffe9a6", "#f5cf6a", "#d9a83a", "#fff6d6", "#4a7cf0", "#2a52b8", "#ff8a1c", "#ff8a1c", "#ff8f9b", "none", "nemes", "liner", "collar"),
    # the six of the offer popup
    ("king", "#ff8a8a", "#ef5252", "#c42a2a", "#ffe0e0", "#8a5cf0", "#5a32b8", "#ffd04a", "#ffb13b", "#ffb8b8", "shine", "crown", "normal", "cape"),
    ("astro", "#ffffff", "#e8ecf4", "#bcc6d6", "#ffffff", "#ff8a3b", "#d15e16", "#ffb13b", "#8e9aab", "#ff9fb6", "badge", "helmet", "big", "none"),
    ("phoenix", "#ffd76a", "#ff9a3b", "#e8551c", "#fff0b8", "#ff6a2a", "#c4301a", "#ffe04a", "#ffb13b", "#ffb0a0", "flame", "flamecrest", "angry", "none"),
    ("galaxy", "#8a7cf0", "#5a4ad6", "#3a2aa8", "#c8bcff", "#6f5ae6", "#3f2aa0", "#ffd04a", "#ffb13b", "#ff8fd0", "stars", "halo_star", "star", "none"),
    ("vampire", "#c8c2d6", "#a8a0bd", "#7f7699", "#ece8f4", "#3c3850", "#221f33", "#ffd04a", "#8e9aab", "#ff6f8f", "none", "slick", "angry", "dracape"),
    ("diamond", "#e0fbff", "#a8f0ff", "#6fd6f5", "#ffffff", "#c4f7ff", "#5cc0e6", "#ffd04a", "#ffb13b", "#ff9fd0", "gems", "tiara", "lashes", "necklace"),
]
FANCY = set(range(27, 39))

HEADER = '<?xml version="1.0" encoding="UTF-8"?>\n<svg xmlns="http://www.w3.org/2000/svg" version="1.1" width="%d" height="%d" viewBox="0 0 %d %d">\n'


def grad(gid, stops, vertical=True):
    x2, y2 = ("0%", "100%") if vertical else ("100%", "0%")
    s = "".join('<stop offset="%g" stop-color="%s"/>' % (o, c) for o, c in stops)
    return '<linearGradient id="%s" x1="0%%" y1="0%%" x2="%s" y2="%s">%s</linearGradient>' % (gid, x2, y2, s)


def svg(w, h, defs, body):
    out = HEADER % (w, h, w, h)
    if defs:
        out += "<defs>" + "".join(defs) + "</defs>\n"
    return out + "\n".join(body) + "\n</svg>\n"


def write(rel, text):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text)


# ---------------------------------------------------------------- the bird's parts

def legs(p, pose, col):
    if pose in ("run0", "run1"):
        a, b = ("M52,96 L40,114 M38,114 H50", "M70,96 L82,116 M80,116 H92")
        if pose == "run1":
            a, b = ("M52,96 L58,118 M56,118 H68", "M70,96 L64,112 M62,112 H74")
    elif pose == "end":
        a, b = ("M50,98 V121 M48,121 H60", "M70,98 L76,118 M74,118 H86")
    else:
        a, b = ("M50,98 V121 M48,121 H60", "M70,98 V121 M68,121 H80")
    out = []
    for d in (a, b):
        out.append('<path d="%s" fill="none" stroke="%s" stroke-width="11" stroke-linejoin="round" stroke-linecap="round"/>' % (d, INK))
        out.append('<path d="%s" fill="none" stroke="%s" stroke-width="5" stroke-linejoin="round" stroke-linecap="round"/>' % (d, col))
    return out


def tail(p, fill):
    return ['<path d="M28,54 C18,50 10,44 5,40 C8,48 9,52 12,56 C7,58 5,62 3,68 C10,68 16,68 26,72 Z" fill="%s" %s/>' % (fill, SW)]


def wing(angle, fill, line):
    w = '<g transform="rotate(%d 52 60)"><path d="M52,56 C63,56 65,70 57,78 C49,86 33,89 26,82 C30,76 32,70 36,64 C40,58 46,56 52,56 Z" fill="%s" %s/>' % (angle, fill, SW)
    if line:
        w += '<path d="M50,66 C46,72 40,76 34,79 M54,70 C50,76 45,80 40,82" fill="none" stroke="%s" stroke-width="2.5" stroke-linecap="round"/>' % line
    return [w + "</g>"]


def pattern(p, kind):
    dark, light, belly = p[3], p[1], p[4]
    if kind == "spots":
        return ['<circle cx="%d" cy="%d" r="%g" fill="%s" opacity="0.55"/>' % (x, y, r, dark) for x, y, r in ((40, 40, 5), (30, 62, 4), (46, 90, 4.5), (54, 32, 3))]
    if kind == "freckles":
        return ['<circle cx="%d" cy="%d" r="1.8" fill="%s" opacity="0.8"/>' % (x, y, dark) for x, y in ((82, 62), (88, 60), (85, 67), (91, 65))]
    if kind == "stripes":
        return ['<path d="M24,70 C30,62 34,50 32,40 M36,86 C44,76 48,62 46,48 M50,98 C58,90 60,78 58,66" fill="none" stroke="%s" stroke-width="5" stroke-linecap="round" opacity="0.6"/>' % dark]
    if kind == "heart":
        return ['<path d="M67,78 C62,72 56,76 60,82 L67,89 L74,82 C78,76 72,72 67,78 Z" fill="#ff5f8f" stroke="%s" stroke-width="2.5" stroke-linejoin="round"/>' % INK]
    if kind == "stars":
        return [star(x, y, r, "#fff6c9", 0.85) for x, y, r in ((38, 44, 5), (30, 70, 4), (48, 92, 3.5))]
    if kind == "shine":
        return [star(36, 46, 6, "#ffffff", 0.9), star(30, 76, 4, "#ffffff", 0.8), '<path d="M40,90 C46,96 54,100 62,100" fill="none" stroke="#ffffff" stroke-width="3" stroke-linecap="round" opacity="0.6"/>']
    if kind == "scales":
        return ['<path d="M30,52 q5,6 10,0 q5,6 10,0 M26,66 q5,6 10,0 q5,6 10,0 M32,80 q5,6 10,0 q5,6 10,0" fill="none" stroke="%s" stroke-width="3" stroke-linecap="round" opacity="0.7"/>' % dark,
                '<path d="M38,24 L44,12 L50,24 Z M26,34 L28,22 L36,30 Z" fill="#ffd04a" %s/>' % THIN]
    if kind == "bolts":
        return ['<circle cx="%d" cy="%d" r="3.2" fill="#dfe6ee" stroke="%s" stroke-width="2"/>' % (x, y, INK) for x, y in ((36, 40), (28, 66), (44, 92))] + \
               ['<rect x="56" y="74" width="22" height="12" rx="3" fill="#6fe0ff" stroke="%s" stroke-width="2.5"/>' % INK,
                '<path d="M60,80 H66 M70,80 H74" stroke="#ffffff" stroke-width="2.5" stroke-linecap="round"/>']
    if kind == "rainbow":
        cols = ("#ff6f8f", "#ffb13b", "#ffe04a", "#6fdc8c", "#5cc8f5")
        return ['<path d="M28,%d C36,%d 44,%d 54,%d" fill="none" stroke="%s" stroke-width="4" stroke-linecap="round"/>' % (58 + 5 * i, 48 + 5 * i, 44 + 5 * i, 44 + 5 * i, c) for i, c in enumerate(cols)]
    if kind == "mask":
        return ['<path d="M58,40 C70,36 90,36 102,42 L100,56 C88,52 72,52 60,56 Z" fill="%s" opacity="0.9"/>' % "#221f33"]
    if kind == "badge":
        return ['<circle cx="40" cy="78" r="9" fill="#3f6fe0" stroke="%s" stroke-width="2.5"/>' % INK, star(40, 78, 5, "#ffffff", 1)]
    if kind == "flame":
        return ['<path d="M26,74 C20,64 26,56 30,50 C32,58 36,60 38,56 C42,64 40,72 34,78 Z" fill="#ffe04a" opacity="0.9"/>']
    if kind == "gems":
        return ['<path d="M%d,%d l5,-6 l5,6 l-5,7 Z" fill="#ffffff" stroke="%s" stroke-width="2" stroke-linejoin="round"/>' % (x, y, INK) for x, y in ((34, 46), (28, 72), (44, 90))]
    return []


def star(cx, cy, r, fill, opacity=1.0):
    i = r * 0.38
    pts = []
    for k in range(8):
        rr = r if k % 2 == 0 else i
        dx, dy = [(0, -1), (0.7, -0.7), (1, 0), (0.7, 0.7), (0, 1), (-0.7, 0.7), (-1, 0), (-0.7, -0.7)][k]
        pts.append("%.1f,%.1f" % (cx + dx * rr, cy + dy * rr))
    return '<path d="M%s Z" fill="%s" opacity="%g"/>' % (" L".join(pts), fill, opacity)


def crest_behind(p, kind, lit):
    """Headwear drawn behind the body (crests that grow out of the head)."""
    mid, dark = (p[2], p[3]) if lit else (SIL, SIL)
    if kind == "tuft":
        return ['<path d="M54,26 C50,14 56,6 64,6 C60,12 62,18 66,24 C68,16 76,12 82,16 C76,18 74,24 74,30 Z" fill="%s" %s/>' % (SIL if not lit else "#ff9f1c" if p[0] == "sunny" else dark, SW)]
    if kind == "mohawk":
        return ['<path d="M40,32 L42,12 L50,24 L56,6 L62,22 L70,8 L72,26 L82,16 L78,32 Z" fill="%s" %s/>' % (lit and "#ffcf36" or SIL, SW)]
    if kind == "flamecrest":
        return ['<path d="M44,30 C36,14 46,4 52,2 C50,12 56,14 60,6 C62,14 66,16 72,4 C78,14 76,22 82,18 C82,26 78,30 74,32 Z" fill="%s" %s/>' % (lit and "#ffe04a" or SIL, SW),
                '<path d="M54,28 C52,20 56,16 58,14 C60,20 64,20 66,16 C68,22 66,26 64,30 Z" fill="%s"/>' % (lit and "#ff6a2a" or SIL)]
    if kind == "dragon":
        return ['<path d="M44,30 L34,14 L52,24 Z M66,26 L72,6 L80,28 Z" fill="%s" %s/>' % (lit and "#ffd04a" or SIL, SW)]
    if kind == "slick":
        return []
    return []


SIL = "#4b3f63"


def headwear(p, kind, lit, pose):
    """Headwear drawn over the body."""
    def c(col):
        return col if lit else SIL
    tilt = -18 if pose == "dead" else 0
    o = []
    if kind == "bow":
        o.append('<path d="M62,26 L46,16 L46,36 Z M62,26 L78,16 L78,36 Z" fill="%s" %s/><circle cx="62" cy="26" r="6" fill="%s" %s/>' % (c("#ff4f7e"), SW, c("#ff7aa3"), THIN))
    elif kind == "leaf":
        o.append('<path d="M60,24 C56,10 64,2 78,2 C76,14 70,22 60,24 Z" fill="%s" %s/><path d="M62,22 C66,16 70,10 74,6" fill="none" stroke="%s" stroke-width="2.5" stroke-linecap="round"/>' % (c("#62cf86"), SW, c("#2f9e58")))
    elif kind == "sprout":
        o.append('<path d="M62,24 V12" fill="none" stroke="%s" stroke-width="4" stroke-linecap="round"/><path d="M62,14 C54,4 44,8 44,12 C50,16 58,16 62,14 Z M62,12 C68,0 80,2 80,8 C74,14 66,14 62,12 Z" fill="%s" %s/>' % (INK, c("#8fe35e"), THIN))
    elif kind == "cap":
        o.append('<path d="M30,36 C32,14 84,10 92,34 Z" fill="%s" %s/><path d="M84,32 C96,30 108,32 112,38 C104,40 92,40 82,38 Z" fill="%s" %s/><circle cx="60" cy="16" r="4" fill="%s" %s/>' % (c(p[3]), SW, c(p[3]), SW, c("#ffffff"), THIN))
        if lit:
            o.append('<path d="M44,30 C46,24 52,20 58,19" fill="none" stroke="#ffffff" stroke-width="3" stroke-linecap="round" opacity="0.6"/>')
    elif kind == "beanie":
        o.append('<path d="M28,38 C28,8 92,8 92,38 Z" fill="%s" %s/><rect x="24" y="32" width="72" height="12" rx="6" fill="%s" %s/><circle cx="60" cy="8" r="7" fill="%s" %s/>' % (c("#ff7a5c" if p[0] != "grape" else "#6fdc8c"), SW, c("#ffffff"), SW, c("#ffffff"), SW))
    elif kind == "earmuffs":
        o.append('<path d="M26,48 C24,12 96,12 94,48" fill="none" stroke="%s" stroke-width="9" stroke-linecap="round"/><path d="M26,48 C24,12 96,12 94,48" fill="none" stroke="%s" stroke-width="4" stroke-linecap="round"/>' % (INK, c("#ff5f8f")))
        o.append('<circle cx="24" cy="50" r="10" fill="%s" %s/>' % (c("#ff9fb6"), SW))
    elif kind == "tophat":
        o.append('<rect x="40" y="-2" width="40" height="30" rx="3" fill="%s" %s/><rect x="30" y="24" width="60" height="9" rx="4" fill="%s" %s/><rect x="40" y="16" width="40" height="7" fill="%s"/>' % (c("#221f33"), SW, c("#221f33"), SW, c("#ff4f7e")))
    elif kind == "headphones":
        o.append('<path d="M24,52 C20,4 100,4 96,52" fill="none" stroke="%s" stroke-width="10" stroke-linecap="round"/><path d="M24,52 C20,4 100,4 96,52" fill="none" stroke="%s" stroke-width="4.5" stroke-linecap="round"/>' % (INK, c("#3f4f99")))
        o.append('<rect x="14" y="42" width="18" height="26" rx="8" fill="%s" %s/>' % (c("#ff5f8f"), SW))
    elif kind == "flower":
        for dx, dy in ((0, -9), (8.5, -3), (5, 7), (-5, 7), (-8.5, -3)):
            o.append('<circle cx="%g" cy="%g" r="7" fill="%s" %s/>' % (70 + dx, 22 + dy, c("#ffffff"), THIN))
        o.append('<circle cx="70" cy="22" r="5.5" fill="%s" %s/>' % (c("#ffd04a"), THIN))
    elif kind == "pirate":
        o.append('<path d="M22,36 C30,8 90,8 98,36 C80,30 40,30 22,36 Z" fill="%s" %s/>' % (c("#221f33"), SW))
        if lit:
            o.append('<circle cx="60" cy="22" r="5" fill="#ffffff"/><path d="M54,30 L66,26 M54,26 L66,30" stroke="#ffffff" stroke-width="2.5" stroke-linecap="round"/>')
    elif kind == "chef":
        o.append('<path d="M38,30 C26,26 28,8 42,10 C44,0 64,-2 68,8 C80,2 94,14 82,30 Z" fill="%s" %s/><rect x="38" y="24" width="44" height="10" rx="3" fill="%s" %s/>' % (c("#ffffff"), SW, c("#f2f2f7"), SW))
    elif kind == "horns":
        o.append('<path d="M38,30 C30,20 30,10 34,4 C38,14 44,20 50,24 Z M74,24 C80,18 86,12 86,2 C92,10 90,22 82,30 Z" fill="%s" %s/>' % (c("#fff1d6"), SW))
    elif kind == "halo":
        o.append('<ellipse cx="62" cy="8" rx="20" ry="6" fill="none" stroke="%s" stroke-width="8"/><ellipse cx="62" cy="8" rx="20" ry="6" fill="none" stroke="%s" stroke-width="4"/>' % (INK, c("#ffe04a")))
    elif kind == "halo_star":
        o.append('<ellipse cx="62" cy="8" rx="22" ry="6" fill="none" stroke="%s" stroke-width="8"/><ellipse cx="62" cy="8" rx="22" ry="6" fill="none" stroke="%s" stroke-width="4"/>' % (INK, c("#ffe04a")))
        if lit:
            o += [star(40, 8, 6, "#ffffff"), star(84, 8, 6, "#ffffff"), star(62, 2, 5, "#fff3a6")]
    elif kind == "visor":
        o.append('<path d="M28,34 C40,24 80,24 92,34 L112,40 C100,44 80,42 70,40 L28,40 Z" fill="%s" %s/>' % (c("#5cc8f5"), SW))
    elif kind == "antenna":
        o.append('<path d="M62,24 C60,14 66,8 70,4" fill="none" stroke="%s" stroke-width="7" stroke-linecap="round"/><path d="M62,24 C60,14 66,8 70,4" fill="none" stroke="%s" stroke-width="3" stroke-linecap="round"/><circle cx="70" cy="5" r="6" fill="%s" %s/>' % (INK, c("#8e9aab"), c("#ff5f5f"), THIN))
    elif kind == "wizard":
        o.append('<path d="M30,36 L60,-4 L72,8 L90,36 Z" fill="%s" %s/><path d="M24,36 C40,30 80,30 96,36 C80,42 40,42 24,36 Z" fill="%s" %s/>' % (c("#4462c8"), SW, c("#4462c8"), SW))
        if lit:
            o += [star(56, 20, 5, "#ffe04a"), star(70, 28, 3.5, "#ffe04a")]
    elif kind == "cowboy":
        o.append('<path d="M40,30 C40,10 50,8 60,14 C70,8 80,10 80,30 Z" fill="%s" %s/><path d="M20,30 C30,38 90,38 100,26 C96,36 88,40 60,40 C36,40 24,36 20,30 Z" fill="%s" %s/><rect x="40" y="24" width="40" height="5" fill="%s"/>' % (c("#a8744f"), SW, c("#a8744f"), SW, c("#6b4026")))
    elif kind == "cherries":
        o.append('<path d="M58,26 C60,14 66,8 74,4 C72,12 74,18 78,24" fill="none" stroke="%s" stroke-width="3" stroke-linecap="round"/><circle cx="56" cy="28" r="7" fill="%s" %s/><circle cx="78" cy="26" r="7" fill="%s" %s/><path d="M74,4 C80,0 88,4 86,8 C80,10 76,8 74,4 Z" fill="%s" %s/>' % (INK, c("#ff2f55"), THIN, c("#ff2f55"), THIN, c("#62cf86"), THIN))
    elif kind == "crown_ice":
        o.append('<path d="M38,30 L40,10 L50,20 L60,4 L70,20 L80,10 L82,30 Z" fill="%s" %s/>' % (c("#e0fbff"), SW))
    elif kind == "mushroom":
        o.append('<path d="M54,26 V18 H68 V26 Z" fill="%s" %s/><path d="M40,20 C40,2 82,2 82,20 Z" fill="%s" %s/>' % (c("#fff1d6"), THIN, c("#ff5f5f"), SW))
        if lit:
            o.append('<circle cx="52" cy="11" r="3.5" fill="#ffffff"/><circle cx="68" cy="9" r="3" fill="#ffffff"/><circle cx="75" cy="16" r="2.5" fill="#ffffff"/>')
    elif kind == "bubblegum":
        o.append('<circle cx="114" cy="60" r="11" fill="%s" %s/>' % (c("#ff8ae0"), THIN))
        if lit:
            o.append('<path d="M108,54 C110,52 113,51 116,52" fill="none" stroke="#ffffff" stroke-width="2.5" stroke-linecap="round"/>')
        o.append('<path d="M46,24 C48,14 58,10 66,14" fill="none" stroke="%s" stroke-width="6" stroke-linecap="round"/>' % c("#f27ad6"))
    elif kind == "nightcap":
        o.append('<path d="M30,36 C30,10 70,4 96,22 C104,28 108,40 104,50 C98,40 90,32 86,32 L90,36 Z" fill="%s" %s/><circle cx="104" cy="52" r="7" fill="%s" %s/><path d="M26,36 C44,30 76,30 92,36" fill="none" stroke="%s" stroke-width="8" stroke-linecap="round"/>' % (c("#8fa0d8"), SW, c("#ffe04a"), THIN, c("#ffffff")))
    elif kind == "crown":
        o.append('<path d="M36,32 L34,8 L48,20 L60,2 L72,20 L86,8 L84,32 Z" fill="%s" %s/><rect x="34" y="28" width="52" height="8" rx="2" fill="%s" %s/>' % (c("#ffd84a"), SW, c("#e8a91c"), THIN))
        if lit:
            o.append('<circle cx="60" cy="32" r="3.5" fill="#ff2f55" stroke="%s" stroke-width="1.5"/><circle cx="46" cy="32" r="2.5" fill="#5cc8f5"/><circle cx="74" cy="32" r="2.5" fill="#5cc8f5"/><circle cx="60" cy="4" r="3" fill="#ffffff"/>' % INK)
    elif kind == "unihorn":
        o.append('<path d="M58,26 L70,-2 L74,28 Z" fill="%s" %s/>' % (c("#ffe04a"), SW))
        if lit:
            o.append('<path d="M62,20 L71,16 M64,12 L72,8" stroke="#e8a91c" stroke-width="2.5" stroke-linecap="round"/>')
        o.append('<path d="M40,28 C30,20 34,8 46,10 C44,18 46,22 52,24 Z" fill="%s" %s/>' % (c("#ff9fd0"), SW))
        o.append('<path d="M28,40 C20,34 20,24 30,22 C30,30 34,34 40,34 Z" fill="%s" %s/>' % (c("#8fd6f5"), SW))
    elif kind == "headband":
        o.append('<path d="M22,42 C40,30 84,28 100,38 L100,48 C84,38 40,40 22,52 Z" fill="%s" %s/><path d="M24,46 C14,44 6,48 2,54 C10,54 16,54 24,52 Z M22,48 C14,52 10,58 10,64 C16,60 20,56 24,52 Z" fill="%s" %s/>' % (c("#ff3f4f"), SW, c("#ff3f4f"), THIN))
    elif kind == "nemes":
        o.append('<path d="M26,50 C20,14 100,10 98,44 L96,36 C86,26 40,26 30,40 L32,78 L20,84 Z" fill="%s" %s/>' % (c("#4a7cf0"), SW))
        if lit:
            o.append('<path d="M34,30 C50,22 74,22 88,30 M28,48 L28,74 M22,60 L30,62" fill="none" stroke="#ffd84a" stroke-width="4" stroke-linecap="round"/>')
        o.append('<path d="M58,24 C56,16 60,12 64,12 C68,14 68,20 66,26 Z" fill="%s" %s/>' % (c("#ffd84a"), THIN))
    elif kind == "helmet":
        o.append('<circle cx="64" cy="56" r="52" fill="%s" opacity="%s" stroke="%s" stroke-width="4.5"/>' % (c("#bfe6ff"), "0.35" if lit else "0", INK))
        if lit:
            o.append('<path d="M30,30 C40,16 56,10 70,10" fill="none" stroke="#ffffff" stroke-width="6" stroke-linecap="round" opacity="0.85"/>')
    elif kind == "tiara":
        o.append('<path d="M40,30 C44,20 50,16 52,10 C56,18 60,20 62,6 C64,20 68,18 72,10 C74,16 80,20 84,30 Z" fill="%s" %s/>' % (c("#dfe6ee"), SW))
        if lit:
            o.append('<path d="M62,12 l4,6 l-4,6 l-4,-6 Z" fill="#6fd6f5" stroke="%s" stroke-width="1.8"/>' % INK)
    elif kind == "slick":
        o.append('<path d="M24,44 C24,14 60,10 76,20 C86,14 98,26 96,40 C88,30 80,28 70,32 L62,44 L56,32 C44,30 32,36 24,44 Z" fill="%s" %s/>' % (c("#221f33"), SW))
    if tilt and o:
        return ['<g transform="rotate(%d 60 24)">%s</g>' % (tilt, "".join(o))]
    return o


def neckwear(p, kind, lit):
    def c(col):
        return col if lit else SIL
    if kind == "scarf":
        return ['<path d="M30,84 C46,96 76,96 94,84 L96,94 C76,106 46,106 28,94 Z" fill="%s" %s/><path d="M40,96 L34,116 L46,116 L50,98 Z" fill="%s" %s/>' % (c("#ff5f5f" if p[0] != "frost" else "#4f7cf0"), SW, c("#ff5f5f" if p[0] != "frost" else "#4f7cf0"), SW)]
    if kind == "bowtie":
        return ['<path d="M66,92 L52,84 L52,100 Z M66,92 L80,84 L80,100 Z" fill="%s" %s/><circle cx="66" cy="92" r="4" fill="%s" %s/>' % (c("#ff3f4f"), SW, c("#c42a2a"), THIN)]
    if kind == "necklace":
        o = ['<path d="M40,86 C52,98 78,98 90,86" fill="none" stroke="%s" stroke-width="2" stroke-linecap="round"/>' % c(INK)]
        o += ['<circle cx="%g" cy="%g" r="3.4" fill="%s" stroke="%s" stroke-width="1.5"/>' % (x, y, c("#ffffff"), INK) for x, y in ((44, 89), (52, 93.5), (60, 95.5), (68, 95.5), (76, 93.5), (84, 89))]
        return o
    if kind == "bandana":
        return ['<path d="M34,84 C50,94 76,94 92,84 L66,110 Z" fill="%s" %s/>' % (c("#ff3f4f"), SW)] + (['<circle cx="56" cy="92" r="2" fill="#ffffff"/><circle cx="72" cy="92" r="2" fill="#ffffff"/><circle cx="64" cy="100" r="2" fill="#ffffff"/>'] if lit else [])
    if kind == "medal":
        return ['<path d="M54,86 L62,104 L70,86" fill="none" stroke="%s" stroke-width="5" stroke-linejoin="round"/>' % c("#ff3f4f"), '<circle cx="62" cy="106" r="8" fill="%s" %s/>' % (c("#ffd84a"), THIN)] + ([star(62, 106, 5, "#ffffff")] if lit else [])
    if kind == "collar":
        return ['<path d="M34,84 C48,96 80,96 94,84 L92,94 C78,106 48,106 36,94 Z" fill="%s" %s/>' % (c("#ffd84a"), SW),
                '<path d="M40,90 C52,98 76,98 88,90" fill="none" stroke="%s" stroke-width="3"/>' % c("#4a7cf0")]
    return []


def cape(p, kind, lit):
    def c(col):
        return col if lit else SIL
    if kind == "cape":
        return ['<path d="M30,80 C16,90 8,108 10,124 L58,118 C50,108 44,96 44,84 Z" fill="%s" %s/>' % (c("#8a5cf0"), SW),
                '<path d="M30,80 C40,88 70,90 90,82" fill="none" stroke="%s" stroke-width="9" stroke-linecap="round"/><path d="M30,80 C40,88 70,90 90,82" fill="none" stroke="%s" stroke-width="5" stroke-linecap="round"/>' % (INK, c("#ffffff"))]
    if kind == "dracape":
        return ['<path d="M24,40 C10,60 6,96 14,122 L50,110 C36,96 30,70 34,48 Z" fill="%s" %s/>' % (c("#221f33"), SW),
                '<path d="M28,50 C20,70 18,96 22,114" fill="none" stroke="%s" stroke-width="4" stroke-linecap="round"/>' % c("#c42a44")]
    return []


def eyes(p, kind, pose, lit):
    if not lit:
        return ['<path d="M70,40 C70,32 82,32 82,40 C82,46 76,46 76,52 M76,58 V59" fill="none" stroke="#ffffff" stroke-width="4.5" stroke-linecap="round" opacity="0.85"/>']
    if pose == "dead":
        return ['<path d="M69,41 L83,55 M83,41 L69,55" fill="none" stroke="%s" stroke-width="7" stroke-linecap="round"/>' % INK]
    if pose == "end":
        return ['<path d="M68,52 C70,42 82,42 84,52" fill="none" stroke="%s" stroke-width="5" stroke-linecap="round"/>' % INK]
    big = kind in ("big", "star")
    rx, ry = (13, 14) if big else (11, 12)
    o = ['<ellipse cx="76" cy="48" rx="%d" ry="%d" fill="#ffffff" %s/>' % (rx, ry, THIN)]
    if kind == "star":
        o.append(star(79, 49, 8, "#ffd04a"))
        o.append('<circle cx="79" cy="49" r="2.5" fill="%s"/>' % INK)
    elif kind == "visor_eye":
        o = ['<rect x="62" y="40" width="30" height="16" rx="8" fill="#221f33" %s/>' % THIN, '<rect x="70" y="45" width="14" height="6" rx="3" fill="#6fe0ff"/>']
    else:
        r = 6.5 if big else 5.5
        o.append('<circle cx="80" cy="50" r="%g" fill="%s"/><circle cx="82" cy="47.5" r="2" fill="#ffffff"/>' % (r, INK))
    if kind == "lashes":
        o.append('<path d="M70,37 L67,31 M76,36 L76,30 M82,37 L85,31" fill="none" stroke="%s" stroke-width="3" stroke-linecap="round"/>' % INK)
    if kind == "angry":
        o.append('<path d="M64,34 L88,42" fill="none" stroke="%s" stroke-width="6" stroke-linecap="round"/>' % INK)
    if kind == "sleepy" or pose == "idle2":
        o.append('<path d="M65.2,51 A11,12 0 1 1 86.8,51 Z" fill="%s" %s/>' % (p[1], THIN))
    if kind == "liner":
        o.append('<path d="M64,48 C70,36 84,36 90,46 L98,44" fill="none" stroke="%s" stroke-width="4" stroke-linecap="round"/>' % INK)
    if kind == "glasses":
        o.append('<circle cx="76" cy="48" r="13" fill="none" stroke="%s" stroke-width="4"/><path d="M63,46 L40,42" stroke="%s" stroke-width="4" stroke-linecap="round"/>' % (INK, INK))
    if kind == "shades":
        o = ['<path d="M60,40 H94 C94,54 88,58 80,58 C70,58 64,52 60,40 Z" fill="#221f33" %s/><path d="M60,41 L40,38" stroke="%s" stroke-width="4" stroke-linecap="round"/><path d="M68,44 L74,44" stroke="#8fd6f5" stroke-width="3" stroke-linecap="round"/>' % (THIN, INK)]
    if kind == "patch":
        o = ['<path d="M40,30 L96,62" stroke="%s" stroke-width="3.5"/>' % INK, '<ellipse cx="76" cy="48" rx="11" ry="12" fill="#221f33" %s/>' % THIN]
    return o


def beak(p, pose, lit):
    top = p[7] if lit else SIL
    low = shade(p[7]) if lit else SIL
    if pose in ("dead",):
        return ['<path d="M98,62 C104,72 112,84 105,89 C97,92 93,80 95,66 Z" fill="#ff6f91" %s/>' % THIN if lit else "",
                '<path d="M96,50 Q112,49 121,57 L97,60 Z" fill="%s" %s/>' % (top, SW),
                '<path d="M97,62 L116,66 Q108,74 96,71 Z" fill="%s" %s/>' % (low, SW)]
    if pose == "end":
        return ['<path d="M96,50 Q112,48 121,54 L97,58 Z" fill="%s" %s/>' % (top, SW),
                '<path d="M97,62 L116,64 Q108,76 96,72 Z" fill="%s" %s/>' % (low, SW),
                '<path d="M99,63 L112,65 Q106,70 99,69 Z" fill="#ff6f91"/>']
    return ['<path d="M96,50 Q112,50 121,59 L97,60 Z" fill="%s" %s/>' % (top, SW),
            '<path d="M97,60 L117,60 Q108,68 96,68 Z" fill="%s" %s/>' % (low, SW)]


def shade(hexcol, k=0.88):
    v = int(hexcol[1:], 16)
    r, g, b = (v >> 16) & 255, (v >> 8) & 255, v & 255
    return "#%02x%02x%02x" % (int(r * k), int(g * k), int(b * k))


WING_ANGLE = {"idle0": 50, "idle1": 10, "idle2": -20, "run0": 34, "run1": -14, "dead": -25, "end": 80, "lock": 10, "unlock": 30}


def bird(sid, pose):
    p = SKINS[sid]
    name, l, m, d, belly, wl, wd, _, legcol, cheek, pat, head, eye, neck = p
    lit = pose != "lock"
    defs = [grad("bBody", [(0, l), (0.5, m), (1, d)]), grad("bWing", [(0, wl), (1, wd)])] if lit else []
    body_fill = "url(#bBody)" if lit else SIL
    wing_fill = "url(#bWing)" if lit else SIL
    parts = []
    if not lit:
        parts.append('<ellipse cx="64" cy="122" rx="38" ry="5" fill="%s" opacity="0.25"/>' % INK)
    if pose == "unlock":
        parts.append('<circle cx="64" cy="62" r="60" fill="%s" opacity="0.45"/>' % (belly if sid in FANCY else l))
        if sid in FANCY:
            parts.append('<circle cx="64" cy="62" r="56" fill="none" stroke="#ffd84a" stroke-width="4" opacity="0.9"/>')
        parts.append('<ellipse cx="62" cy="122" rx="36" ry="5" fill="%s" opacity="0.2"/>' % INK)
    parts += cape(p, neck, lit)
    parts += legs(p, pose, legcol if lit else SIL)
    parts += tail(p, wing_fill)
    parts += crest_behind(p, head, lit)
    body = ['<circle cx="60" cy="62" r="40" fill="%s" %s/>' % (body_fill, 'stroke="%s" stroke-width="4.5"' % INK)]
    if lit:
        body.append('<ellipse cx="67" cy="79" rx="23" ry="17" fill="%s"/>' % belly)
        body += pattern(p, pat)
        body.append('<path d="M34,44 C38,34 46,28 56,26" fill="none" stroke="#ffffff" stroke-width="5" stroke-linecap="round" opacity="0.55"/>')
    body += neckwear(p, neck, lit)
    body += wing(WING_ANGLE[pose], wing_fill, shade(wd, 0.85) if lit else "")
    body += eyes(p, eye, pose, lit)
    if lit and eye not in ("shades", "visor_eye"):
        body.append('<ellipse cx="86" cy="66" rx="7" ry="4.5" fill="%s" opacity="0.75"/>' % cheek)
    body += beak(p, pose, lit)
    body += headwear(p, head, lit, pose)
    if pose in ("run0", "run1"):
        lift = -3 if pose == "run0" else 0
        parts.append('<g transform="translate(0 %d) rotate(6 60 62)">%s</g>' % (lift, "".join(body)))
        parts.append('<path d="M8,%d H20 M4,%d H14" fill="none" stroke="%s" stroke-width="3" stroke-linecap="round" opacity="0.35"/>' % (84 + lift, 96 + lift, INK))
    else:
        parts += body
    if pose == "end":
        parts += [star(14, 20, 7, "#ffe04a"), star(112, 22, 5, "#ffffff"), star(22, 100, 4, "#ffffff")]
    if pose == "unlock" and sid in FANCY:
        parts += [star(14, 24, 8, "#ffe04a"), star(114, 100, 6, "#ffe04a"), star(108, 14, 4, "#ffffff")]
    if pose == "lock":
        parts.append('<g transform="translate(86 82)"><path d="M6,14 V8 C6,-2 24,-2 24,8 V14" fill="none" stroke="%s" stroke-width="9"/><path d="M6,14 V8 C6,-2 24,-2 24,8 V14" fill="none" stroke="#dfe6ee" stroke-width="4"/><rect x="0" y="12" width="30" height="24" rx="5" fill="#ffd84a" %s/><circle cx="15" cy="22" r="3.5" fill="%s"/><path d="M15,23 V30" stroke="%s" stroke-width="3" stroke-linecap="round"/></g>' % (INK, SW, INK, INK))
    return svg(128, 128, defs, [x for x in parts if x])


def egg(sid):
    p = SKINS[sid]
    l, m, d, belly = p[1], p[2], p[3], p[4]
    defs = [grad("eg", [(0, belly), (0.55, l), (1, m)])]
    o = ['<path d="M64,4 C96,4 116,50 116,80 C116,108 94,124 64,124 C34,124 12,108 12,80 C12,50 32,4 64,4 Z" fill="url(#eg)" stroke="%s" stroke-width="4.5"/>' % INK]
    pat = p[10]
    if pat in ("stripes", "rainbow", "scales", "mask"):
        o.append('<path d="M16,70 Q28,60 40,70 T64,70 T88,70 T114,70" fill="none" stroke="%s" stroke-width="7" stroke-linecap="round" opacity="0.7"/>' % d)
        if pat == "rainbow":
            o.append('<path d="M14,84 Q28,74 40,84 T64,84 T88,84 T116,84" fill="none" stroke="#ff9fd0" stroke-width="6" stroke-linecap="round"/>')
    elif pat in ("stars", "shine", "badge", "gems"):
        o += [star(x, y, r, "#ffffff", 0.9) for x, y, r in ((44, 50, 8), (82, 76, 10), (56, 100, 6))]
    elif pat == "heart":
        o.append('<path d="M64,72 C56,62 44,70 52,80 L64,92 L76,80 C84,70 72,62 64,72 Z" fill="#ff5f8f" stroke="%s" stroke-width="3" stroke-linejoin="round"/>' % INK)
    else:
        o += ['<ellipse cx="%d" cy="%d" rx="%g" ry="%g" fill="%s" opacity="0.6"/>' % (x, y, rx, ry, d) for x, y, rx, ry in ((46, 40, 5, 4), (80, 32, 4, 3), (88, 64, 6, 4.5), (40, 80, 4.5, 4), (64, 98, 5.5, 4), (92, 96, 4, 3))]
    if sid in FANCY:
        o.append('<path d="M12,80 C30,92 98,92 116,80" fill="none" stroke="#ffd84a" stroke-width="5" opacity="0.9"/>')
    o.append('<path d="M36,46 C40,30 48,20 56,16" fill="none" stroke="#ffffff" stroke-width="7" stroke-linecap="round" opacity="0.9"/>')
    return svg(128, 128, defs, o)


# ---------------------------------------------------------------- themes

# Theme 0's colours and what each theme paints in their place.
THEMES = {
    1: ("snow", {  # frozen north: snow caps, icy stone, blue ice plates
        "#a9683a": "#7f93b8", "#935627": "#6a7ea3", "#c98b56": "#a3b4d1", "#9a5c30": "#71859f", "#6e3d1b": "#4f5f80", "#b8743d": "#8da0c2",
        "#8fe35e": "#ffffff", "#56bf3e": "#d6ecfa", "#3b9a34": "#9cc6e6", "#a8ec7c": "#ffffff",
        "#c4ccd5": "#bfe9ff", "#8e99a6": "#74c0ec", "#e3e8ee": "#f0fbff", "#6b7582": "#4a92c8", "#dfe5eb": "#e6f7ff", "#a9b3be": "#9ad6f5", "#b9c2cc": "#e6f7ff",
        "#6a5684": "#5b7ab0", "#2c2340": "#2a3a60", "#4fae4a": "#e6f7ff", "#2f7a3a": "#9cc6e6", "#5a4770": "#4a6899", "#3a2f4d": "#344a75", "#2a2139": "#25304d",
        "#a36a35": "#8a97b0", "#f0c489": "#e6eefc", "#e0a765": "#c4d0e8", "#b97a3e": "#a3b0cc", "#9a6331": "#7885a3",
    }, ("#1f3a6e", "#6fa8dc")),
    2: ("desert", {  # sandstone, dunes, sun-baked brick plates
        "#a9683a": "#e0b070", "#935627": "#c9954f", "#c98b56": "#f2cd8e", "#9a5c30": "#c48f4a", "#6e3d1b": "#8a5a26", "#b8743d": "#d9a35c",
        "#8fe35e": "#f7dfa0", "#56bf3e": "#e8c47a", "#3b9a34": "#c79a4f", "#a8ec7c": "#fff0c4",
        "#c4ccd5": "#e89a5c", "#8e99a6": "#c46a36", "#e3e8ee": "#ffc58f", "#6b7582": "#8f4420", "#dfe5eb": "#ffd0a0", "#a9b3be": "#d9844a", "#b9c2cc": "#f5d36a",
        "#6a5684": "#b07a4a", "#2c2340": "#5e3a1e", "#4fae4a": "#8fbf4a", "#2f7a3a": "#5e8a2a", "#5a4770": "#9a6538", "#3a2f4d": "#6e4426", "#2a2139": "#4a2c16",
        "#a36a35": "#b5793c", "#f0c489": "#ffe0a8", "#e0a765": "#f0bd72", "#b97a3e": "#c98a46", "#9a6331": "#9a6331",
    }, ("#ff9a5c", "#ffe0a0")),
    3: ("candy", {  # sweets: pink frosting on chocolate, mint candy plates, caramel drips
        "#a9683a": "#7a4a36", "#935627": "#63392a", "#c98b56": "#a0684e", "#9a5c30": "#6b4030", "#6e3d1b": "#4a281c", "#b8743d": "#8c5640",
        "#8fe35e": "#ffb3d9", "#56bf3e": "#ff85c2", "#3b9a34": "#e0609f", "#a8ec7c": "#ffe0f0",
        "#c4ccd5": "#a8f0d6", "#8e99a6": "#5cd6aa", "#e3e8ee": "#e0fff2", "#6b7582": "#2fa87c", "#dfe5eb": "#d6fff0", "#a9b3be": "#ffffff", "#b9c2cc": "#ff85c2",
        "#6a5684": "#c4703a", "#2c2340": "#7a3a1a", "#4fae4a": "#ffd04a", "#2f7a3a": "#e0902a", "#5a4770": "#a85a2a", "#3a2f4d": "#8c4a22", "#2a2139": "#5e2c12",
        "#a36a35": "#ff9fc8", "#f0c489": "#fff0f7", "#e0a765": "#ffd0e6", "#b97a3e": "#ffb3d9", "#9a6331": "#e0609f",
    }, ("#ffc4e6", "#c4e6ff")),
}
BLOCK_ROLES = ("block", "bottom", "earth", "hard", "top", "cover")


# What each theme adds to theme 0's shapes, by block role; nothing crosses a tile's edge, so
# the tiles stay as seamless as theme 0's.
SPRINKLES = "".join('<path d="M%d,%d l%d,%d" stroke="%s" stroke-width="3.5" stroke-linecap="round"/>' % (x, y, dx, dy, c)
                    for x, y, dx, dy, c in ((14, 12, 6, 2, "#ffffff"), (34, 16, 5, -3, "#5cd6aa"), (56, 11, 6, 1, "#ffe04a"),
                                            (78, 15, 5, 3, "#5cc8f5"), (98, 12, 6, -2, "#ffffff"), (114, 17, 4, -3, "#ffe04a")))
EXTRAS = {
    1: {"hard": '<path d="M34,86 L86,34 M50,96 L96,50" fill="none" stroke="#ffffff" stroke-width="5" stroke-linecap="round" opacity="0.7"/>',
        "earth": "".join(star(x, y, 4, "#d6ecfa", 0.8) for x, y in ((30, 40), (92, 86), (60, 110))),
        "block": '<circle cx="96" cy="60" r="3" fill="#ffffff" opacity="0.8"/><circle cx="40" cy="92" r="2.5" fill="#ffffff" opacity="0.8"/>'},
    2: {"hard": '<circle cx="64" cy="64" r="14" fill="none" stroke="#8f4420" stroke-width="4"/>'
                '<path d="M64,38 V44 M64,84 V90 M38,64 H44 M84,64 H90 M46,46 L50,50 M78,78 L82,82 M82,46 L78,50 M46,82 L50,78" stroke="#8f4420" stroke-width="4" stroke-linecap="round"/>',
        "bottom": '<ellipse cx="30" cy="96" rx="5" ry="3" fill="#b07a3a"/><ellipse cx="96" cy="58" rx="4" ry="2.5" fill="#b07a3a"/>'},
    3: {"bottom": SPRINKLES, "block": SPRINKLES,
        "hard": '<path d="M64,64 m-4,0 a4,4 0 1 1 8,0 a8,8 0 1 1 -16,0 a12,12 0 1 1 24,0 a16,16 0 1 1 -32,0" fill="none" stroke="#ffffff" stroke-width="5" stroke-linecap="round"/>',
        "earth": "".join('<ellipse cx="%d" cy="%d" rx="4" ry="3" fill="#4a281c"/>' % (x, y) for x, y in ((24, 30), (90, 44), (56, 80), (104, 108)))},
}


def themed(text, tid, role):
    extra = EXTRAS.get(tid, {}).get(role, "")
    return text.replace("</svg>", extra + "\n</svg>") if extra else text


def recolour(text, table):
    return re.sub(r"#[0-9a-fA-F]{6}", lambda mo: table.get(mo.group(0).lower(), mo.group(0)), text)


def background(tid):
    name, _, (top, bottom) = THEMES[tid]
    defs = [grad("sky", [(0, top), (1, bottom)])]
    o = ['<rect x="0" y="0" width="256" height="256" fill="url(#sky)"/>']
    if tid == 1:  # night snowfall over ice peaks
        o.append('<path d="M0,200 L40,150 L70,176 L118,112 L160,168 L196,136 L256,200 V256 H0 Z" fill="#9cc6e6" stroke="%s" stroke-width="3" stroke-linejoin="round"/>' % INK)
        o.append('<path d="M100,134 L118,112 L134,134 L124,130 L118,138 L110,130 Z M186,146 L196,136 L208,152 L200,148 L194,154 Z" fill="#ffffff"/>')
        o.append('<path d="M0,230 C60,214 120,240 256,226 V256 H0 Z" fill="#e6f7ff"/>')
        for x, y, r in ((20, 30, 3), (60, 70, 2), (98, 24, 2.5), (150, 50, 3), (200, 20, 2), (236, 80, 2.5), (30, 110, 2), (180, 96, 2), (120, 80, 1.8), (84, 120, 2.2), (220, 130, 2)):
            o.append('<circle cx="%d" cy="%d" r="%g" fill="#ffffff" opacity="0.9"/>' % (x, y, r))
        o.append('<circle cx="204" cy="52" r="16" fill="#f0fbff" stroke="%s" stroke-width="3"/><circle cx="210" cy="48" r="4" fill="#d6ecfa"/>' % INK)
    elif tid == 2:  # hot sky, sun, dunes and a cactus
        o.append('<circle cx="72" cy="70" r="30" fill="#fff3a0" stroke="%s" stroke-width="3"/>' % INK)
        o.append('<path d="M0,180 C50,150 110,150 160,176 C200,196 230,170 256,180 V256 H0 Z" fill="#f0bd72" stroke="%s" stroke-width="3"/>' % INK)
        o.append('<path d="M0,216 C70,196 140,226 256,212 V256 H0 Z" fill="#e0a05a"/>')
        o.append('<path d="M186,186 V150 C186,140 198,140 198,150 V186 Z M186,168 H176 V156 M198,162 H208 V150" fill="#5e9a3a" stroke="%s" stroke-width="3" stroke-linejoin="round" stroke-linecap="round"/>' % INK)
        o.append('<path d="M20,40 C30,36 40,36 48,40 M150,30 C164,24 180,24 192,30 M210,60 C220,56 228,56 236,60" fill="none" stroke="#ffffff" stroke-width="4" stroke-linecap="round" opacity="0.6"/>')
    elif tid == 3:  # pastel sky, candy clouds, lollipops
        for cx, cy in ((50, 50), (190, 80)):
            o.append('<path d="M%d,%d c-20,0 -20,-22 0,-20 c4,-16 28,-16 32,0 c20,-2 20,20 0,20 Z" fill="#ffffff" stroke="%s" stroke-width="3"/>' % (cx - 16, cy + 10, INK))
        o.append('<path d="M0,200 C40,180 80,212 128,196 C176,180 216,212 256,200 V256 H0 Z" fill="#ff9fc8" stroke="%s" stroke-width="3"/>' % INK)
        for x, col in ((60, "#ff5f8f"), (170, "#5cd6aa")):
            o.append('<path d="M%d,200 V156" stroke="%s" stroke-width="7" stroke-linecap="round"/><path d="M%d,200 V156" stroke="#ffffff" stroke-width="3" stroke-linecap="round"/>' % (x, INK, x))
            o.append('<circle cx="%d" cy="142" r="18" fill="%s" stroke="%s" stroke-width="3"/><path d="M%d,142 C%d,132 %d,132 %d,142 C%d,150 %d,150 %d,142" fill="none" stroke="#ffffff" stroke-width="3" stroke-linecap="round"/>' % (x, col, INK, x - 10, x - 8, x + 6, x + 8, x + 8, x - 2, x - 4))
        o += [star(120, 40, 6, "#ffffff"), star(236, 30, 5, "#fff3a6"), star(110, 120, 4, "#ffffff")]
    return svg(256, 256, defs, o)


# Each theme's sky behind its strip: theme 0's hand-made sky, hills and stars (backdrop/*0.svg)
# in the theme's colours. The sky's lower two thirds meet the strip's own gradient.
BACKDROP_HILLS = {1: ("#b9d8f0", "#8fb6da", "#9cc6e6", "#6f9cc8"),
                  2: ("#f2c98a", "#e0a860", "#e8b46e", "#c98a46"),
                  3: ("#ffc0dc", "#f29cc4", "#f7aed0", "#e07fb0")}


def backdrop(tid):
    _, _, (top, bottom) = THEMES[tid]
    out = {}
    with open(os.path.join(ROOT, "backdrop", "sky0.svg")) as f:
        sky = f.read()
    stops = re.findall(r'stop-color="(#[0-9a-fA-F]{6})"', sky)
    # The sky's top third deepens towards the top of the view (a night sky much, a day sky a
    # little); below, the strip's gradient.
    deep = (0.55, 0.75) if tid == 1 else (0.93, 0.97)
    table = dict(zip([s.lower() for s in stops], [shade(top, deep[0]), shade(top, deep[1]), top, bottom]))
    out["sky"] = recolour(sky, table)
    with open(os.path.join(ROOT, "backdrop", "hills0.svg")) as f:
        out["hills"] = recolour(f.read(), dict(zip(("#3a3080", "#241c58", "#2c2468", "#1a1442"), BACKDROP_HILLS[tid])))
    for layer in ("stars_far", "stars_near"):
        with open(os.path.join(ROOT, "backdrop", layer + "0.svg")) as f:
            text = f.read()
        # A day sky keeps only a faint glitter of the night's stars.
        out[layer] = text if tid == 1 else text.replace('<svg ', '<svg opacity="0.35" ', 1)
    return out


# ---------------------------------------------------------------- menu pieces

def ui_pieces():
    pieces = {}
    frame = '<rect x="6" y="6" width="148" height="148" rx="24" fill="%s" stroke="%s" stroke-width="6"/>'
    pieces["slot_locked"] = svg(160, 160, [grad("sl", [(0, "#8d86a8"), (1, "#5e577a")])],
                                [frame % ("url(#sl)", INK), '<rect x="16" y="16" width="128" height="128" rx="16" fill="#4b3f63" opacity="0.5"/>'])
    pieces["slot_unlocked"] = svg(160, 160, [grad("su", [(0, "#dff4ff"), (1, "#a9d8f5")])],
                                  [frame % ("url(#su)", INK), '<path d="M20,40 C24,26 34,18 48,16" fill="none" stroke="#ffffff" stroke-width="6" stroke-linecap="round"/>'])
    pieces["slot_selected"] = svg(160, 160, [grad("ss", [(0, "#fff6b8"), (1, "#ffd84a")])],
                                  [frame % ("url(#ss)", INK), '<rect x="14" y="14" width="132" height="132" rx="18" fill="none" stroke="#ff9f1c" stroke-width="5"/>',
                                   '<circle cx="134" cy="134" r="18" fill="#56bf3e" stroke="%s" stroke-width="4"/><path d="M125,134 L132,141 L144,127" fill="none" stroke="#ffffff" stroke-width="5" stroke-linecap="round" stroke-linejoin="round"/>' % INK])
    pieces["slot_highlight"] = svg(160, 160, [], ['<rect x="4" y="4" width="152" height="152" rx="26" fill="none" stroke="#ffffff" stroke-width="8"/>',
                                                  '<rect x="4" y="4" width="152" height="152" rx="26" fill="none" stroke="#ffd84a" stroke-width="4"/>'])
    pieces["badge"] = svg(64, 64, [], ['<circle cx="32" cy="32" r="26" fill="#ff3f4f" stroke="%s" stroke-width="5"/>' % INK,
                                       '<path d="M32,16 V36" stroke="#ffffff" stroke-width="7" stroke-linecap="round"/><circle cx="32" cy="47" r="4" fill="#ffffff"/>'])
    pieces["price_tag"] = svg(256, 80, [grad("pt", [(0, "#ffe95e"), (1, "#ffa726")])],
                              ['<rect x="4" y="4" width="248" height="72" rx="36" fill="url(#pt)" stroke="%s" stroke-width="5"/>' % INK,
                               '<circle cx="42" cy="40" r="24" fill="#ffd84a" stroke="%s" stroke-width="4"/>' % INK, star(42, 40, 12, "#fff6c9"),
                               '<path d="M80,18 H226" stroke="#ffffff" stroke-width="5" stroke-linecap="round" opacity="0.6"/>'])
    arrow = '<circle cx="64" cy="64" r="56" fill="url(#ar)" stroke="%s" stroke-width="6"/><path d="%s" fill="#ffffff" stroke="%s" stroke-width="5" stroke-linejoin="round"/>'
    for side, head in (("left", "M78,30 L40,64 L78,98 Z"), ("right", "M50,30 L88,64 L50,98 Z")):
        pieces["arrow_" + side] = svg(128, 128, [grad("ar", [(0, "#6fdc8c"), (1, "#2f9e58")])], [arrow % (INK, head, INK)])
    pieces["theme_button"] = svg(256, 192, [grad("tb", [(0, "#ffffff"), (1, "#dfe6ee")])],
                                 ['<rect x="6" y="6" width="244" height="180" rx="22" fill="url(#tb)" stroke="%s" stroke-width="6"/>' % INK,
                                  '<rect x="20" y="20" width="216" height="120" rx="12" fill="#4b3f63" opacity="0.25"/>',
                                  '<rect x="20" y="150" width="216" height="24" rx="12" fill="#a9d8f5"/>'])
    pieces["theme_selected"] = svg(256, 192, [], ['<rect x="4" y="4" width="248" height="184" rx="24" fill="none" stroke="#56bf3e" stroke-width="10"/>',
                                                  '<circle cx="226" cy="30" r="20" fill="#56bf3e" stroke="%s" stroke-width="4"/><path d="M216,30 L224,38 L237,23" fill="none" stroke="#ffffff" stroke-width="5" stroke-linecap="round" stroke-linejoin="round"/>' % INK])
    pieces["video_tag"] = svg(128, 64, [grad("vt", [(0, "#ff8a8a"), (1, "#e0375a")])],
                              ['<rect x="4" y="4" width="120" height="56" rx="14" fill="url(#vt)" stroke="%s" stroke-width="5"/>' % INK,
                               '<rect x="22" y="16" width="54" height="32" rx="7" fill="#ffffff" stroke="%s" stroke-width="3"/>' % INK,
                               '<path d="M80,26 L104,16 V48 L80,38 Z" fill="#ffffff" stroke="%s" stroke-width="3" stroke-linejoin="round"/>' % INK,
                               '<path d="M42,24 L56,32 L42,40 Z" fill="#e0375a"/>'])
    pieces["lock_small"] = svg(64, 64, [], ['<path d="M18,30 V22 C18,8 46,8 46,22 V30" fill="none" stroke="%s" stroke-width="10"/><path d="M18,30 V22 C18,8 46,8 46,22 V30" fill="none" stroke="#dfe6ee" stroke-width="5"/>' % INK,
                                            '<rect x="10" y="28" width="44" height="32" rx="7" fill="#ffd84a" stroke="%s" stroke-width="4.5"/><circle cx="32" cy="42" r="4.5" fill="%s"/><path d="M32,43 V52" stroke="%s" stroke-width="4" stroke-linecap="round"/>' % (INK, INK, INK)])
    pill = ('<rect x="5" y="21" width="502" height="134" rx="67" fill="%s" stroke="%s" stroke-width="6"/>'
            '<rect x="5" y="5" width="502" height="126" rx="63" fill="url(#%s)" stroke="%s" stroke-width="6"/>')
    pieces["button_off"] = svg(512, 160, [grad("bo", [(0, "#c9cdd6"), (1, "#9aa0ad")])],
                               [pill % ("#6d7280", INK, "bo", INK),
                                '<rect x="44" y="20" width="424" height="34" rx="17" fill="#ffffff" opacity="0.3"/>'])
    disc = '<circle cx="64" cy="64" r="56" fill="url(#%s)" stroke="%s" stroke-width="6"/>'
    pieces["icon_gear"] = svg(128, 128, [grad("ig", [(0, "#9fd7ff"), (1, "#4f8fd8")])],
                              [disc % ("ig", INK)] +
                              ['<rect x="58" y="26" width="12" height="76" rx="4" fill="#ffffff" stroke="%s" stroke-width="3" transform="rotate(%d 64 64)"/>' % (INK, a) for a in (0, 45, 90, 135)] +
                              ['<circle cx="64" cy="64" r="24" fill="#ffffff" stroke="%s" stroke-width="4"/><circle cx="64" cy="64" r="10" fill="#4f8fd8" stroke="%s" stroke-width="3"/>' % (INK, INK)])
    pieces["icon_music"] = svg(128, 128, [grad("im", [(0, "#ffb3d9"), (1, "#e0559f")])],
                               [disc % ("im", INK),
                                '<path d="M52,86 V36 L92,28 V78" fill="none" stroke="%s" stroke-width="11" stroke-linejoin="round"/><path d="M52,86 V36 L92,28 V78" fill="none" stroke="#ffffff" stroke-width="5" stroke-linejoin="round"/>' % INK,
                                '<ellipse cx="42" cy="88" rx="13" ry="10" fill="#ffffff" stroke="%s" stroke-width="4"/><ellipse cx="82" cy="80" rx="13" ry="10" fill="#ffffff" stroke="%s" stroke-width="4"/>' % (INK, INK)])
    pieces["icon_vibrate"] = svg(128, 128, [grad("iv", [(0, "#b9f0a0"), (1, "#4cc43f")])],
                                 [disc % ("iv", INK),
                                  '<rect x="46" y="30" width="36" height="68" rx="8" fill="#ffffff" stroke="%s" stroke-width="5"/><rect x="53" y="40" width="22" height="40" rx="3" fill="#a9d8f5"/>' % INK] +
                                 ['<path d="M%d,46 L%d,54 L%d,62 L%d,70 L%d,78" fill="none" stroke="#ffffff" stroke-width="5" stroke-linecap="round" stroke-linejoin="round"/>' % (x, x - 6 * d, x, x - 6 * d, x) for x, d in ((34, 1), (94, -1))])
    pieces["icon_off"] = svg(128, 128, [], ['<path d="M24,24 L104,104" stroke="%s" stroke-width="20" stroke-linecap="round"/><path d="M24,24 L104,104" stroke="#ff3f4f" stroke-width="11" stroke-linecap="round"/>' % INK])
    pieces["close"] = svg(128, 128, [grad("cl", [(0, "#ff8a8a"), (1, "#e0375a")])],
                          [disc % ("cl", INK),
                           '<path d="M44,44 L84,84 M84,44 L44,84" stroke="%s" stroke-width="16" stroke-linecap="round"/><path d="M44,44 L84,84 M84,44 L44,84" stroke="#ffffff" stroke-width="8" stroke-linecap="round"/>' % INK])
    pieces["page_dot"] = svg(64, 64, [], ['<circle cx="32" cy="32" r="20" fill="#c9cdd6" stroke="%s" stroke-width="5"/>' % INK])
    pieces["page_dot_on"] = svg(64, 64, [grad("pd", [(0, "#ffe95e"), (1, "#ffa726")])],
                                ['<circle cx="32" cy="32" r="26" fill="url(#pd)" stroke="%s" stroke-width="5"/>' % INK, star(32, 32, 12, "#fff6c9")])
    pieces["shop_ribbon"] = svg(512, 128, [grad("sr", [(0, "#ff8fb8"), (1, "#e0559f")])],
                                ['<path d="M6,30 H60 V110 H6 L28,70 Z M506,30 H452 V110 H506 L484,70 Z" fill="#b83d7e" stroke="%s" stroke-width="5" stroke-linejoin="round"/>' % INK,
                                 '<rect x="40" y="10" width="432" height="92" rx="20" fill="url(#sr)" stroke="%s" stroke-width="6"/>' % INK,
                                 '<rect x="62" y="22" width="388" height="20" rx="10" fill="#ffffff" opacity="0.4"/>'])
    pieces.update(extras_pieces())
    pieces.update(minigame_pieces())
    return pieces


def minigame_pieces():
    """The egg game: a closed mystery egg (its question mark is a text drawn over it), the
    cracked shell left under a reward, and the gold burst behind a prize."""
    shape = "M80,8 C120,8 146,66 146,104 C146,140 118,160 80,160 C42,160 14,140 14,104 C14,66 40,8 80,8 Z"
    spots = ((48, 52, 9, 7, "#ff8fb8"), (108, 44, 7, 6, "#7fd3ff"), (120, 98, 10, 8, "#8fe06a"),
             (40, 112, 8, 7, "#ffb13b"), (84, 140, 9, 6, "#c59bff"), (70, 30, 5, 4, "#7fd3ff"))
    egg = ['<path d="%s" fill="url(#mge)" %s/>' % (shape, SW)]
    egg += ['<ellipse cx="%d" cy="%d" rx="%d" ry="%d" fill="%s" %s/>' % (x, y, rx, ry, c, THIN) for x, y, rx, ry, c in spots]
    egg += ['<path d="M16,96 C40,112 120,112 144,96" fill="none" stroke="#ffd84a" stroke-width="9" stroke-linecap="round"/>',
            '<path d="M46,58 C50,38 60,24 70,20" fill="none" stroke="#ffffff" stroke-width="9" stroke-linecap="round" opacity="0.9"/>']
    shell = ['<path d="M14,100 L34,86 L50,104 L66,84 L82,104 L98,86 L114,104 L130,86 L146,100 C146,140 118,160 80,160 C42,160 14,140 14,100 Z" fill="url(#mge)" %s/>' % SW,
             '<path d="M16,118 C40,132 120,132 144,118" fill="none" stroke="#ffd84a" stroke-width="9" stroke-linecap="round"/>',
             '<ellipse cx="44" cy="138" rx="8" ry="6" fill="#ffb13b" %s/>' % THIN, '<ellipse cx="116" cy="134" rx="9" ry="7" fill="#8fe06a" %s/>' % THIN]
    rays = ['<path d="M100,100 L%g,%g L%g,%g Z" fill="#ffe070" opacity="0.85"/>' % (
        100 + 98 * math.cos(a - 0.13), 100 + 98 * math.sin(a - 0.13), 100 + 98 * math.cos(a + 0.13), 100 + 98 * math.sin(a + 0.13))
        for a in (i * math.pi / 6 for i in range(12))]
    burst = rays + ['<circle cx="100" cy="100" r="60" fill="url(#mgb)"/>']
    eggdef = grad("mge", [(0, "#fffdf2"), (0.6, "#fff1c9"), (1, "#f2d89a")])
    return {"mg_egg": svg(160, 168, [eggdef], egg), "mg_shell": svg(160, 168, [eggdef], shell),
            "mg_burst": svg(200, 200, ['<radialGradient id="mgb"><stop offset="0" stop-color="#fffbe0"/><stop offset="1" stop-color="#ffd84a" stop-opacity="0"/></radialGradient>'], burst)}


def guide_bird(x, y, s=1.0):
    """A small yellow runner facing right, its feet at (x, y)."""
    return ('<g transform="translate(%g %g) scale(%g)">' % (x, y, s) +
            '<ellipse cx="0" cy="-34" rx="34" ry="30" fill="#ffcf36" %s/>' % SW +
            '<path d="M-8,-40 C-20,-30 -10,-18 8,-26" fill="#ffa726" %s/>' % THIN +
            '<circle cx="14" cy="-44" r="6" fill="#ffffff" %s/><circle cx="16" cy="-44" r="2.5" fill="%s"/>' % (THIN, INK) +
            '<path d="M30,-38 L48,-32 L30,-26 Z" fill="#ff8a1c" %s/></g>' % THIN)


def guide_egg(x, y):
    return '<ellipse cx="%g" cy="%g" rx="22" ry="27" fill="#fff6e6" %s/>' % (x, y, SW)


def guide_blocks(x, y, cols, rows):
    cells = []
    for c in range(cols):
        for r in range(rows):
            cells.append('<rect x="%d" y="%d" width="46" height="46" rx="6" fill="#b07a48" %s/>' % (x + 48 * c, y - 48 * (r + 1), THIN))
            cells.append('<rect x="%d" y="%d" width="34" height="8" rx="4" fill="#d9a06a"/>' % (x + 48 * c + 6, y - 48 * (r + 1) + 6))
    return "".join(cells)


def guide_finger(x, y):
    """A finger pressing down at (x, y), with the press rings around its tip."""
    return ('<circle cx="%g" cy="%g" r="30" fill="none" stroke="#3f8cff" stroke-width="5" opacity="0.8"/>' % (x, y) +
            '<circle cx="%g" cy="%g" r="46" fill="none" stroke="#3f8cff" stroke-width="4" opacity="0.4"/>' % (x, y) +
            '<path d="M%g,%g v-70 a14,14 0 0 1 28,0 v34 l22,6 c12,4 16,12 14,24 l-8,40 h-56 l-18,-30 c-6,-10 4,-20 14,-12 Z" fill="#ffe0c4" %s/>' % (x - 14, y + 4 + 70, SW))


def guide_dots(active):
    return "".join('<circle cx="%d" cy="272" r="9" fill="%s" %s/>' % (330 + 30 * i, "#ff9f1c" if i == active else "#ffffff", THIN)
                   for i in range(3))


def five_point_star(cx, cy, r):
    import math
    pts = []
    for k in range(10):
        rr = r if k % 2 == 0 else r * 0.45
        a = math.pi * (k / 5.0 - 0.5)
        pts.append("%.1f,%.1f" % (cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return '<path d="M%s Z" fill="url(#rs)" %s/>' % (" L".join(pts), SW)


def extras_pieces():
    """The first level's three tips (hold to lay eggs, climb the walls, three perfects for a
    fever) and the rate-us panel's five stars."""
    ground = '<rect x="20" y="232" width="680" height="16" rx="8" fill="#7fc94a" %s/>' % THIN
    up = '<path d="M300,190 V70 M280,92 L300,66 L320,92" fill="none" stroke="#56bf3e" stroke-width="12" stroke-linecap="round" stroke-linejoin="round"/>'
    hold = [ground, guide_finger(110, 150)]
    hold += [guide_egg(230, 232 - 27 - 54 * i) for i in range(3)]
    hold += [guide_bird(230, 232 - 54 * 3 - 2), up, guide_dots(0)]
    hold += ['<path d="M420,150 h90 M490,130 l24,20 l-24,20" fill="none" stroke="%s" stroke-width="10" stroke-linecap="round" stroke-linejoin="round"/>' % INK]
    hold += [guide_egg(600, 205), guide_egg(600, 151), guide_bird(600, 124)]
    climb = [ground, guide_blocks(420, 232, 2, 3)]
    climb += [guide_egg(300, 232 - 27 - 54 * i) for i in range(3)] + [guide_bird(300, 68)]
    climb += ['<path d="M330,60 C380,0 470,0 540,58" fill="none" stroke="#56bf3e" stroke-width="10" stroke-dasharray="20 14" stroke-linecap="round"/>',
              '<path d="M522,40 L548,66 L556,30" fill="none" stroke="#56bf3e" stroke-width="10" stroke-linecap="round" stroke-linejoin="round"/>',
              guide_bird(620, 232), guide_dots(1)]
    climb += ['<path d="M120,100 l40,40 M160,100 l-40,40" stroke="#ff3f4f" stroke-width="12" stroke-linecap="round"/>',
              guide_blocks(176, 232, 1, 2), guide_bird(110, 232, 0.8)]
    bolt = '<path d="M%g,%g l-16,34 h14 l-10,30 l30,-40 h-14 l12,-24 Z" fill="#ffd84a" %s/>'
    fever = [ground] + [bolt % (70 + 64 * i, 40, SW) for i in range(3)]
    fever += ['<path d="M260,80 h60 M300,60 l22,20 l-22,20" fill="none" stroke="%s" stroke-width="10" stroke-linecap="round" stroke-linejoin="round"/>' % INK,
              guide_egg(400, 205), guide_bird(400, 178)]
    fever += ['<rect x="%d" y="146" width="26" height="10" rx="5" fill="#ff9f1c" %s/>' % (460 + 44 * i, THIN) for i in range(2)]
    fever += [guide_blocks(560, 232, 2, 2),
              '<path d="M548,120 l-18,-18 M560,110 l0,-26 M576,118 l18,-18" stroke="#ff9f1c" stroke-width="8" stroke-linecap="round"/>',
              guide_dots(2)]
    pieces = {"guide%d" % i: svg(720, 290, [], body) for i, body in enumerate((hold, climb, fever))}
    pieces["rate_stars"] = svg(660, 132, [grad("rs", [(0, "#fff3a0"), (1, "#ffb31c")])],
                               [five_point_star(66 + 132 * i, 70, 58) for i in range(5)])
    return pieces


PIECE_WORDS = {
    "guide0": "the first tip: a finger holding, the bird rising on three eggs, then riding on",
    "guide1": "the second tip: the stack tall enough to hop over a wall, not too short to hit it",
    "guide2": "the third tip: three bolts, then the bird firing through a wall",
    "rate_stars": "the rate-us panel's row of five gold stars",
    "mg_egg": "the egg game's closed egg: cream with coloured spots and a gold band",
    "mg_shell": "the egg game's cracked lower shell, left under a reward",
    "mg_burst": "the egg game's prize burst: gold rays round a soft glow",
    "slot_locked": "a locked skin slot: rounded grey-violet frame, darker inside",
    "slot_unlocked": "an owned skin slot: rounded light blue frame with a shine",
    "slot_selected": "the selected skin slot: gold frame, orange inner ring, green tick badge",
    "slot_highlight": "the random walk's highlight border: white and gold ring, empty inside",
    "badge": "the notice badge: red disc with a white !",
    "price_tag": "price tag: yellow pill with a coin at its left, room for the number",
    "arrow_left": "page arrow: green disc with a white triangle", "arrow_right": "the same arrow pointing right",
    "theme_button": "a theme button: white card with a picture well and a blue name strip",
    "theme_selected": "the theme's selected marker: green frame with a tick, empty inside",
    "video_tag": "the video tag: red plate with a white camera and a play sign",
    "lock_small": "a small gold padlock",
    "button_off": "the pill button, grey: a buy button that cannot be pressed",
    "icon_gear": "settings: blue disc with a white cog",
    "icon_music": "music switch: pink disc with a white double note",
    "icon_vibrate": "vibration switch: green disc with a white phone and shake lines",
    "icon_off": "the switch's off marker: a red slash across the icon",
    "close": "close button: red disc with a white X",
    "page_dot": "a page dot: small grey disc", "page_dot_on": "the current page's dot: gold disc with a star",
    "shop_ribbon": "the shop menus' title ribbon: pink banner with folded ends",
}
POSES = ("idle0", "idle1", "idle2", "run0", "run1", "dead", "end", "lock", "unlock")
HAND_DRAWN = {"bird/skin0_idle0.svg", "bird/skin0_idle1.svg", "bird/skin0_idle2.svg", "bird/skin0_dead.svg"}


def kind_of(sid):
    if sid == 0:
        return "default"
    if 27 <= sid <= 32:
        return "minigame"
    if 33 <= sid <= 38:
        return "popup"
    return "shop"


WORDS = {
    "none": "", "freckles": "freckles", "spots": "darker spots", "stripes": "darker stripes", "heart": "a heart on the belly",
    "stars": "pale stars", "shine": "white sparkles", "scales": "scales and back spikes", "bolts": "bolts and a belly screen",
    "rainbow": "a rainbow streak", "mask": "a dark eye mask", "badge": "a blue star badge", "flame": "a flame mark", "gems": "small gems",
    "tuft": "three-feather crest", "bow": "pink bow", "mohawk": "spiky gold mohawk", "leaf": "leaf", "cap": "cap with a peak",
    "beanie": "bobble beanie", "earmuffs": "pink earmuffs", "tophat": "top hat", "headphones": "headphones", "flower": "daisy",
    "pirate": "pirate hat", "chef": "chef's hat", "horns": "little horns", "halo": "gold halo", "sprout": "sprout", "visor": "sun visor",
    "antenna": "antenna with a red bulb", "wizard": "starry wizard hat", "cowboy": "cowboy hat", "cherries": "two cherries",
    "crown_ice": "ice crown", "mushroom": "toadstool cap", "bubblegum": "a gum bubble", "nightcap": "nightcap", "crown": "jewelled gold crown",
    "dragon": "gold dragon horns", "unihorn": "gold horn and pastel mane", "headband": "red headband", "nemes": "blue and gold headdress",
    "helmet": "space helmet", "flamecrest": "flame crest", "halo_star": "halo with stars", "slick": "slicked black hair", "tiara": "silver tiara",
    "normal": "", "big": "big eyes", "lashes": "lashes", "sleepy": "sleepy eyes", "angry": "a frown", "glasses": "round glasses",
    "shades": "sunglasses", "patch": "an eye patch", "star": "star eyes", "visor_eye": "a visor eye", "liner": "eye liner",
    "scarf": "a scarf", "bowtie": "a bow tie", "necklace": "a pearl necklace", "bandana": "a bandana", "medal": "a medal",
    "collar": "a gold collar", "cape": "a purple cape", "dracape": "a high black cape",
}
POSE_WORDS = {
    "idle0": ("wing up, feet on the bottom edge", "right"), "idle1": ("wing in the middle", "right"),
    "idle2": ("wing down, eye half closed (blink)", "right"), "run0": ("leaning into a stride, legs apart, speed lines", "right"),
    "run1": ("the other step, legs crossing", "right"), "dead": ("X eye, beak open, tongue out, hat knocked askew", "right"),
    "end": ("the end-of-level picture: eyes shut happy, wing waving, beak open, sparkles", "right"),
    "lock": ("the shop's locked picture: a dark silhouette with a white ? and a gold padlock", "right"),
    "unlock": ("the shop's unlocked picture: the bird on a soft disc of its colour, with a shadow (a gold ring and sparkles for the prize skins)", "right"),
}


def describe(sid):
    p = SKINS[sid]
    extras = [w for w in (WORDS[p[10]], WORDS[p[12]], WORDS[p[13]]) if w]
    text = "%s bird (skin %d), %s" % (p[0], sid, WORDS[p[11]])
    return text + (", " + ", ".join(extras) if extras else "")


def art_rows(themes_written, pieces):
    rows = []
    for sid in range(len(SKINS)):
        for pose in POSES:
            rel = "bird/skin%d_%s.svg" % (sid, pose)
            if rel not in HAND_DRAWN:
                what, faces = POSE_WORDS[pose]
                rows.append("| %s | 128x128 | %s: %s | %s |" % (rel, describe(sid), what, faces))
        if sid:
            rows.append("| egg/egg%d.svg | 128x128 | skin %d's egg in its colours%s | up |" % (sid, sid, ", a gold band" if sid in FANCY else ""))
    for tid, name in themes_written:
        for role, what in (("block", "breakable block"), ("bottom", "ground block with its top; seamless left-right"),
                           ("earth", "the ground's fill under the top; seamless both ways"), ("hard", "hard plate, outlined; tiles both ways"),
                           ("top", "ceiling block, drips along the bottom; seamless left-right"), ("cover", "ceiling cover plank; seamless left-right")):
            rows.append("| blocks/%s%d.svg | 128x128 | %s theme: %s, theme 0's shapes in its colours%s | - |" % (role, tid, name, what, " with its own marks" if role in EXTRAS[tid] else ""))
        rows.append("| home/shipbg%d.svg | 256x256 | %s theme's background; tiles left-right | - |" % (tid, name))
    for name, (w, h, what) in pieces.items():
        rows.append("| ui/%s.svg | %dx%d | %s | - |" % (name, w, h, what))
    return rows


def write_art_md(rows):
    path = os.path.join(ROOT, "ART.md")
    with open(path) as f:
        text = f.read()
    mark = "\n## The collection\n"
    text = text.split(mark)[0].rstrip("\n") + "\n" + mark + "\n"
    text += ("Written by scripts/collection_art.py (python3 scripts/collection_art.py rewrites them and\n"
             "assets/collection.txt); `build/vantrel render-collection FILE.png` draws them all in one sheet.\n\n"
             "| file | size | what it is | faces |\n|---|---|---|---|\n")
    with open(path, "w") as f:
        f.write(text + "\n".join(rows) + "\n")


def main():
    lines = ["# The skin and theme collection: every picture of every skin and theme, paths under assets/.",
             "# Written by scripts/collection_art.py; read by `vantrel render-collection`.",
             "#   skin ID KIND NAME ROLE=PATH ...   KIND: default | shop | minigame | popup",
             "#   theme ID NAME ROLE=PATH ...",
             "#   piece NAME=PATH ...               the shop menus' frames, tags and buttons"]
    for sid in range(len(SKINS)):
        roles = []
        for pose in POSES:
            rel = "bird/skin%d_%s.svg" % (sid, pose)
            if rel not in HAND_DRAWN:
                write(rel, bird(sid, pose))
            roles.append("%s=%s" % (pose, rel))
        if sid:
            write("egg/egg%d.svg" % sid, egg(sid))
        roles.append("egg=egg/egg%d.svg" % sid)
        lines.append("skin %d %s %s %s" % (sid, kind_of(sid), SKINS[sid][0], " ".join(roles)))
    lines.append("theme 0 meadow " + " ".join("%s=blocks/%s0.svg" % (r, r) for r in BLOCK_ROLES) + " background=home/shipbg.svg")
    for tid, (name, table, _) in sorted(THEMES.items()):
        for role in BLOCK_ROLES:
            with open(os.path.join(ROOT, "blocks", "%s0.svg" % role)) as f:
                write("blocks/%s%d.svg" % (role, tid), themed(recolour(f.read(), table), tid, role))
        write("home/shipbg%d.svg" % tid, background(tid))
        for layer, text in backdrop(tid).items():
            write("backdrop/%s%d.svg" % (layer, tid), text)
        lines.append("theme %d %s " % (tid, name) + " ".join("%s=blocks/%s%d.svg" % (r, r, tid) for r in BLOCK_ROLES) + " background=home/shipbg%d.svg" % tid)
    pieces = ui_pieces()
    for name, text in pieces.items():
        write("ui/%s.svg" % name, text)
    sizes = {name: tuple(int(v) for v in re.search(r'width="(\d+)" height="(\d+)"', text).groups()) for name, text in pieces.items()}
    write_art_md(art_rows([(t, THEMES[t][0]) for t in sorted(THEMES)],
                          {n: (w, h, PIECE_WORDS[n]) for n, (w, h) in sizes.items()}))
    lines.append("piece " + " ".join("%s=ui/%s.svg" % (n, n) for n in pieces))
    write("collection.txt", "\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
