from canvas import BLUE, Canvas, GRAY, INK, LIGHT, PAPER


def printer():
    """The printer from the front, with a sheet coming out of it, on the page's background."""
    canvas = Canvas(84, 44, background=(240, 240, 240, 255))
    canvas.sheet((30, 2, 54, 16), GRAY)
    canvas.box((8, 12, 76, 34), LIGHT, INK, radius=3, width=1.5)
    canvas.box((20, 26, 64, 30), INK)
    canvas.sheet((24, 28, 60, 42), BLUE)
    canvas.oval((66, 16, 71, 21), BLUE)
    return canvas.image()


def draw(resources):
    resources.bitmap("IDB_PRODUCT", printer())
