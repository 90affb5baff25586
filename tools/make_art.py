#!/usr/bin/python3
"""Draws the game's pictures: the surface textures of the world (assets/textures) and the
interface art (assets/sprites): the logo, round icon buttons, bar icons, panels, stars and coins.

Everything is drawn from code with a fixed seed, so a run writes the same files again. Textures
tile: what leaves one edge comes back at the other. The renderer makes the mipmaps when it loads a
texture. Needs Pillow from Debian (python3-pil, for the system python3). Run it from anywhere: tools/make_art.py
"""

import math
import os
import random
import sys

from PIL import Image, ImageChops, ImageDraw, ImageFilter, ImageFont

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TEXTURES = os.path.join(ROOT, "assets", "textures")
SPRITES = os.path.join(ROOT, "assets", "sprites")
FONT = os.path.join(ROOT, "assets", "fonts", "DejaVuSans.ttf")
SIZE = 256


# ------------------------------------------------------------------------------------------ noise

def value_noise(size, cells, rng):
    """Smooth tiling noise in 0..1: random values on a coarse grid, scaled up with a smooth filter."""
    grid = Image.new("L", (cells, cells))
    grid.putdata([rng.randrange(256) for _ in range(cells * cells)])
    # Three copies side by side keep the edges continuous once scaled and cropped back to the middle.
    tiled = Image.new("L", (cells * 3, cells * 3))
    for i in range(3):
        for j in range(3):
            tiled.paste(grid, (i * cells, j * cells))
    big = tiled.resize((size * 3, size * 3), Image.BICUBIC)
    return big.crop((size, size, size * 2, size * 2))


def fractal(size, rng, octaves=((4, 0.5), (8, 0.25), (16, 0.15), (32, 0.1))):
    out = Image.new("L", (size, size), 0)
    acc = [0.0] * (size * size)
    for cells, weight in octaves:
        layer = list(value_noise(size, cells, rng).getdata())
        acc = [a + weight * v for a, v in zip(acc, layer)]
    total = sum(w for _, w in octaves)
    out.putdata([int(a / total) for a in acc])
    return out


def tint(gray, dark, light):
    """A greyscale picture coloured from `dark` (0) to `light` (255)."""
    return Image.merge("RGB", [gray.point(lambda v, d=d, l=l: int(d + (l - d) * v / 255)) for d, l in zip(dark, light)])


def speckle(img, rng, amount, spread):
    px = img.load()
    w, h = img.size
    for _ in range(amount):
        x, y = rng.randrange(w), rng.randrange(h)
        d = rng.randint(-spread, spread)
        r, g, b = px[x, y][:3]
        px[x, y] = (max(0, min(255, r + d)), max(0, min(255, g + d)), max(0, min(255, b + d)))
    return img


# --------------------------------------------------------------------------------------- surfaces

def concrete(rng):
    n = fractal(SIZE, rng)
    img = tint(n, (168, 166, 160), (236, 234, 228))
    d = ImageDraw.Draw(img)
    # Form-work seams every half texture and a few stains.
    for y in (0, SIZE // 2):
        d.line([(0, y), (SIZE, y)], fill=(150, 148, 142), width=2)
    for _ in range(6):
        x, y, r = rng.randrange(SIZE), rng.randrange(SIZE), rng.randint(6, 18)
        d.ellipse([x - r, y - r, x + r, y + r], fill=(190, 186, 178))
    img = img.filter(ImageFilter.GaussianBlur(0.8))
    return speckle(img, rng, 4000, 18)


def brick(rng):
    img = Image.new("RGB", (SIZE, SIZE), (200, 196, 188))  # mortar
    d = ImageDraw.Draw(img)
    rows, cols = 8, 4
    bh, bw = SIZE // rows, SIZE // cols
    for r in range(rows):
        shift = (bw // 2) if r % 2 else 0
        for c in range(-1, cols + 1):
            x0 = c * bw + shift + 2
            y0 = r * bh + 2
            shade = rng.randint(-22, 22)
            col = (176 + shade, 92 + shade // 2, 70 + shade // 3)
            d.rectangle([x0, y0, x0 + bw - 5, y0 + bh - 5], fill=col)
    n = fractal(SIZE, rng).point(lambda v: v // 3)
    img = ImageChops.subtract(img, Image.merge("RGB", [n, n, n]))
    img = img.filter(ImageFilter.GaussianBlur(0.6))
    return speckle(img, rng, 6000, 22)


def metal_bars(rng):
    # Brushed steel: streaks along one direction, a few scratches, soft rust at random spots.
    streaks = Image.new("L", (SIZE, SIZE))
    streaks.putdata([rng.randrange(256) for _ in range(SIZE * SIZE)])
    streaks = streaks.resize((8, SIZE), Image.BILINEAR).resize((SIZE, SIZE), Image.BILINEAR)
    img = tint(streaks, (140, 146, 156), (210, 216, 226))
    d = ImageDraw.Draw(img)
    for _ in range(30):
        x = rng.randrange(SIZE)
        y = rng.randrange(SIZE)
        d.line([(x, y), (x + rng.randint(-6, 6), y + rng.randint(10, 40))], fill=(228, 232, 240), width=1)
    rust = fractal(SIZE, rng).point(lambda v: 255 if v > 185 else 0).filter(ImageFilter.GaussianBlur(3))
    img = Image.composite(Image.new("RGB", (SIZE, SIZE), (130, 100, 80)), img, rust.point(lambda v: v // 4))
    return img


def asphalt(rng, lanes):
    n = fractal(SIZE, rng, ((16, 0.4), (32, 0.3), (64, 0.3)))
    img = tint(n, (70, 70, 76), (120, 120, 128))
    img = speckle(img, rng, 12000, 30)
    d = ImageDraw.Draw(img)
    if lanes:
        # A dashed lane line along the middle of the texture, worn at its edges.
        for y in range(0, SIZE, 64):
            d.rectangle([SIZE // 2 - 4, y + 8, SIZE // 2 + 4, y + 40], fill=(236, 226, 190))
    for _ in range(5):
        x, y = rng.randrange(SIZE), rng.randrange(SIZE)
        pts = [(x, y)]
        for _ in range(6):
            x, y = x + rng.randint(-14, 14), y + rng.randint(-14, 14)
            pts.append((x, y))
        d.line(pts, fill=(52, 52, 56), width=1)
    return img.filter(ImageFilter.GaussianBlur(0.5))


def grass(rng):
    n = fractal(SIZE, rng)
    img = tint(n, (70, 120, 48), (128, 176, 78))
    d = ImageDraw.Draw(img)
    for _ in range(2600):
        x, y = rng.randrange(SIZE), rng.randrange(SIZE)
        g = rng.randint(-40, 40)
        d.line([(x, y), (x + rng.randint(-2, 2), y - rng.randint(3, 7))],
               fill=(90 + g // 2, 150 + g, 60 + g // 3), width=1)
    return img


def bark(rng):
    # Vertical ridges: noise stretched along the trunk, dark cracks between them.
    n = Image.new("L", (SIZE, SIZE))
    n.putdata([rng.randrange(256) for _ in range(SIZE * SIZE)])
    n = n.resize((24, 6), Image.BILINEAR).resize((SIZE, SIZE), Image.BICUBIC)
    img = tint(n, (72, 50, 34), (150, 112, 80))
    d = ImageDraw.Draw(img)
    for _ in range(40):
        x = rng.randrange(SIZE)
        y = rng.randrange(SIZE)
        d.line([(x, y), (x + rng.randint(-3, 3), y + rng.randint(20, 70))], fill=(46, 32, 22), width=2)
    return speckle(img, rng, 5000, 16)


def leaves(rng):
    img = Image.new("RGB", (SIZE, SIZE), (52, 96, 40))
    d = ImageDraw.Draw(img)
    for _ in range(900):
        x, y, r = rng.randrange(SIZE), rng.randrange(SIZE), rng.randint(4, 10)
        g = rng.randint(-30, 40)
        d.ellipse([x - r, y - r // 2, x + r, y + r // 2], fill=(60 + g // 2, 118 + g, 44 + g // 3))
    return img.filter(ImageFilter.GaussianBlur(0.7))


def wood(rng):
    n = Image.new("L", (SIZE, SIZE))
    n.putdata([rng.randrange(256) for _ in range(SIZE * SIZE)])
    n = n.resize((4, 64), Image.BILINEAR).resize((SIZE, SIZE), Image.BICUBIC)
    img = tint(n, (150, 100, 60), (206, 150, 98))
    d = ImageDraw.Draw(img)
    for x in range(0, SIZE, 64):
        d.line([(x, 0), (x, SIZE)], fill=(110, 72, 44), width=2)
    return img


def tiles(rng):
    img = Image.new("RGB", (SIZE, SIZE), (120, 120, 118))
    d = ImageDraw.Draw(img)
    step = SIZE // 4
    for i in range(4):
        for j in range(4):
            s = rng.randint(-10, 10)
            d.rectangle([i * step + 2, j * step + 2, i * step + step - 3, j * step + step - 3],
                        fill=(196 + s, 194 + s, 186 + s))
    return speckle(img, rng, 3000, 12)


def facade(rng):
    """A tower's face: panels of concrete with a grid of windows, some of them lit from inside."""
    img = concrete(rng)
    d = ImageDraw.Draw(img)
    step = SIZE // 4
    for i in range(4):
        for j in range(4):
            x0, y0 = i * step + 12, j * step + 14
            lit = rng.random() < 0.35
            col = (255, 214, 140) if lit else (52, 62, 84)
            d.rectangle([x0, y0, x0 + step - 24, y0 + step - 26], fill=col)
            d.rectangle([x0, y0 + (step - 26) // 2 - 1, x0 + step - 24, y0 + (step - 26) // 2 + 1],
                        fill=(120, 120, 124))
            d.rectangle([x0 - 2, y0 + step - 26, x0 + step - 22, y0 + step - 22], fill=(150, 148, 142))
    return img


SURFACES = {
    "facade": facade,
    "concrete": concrete, "brick": brick, "metal": metal_bars,
    "asphalt": lambda rng: asphalt(rng, False), "road": lambda rng: asphalt(rng, True),
    "grass": grass, "bark": bark, "leaves": leaves, "wood": wood, "tiles": tiles,
}


# ------------------------------------------------------------------------------------------- icons
# Icons are white shapes on clear ground, drawn four times too large and scaled down so their edges
# are smooth; the game tints them.

S = 4 * 128


def canvas():
    return Image.new("RGBA", (S, S), (0, 0, 0, 0))


def done(img, size=128):
    return img.resize((size, size), Image.LANCZOS)


def fist():
    img = canvas()
    d = ImageDraw.Draw(img)
    w = (255, 255, 255, 255)
    d.rounded_rectangle([130, 170, 380, 380], 50, fill=w)  # the back of the hand
    for k in range(4):  # knuckles
        x = 140 + k * 60
        d.rounded_rectangle([x, 120, x + 56, 240], 26, fill=w)
    d.rounded_rectangle([90, 230, 200, 320], 40, fill=w)  # the thumb over the fingers
    d.rectangle([190, 370, 330, 440], fill=w)  # the wrist
    for k in range(1, 4):
        x = 140 + k * 60
        d.line([(x - 2, 150), (x - 2, 230)], fill=(0, 0, 0, 0), width=8)
    return done(img)


def boot():
    img = canvas()
    d = ImageDraw.Draw(img)
    w = (255, 255, 255, 255)
    d.polygon([(170, 80), (300, 80), (300, 280), (420, 320), (440, 380), (140, 380), (150, 240)], fill=w)
    d.rounded_rectangle([130, 370, 450, 420], 16, fill=w)
    for y in (140, 190, 240):
        d.line([(180, y), (290, y)], fill=(0, 0, 0, 0), width=10)
    return done(img)


def wings():
    img = canvas()
    w = (255, 255, 255, 255)
    # Each wing is a fan of long feathers spreading up and out from the back.
    for side in (-1, 1):
        for k in range(5):
            feather = Image.new("RGBA", (S, S), (0, 0, 0, 0))
            length = 240 - k * 30
            ImageDraw.Draw(feather).ellipse([256, 226, 256 + length, 286], fill=w)
            angle = -5 + k * 16
            feather = feather.rotate(angle if side < 0 else 180 - angle, center=(256, 256),
                                     resample=Image.BICUBIC)
            img = Image.alpha_composite(img, feather)
    d = ImageDraw.Draw(img)
    d.ellipse([220, 200, 292, 380], fill=w)
    return done(img)


def robot():
    img = canvas()
    d = ImageDraw.Draw(img)
    w = (255, 255, 255, 255)
    clear = (0, 0, 0, 0)
    d.line([(256, 70), (256, 120)], fill=w, width=14)
    d.ellipse([236, 50, 276, 90], fill=w)
    d.rounded_rectangle([130, 120, 382, 300], 40, fill=w)  # head
    d.ellipse([175, 170, 235, 230], fill=clear)  # eyes
    d.ellipse([277, 170, 337, 230], fill=clear)
    d.rectangle([200, 255, 312, 270], fill=clear)  # mouth
    d.rounded_rectangle([160, 320, 352, 450], 30, fill=w)  # chest
    d.rounded_rectangle([90, 330, 145, 430], 20, fill=w)
    d.rounded_rectangle([367, 330, 422, 430], 20, fill=w)
    return done(img)


def jump():
    img = canvas()
    d = ImageDraw.Draw(img)
    w = (255, 255, 255, 255)
    d.polygon([(256, 60), (420, 240), (320, 240), (320, 360), (192, 360), (192, 240), (92, 240)], fill=w)
    d.rounded_rectangle([120, 400, 392, 440], 20, fill=w)
    return done(img)


def sprint():
    img = canvas()
    d = ImageDraw.Draw(img)
    w = (255, 255, 255, 255)
    # A running figure leaning forward, with speed lines behind it.
    d.ellipse([300, 60, 380, 140], fill=w)
    d.line([(320, 160), (250, 300)], fill=w, width=44)  # body
    d.line([(310, 180), (380, 240), (420, 210)], fill=w, width=30, joint="curve")  # front arm
    d.line([(300, 190), (230, 200), (200, 250)], fill=w, width=30, joint="curve")  # back arm
    d.line([(250, 300), (330, 360), (320, 450)], fill=w, width=34, joint="curve")  # front leg
    d.line([(250, 300), (190, 380), (110, 380)], fill=w, width=34, joint="curve")  # back leg
    for k, y in enumerate((170, 230, 290)):
        d.line([(60 + 20 * k, y), (170 + 10 * k, y)], fill=w, width=16)
    return done(img)


def run_icon():
    img = canvas()
    d = ImageDraw.Draw(img)
    w = (255, 255, 255, 255)
    d.ellipse([230, 50, 310, 130], fill=w)
    d.line([(265, 150), (245, 300)], fill=w, width=44)
    d.line([(262, 170), (320, 240)], fill=w, width=30)
    d.line([(258, 175), (200, 240)], fill=w, width=30)
    d.line([(245, 300), (300, 380), (290, 450)], fill=w, width=34, joint="curve")
    d.line([(245, 300), (200, 380), (150, 420)], fill=w, width=34, joint="curve")
    return done(img)


def pause():
    img = canvas()
    d = ImageDraw.Draw(img)
    w = (255, 255, 255, 255)
    d.rounded_rectangle([150, 110, 225, 400], 22, fill=w)
    d.rounded_rectangle([287, 110, 362, 400], 22, fill=w)
    return done(img)


def spray():
    img = canvas()
    d = ImageDraw.Draw(img)
    w = (255, 255, 255, 255)
    d.rounded_rectangle([80, 280, 260, 360], 30, fill=w)  # the nozzle
    d.rectangle([240, 295, 300, 345], fill=w)
    for k in range(7):
        a = math.radians(-30 + k * 10)
        for r in (60, 110, 160):
            x, y = 300 + math.cos(a) * r, 320 + math.sin(a) * r * 1.2 - r * 0.6
            d.ellipse([x - 14, y - 14, x + 14, y + 14], fill=w)
    return done(img)


def heart():
    img = canvas()
    d = ImageDraw.Draw(img)
    w = (255, 255, 255, 255)
    d.ellipse([80, 100, 270, 290], fill=w)
    d.ellipse([242, 100, 432, 290], fill=w)
    d.polygon([(92, 230), (420, 230), (256, 430)], fill=w)
    return done(img)


def bolt():
    img = canvas()
    d = ImageDraw.Draw(img)
    d.polygon([(300, 50), (130, 290), (240, 290), (200, 460), (390, 200), (275, 200), (340, 50)],
              fill=(255, 255, 255, 255))
    return done(img)


def star(filled=True):
    img = canvas()
    d = ImageDraw.Draw(img)
    pts = []
    for k in range(10):
        a = math.radians(-90 + k * 36)
        r = 230 if k % 2 == 0 else 100
        pts.append((256 + math.cos(a) * r, 270 + math.sin(a) * r))
    if filled:
        d.polygon(pts, fill=(255, 214, 60, 255))
        inner = [(256 + (x - 256) * 0.7, 262 + (y - 270) * 0.7) for x, y in pts]
        d.polygon(inner, fill=(255, 236, 120, 255))
        d.line(pts + [pts[0]], fill=(170, 110, 20, 255), width=18, joint="curve")
    else:
        d.polygon(pts, fill=(40, 44, 60, 200))
        d.line(pts + [pts[0]], fill=(120, 126, 150, 255), width=18, joint="curve")
    return done(img)


def coin():
    img = canvas()
    d = ImageDraw.Draw(img)
    d.ellipse([40, 40, 472, 472], fill=(176, 112, 20, 255))
    d.ellipse([60, 50, 452, 442], fill=(255, 200, 50, 255))
    d.ellipse([110, 100, 402, 392], fill=(236, 170, 30, 255))
    font = ImageFont.truetype(FONT, 240)
    d.text((256, 250), "Z", font=font, fill=(255, 226, 110, 255), anchor="mm")
    return done(img)


def round_button():
    """The round, see-through button face: a dark glassy disc with a light rim and a top sheen."""
    size = S
    img = Image.new("RGBA", (size, size), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    d.ellipse([8, 8, size - 8, size - 8], fill=(255, 255, 255, 120))  # rim
    d.ellipse([28, 28, size - 28, size - 28], fill=(255, 255, 255, 150))
    # A soft top-light: brighter at the top, darker at the bottom.
    shade = Image.new("L", (size, size))
    shade.putdata([int(255 - 110 * (y / size)) for y in range(size) for _ in range(size)])
    img = Image.merge("RGBA", (*[ImageChops.multiply(c, shade) for c in img.split()[:3]], img.split()[3]))
    sheen = Image.new("RGBA", (size, size), (0, 0, 0, 0))
    ImageDraw.Draw(sheen).ellipse([90, 50, size - 90, size // 2], fill=(255, 255, 255, 60))
    img = Image.alpha_composite(img, sheen.filter(ImageFilter.GaussianBlur(18)))
    return done(img, 160)


def panel(radius=28, size=(128, 128), fill=(255, 255, 255, 255), edge=(255, 255, 255, 255), shade=True):
    """A rounded card for 9-slice drawing: its corners stay round however wide the box is drawn."""
    w, h = size[0] * 4, size[1] * 4
    img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    d.rounded_rectangle([0, 0, w - 1, h - 1], radius * 4, fill=edge)
    d.rounded_rectangle([10, 10, w - 11, h - 11], radius * 4 - 10, fill=fill)
    if shade:
        grad = Image.new("L", (w, h))
        grad.putdata([int(255 - 70 * (y / h)) for y in range(h) for _ in range(w)])
        img = Image.merge("RGBA", (*[ImageChops.multiply(c, grad) for c in img.split()[:3]], img.split()[3]))
    return img.resize(size, Image.LANCZOS)


def bar_frame():
    # The trough of a HUD bar: dark glass with a light edge, 9-sliced to any length.
    return panel(10, (64, 32), fill=(255, 255, 255, 150), edge=(255, 255, 255, 255), shade=False)


def glow_disc():
    img = Image.new("L", (128, 128))
    img.putdata([max(0, int(255 * (1 - min(1.0, math.hypot(x - 63.5, y - 63.5) / 64)) ** 2))
                 for y in range(128) for x in range(128)])
    return Image.merge("RGBA", (Image.new("L", (128, 128), 255),) * 3 + (img,))


def spinner():
    """The loading ring: a bright arc fading round its tail, turned by the splash while it waits."""
    img = canvas()
    d = ImageDraw.Draw(img)
    for k in range(36):
        a0 = -90 + k * 10
        alpha = int(255 * (k / 35) ** 1.5)
        d.arc([40, 40, S - 40, S - 40], a0, a0 + 11, fill=(255, 255, 255, alpha), width=56)
    return done(img)


def logo():
    """The game's name as a badge: thick letters in a warm gradient over a dark shield shape."""
    w, h = 1600, 560
    img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    d.polygon([(90, 80), (w - 90, 40), (w - 40, h - 120), (w // 2, h - 20), (40, h - 100)], fill=(20, 24, 44, 235))
    d.line([(90, 80), (w - 90, 40), (w - 40, h - 120), (w // 2, h - 20), (40, h - 100), (90, 80)],
           fill=(250, 150, 40, 255), width=18, joint="curve")
    bold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"  # fonts-dejavu-core
    font = ImageFont.truetype(bold if os.path.exists(bold) else FONT, 300)
    text = Image.new("L", (w, h), 0)
    ImageDraw.Draw(text).text((w // 2, h // 2 + 10), "ZORVEL", font=font, anchor="mm", fill=255,
                              stroke_width=6, stroke_fill=255)
    grad = Image.new("RGBA", (w, h))
    grad.putdata([(255, int(230 - 140 * y / h), int(90 - 70 * y / h), 255) for y in range(h) for _ in range(w)])
    outline = text.filter(ImageFilter.MaxFilter(25))
    img.paste((60, 20, 10, 255), (0, 0), outline)
    shadow = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    shadow.paste((0, 0, 0, 150), (14, 18), outline.crop((0, 0, w - 14, h - 18)))
    img = Image.alpha_composite(shadow, img)
    img.paste(grad, (0, 0), text)
    return img.resize((800, 280), Image.LANCZOS)


def splash_background():
    """Behind the logo at start-up: a dusk sky over a skyline and the prison's wall."""
    w, h = 640, 360
    img = Image.new("RGB", (w, h))
    img.putdata([(int(30 + 200 * (y / h) ** 2), int(34 + 90 * (y / h) ** 2), int(70 + 40 * (y / h)))
                 for y in range(h) for _ in range(w)])
    d = ImageDraw.Draw(img)
    rng = random.Random(7)
    x = 0
    while x < w:
        bw, bh = rng.randint(30, 70), rng.randint(60, 170)
        d.rectangle([x, h - 60 - bh, x + bw, h], fill=(22, 20, 34))
        for wy in range(h - 50 - bh, h - 70, 14):
            for wx in range(x + 6, x + bw - 6, 12):
                if rng.random() < 0.3:
                    d.rectangle([wx, wy, wx + 5, wy + 7], fill=(250, 200, 110))
        x += bw + rng.randint(2, 10)
    d.rectangle([0, h - 70, w, h], fill=(40, 38, 50))
    for k in range(0, w, 16):
        d.rectangle([k, h - 82, k + 8, h - 70], fill=(40, 38, 50))
    return img


SPRITES_OF = {
    "icon_fist": fist, "icon_boot": boot, "icon_wings": wings, "icon_robot": robot, "icon_jump": jump,
    "icon_sprint": sprint, "icon_run": run_icon, "icon_pause": pause, "icon_spray": spray,
    "icon_heart": heart, "icon_bolt": bolt,
    "star": lambda: star(True), "star_empty": lambda: star(False), "coin": coin,
    "ui_round": round_button, "ui_panel": lambda: panel(12), "ui_bar": bar_frame, "glow": glow_disc,
    "spinner": spinner, "logo": logo, "splash_bg": splash_background,
}


def main():
    os.makedirs(TEXTURES, exist_ok=True)
    os.makedirs(SPRITES, exist_ok=True)
    for name, make in sorted(SURFACES.items()):
        # Seeded by name, so adding a texture leaves the others as they were.
        img = make(random.Random(name))
        img.save(os.path.join(TEXTURES, name + ".png"), optimize=True)
    for name, make in sorted(SPRITES_OF.items()):
        make().save(os.path.join(SPRITES, name + ".png"), optimize=True)
    print(f"wrote {len(SURFACES)} textures and {len(SPRITES_OF)} sprites")
    return 0


if __name__ == "__main__":
    sys.exit(main())
