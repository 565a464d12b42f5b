#!/usr/bin/python3
"""Prints the accessible tree of the running program as a screen reader
reads it through AT-SPI: for each object its role, name, description,
states, place on screen and actions; for tables, their size and column and
row headers. With --ouvrir, first presses every station of the diagram and
"Nouvel exercice" through their AT-SPI actions, so that every window is
open. Run by scripts/arbre_accessible.sh."""
import sys
import time

import pyatspi

ETATS = {
    pyatspi.STATE_FOCUSED: "focused",
    pyatspi.STATE_FOCUSABLE: "focusable",
    pyatspi.STATE_SELECTED: "selected",
    pyatspi.STATE_SELECTABLE: "selectable",
    pyatspi.STATE_SENSITIVE: "sensitive",
    pyatspi.STATE_SHOWING: "showing",
    pyatspi.STATE_ACTIVE: "active",
    pyatspi.STATE_MODAL: "modal",
}


def programme(nom_attendu):
    bureau = pyatspi.Registry.getDesktop(0)
    for _ in range(40):
        for app in bureau:
            if app is not None and nom_attendu.lower() in (app.name or "").lower():
                return app
        time.sleep(0.25)
    sys.exit("programme %r introuvable sur le bus d'accessibilité" % nom_attendu)


def etats(objet):
    ensemble = objet.getState()
    return [nom for etat, nom in ETATS.items() if ensemble.contains(etat)]


def actions(objet):
    try:
        a = objet.queryAction()
    except NotImplementedError:
        return []
    return [a.getName(i) for i in range(a.nActions)]


def ecrire(objet, niveau, sortie):
    marge = "  " * niveau
    try:
        x, y, l, h = objet.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        place = " @%d,%d %dx%d" % (x, y, l, h)
    except NotImplementedError:
        place = ""
    ligne = "%s[%s] %r" % (marge, objet.getRoleName(), objet.name)
    if objet.description:
        ligne += " desc=%r" % objet.description
    ligne += place
    e = etats(objet)
    if e:
        ligne += " {%s}" % ",".join(e)
    a = actions(objet)
    if a:
        ligne += " actions=%s" % a
    print(ligne, file=sortie)
    try:
        table = objet.queryTable()
        entetes = []
        for c in range(table.nColumns):
            entete = table.getColumnHeader(c)
            entetes.append(entete.name if entete is not None else None)
        lignes = []
        for r in range(table.nRows):
            entete = table.getRowHeader(r)
            lignes.append(entete.name if entete is not None else None)
        print("%s  table %d x %d, colonnes %s, lignes %s"
              % (marge, table.nRows, table.nColumns, entetes, lignes), file=sortie)
    except NotImplementedError:
        pass
    try:
        texte = objet.queryText()
        contenu = texte.getText(0, -1)
        if contenu:
            print("%s  texte %r" % (marge, contenu[:200]), file=sortie)
    except NotImplementedError:
        pass
    for enfant in objet:
        if enfant is not None:
            ecrire(enfant, niveau + 1, sortie)


def presser(objet, nom):
    """Runs the first action of the descendant named `nom`."""
    trouve = pyatspi.findDescendant(objet, lambda o: o is not None and o.name == nom)
    if trouve is None:
        sys.exit("pas d'objet %r" % nom)
    trouve.queryAction().doAction(0)
    time.sleep(0.5)


def main():
    app = programme("qv_routage_ip")
    if "--ouvrir" in sys.argv:
        principale = app[0]
        for station in ("Host N° 1", "Routeur 1", "Host N° 2", "Serveur", "Routeur 2",
                        "Host N° 4"):
            presser(principale, station)
        time.sleep(1)
    if "--exercice" in sys.argv:
        presser(app[0], "    Nouvel exercice      ")
        time.sleep(1)
    for fenetre in app:
        if fenetre is not None:
            ecrire(fenetre, 0, sys.stdout)
            print(file=sys.stdout)


if __name__ == "__main__":
    main()
