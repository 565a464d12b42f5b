#!/usr/bin/python3
"""What Orca says while keys are played in the program (run by ecouter.sh).

  ecouter.py orca JOURNAL [orca's options]
      Starts Orca with its debug log in JOURNAL, written line by line (Orca
      opens it with a block buffer, so nothing would show until 8 KB), and
      without looking for other Orcas of the same user: each listening has
      its own session bus, so they do not meet.

  ecouter.py jouer JOURNAL [--verifier] [TOUCHE ...]
      Waits until Orca has spoken the program's window, then presses each
      key with xdotool and prints, after each, what Orca said ("SPEECH
      OUTPUT" lines of its log) once it has been quiet for a moment. With no
      keys, plays the default list below. With --verifier, also checks what
      the default list must make Orca say and exits with 1 if any is
      missing.

A key is written as xdotool names it (Tab, alt, Return, Down, shift+Tab);
"pause" waits a second without pressing anything.
"""

import builtins
import os
import re
import runpy
import subprocess
import sys
import time

# The default list: a student starts an exercise from the menu, moves in
# the source host's address grid, emits with wrong addresses, answers the
# box, and leaves the host's window. Each step: the keys, then texts that
# Orca must say after them (checked with --verifier), each a regular
# expression matched against one spoken line.
DEMARRAGE = [r"Host N° 1", r"1 sur 6"]
SCENARIO = [
    ("Right", "station suivante sur le schéma", [r"Routeur 1", r"2 sur 6"]),
    ("alt", "le menu", [r"Nouvel exercice"]),
    ("Return", "« Nouvel exercice »: la fenêtre de l'hôte source",
     [r"^Host 1", r"MAC : (vide|[0-9A-F-]+)"]),
    ("Tab", "vers la console", []),
    ("Tab", "vers « Réseau »", []),
    ("Tab", "vers la grille des adresses", [r"Couche réseau, Destination : (vide|\S)"]),
    ("Down", "une case plus bas", [r"Couche MAC, Destination : (vide|\S)"]),
    ("Right", "une case à droite", [r"Couche MAC, Source : (vide|\S)"]),
    ("Tab", "vers « Emettre »", [r"Emettre"]),
    ("space", "émission fausse", [r"Au moins une adresse est incorrecte", r"Cumul erreurs = 1"]),
    ("Return", "OK", [r"Emettre"]),
    ("Escape", "la fenêtre se ferme", [r"Routeur 1", r"2 sur 6"]),
    ("Right", "le clavier est sur le schéma", [r"Host N° 2", r"3 sur 6"]),
]

# One spoken line, then the voice Orca used, when it names one.
MOTIF_PAROLE = re.compile(r"SPEECH OUTPUT: '(.*)'(?:\s*\{.*\})?\s*$", re.MULTILINE)


def lancer_orca(journal, options):
    """Runs Orca's own launcher with a line-buffered debug log."""
    ouvrir = builtins.open

    def ouvrir_ligne_a_ligne(fichier, mode="r", *args, **kwargs):
        if fichier == journal and "w" in mode and not args and "buffering" not in kwargs:
            kwargs["buffering"] = 1
        return ouvrir(fichier, mode, *args, **kwargs)

    builtins.open = ouvrir_ligne_a_ligne
    lanceur = runpy.run_path("/usr/bin/orca", run_name="orca_lanceur")
    lanceur["otherOrcas"] = lambda: []
    lanceur["setProcessName"] = lambda nom: False
    sys.argv = ["orca", "--debug-file=" + journal] + options
    sys.exit(lanceur["main"]())


class Journal:
    """Reads what Orca has said since the last reading."""

    def __init__(self, chemin):
        self.chemin = chemin
        self.position = 0

    def taille(self):
        try:
            return os.path.getsize(self.chemin)
        except OSError:
            return 0

    def nouvelles_paroles(self):
        with open(self.chemin, encoding="utf-8", errors="replace") as fichier:
            fichier.seek(self.position)
            texte = fichier.read()
            self.position = fichier.tell()
        return [m.group(1) for m in MOTIF_PAROLE.finditer(texte)]

    def attendre_silence(self, calme=1.5, maximum=10.0):
        """Waits until the log has not grown for `calme` seconds."""
        debut = time.monotonic()
        taille = self.taille()
        depuis = time.monotonic()
        while time.monotonic() - debut < maximum:
            time.sleep(0.1)
            nouvelle = self.taille()
            if nouvelle != taille:
                taille = nouvelle
                depuis = time.monotonic()
            elif time.monotonic() - depuis >= calme:
                return


def jouer(chemin, arguments):
    verifier = "--verifier" in arguments
    touches = [a for a in arguments if a != "--verifier"]
    etapes = [(t, "", []) for t in touches] if touches else SCENARIO
    journal = Journal(chemin)

    # Orca says that it runs, then the program's window once it has the
    # keyboard; then it is quiet.
    debut = time.monotonic()
    paroles = []
    while time.monotonic() - debut < 60:
        journal.attendre_silence(calme=2.5, maximum=10.0)
        nouvelles = journal.nouvelles_paroles()
        paroles += nouvelles
        if len(paroles) >= 2 and not nouvelles:
            break
    print("== (démarrage)")
    for parole in paroles:
        print("   " + parole)
    if not paroles:
        print("Orca n'a rien dit en 60 s : est-il démarré ?", file=sys.stderr)
        return 1

    manquants = []
    if not touches:
        for attendu in DEMARRAGE:
            if not any(re.search(attendu, parole) for parole in paroles):
                manquants.append(("(démarrage)", "le schéma a le clavier", attendu))
    for touche, but, attendus in etapes:
        if touche == "pause":
            time.sleep(1)
        elif touche.lower() in ("alt", "alt_l", "alt_r"):
            # Pressed, held a moment, released: Alt alone reaches the menu
            # bar only from a release the toolkit sees apart from the press.
            subprocess.run(["xdotool", "keydown", touche], check=True)
            time.sleep(0.1)
            subprocess.run(["xdotool", "keyup", touche], check=True)
        else:
            subprocess.run(["xdotool", "key", "--clearmodifiers", touche], check=True)
        journal.attendre_silence()
        dites = journal.nouvelles_paroles()
        print("== " + touche + (" (" + but + ")" if but else ""))
        for parole in dites:
            print("   " + parole)
        for attendu in attendus:
            if not any(re.search(attendu, parole) for parole in dites):
                manquants.append((touche, but, attendu))

    if verifier:
        for touche, but, attendu in manquants:
            print(f"MANQUE après {touche} ({but}) : {attendu}", file=sys.stderr)
        return 1 if manquants else 0
    return 0


def main():
    if len(sys.argv) >= 3 and sys.argv[1] == "orca":
        lancer_orca(sys.argv[2], sys.argv[3:])
    if len(sys.argv) >= 3 and sys.argv[1] == "jouer":
        return jouer(sys.argv[2], sys.argv[3:])
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main())
