from PIL import ImageOps

from canvas import BLUE, Canvas, GRAY, GREEN, INK, PAPER


def copies(collated, reversed_order, mirrored):
    """Two stacks of sheets; the sheet in front is printed last, and so lies on top. A right-to-left window mirrors
    its icons, so the mirrored stacks are drawn the wrong way round, and come out with upright digits."""
    first, second = (2, 1) if reversed_order else (1, 2)
    stacks = [(first, second)] * 2 if collated else [(first, first), (second, second)]
    canvas = Canvas(32)
    for place, stack in enumerate(stacks):
        for depth, page in reversed(list(enumerate(stack))):
            left, top = 16 * place + 4 * depth, 14 - 11 * depth
            left = 32 - left - 11 if mirrored else left
            canvas.sheet((left, top, left + 11, top + 15))
            canvas.digit(page, (left + 5.5, top + (6 if depth else 7.5)), 7, BLUE if page == 1 else INK)
    image = canvas.image()
    return ImageOps.mirror(image) if mirrored else image


def status(answering):
    """A badge in the printer's corner: a tick while the printer answers, a dash while nothing is known of it."""
    canvas = Canvas(16)
    canvas.oval((1, 1, 15, 15), GREEN if answering else GRAY, PAPER, 1)
    if answering:
        canvas.line([(4.5, 8.5), (7, 11), (11.5, 5.5)], PAPER, 2)
    else:
        canvas.line([(4.5, 8), (11.5, 8)], PAPER, 2)
    return canvas.image()


def draw(resources):
    resources.icon("IDI_STATUS_2", status(True))
    resources.icon("IDI_STATUS_3", status(False))
    for name, collated, reversed_order in (("", 0, 0), ("_COLLATED", 1, 0), ("_REVERSED", 0, 1), ("_COLLATED_REVERSED", 1, 1)):
        resources.icon(f"IDI_COPIES{name}", copies(collated, reversed_order, False))
        resources.icon(f"IDI_COPIES{name}_RTL", copies(collated, reversed_order, True))
