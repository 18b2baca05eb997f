from canvas import Canvas, GRAY, INK, LIGHT


def drop(fill):
    """A drop of ink, fuller as the ink saver does less."""
    canvas = Canvas(32)
    canvas.polygon([(16, 3), (25, 18), (7, 18)], fill)
    canvas.oval((7, 10, 25, 29), fill, INK, 1.5)
    return canvas.image()


def draw(resources):
    for name, fill in (("OFF", INK), ("LIGHT", GRAY), ("STRONG", LIGHT)):
        resources.icon(f"IDI_INK_SAVER_{name}", drop(fill))
