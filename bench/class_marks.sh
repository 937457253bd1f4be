#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Cône & Droite developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Marking a class: the sujets of VERSIONS pupils of EXERCISES exercises and
# their record are made, then every pupil's answers to every exercise,
# typed by version code (right answers taken from the program's own key, a
# sixth of them each with a point left out, a wrong count, a wrong equation
# or points rounded to two places), are marked into the mark sheet and the
# chart; reports the time and peak memory of that run, the whole process, as
# /usr/bin/time measures it. CLASS_MARKS_KEEP=FOLDER keeps the files there.
# Usage: class_marks.sh PROGRAM [VERSIONS] [EXERCISES]
set -euo pipefail

program=$1
versions=${2:-35}
exercises=${3:-3}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for i in $(seq 1 "$versions"); do echo "Élève $i"; done > "$work/noms.txt"
"$program" --generer "$exercises" --graine 2026 --sujet --eleves "$work/noms.txt" --locale fr_FR \
    --classe "$work/classe.json" > "$work/sujets.tex"
# Empty answers by code give every right answer in the key's columns.
codes=$(sed -n 's/.*"code": "\([A-Z]*-[0-9]*\)".*/\1/p' "$work/classe.json")
for code in $codes; do
    for e in $(seq 1 "$exercises"); do echo "$code | $e | | | |"; done
done > "$work/vides.txt"
"$program" --corriger "$work/vides.txt" --classe "$work/classe.json" --format csv > "$work/cle.csv"
python3 - "$work/cle.csv" > "$work/reponses.txt" << 'PY'
import csv, math, random, re, sys

def rounded(point):
    """The point's coordinates to two places, as a pupil rounds them."""
    def value(text):
        text = text.replace("−", "-")
        text = re.sub(r"(\d+)√(\d+)", r"\1*math.sqrt(\2)", text)
        text = re.sub(r"√(\d+)", r"math.sqrt(\1)", text)
        return eval(text, {"math": math})
    coordinates = point[1:-1].split(" ; ")
    return "(" + " ; ".join(f"{value(c):.2f}".replace(".", ",") for c in coordinates) + ")"

draw = random.Random(2026)
rows = csv.DictReader(open(sys.argv[1], encoding="utf-8"), delimiter=";")
for n, row in enumerate(rows):
    equation = row["equation_reponse"]
    count = row["nombre_reponse"].split(" :")[0]
    points = [row["point1_reponse"], row["point2_reponse"]]
    points = ["" if p.startswith("aucun") else p for p in points]
    # A sixth of the answers each: right, a point left out, a wrong count, an
    # equation that is not the cone's, the points rounded to two places.
    kind = draw.randrange(6)
    if kind == 1:
        points[1] = ""
    elif kind == 2:
        count = "0"
    elif kind == 3:
        equation = "x² + y² = z²"
    elif kind == 4:
        points = [rounded(p) if "√" in p else p for p in points]
    print(" | ".join([row["code"], row["exercice"], equation, count] + points))
PY
/usr/bin/time -v -o "$work/marks.time" "$program" --corriger "$work/reponses.txt" --classe "$work/classe.json" \
    --notes "$work/notes.csv" --bilan "$work/bilan.svg" > "$work/verdicts.txt"
awk -v pupils="$versions" -v exercises="$exercises" -F': ' '
    /User time/ { user = $2 }
    /System time/ { sys = $2 }
    /Elapsed \(wall clock\)/ { split($2, t, ":"); wall = (length(t) == 3) ? t[1] * 3600 + t[2] * 60 + t[3] : t[1] * 60 + t[2] }
    /Maximum resident set size/ { rss = $2 }
    END { printf "%d pupils x %d exercises marked, mark sheet and chart written: %.2f s wall, %.2f s CPU, peak memory %.1f MiB\n", pupils, exercises, wall, user + sys, rss / 1024 }
' "$work/marks.time"
grep -c '^Ligne' "$work/verdicts.txt" | sed 's/^/lines marked: /'
grep -c ';' "$work/notes.csv" | sed 's/^/mark sheet rows: /'
if [ -n "${CLASS_MARKS_KEEP:-}" ]; then
    mkdir -p "$CLASS_MARKS_KEEP"
    cp "$work"/classe.json "$work"/reponses.txt "$work"/notes.csv "$work"/bilan.svg "$CLASS_MARKS_KEEP"/
fi
