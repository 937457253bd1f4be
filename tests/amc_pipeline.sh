#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Cône & Droite developers
# SPDX-License-Identifier: GPL-3.0-or-later

# A class's paper QCM through the real auto-multiple-choice, from source to
# marks: cone-droite-calc --format amc writes the source; AMC compiles it
# into the subject and the boxes' positions (prepare, meptex); its pages are
# rendered at 300 dpi and boxes blackened where AMC put them, as pupils'
# pens would (tests/amc_pen.py); AMC reads those "scans" (analyse), marks them
# (prepare --mode b, note) and exports the ticked boxes (export --module
# CSV). cone-droite-calc --corriger --amc must then name exactly the mistake
# of each box filled, and give each question the points AMC gave it.
#
# usage: tests/amc_pipeline.sh CONE_DROITE_CALC
set -euo pipefail
if [[ $# -ne 1 ]]; then
    sed -n 's/^# usage: /usage: /p' "$0" >&2
    exit 2
fi
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../tools/requires.sh"
requires auto-multiple-choice:auto-multiple-choice pdftoppm:poppler-utils /usr/bin/python3:python3
calc=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
[[ -n ${AMC_KEEP:-} ]] && trap 'echo "kept in $work"' EXIT
cd "$work"
# AMC's messages and its export's column titles in one language.
export LC_ALL=C.UTF-8 HOME=$work

printf 'Alice Martin\nBob\nZoé Lefèvre\nÉmile\nNaïma\nLéo\n' > classe.txt
class=(--generer 2 --graine 42 --eleves classe.txt --bareme 2,1.5,3)
"$calc" "${class[@]}" --format amc --classe classe.json > qcm.tex
mkdir data
auto-multiple-choice prepare --mode s --prefix . --out-sujet sujet.pdf --out-corrige corrige.pdf \
    --out-calage calage.xy --data data qcm.tex > prepare.log 2>&1 || { cat prepare.log; exit 1; }
auto-multiple-choice meptex --src calage.xy --data data
pdftoppm -r 300 -gray sujet.pdf scan
/usr/bin/python3 "$here/amc_pen.py" qcm.tex data/layout.sqlite scan expected.txt
auto-multiple-choice analyse --data data --projet . scan-*.pgm > analyse.log 2>&1 || { cat analyse.log; exit 1; }
auto-multiple-choice prepare --mode b --prefix . --data data qcm.tex > bareme.log 2>&1 || { cat bareme.log; exit 1; }
auto-multiple-choice note --data data > note.log 2>&1 || { cat note.log; exit 1; }
echo 'id,name' > noms.csv
auto-multiple-choice export --data data --module CSV --fich-noms noms.csv --option-out ticked=AB -o export.csv \
    2> export.log || { cat export.log; exit 1; }
"$calc" "${class[@]}" --corriger --amc export.csv --format csv > marks.csv
# The same from the class's record, into the mark sheet.
"$calc" --corriger --amc export.csv --classe classe.json --format csv --notes notes.csv > from-record.csv
cmp marks.csv from-record.csv

/usr/bin/python3 - expected.txt export.csv marks.csv notes.csv <<'PY'
import csv
import sys

expected = [line.split() for line in open(sys.argv[1], encoding='utf-8') if line.strip()]
amc = {}
with open(sys.argv[2], encoding='utf-8') as f:
    reader = csv.reader(f)
    header = next(reader)
    for row in reader:
        amc[row[0]] = dict(zip(header, row))
ours = {}
with open(sys.argv[3], encoding='utf-8') as f:
    reader = csv.reader(f, delimiter=';')
    header = next(reader)
    for row in reader:
        ours[(row[0], row[3])] = dict(zip(header, row))
fields = {'equation': ['equation'], 'nombre': ['nombre'], 'points': ['point1', 'point2']}
faults = []
for copy, exercise, question, verdict, code, units in expected:
    row = ours.get((copy, exercise))
    if row is None:
        faults.append(f'copie {copy}, exercice {exercise} : absente')
        continue
    where = f'copie {copy}, exercice {exercise}, {question}'
    verdicts = [row[f] for f in fields[question]]
    codes = [row[f + '_erreur'] for f in fields[question]]
    if verdict == 'juste':
        ok = verdicts[0] == 'juste' and all(v in ('juste', 'vide') for v in verdicts) and not any(codes)
    elif verdict == 'faux':
        ok = code in codes and 'faux' in verdicts or (code == 'point-manquant' and codes[1] == code)
    elif verdict == 'vide':
        ok = all(v == 'vide' for v in verdicts) and not any(codes)
    else:
        ok = all(v == 'faux' for v in verdicts) and not any(codes)
    if not ok:
        faults.append(f'{where} : attendu {verdict} {code}, lu {verdicts} {codes}')
    points = float(row['note_' + question].replace(',', '.'))
    amc_points = float(next(v for k, v in amc[copy].items() if k.endswith(f'-e{exercise}-{question}')
                             and not k.startswith('TICKED:')).replace(',', '.'))
    if points != int(units) / 40 or amc_points != points:
        faults.append(f'{where} : {points} points, AMC {amc_points}, attendu {int(units) / 40}')
# Each pupil's total on the mark sheet is the sum of the points AMC gave.
with open(sys.argv[4], encoding='utf-8-sig') as f:
    rows = [row for row in csv.reader(f, delimiter=';')]
head = next(i for i, row in enumerate(rows) if row and row[0] == 'Nom')
columns = rows[head]
for copy, row in enumerate(rows[head + 1:head + 7], start=1):
    total = float(row[columns.index('Total')].replace(',', '.'))
    amc_total = sum(float(v.replace(',', '.')) for k, v in amc[str(copy)].items() if '-e' in k and not k.startswith('TICKED:'))
    if abs(total - amc_total) > 1e-9:
        faults.append(f'copie {copy} : total {total} sur la feuille de notes, {amc_total} dans AMC')
if len(expected) != 6 * 2 * 3:
    faults.append(f'{len(expected)} questions remplies au lieu de 36')
named = sorted({e[4] for e in expected if e[4] != '-'})
print('\n'.join(faults) if faults else
      f'{len(expected)} questions : erreurs et points comme les cases remplies ; erreurs nommées : {" ".join(named)}')
sys.exit(1 if faults else 0)
PY
