from canvas import BLUE, Canvas


def bound_sheet(width, height, edge):
    canvas = Canvas(32)
    left, top = (32 - width) / 2, (32 - height) / 2
    box = (left, top, left + width, top + height)
    canvas.sheet(box, lines="#d5dbe2")
    x0, y0, x1, y1 = box
    canvas.line([(x0 + 1.5, y0 + 3), (x0 + 1.5, y1 - 3)] if edge == "left" else [(x0 + 3, y0 + 1.5), (x1 - 3, y0 + 1.5)],
                BLUE, 2)
    return canvas.image()


def draw(resources):
    resources.icon("IDI_BINDING_TALL", bound_sheet(22, 30, "left"))
    resources.icon("IDI_BINDING_WIDE", bound_sheet(30, 22, "top"))
