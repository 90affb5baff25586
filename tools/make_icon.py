#!/usr/bin/python3
"""Draws the game's icon (packaging/zorvel.png, 256 x 256): the hero's orange Z breaking out through
the bars of a cell, on the night blue of the menus. Run from anywhere with the system python (python3-pil)."""
import os

from PIL import Image, ImageDraw

SIZE = 256
NIGHT = (27, 33, 56, 255)
BARS = (74, 84, 112, 255)
ORANGE = (247, 146, 30, 255)
GOLD = (255, 206, 84, 255)


def draw(size=SIZE):
    # Drawn at four times the size and scaled down, for smooth edges.
    big = size * 4
    img = Image.new("RGBA", (big, big), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    d.rounded_rectangle([0, 0, big - 1, big - 1], radius=big // 6, fill=NIGHT)
    # The cell's bars, broken where the Z goes through them.
    for i in range(1, 5):
        x = i * big // 5
        d.rectangle([x - big // 60, big // 10, x + big // 60, big * 9 // 10], fill=BARS)
    m = big // 6
    t = big // 7  # the stroke of the Z
    z = [(m, m), (big - m, m), (big - m, m + t), (m + t * 1.6, big - m - t), (big - m, big - m - t),
         (big - m, big - m), (m, big - m), (m, big - m - t), (big - m - t * 1.6, m + t), (m, m + t)]
    d.polygon([(x + big // 60, y + big // 60) for x, y in z], fill=(0, 0, 0, 90))  # its shadow
    d.polygon(z, fill=ORANGE)
    # A spark where the Z breaks the bars.
    c = big // 2
    r = big // 14
    d.polygon([(c, c - 2 * r), (c + r // 2, c - r // 2), (c + 2 * r, c), (c + r // 2, c + r // 2), (c, c + 2 * r),
               (c - r // 2, c + r // 2), (c - 2 * r, c), (c - r // 2, c - r // 2)], fill=GOLD)
    return img.resize((size, size), Image.LANCZOS)


def main():
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "packaging", "zorvel.png")
    draw().save(os.path.normpath(out))
    print("wrote", os.path.normpath(out))


if __name__ == "__main__":
    main()
