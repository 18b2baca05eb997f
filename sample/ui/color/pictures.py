import colorsys
import io
import math

from PIL import Image, ImageEnhance

from canvas import Canvas

CIRCLE = 151


def color_circle():
    """Hues around, white in the middle; the driver's circle is 151 pixels across, its radius 75."""
    image = Image.new("RGB", (CIRCLE, CIRCLE), (236, 233, 216))
    pixels = image.load()
    for py in range(CIRCLE):
        for px in range(CIRCLE):
            x, y = px - 75, 75 - py
            distance = math.hypot(x, y)
            if distance > 75.5:
                continue
            hue = (math.atan2(y, x) / (2 * math.pi)) % 1.0
            r, g, b = colorsys.hsv_to_rgb(hue, min(distance / 75, 1.0) * 0.85, 1.0)
            pixels[px, py] = (round(r * 255), round(g * 255), round(b * 255))
    return image


def scene():
    """A small photograph: sky, sun, hills, a red roof and a white wall, which must stay white."""
    canvas = Canvas(150, 100)
    canvas.photo((0, 0, 150, 100))
    canvas.polygon([(20, 70), (45, 50), (70, 70)], "#d8402f")
    canvas.box((25, 70, 65, 95), "#ffffff", "#3b4552")
    return canvas.image()


def cursor():
    """A ring with a cross, its hot spot in the middle."""
    canvas = Canvas(32)
    canvas.oval((9, 9, 23, 23), outline="#000000", width=1.5)
    canvas.line([(16, 4), (16, 28)], "#000000")
    canvas.line([(4, 16), (28, 16)], "#000000")
    image = canvas.image()
    buffer = io.BytesIO()
    image.save(buffer, format="ICO", sizes=[image.size], bitmap_format="bmp")
    data = bytearray(buffer.getvalue())
    data[2] = 2  # a cursor file; its entry holds the hot spot where an icon holds planes and depth
    data[6 + 4:6 + 8] = (16).to_bytes(2, "little") + (16).to_bytes(2, "little")
    return bytes(data)


def draw(resources):
    resources.bitmap("IDB_COLOR_CIRCLE", color_circle())
    picture = scene()
    resources.bitmap("IDB_PREVIEW_REFERENCE_COLOR", picture)
    resources.bitmap("IDB_PREVIEW_ADJUSTED_COLOR", picture)
    grey = picture.convert("L").convert("RGBA")
    resources.bitmap("IDB_PREVIEW_REFERENCE_MONOCHROME", grey)
    resources.bitmap("IDB_PREVIEW_ADJUSTED_MONOCHROME", grey)
    resources.raw("IDR_COLOR_CIRCLE_CURSOR", "CURSOR", cursor())
    # The scene in each color mode that has a picture of its own: vivid, natural, wide gamut.
    for value, strength in ((3, 1.35), (6, 1.0), (10, 1.15)):
        resources.bitmap(f"IDB_SAMPLE_{value}", ImageEnhance.Color(picture).enhance(strength))
