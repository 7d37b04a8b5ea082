#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Draws every picture of the program and renders the files the build uses.

The drawings are SVG written here; rsvg-convert renders them to PNG and
ImageMagick's convert turns the two menu pictures into 24-bit BMP files.
Everything this writes is committed, so a build never needs this script.

    python3 data/pictures/make_pictures.py     (from anywhere)

Needs: python3, rsvg-convert (librsvg2-bin), convert (imagemagick).
"""

import os
import subprocess
import sys
import tempfile

DATA = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SVG_DIR = os.path.join(DATA, "pictures", "svg")
ICON_DIR = os.path.join(DATA, "icons")
GLYPH_DIR = os.path.join(DATA, "glyphs")
BMP_DIR = os.path.join(DATA, "bmp")

ICON_SIZES = (16, 22, 24, 32, 48, 64, 128, 256)
SMALL_ICON_SIZES = (16, 22, 24)  # drawn from the simplified icon

# One palette for all pictures.
NAVY = "#1f2b52"
NIGHT = "#24366e"
DUSK = "#5a5f9e"
SUNSET = "#f29a5c"
BRASS = "#f0b332"
BRASS_DARK = "#9a6510"
STAR = "#ffe070"
HAND = "#fbfbff"
GREEN = "#2e8b3e"
GREEN_DARK = "#1e5e29"
RED = "#d23a2f"
RED_DARK = "#8e1f18"
BLUE = "#2f6fb5"
BLUE_DARK = "#1d4a7d"
GREY = "#5b6470"
PAPER = "#ffffff"
WOOD = "#b8793c"
WOOD_DARK = "#6e4520"
FOLDER = "#e0a526"
FOLDER_LIGHT = "#f7cd5e"
FOLDER_DARK = "#94650c"
WINDOW_FACE = "#e4eefa"
BMP_BACKGROUND = "#ffffff"  # also the bottom-left pixel: the key colour of a menu bitmap


def svg(size, body, defs=""):
    head = (
        '<?xml version="1.0" encoding="UTF-8"?>\n'
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{size}" height="{size}" '
        f'viewBox="0 0 {size} {size}">\n'
    )
    if defs:
        head += f"<defs>\n{defs}</defs>\n"
    return head + body + "</svg>\n"


def sparkle(cx, cy, r, fill):
    """A four-pointed star: the evening star."""
    w = r * 0.22
    return (
        f'<path d="M{cx},{cy - r} Q{cx + w},{cy - w} {cx + r},{cy} '
        f'Q{cx + w},{cy + w} {cx},{cy + r} Q{cx - w},{cy + w} {cx - r},{cy} '
        f'Q{cx - w},{cy - w} {cx},{cy - r} Z" fill="{fill}"/>\n'
    )


SKY_GRADIENT = (
    '<linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">\n'
    f'<stop offset="0" stop-color="{NIGHT}"/>\n'
    f'<stop offset="0.55" stop-color="{DUSK}"/>\n'
    f'<stop offset="1" stop-color="{SUNSET}"/>\n'
    "</linearGradient>\n"
)


def stroke(d, color, width, extra=""):
    return (
        f'<path d="{d}" stroke="{color}" stroke-width="{width}" stroke-linecap="round" '
        f'fill="none"{extra}/>\n'
    )


def alarm_bells(centres, pivot_y, radius, base_y, width):
    """The two brass bells, tilted outwards."""
    return "".join(
        f'<g transform="rotate({angle} {cx} {pivot_y})">'
        f'<path d="M{cx - radius},{base_y} A{radius},{radius} 0 0 1 {cx + radius},{base_y} Z" '
        f'fill="{BRASS}" stroke="{NAVY}" stroke-width="{width}" stroke-linejoin="round"/></g>\n'
        for angle, cx in centres
    )


def program_icon():
    """Alarm clock at nine in the evening, the evening star above the hands."""
    body = stroke("M20,53 L14,60 M44,53 L50,60", NAVY, 4.5)  # feet
    body += alarm_bells(((-38, 15), (38, 49)), 16, 10, 19, 3)
    body += stroke("M32,13 L32,8", NAVY, 3.5)  # the hammer between the bells
    body += f'<circle cx="32" cy="6.5" r="3" fill="{BRASS}" stroke="{NAVY}" stroke-width="2.5"/>\n'
    # body with the evening sky as its face, and the quarter marks
    body += f'<circle cx="32" cy="36" r="21" fill="url(#sky)" stroke="{NAVY}" stroke-width="4.5"/>\n'
    body += stroke("M32,18.5 L32,22 M49.5,36 L46,36 M32,53.5 L32,50 M14.5,36 L18,36", HAND, 2,
                   ' stroke-opacity="0.8"')
    # the evening star, with a soft glow
    body += f'<circle cx="42.5" cy="26.5" r="5.5" fill="{STAR}" fill-opacity="0.25"/>\n'
    body += sparkle(42.5, 26.5, 6.5, STAR)
    # hands at nine o'clock
    body += stroke("M32,36 L21,36", HAND, 4) + stroke("M32,36 L32,22", HAND, 4)
    body += f'<circle cx="32" cy="36" r="2.8" fill="{BRASS}" stroke="{NAVY}" stroke-width="1.2"/>\n'
    return svg(64, body, SKY_GRADIENT)


def program_icon_small():
    """The same clock with fewer, thicker parts, for 16 to 24 pixels."""
    body = alarm_bells(((-40, 3.6), (40, 12.4)), 4, 2.9, 5, 0.9)
    body += stroke("M5,14.2 L3.6,15.5 M11,14.2 L12.4,15.5", NAVY, 1.3)
    body += f'<circle cx="8" cy="9" r="6.1" fill="url(#sky)" stroke="{NAVY}" stroke-width="1.4"/>\n'
    body += sparkle(10.9, 6.4, 2.3, STAR)
    body += stroke("M8,9 L4.7,9", HAND, 1.5) + stroke("M8,9 L8,4.7", HAND, 1.2)
    return svg(16, body, SKY_GRADIENT)


# --- 16 x 16 glyphs for buttons and menu items --------------------------------

BELL = (
    "M3.2,12.2 L12.8,12.2 C11.7,11.1 11.4,9.6 11.4,7.6 "
    "C11.4,5.0 9.9,3.4 8,3.4 C6.1,3.4 4.6,5.0 4.6,7.6 C4.6,9.6 4.3,11.1 3.2,12.2 Z"
)


def bell(dx=0.0, dy=0.0):
    return (
        f'<g transform="translate({dx} {dy})">'
        f'<circle cx="8" cy="13.3" r="1.5" fill="{BRASS_DARK}"/>'
        f'<circle cx="8" cy="2.6" r="1.1" fill="{BRASS_DARK}"/>'
        f'<path d="{BELL}" fill="{BRASS}" stroke="{BRASS_DARK}" stroke-width="1" '
        'stroke-linejoin="round"/></g>\n'
    )


def cut_out(d, width, body):
    """Draws body with a transparent gap of the given width along the path d,
    so that a mark laid over it stays clear on light and dark menus alike."""
    mask = (
        '<mask id="gap" maskUnits="userSpaceOnUse" x="0" y="0" width="16" height="16">'
        '<rect width="16" height="16" fill="#ffffff"/>'
        f'<path d="{d}" stroke="#000000" stroke-width="{width}" fill="none" '
        'stroke-linecap="round" stroke-linejoin="round"/></mask>\n'
    )
    return mask + f'<g mask="url(#gap)">{body}</g>\n'


def polyline(points):
    return "M" + " L".join(f"{x},{y}" for x, y in points)


def check(points, width, color):
    d = polyline(points)
    out = ""
    out += (
        f'<path d="{d}" stroke="{color}" stroke-width="{width}" fill="none" '
        'stroke-linecap="round" stroke-linejoin="round"/>\n'
    )
    return out


def glyph_ok():
    return svg(16, check(((2.5, 8.5), (6.2, 12.2), (13.5, 3.8)), 2.6, GREEN))


def glyph_cancel():
    return svg(
        16,
        f'<circle cx="8" cy="8" r="6.6" fill="{RED}" stroke="{RED_DARK}" stroke-width="1"/>\n'
        f'<path d="M5.3,5.3 L10.7,10.7 M10.7,5.3 L5.3,10.7" stroke="{PAPER}" stroke-width="2" '
        'stroke-linecap="round"/>\n',
    )


def glyph_close():
    """An open door."""
    return svg(
        16,
        f'<rect x="4.5" y="1.5" width="9" height="13" fill="#3b2f29" stroke="{WOOD_DARK}" stroke-width="1"/>\n'
        f'<path d="M4.5,1.5 L10,3.2 L10,15.2 L4.5,14.5 Z" fill="{WOOD}" stroke="{WOOD_DARK}" '
        'stroke-width="1" stroke-linejoin="round"/>\n'
        f'<circle cx="8.6" cy="8.8" r="0.9" fill="{BRASS}"/>\n'
        f'<path d="M1.5,14.5 L14.5,14.5" stroke="{GREY}" stroke-width="1" stroke-linecap="round"/>\n',
    )


def glyph_cancel_alarm():
    stroke = "M2.2,2.2 L13.8,13.8"
    return svg(
        16,
        cut_out(stroke, 4.2, bell())
        + f'<path d="{stroke}" stroke="{RED}" stroke-width="2.2" stroke-linecap="round"/>\n',
    )


def glyph_about():
    return svg(
        16,
        f'<circle cx="8" cy="8" r="6.8" fill="{BLUE}" stroke="{BLUE_DARK}" stroke-width="1"/>\n'
        f'<circle cx="8" cy="4.6" r="1.3" fill="{PAPER}"/>\n'
        f'<path d="M6.4,7 L8.9,7 L8.9,11.3 L9.9,11.3 L9.9,12.5 L6.2,12.5 L6.2,11.3 L7.2,11.3 '
        f'L7.2,8.2 L6.4,8.2 Z" fill="{PAPER}"/>\n',
    )


def glyph_exit():
    """The power sign."""
    return svg(
        16,
        f'<path d="M5,3.6 A5.6,5.6 0 1 0 11,3.6" stroke="{RED}" stroke-width="2.2" fill="none" '
        'stroke-linecap="round"/>\n'
        f'<path d="M8,1.6 L8,7.6" stroke="{RED}" stroke-width="2.2" stroke-linecap="round"/>\n',
    )


def glyph_activate():
    tick = ((8.3, 11.6), (10.6, 13.9), (14.6, 8.6))
    return svg(16, cut_out(polyline(tick), 4.0, bell(-1.5, 0)) + check(tick, 2.0, GREEN))


def glyph_browse():
    """A folder."""
    return svg(
        16,
        f'<path d="M1.5,3.5 L6,3.5 L7.5,5 L13.5,5 L13.5,13.5 L1.5,13.5 Z" fill="{FOLDER}" '
        f'stroke="{FOLDER_DARK}" stroke-width="1" stroke-linejoin="round"/>\n'
        f'<path d="M1.5,13.5 L3.6,7.5 L15,7.5 L13.5,13.5 Z" fill="{FOLDER_LIGHT}" '
        f'stroke="{FOLDER_DARK}" stroke-width="1" stroke-linejoin="round"/>\n',
    )


def glyph_readme():
    """A page of text."""
    lines = "".join(
        f'<path d="M5,{y} L{x},{y}" stroke="{GREY}" stroke-width="1"/>\n'
        for y, x in ((6.5, 9), (8.5, 11), (10.5, 11), (12.5, 9.5))
    )
    return svg(
        16,
        f'<path d="M2.5,0.5 L9.5,0.5 L13.5,4.5 L13.5,15.5 L2.5,15.5 Z" fill="{PAPER}" '
        f'stroke="{GREY}" stroke-width="1" stroke-linejoin="round"/>\n'
        f'<path d="M9.5,0.5 L9.5,4.5 L13.5,4.5" fill="#dfe3e8" stroke="{GREY}" stroke-width="1" '
        'stroke-linejoin="round"/>\n' + lines,
    )


def glyph_minimise():
    # The first tray item's own picture until its caption first changes; the
    # later ones come from the bitmaps in bmp/.
    return tray_window(False, background=False)


GLYPHS = {
    "ok": glyph_ok,
    "cancel": glyph_cancel,
    "close": glyph_close,
    "cancel-alarm": glyph_cancel_alarm,
    "about": glyph_about,
    "exit": glyph_exit,
    "activate": glyph_activate,
    "browse": glyph_browse,
    "readme": glyph_readme,
    "minimise": glyph_minimise,
}


# --- the two menu bitmaps: a window going to and coming from the tray --------


def tray_window(arrow_up, background=True):
    body = f'<rect width="16" height="16" fill="{BMP_BACKGROUND}"/>\n' if background else ""
    # the window
    body += (
        f'<rect x="1.5" y="1.5" width="9" height="8" fill="{WINDOW_FACE}" stroke="{BLUE_DARK}" stroke-width="1"/>\n'
        f'<rect x="2" y="2" width="8" height="2" fill="{BLUE}"/>\n'
    )
    # the tray: a bar along the bottom with the program's slot in it
    body += (
        f'<rect x="1" y="13" width="14" height="2" fill="{GREY}"/>\n'
        f'<rect x="12" y="13" width="2" height="2" fill="{BRASS}"/>\n'
    )
    # the arrow between window and tray
    if arrow_up:
        body += (
            f'<path d="M13,11.5 L13,4.5" stroke="{GREEN}" stroke-width="1.6"/>\n'
            f'<path d="M10.3,5.8 L13,2.6 L15.7,5.8 Z" fill="{GREEN}"/>\n'
        )
    else:
        body += (
            f'<path d="M13,2.5 L13,9" stroke="{BLUE}" stroke-width="1.6"/>\n'
            f'<path d="M10.3,8.2 L13,11.4 L15.7,8.2 Z" fill="{BLUE}"/>\n'
        )
    return svg(16, body)


# --- rendering ----------------------------------------------------------------


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)


def render(svg_path, png_path, size):
    os.makedirs(os.path.dirname(png_path), exist_ok=True)
    subprocess.run(["rsvg-convert", "-w", str(size), "-h", str(size), "-o", png_path, svg_path], check=True)


def to_bmp(png_path, bmp_path):
    """24-bit Windows BMP (BITMAPINFOHEADER, no alpha, no colour table)."""
    os.makedirs(os.path.dirname(bmp_path), exist_ok=True)
    subprocess.run(
        ["convert", png_path, "-background", BMP_BACKGROUND, "-alpha", "remove", "-alpha", "off",
         "-type", "TrueColor", "-define", "bmp:format=bmp3", f"BMP3:{bmp_path}"],
        check=True,
    )


def main():
    icon = os.path.join(ICON_DIR, "vecernice.svg")  # installed as the scalable icon
    icon_small = os.path.join(SVG_DIR, "vecernice-small.svg")
    write(icon, program_icon())
    write(icon_small, program_icon_small())
    for size in ICON_SIZES:
        source = icon_small if size in SMALL_ICON_SIZES else icon
        render(source, os.path.join(ICON_DIR, f"vecernice-{size}.png"), size)

    for name, draw in GLYPHS.items():
        source = os.path.join(SVG_DIR, f"{name}.svg")
        write(source, draw())
        render(source, os.path.join(GLYPH_DIR, f"{name}.png"), 16)

    with tempfile.TemporaryDirectory() as tmp:
        for name, up in (("obnovit", True), ("minimalizovat", False)):
            source = os.path.join(SVG_DIR, f"{name}.svg")
            write(source, tray_window(up))
            png = os.path.join(tmp, f"{name}.png")
            render(source, png, 16)
            to_bmp(png, os.path.join(BMP_DIR, f"{name}.bmp"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
