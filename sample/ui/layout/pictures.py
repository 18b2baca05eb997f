from canvas import BLUE, Canvas, GRAY, INK

# The page numbers as they lie on the sheet, row by row.
ORDERS = {
    "LEFT_TO_RIGHT": [[1, 2]], "RIGHT_TO_LEFT": [[2, 1]], "TOP_TO_BOTTOM": [[1], [2]],
    "RIGHT_THEN_DOWN": [[1, 2], [3, 4]], "LEFT_THEN_DOWN": [[2, 1], [4, 3]],
    "DOWN_THEN_RIGHT": [[1, 3], [2, 4]], "DOWN_THEN_LEFT": [[3, 1], [4, 2]],
}


def draw(resources):
    for name, rows in ORDERS.items():
        canvas = Canvas(32)
        left, top, right, bottom = (0, 5, 32, 27) if len(rows) == 1 else (3, 0, 29, 32)
        canvas.sheet((left, top, right, bottom))
        width, height = (right - left - 2) / len(rows[0]), (bottom - top - 2) / len(rows)
        for y, row in enumerate(rows):
            for x, page in enumerate(row):
                cell = (left + 1 + x * width, top + 1 + y * height)
                canvas.box((cell[0] + 1, cell[1] + 1, cell[0] + width - 1, cell[1] + height - 1), outline=GRAY)
                canvas.digit(page, (cell[0] + width / 2, cell[1] + height / 2), 8, BLUE if page == 1 else INK)
        resources.icon(f"IDI_ORDER_{name}", canvas.image())
