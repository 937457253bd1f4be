#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Cône & Droite developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""Drives the real program as a screen reader and a keyboard user do.

Runs inside its own session bus (dbus-run-session) on an X server that
atspi_xvfb.sh started. It starts the accessibility bus and the program, then,
only through AT-SPI (the program's accessible objects, as Orca sees them) and
the keyboard:

  * finds the input window and its thirteen entries by their French names,
    types the example into them (EditableText) and presses « EQUATION DU
    CONE » (Action);
  * reads the sixteen boxes of the equation window (Text) and compares them
    with what the core computes from the same entries;
  * presses « INTERSECTION CONE DROITE » and reads the six boxes of the
    intersection window the same way;
  * where the forms have a « VUE 3D » button, opens the 3D view and
    verification window from both windows and reads its verification text;
  * where the forms have an « ENTRAINEMENT » button, opens the practice
    window from the help window, types an equation (EditableText), presses
    « VERIFIER » and reads the verdict (Text);
  * walks each window's focus order with Tab as it opens: every focusable
    control must be reached, each must have a French name, and the controls
    named below must come in the order given.

usage: atspi_walk.py PROGRAM CORE_TEXTS FORMS_DIR WORK_DIR
"""

import os
import re
import subprocess
import sys
import time
import xml.etree.ElementTree as ElementTree
from pathlib import Path

import pyatspi
from gi.repository import Gio, GLib

# The example of the README: a right angle at the origin, the line x = 1 in
# the plane y = 0, which meets the cone at (1; 0; 1) and (1; 0; -1).
EXAMPLE = ["0", "0", "0", "0", "0", "1", "90", "1", "0", "0", "1", "0", "1"]

# Each window's name on the bus, as a screen reader announces it.
WINDOWS = {
    "Form1": "Saisie du cône et de la droite",
    "Form2": "Équation du cône",
    "Form3": "Points d'intersection de la droite et du cône",
    "Form4": "Infos",
}

# The thirteen entries of the input window, in the order of EXAMPLE.
ENTRIES = [
    "X du sommet", "Y du sommet", "Z du sommet",
    "X du centre de la base", "Y du centre de la base", "Z du centre de la base",
    "Angle total du cône, en degrés",
    "X du premier point de la droite", "Y du premier point de la droite", "Z du premier point de la droite",
    "X du deuxième point de la droite", "Y du deuxième point de la droite", "Z du deuxième point de la droite",
]

# The equation window's sixteen boxes in the order of the core's texts: the
# ten coefficients, the axis numerators (the apex) and denominators.
EQUATION_BOXES = [
    "Coefficient du X^2", "Coefficient du Y^2", "Coefficient du Z^2",
    "Coefficient du X.Y", "Coefficient du X.Z", "Coefficient du Y.Z",
    "Coefficient du X", "Coefficient du Y", "Coefficient du Z", "Constante",
    "Numérateur X de l'axe", "Numérateur Y de l'axe", "Numérateur Z de l'axe",
    "Dénominateur X de l'axe", "Dénominateur Y de l'axe", "Dénominateur Z de l'axe",
]

INTERSECTION_BOXES = [
    "X du premier point d'intersection", "Y du premier point d'intersection", "Z du premier point d'intersection",
    "X du deuxième point d'intersection", "Y du deuxième point d'intersection", "Z du deuxième point d'intersection",
]

# What Tab reaches in each window, from the control that has the focus when
# the window opens. Further controls may come between these (each must then
# have a French name of its own), but these must all be reached, in this order.
TAB_ORDER = {
    "Form1": ["Équation du cône", "Infos", *ENTRIES, "Effacer tout", "Quitter"],
    "Form2": [*EQUATION_BOXES, "Nouveaux calculs", "Intersection cône droite", "Quitter"],
    "Form3": [*INTERSECTION_BOXES, "Quitter", "Nouveaux calculs"],
    "Form4": ["Aide", "Retour à la page de saisie"],
    # Its combo boxes are named on the bus by their current choice, as Qt
    # names them on Linux, and by the label that says what they are for:
    # the walk checks that label (see `label_of`), not their place here.
    # The level and the kind come first in its chain, just before the
    # statement, so that Tab from the equation reaches them at the end.
    "Form6": ["Équation du cône", "Point 1", "Point 2", "Vérifier", "Indice", "Solution", "Verdict",
              "Indices et solution", "Nouvel exercice", "Devoir", "Fermer", "Historique", "Énoncé"],
}

# The 3D view and verification window: the buttons that open it from the
# equation and intersection windows and the box of its verification text, by
# their names in the forms. Its steps run only where the forms have them.
VIEW_BUTTONS = {"Form2": "CmdVue3D2", "Form3": "CmdVue3D3"}
VIEW_WINDOW = "Form5"
VERIFICATION_BOX = "TxtVerification"

# The practice window, opened from the help window where the forms have its
# button.
PRACTICE_BUTTON = "CmdEntrainement"
PRACTICE_WINDOW = "Form6"

# Every wait ends as soon as the program is there; this bounds only the
# waits that fail, long enough for a sanitizer build on a busy machine
# (atspi_xvfb.sh passes tools/xvfb.sh's patience).
TIMEOUT = float(os.environ.get("XVFB_PATIENCE", "120"))


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def wait_for(what, probe, timeout=TIMEOUT):
    """Polls probe() until it returns something true, and returns it."""
    deadline = time.monotonic() + timeout
    while True:
        try:
            found = probe()
        except GLib.Error:
            # The object went away while it was being read: a window being
            # rebuilt, say. Ask again.
            found = None
        if found:
            return found
        if time.monotonic() > deadline:
            raise Failure(f"timed out waiting for {what}")
        time.sleep(0.05)


# ---------------------------------------------------------------------------
# The forms, read from their sources: what the program's own controls are
# called, for the steps that depend on controls other windows may add.

class Forms:
    def __init__(self, folder):
        self.widgets = {}
        for path in sorted(Path(folder).rglob("*.ui")):
            root = ElementTree.parse(path).getroot()
            for widget in root.iter("widget"):
                self.widgets[widget.get("name")] = widget

    def has(self, name):
        return name in self.widgets

    def spoken_name(self, name):
        """The name Qt gives the control on the bus: its accessible name, or
        a button's caption where it has none."""
        widget = self.widgets[name]
        for prop in ("accessibleName", "text", "windowTitle"):
            node = widget.find(f"property[@name='{prop}']/string")
            if node is not None and (node.text or "").strip():
                return node.text
        return ""


# ---------------------------------------------------------------------------
# The accessible objects.

def children(accessible):
    return [accessible.getChildAtIndex(i) for i in range(accessible.childCount)]


def descendants(accessible):
    for child in children(accessible):
        if child is None:
            continue
        yield child
        yield from descendants(child)


def has_state(accessible, state):
    return accessible.getState().contains(state)


def find_application(pid):
    desktop = pyatspi.Registry.getDesktop(0)
    for app in children(desktop):
        if app is not None and app.get_process_id() == pid:
            return app
    return None


def shown_windows(app):
    return [w for w in children(app) if w is not None and has_state(w, pyatspi.STATE_SHOWING)]


def window(app, name):
    return wait_for(f"the window « {name} »",
                    lambda: next((w for w in shown_windows(app) if w.name == name), None))


def control(window, name, role=None):
    found = [a for a in descendants(window) if a.name == name and (role is None or a.getRole() == role)]
    check(found, f"« {window.name} » has no control named « {name} »")
    check(len(found) == 1, f"« {window.name} » has {len(found)} controls named « {name} »")
    return found[0]


def press(window, name):
    button = control(window, name, pyatspi.ROLE_PUSH_BUTTON)
    action = button.queryAction()
    actions = [action.getName(i) for i in range(action.nActions)]
    check("Press" in actions, f"« {name} » offers no Press action, only {actions}")
    check(action.doAction(actions.index("Press")), f"« {name} » refused to be pressed")


def text_of(accessible):
    return accessible.queryText().getText(0, -1)


def tab_caption(accessible):
    """A page tab of a tab widget. Qt reports the selected one as focused
    whatever holds the keyboard focus, and the tabs are switched with
    Ctrl+Tab, not reached with Tab: they are not among the controls Tab goes
    through."""
    return accessible.getRole() == pyatspi.ROLE_PAGE_TAB


def combo_box_of(accessible):
    """The combo box a list item belongs to, or None. Qt reports the items
    of a combo box's list as focusable, and its current one as focused when
    the box has the keyboard: they are the box's, which Tab reaches as one
    control."""
    parent = accessible.parent
    while parent is not None:
        if parent.getRole() == pyatspi.ROLE_COMBO_BOX:
            return parent
        if parent.getRole() in (pyatspi.ROLE_FRAME, pyatspi.ROLE_WINDOW, pyatspi.ROLE_APPLICATION):
            return None
        parent = parent.parent
    return None


def label_of(accessible):
    """The name of the label a control is labelled by, as a screen reader
    says it before the control's value; empty without one."""
    for relation in accessible.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY and relation.getNTargets() > 0:
            return relation.getTarget(0).name
    return ""


def focused_control(window):
    found = next((a for a in descendants(window) if has_state(a, pyatspi.STATE_FOCUSED) and not tab_caption(a)),
                 None)
    if found is not None:
        found = combo_box_of(found) or found
    return found


# ---------------------------------------------------------------------------
# The checks.

IDENTIFIER = re.compile(r"[A-Za-z]+[A-Z0-9_]\w*|[a-z]+_\w+")


def french_name(name):
    """A name a French screen reader can say: not empty, not a bare object
    name (« CmdVue3D2 »), not a caption in capitals spelled without its
    accents (the captions are; the names say them in ordinary writing)."""
    name = name.strip()
    return bool(name) and not IDENTIFIER.fullmatch(name) and name != name.upper()


def walk_tab_order(key, window):
    """Tabs through the window once around, as a keyboard user does, from
    the control that has the focus as it opens."""
    # The accessibility tree follows the program with a delay: just after a
    # window opens or comes back to the front, the focused object it reports
    # can be one that has not been given its name yet. A control the program
    # really left unnamed still times out here, saying so.
    def named_focus():
        control = focused_control(window)
        return control if control is not None and control.name.strip() else None

    start = wait_for(f"a focused control with a name in « {window.name} »", named_focus)
    focusable = [a for a in descendants(window) if has_state(a, pyatspi.STATE_FOCUSABLE)
                 and has_state(a, pyatspi.STATE_SHOWING) and not tab_caption(a) and combo_box_of(a) is None]
    reached = [start]
    # With one control, Tab has nowhere to go; with more, each Tab must move
    # the focus, however long the program takes to handle it.
    for _ in range(100 if len(focusable) > 1 else 0):
        subprocess.run(["xdotool", "key", "Tab"], check=True)
        previous = reached[-1]

        def moved():
            now = focused_control(window)
            return now if now is not None and now != previous else None

        now = wait_for(f"Tab to move on from « {previous.name} »", moved)
        if now == start:
            break
        reached.append(now)
    else:
        if len(focusable) > 1:
            raise Failure(f"Tab never came back to « {start.name} » in « {window.name} »")

    names = [a.name for a in reached]
    print(f"{key}: Tab goes through {len(names)} controls: " + " | ".join(names))

    unlabelled = [f"« {a.name} »" for a in reached
                  if a.getRole() == pyatspi.ROLE_COMBO_BOX and not french_name(label_of(a))]
    check(not unlabelled, f"{key}: combo boxes without a label that says what they are for: {unlabelled}")
    unnamed = [f"{a.getRoleName()} « {a.name} »" for a in reached
               if not french_name(a.name) and not (a.getRole() == pyatspi.ROLE_COMBO_BOX and not a.name.strip())]
    check(not unnamed, f"{key}: controls without a French name: {unnamed}")

    missed = [f"{a.getRoleName()} « {a.name} »" for a in focusable if a not in reached]
    check(not missed, f"{key}: Tab never reaches {missed}")

    expected = TAB_ORDER.get(key)
    if expected is not None:
        known = [n for n in names if n in expected]
        check(known == expected, f"{key}: Tab goes through {known}, not {expected}")


def compare(key, window, boxes, expected):
    shown = [text_of(control(window, name, pyatspi.ROLE_TEXT)) for name in boxes]
    for name, got, want in zip(boxes, shown, expected):
        check(got == want, f"{key}: « {name} » reads {got!r}, the core gives {want!r}")
    print(f"{key}: " + " | ".join(shown))


def open_view(app, forms, key, source):
    """Opens the 3D view and verification window from `source` and reads its
    verification text; then tabs through the window."""
    button = forms.spoken_name(VIEW_BUTTONS[key])
    before = {w.name for w in shown_windows(app)}
    press(source, button)
    if forms.has(VIEW_WINDOW):
        view = window(app, forms.spoken_name(VIEW_WINDOW))
    else:
        view = wait_for("the 3D view window", lambda: next(
            (w for w in shown_windows(app) if w.name not in before), None))
    check(forms.has(VERIFICATION_BOX), f"the forms have no {VERIFICATION_BOX}")
    box = control(view, forms.spoken_name(VERIFICATION_BOX))
    text = wait_for("the verification text", lambda: text_of(box).strip())
    print(f"{VIEW_WINDOW} from {key} (« {button} »): {text}")
    walk_tab_order(VIEW_WINDOW, view)
    return view


def practise(app, forms, form4):
    """Opens the practice window from the help window, tabs through it, types
    an equation that no cone has, checks it and reads the verdict; then closes
    the window."""
    press(form4, forms.spoken_name(PRACTICE_BUTTON))
    practice = window(app, forms.spoken_name(PRACTICE_WINDOW))
    walk_tab_order(PRACTICE_WINDOW, practice)
    equation = control(practice, "Équation du cône", pyatspi.ROLE_TEXT)
    check(equation.queryEditableText().setTextContents("x = 0"), "« Équation du cône » refused the text")
    press(practice, "Vérifier")
    verdict = control(practice, "Verdict")
    text = wait_for("the verdict", lambda: text_of(verdict).strip())
    check(text.startswith("✗ Équation : faux."), f"the verdict of x = 0 reads {text!r}")
    # The marks' words, for a reader that does not say the marks.
    said = wait_for("the verdict's description", lambda: verdict.description)
    check(said.startswith("Équation : faux ; Nombre de points : pas de réponse"),
          f"the verdict of x = 0 is described as {said!r}")
    print(f"{PRACTICE_WINDOW}: « Vérifier » on x = 0: {text.splitlines()[0]}")
    press(practice, "Fermer")
    wait_for("the practice window to close",
             lambda: all(w.name != forms.spoken_name(PRACTICE_WINDOW) for w in shown_windows(app)))


# ---------------------------------------------------------------------------

def start_accessibility_bus(work):
    """The accessibility bus of this session, as a desktop starts it. Its
    registry (at-spi2-registryd) starts on the first request for it."""
    launcher = subprocess.Popen(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"],
                                stdout=open(work / "launcher.log", "w"), stderr=subprocess.STDOUT)
    session = Gio.bus_get_sync(Gio.BusType.SESSION, None)

    def owned():
        reply = session.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                                  "NameHasOwner", GLib.Variant("(s)", ("org.a11y.Bus",)),
                                  GLib.VariantType("(b)"), Gio.DBusCallFlags.NONE, -1, None)
        return reply.unpack()[0]

    wait_for("the accessibility bus", owned)
    return launcher


def run(program, core_texts, forms_dir, work):
    forms = Forms(forms_dir)
    env = {k: v for k, v in os.environ.items() if k not in ("LC_ALL", "LC_NUMERIC", "LANGUAGE")}
    env.update(LANG="fr_FR.UTF-8", QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")

    core = subprocess.run([core_texts, *EXAMPLE], env=env, capture_output=True, text=True, check=True)
    expected = core.stdout.splitlines()
    check(len(expected) == 22, f"core_texts gave {len(expected)} texts, not 16 + 6")

    launcher = start_accessibility_bus(work)
    log = open(work / "program.log", "w")
    app_process = subprocess.Popen([program], env=env, stdout=log, stderr=subprocess.STDOUT)
    try:
        app = wait_for("the program on the accessibility bus", lambda: find_application(app_process.pid))

        form1 = window(app, WINDOWS["Form1"])
        walk_tab_order("Form1", form1)
        for name, value in zip(ENTRIES, EXAMPLE):
            entry = control(form1, name, pyatspi.ROLE_TEXT)
            check(entry.queryEditableText().setTextContents(value), f"« {name} » refused the text {value!r}")
            check(text_of(entry) == value, f"« {name} » holds {text_of(entry)!r} after typing {value!r}")
        print("Form1: typed " + " ".join(EXAMPLE))

        press(form1, "Équation du cône")
        form2 = window(app, WINDOWS["Form2"])
        wait_for("the equation", lambda: text_of(control(form2, EQUATION_BOXES[0])))
        compare("Form2", form2, EQUATION_BOXES, expected[:16])
        walk_tab_order("Form2", form2)

        if forms.has(VIEW_BUTTONS["Form2"]):
            open_view(app, forms, "Form2", form2)

        press(form2, "Intersection cône droite")
        form3 = window(app, WINDOWS["Form3"])
        wait_for("the intersection", lambda: text_of(control(form3, INTERSECTION_BOXES[0])))
        compare("Form3", form3, INTERSECTION_BOXES, expected[16:])
        walk_tab_order("Form3", form3)

        if forms.has(VIEW_BUTTONS["Form3"]):
            open_view(app, forms, "Form3", form3)
        else:
            print(f"no {VIEW_BUTTONS['Form2']} / {VIEW_BUTTONS['Form3']} in the forms: no 3D view to open")

        # Back to the input window, and its help line.
        press(form3, "Nouveaux calculs")
        press(form1, "Infos")
        form4 = window(app, WINDOWS["Form4"])
        walk_tab_order("Form4", form4)
        if forms.has(PRACTICE_BUTTON):
            practise(app, forms, form4)
        press(form4, "Retour à la page de saisie")
        wait_for("the help window to close", lambda: all(w.name != WINDOWS["Form4"] for w in shown_windows(app)))

        press(form1, "Quitter")
        try:
            status = app_process.wait(TIMEOUT)
        except subprocess.TimeoutExpired:
            raise Failure("« Quitter » did not end the program")
        check(status == 0, f"the program ended with status {status}")
        print("Form1: « Quitter » ended the program with status 0")
    finally:
        if app_process.poll() is None:
            app_process.kill()
            app_process.wait()
        launcher.terminate()
        launcher.wait()


def main():
    if len(sys.argv) != 5:
        sys.exit(__doc__.strip().splitlines()[-1])
    program, core_texts, forms_dir, work = sys.argv[1:]
    work = Path(work)
    try:
        run(program, core_texts, forms_dir, work)
    except (Failure, GLib.Error) as failure:
        print(f"atspi_walk: {failure}", file=sys.stderr)
        log = work / "program.log"
        if log.exists() and log.read_text().strip():
            print("program output:\n" + log.read_text(), file=sys.stderr)
        sys.exit(1)


if __name__ == "__main__":
    main()
