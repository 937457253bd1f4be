# SPDX-FileCopyrightText: 2026 Cône & Droite developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The pupils' pens of tests/amc_pipeline.sh, in Python's standard library
# alone: reads the QCM's source for the boxes of each copy (in the order
# printed, each with the mistake code of its comment), chooses boxes to fill
# for each copy, blackens them on the rendered pages (grey PGM files from
# pdftoppm -gray at 300 dpi) at the positions AMC recorded in layout.sqlite,
# and writes what each filled question must give back:
#   copy exercise question verdict code units (fortieths of a point)
# verdict: juste, faux (a wrong box, `code` its mistake), vide (no box),
# plusieurs (two boxes).
#
# usage: python3 amc_pen.py SOURCE.tex layout.sqlite SCAN_PREFIX EXPECTED
import re
import sqlite3
import sys

source, layout, prefix, expected = sys.argv[1:5]
text = open(source, encoding='utf-8').read()

# copies[c] = {question name: (units, [(right, code)])}
copies = []
for body in text.split('\\exemplaire{1}{')[1:]:
    questions = {}
    for match in re.finditer(r'\\begin\{question\}\{([^}]*)\}\\scoring\{[^}]*b=([0-9.]+)\}(.*?)\\end\{question\}',
                             body, re.S):
        boxes = [(kind == 'bonne', code)
                 for kind, code in re.findall(r'^\\(bonne|mauvaise)\{.*\}%(.*)$', match.group(3), re.M)]
        questions[match.group(1)] = (round(float(match.group(2)) * 40), boxes)
    copies.append(questions)

db = sqlite3.connect(layout)
number = dict(db.execute('select name, question from layout_question'))
pages = [row for row in db.execute('select student, page from layout_page order by student, page')]
page_file = {sp: f'{prefix}-{i + 1:0{len(str(len(pages)))}d}.pgm' for i, sp in enumerate(pages)}

to_fill = {}
lines = []
for c, questions in enumerate(copies, start=1):
    for q, (name, (units, boxes)) in enumerate(sorted(questions.items())):
        right = next(i for i, b in enumerate(boxes) if b[0])
        wrong = [i for i, b in enumerate(boxes) if not b[0]]
        exercise, question = name.split('-')[-2:]
        # Copy 1 right everywhere; copies 2, 5 and 6 a wrong box everywhere,
        # each copy and question another one; copies 3 and 4: one question
        # left empty, one with two boxes, the rest wrong then right in turn.
        if c == 1:
            chosen, verdict = [right], 'juste'
        elif c in (2, 5, 6) or q % 4 == 2:
            chosen, verdict = [wrong[(q * c + c) % len(wrong)]], 'faux'
        elif q % 4 == 0:
            chosen, verdict = [], 'vide'
        elif q % 4 == 1:
            chosen, verdict = [right, wrong[0]], 'plusieurs'
        else:
            chosen, verdict = [right], 'juste'
        code = boxes[chosen[0]][1] if verdict == 'faux' else '-'
        lines.append(f'{c} {exercise[1:]} {question} {verdict} {code} {units if verdict == "juste" else 0}')
        for box in chosen:
            page, x0, x1, y0, y1 = db.execute(
                'select page, xmin, xmax, ymin, ymax from layout_box where student=? and question=? and answer=? '
                'and role=1', (c, number[name], box + 1)).fetchone()
            to_fill.setdefault(page_file[(c, page)], []).append((x0, x1, y0, y1))

for name, boxes in to_fill.items():
    data = open(name, 'rb').read()
    magic, size, depth, pixels = data.split(b'\n', 3)
    assert magic == b'P5' and depth == b'255'
    width, height = map(int, size.split())
    image = bytearray(pixels)
    # Inside the box's frame, as a pen fills it.
    for x0, x1, y0, y1 in boxes:
        left, right = int(x0) + 4, int(x1) - 4
        for y in range(int(y0) + 4, int(y1) - 4):
            image[y * width + left:y * width + right] = bytes(right - left)
    open(name, 'wb').write(b'\n'.join([magic, size, depth]) + b'\n' + bytes(image))

with open(expected, 'w', encoding='utf-8') as out:
    out.write('\n'.join(lines) + '\n')
