"""The pictures of the current settings: the printed paper, its marks, and the printer with the paper's way."""

from PIL import Image

from canvas import BLUE, Canvas, GRAY, INK, LIGHT, PAPER

KEY = (0, 128, 128)  # stands for "transparent" in these bitmaps
TALL, WIDE = (54, 72), (72, 54)
PRINTER = (96, 72)

# The page numbers as they lie on a sheet, row by row, for the offsets of the layouts.
TWO_UP = {1: [[1, 2]], 2: [[2, 1]]}
FOUR_UP = {3: [[1, 2], [3, 4]], 4: [[1, 3], [2, 4]], 5: [[2, 1], [4, 3]], 6: [[3, 1], [4, 2]]}
POSTER = {7: 2, 8: 4, 9: 9, 10: 16}
BOOKLET = {11: [[1, 2]], 12: [[2, 1]]}


def keyed(canvas):
    """Solid where the drawing covers half a pixel or more, and the key colour elsewhere."""
    image = canvas.image()
    solid = Image.new("RGB", image.size, (255, 255, 255))
    solid.paste(image, mask=image.getchannel("A"))
    key = Image.new("RGB", image.size, KEY)
    return Image.composite(solid, key, image.getchannel("A").point(lambda alpha: 255 if alpha >= 128 else 0))


def pages(canvas, box, rows, fold=False):
    left, top, right, bottom = box
    if len(rows) == 1 and (right - left) < (bottom - top):
        rows = [[page] for page in rows[0]]  # two pages share a tall sheet one above the other
    width, height = (right - left) / len(rows[0]), (bottom - top) / len(rows)
    for y, row in enumerate(rows):
        for x, page in enumerate(row):
            cell = (left + x * width + 2, top + y * height + 2, left + (x + 1) * width - 2, top + (y + 1) * height - 2)
            canvas.box(cell, outline=GRAY)
            canvas.digit(page, ((cell[0] + cell[2]) / 2, (cell[1] + cell[3]) / 2), min(height, width) / 2.5,
                         BLUE if page == 1 else INK)
    if fold:
        middle = (left + right) / 2 if (right - left) > (bottom - top) else None
        if middle is not None:
            canvas.line([(middle, top), (middle, bottom)], BLUE, 1.5)
        else:
            canvas.line([(left, (top + bottom) / 2), (right, (top + bottom) / 2)], BLUE, 1.5)


def paper(size, offset):
    canvas = Canvas(*size)
    box = (1, 1, size[0] - 1, size[1] - 1)
    canvas.sheet(box)
    inner = (6, 6, size[0] - 6, size[1] - 6)
    if offset in TWO_UP:
        pages(canvas, inner, TWO_UP[offset])
    elif offset in FOUR_UP:
        pages(canvas, inner, FOUR_UP[offset])
    elif offset in BOOKLET:
        pages(canvas, inner, BOOKLET[offset], fold=True)
    else:
        left, top, right, bottom = inner
        canvas.photo((left, top, right, top + (bottom - top) * 0.55))
        for y in range(round(top + (bottom - top) * 0.62), round(bottom), 4):
            canvas.box((left, y, right, y + 1.5), LIGHT)
        if offset in POSTER:
            parts = {2: (2, 1), 4: (2, 2), 9: (3, 3), 16: (4, 4)}[POSTER[offset]]
            columns, rows = parts if size[0] > size[1] else parts[::-1]
            for column in range(1, columns):
                x = 1 + (size[0] - 2) * column / columns
                canvas.line([(x, 1), (x, size[1] - 1)], BLUE, 1)
            for row in range(1, rows):
                y = 1 + (size[1] - 2) * row / rows
                canvas.line([(1, y), (size[0] - 1, y)], BLUE, 1)
    return keyed(canvas)


def binding(size, edge):
    """Staple marks along one edge of the sheet."""
    canvas = Canvas(*size)
    width, height = size
    for step in (0.3, 0.7):
        if edge in ("LEFT", "RIGHT"):
            x = 3 if edge == "LEFT" else width - 5
            y = height * step
            canvas.box((x, y - 4, x + 2, y + 4), BLUE)
        else:
            y = 3 if edge == "TOP" else height - 5
            x = width * step
            canvas.box((x - 4, y, x + 4, y + 2), BLUE)
    return keyed(canvas)


def fit(size):
    """Arrows from the corners inwards: the page is scaled onto the paper."""
    canvas = Canvas(*size)
    width, height = size
    for x, y, dx, dy in ((4, 4, 1, 1), (width - 4, 4, -1, 1), (4, height - 4, 1, -1), (width - 4, height - 4, -1, -1)):
        canvas.arrow([(x, y), (x + 9 * dx, y + 9 * dy)], BLUE, 1.5)
    return keyed(canvas)


def printer(kind):
    canvas = Canvas(*PRINTER)
    canvas.box((8, 24, 88, 60), "#e8ecf0", INK, radius=4, width=1.5)  # the body
    canvas.box((14, 58, 82, 64), GRAY, INK)  # the output tray
    canvas.box((70, 30, 82, 34), BLUE)  # the panel
    if kind in ("REAR", "REAR_ALTERNATE"):
        canvas.polygon([(24, 24), (30, 6), (66, 6), (72, 24)], LIGHT)  # the rear feeder
        canvas.line([(24, 24), (30, 6), (66, 6), (72, 24)], INK, 1.5)
        if kind == "REAR_ALTERNATE":
            canvas.box((30, 6, 66, 9), BLUE)
    elif kind == "SECOND":
        canvas.box((10, 60, 86, 70), LIGHT, INK)  # a second cassette below
    elif kind == "DISC":
        canvas.oval((34, 48, 62, 70), LIGHT, INK)
        canvas.oval((45, 56, 51, 62), "#ffffff", INK)
    else:
        canvas.box((20, 44, 76, 52), LIGHT, INK)  # the cassette in front
    return keyed(canvas)


def path(shape, offset):
    """The sheet that comes out, as it lies: white around it, since it is laid over the printer with AND."""
    canvas = Canvas(*PRINTER, background=(255, 255, 255, 255))
    wide = shape == 10
    width, height = (26, 16) if wide else (18, 24)
    left, bottom = 48 - width / 2, 70  # on the output tray, in front of the cassette
    top = bottom - height
    canvas.box((left, top, left + width, bottom), PAPER, BLUE, width=1.5)
    if shape == 20:  # a folded card
        canvas.line([(left, (top + bottom) / 2), (left + width, (top + bottom) / 2)], BLUE, 1)
    if shape == 30:  # an envelope
        canvas.line([(left, top), (left + width / 2, top + height / 2.5), (left + width, top)], BLUE, 1)
    portrait, turned = offset in (1, 2), offset in (2, 4)
    tip = (left + width / 2, top + 4) if not turned else (left + width / 2, bottom - 4)
    tail = (tip[0], (top + bottom) / 2)
    if not portrait:
        tip, tail = (left + 4 if not turned else left + width - 4, (top + bottom) / 2), (left + width / 2, (top + bottom) / 2)
    canvas.arrow([tail, tip], INK, 1.5)
    return canvas.image().convert("RGB")


def grayed(image):
    """The same in shades of gray, keeping the key colour."""
    pixels = [pixel if pixel == KEY else (round(0.3 * pixel[0] + 0.59 * pixel[1] + 0.11 * pixel[2]),) * 3
              for pixel in image.getdata()]
    result = Image.new("RGB", image.size)
    result.putdata(pixels)
    return result


def draw(resources):
    for base, color in (("IDB_PAPER_BASE", True), ("IDB_PAPER_BASE+100", False)):
        for wide, size in ((0, TALL), (20, WIDE)):
            for offset in range(13):
                image = paper(size, offset) if color else grayed(paper(size, offset))
                resources.bitmap(f"{base}+{wide + offset}", image)
    for name, size in (("LEFT_TALL", TALL), ("RIGHT_TALL", TALL), ("TOP_TALL", TALL), ("TOP_WIDE", WIDE),
                       ("BOTTOM_WIDE", WIDE), ("LEFT_WIDE", WIDE)):
        resources.bitmap(f"IDB_BINDING_{name}", binding(size, name.split("_")[0]))
    resources.bitmap("IDB_FIT_TALL", fit(TALL))
    resources.bitmap("IDB_FIT_WIDE", fit(WIDE))
    for name, kind in (("IDB_PRINTER", "FRONT"), ("IDB_PRINTER_REAR_FEED", "REAR"),
                       ("IDB_PRINTER_SECOND_FEED", "SECOND"), ("IDB_PRINTER_DISC_TRAY", "DISC"),
                       ("IDB_PRINTER_REAR_FEED_ALTERNATE", "REAR_ALTERNATE")):
        resources.bitmap(name, printer(kind))
        if kind != "DISC":
            for shape in (0, 10, 20, 30):
                for offset in (1, 2, 3, 4):
                    resources.bitmap(f"{name}+{shape + offset}", path(shape, offset))
