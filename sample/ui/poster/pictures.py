from canvas import Canvas


def photo(width, height):
    canvas = Canvas(width, height)
    canvas.photo((0, 0, width, height))
    return canvas.image()


def draw(resources):
    resources.bitmap("IDB_POSTER_PORTRAIT", photo(120, 160))
    resources.bitmap("IDB_POSTER_LANDSCAPE", photo(160, 120))
