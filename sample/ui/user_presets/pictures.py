from canvas import BLUE, CYAN, GREEN, INK, MAGENTA, RED, SKY, YELLOW, Canvas

MODEL_PRESETS = 7
USER_COLOURS = (BLUE, GREEN, RED, YELLOW, CYAN, MAGENTA, INK, SKY)


def model_preset(index):
    """A sheet with lines, for documents; the last one a photo."""
    canvas = Canvas(16)
    if index == MODEL_PRESETS - 1:
        canvas.photo((2, 3, 14, 13))
    else:
        canvas.sheet((3, 1, 13, 15), lines=USER_COLOURS[index])
    return canvas.image()


def user_preset(colour):
    """A sheet with a coloured tab, which tells the user's presets apart."""
    canvas = Canvas(16)
    canvas.sheet((3, 1, 13, 15))
    canvas.box((8, 8, 15, 15), fill=colour, radius=1.5)
    return canvas.image()


def draw(resources):
    for index in range(MODEL_PRESETS):
        resources.icon(f"IDI_PRESET_FIRST+{index}", model_preset(index))
    for index, colour in enumerate(USER_COLOURS):
        resources.icon(f"IDI_USER_PRESET_FIRST+{index}", user_preset(colour))
