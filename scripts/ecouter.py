#!/usr/bin/python3
"""What Orca says while keys are played in the program (run by ecouter.sh).

  ecouter.py orca JOURNAL [orca's options]
      Starts Orca with its debug log in JOURNAL, written line by line (Orca
      opens it with a block buffer, so nothing would show until 8 KB), and
      without looking for other Orcas of the same user: each listening has
      its own session bus, so they do not meet.

  ecouter.py jouer JOURNAL [--verifier] [--exercice] [TOUCHE ...]
      Waits until Orca has spoken the program's window, then presses each
      key with xdotool and prints, after each, what Orca said ("SPEECH
      OUTPUT" lines of its log) once it has been quiet for a moment. With no
      keys, plays the default list below, or with --exercice the whole
      exercise (EXERCICE). With --verifier, also checks what the list must
      make Orca say and exits with 1 if any is missing.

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


class Etape:
    """One step of a list: `touche` pressed `fois` times, or, with
    `jusqua`, pressed until a spoken line matches `jusqua` (at most `fois`
    times), the way a blind student looks for a value by ear; then the texts
    Orca must have said since the step began."""

    def __init__(self, touche, but="", attendus=(), jusqua=None, fois=1, d_abord=None):
        self.touche = touche
        self.d_abord = d_abord  # pressed first in place of `touche`
        self.but = but
        self.attendus = list(attendus)
        self.jusqua = jusqua
        self.fois = fois


def e(touche, but="", attendus=(), fois=1):
    return Etape(touche, but, attendus, fois=fois)


def chercher(touche, motif, but, fois=8, d_abord=None):
    return Etape(touche, but, [motif], jusqua=motif, fois=fois, d_abord=d_abord)


# The MAC addresses of examples/devireda.INI: fixed, where the IP addresses
# are drawn for each exercise.
MAC_HOTE1 = r"00-C0-B0-69-16-BA"
MAC_HOTE4 = r"00-00-48-24-E5-9C"
MAC_R1_GAUCHE = r"00-AA-00-95-A0-58"
MAC_R1_DROITE = r"00-AA-00-95-A0-59"
MAC_R2_GAUCHE = r"00-35-8A-96-01-42"
MAC_R2_DROITE = r"00-35-8A-96-01-43"

# The key list of a whole exercise (--exercice): the first exercise of the
# examples, Host 1 to Host 4 through both routers, played by ear. At the
# source the four addresses are copied (each copy heard with where it
# went); each router gets its frame with the three "Tout copier", the MAC
# addresses from its cache, the computations, and one mistake: « Emettre »
# before computing the time to live (two boxes, each with the count after
# its own error), then the computation and « Emettre » again. The frame's
# place is heard after each emission, the success and the end of the series
# at the destination.
EXERCICE_DEMARRAGE = [r"Host N° 1"]


def cache_vers(mac, but):
    """From a station's cache grid: to its first row, then down to the row
    of `mac`, heard."""
    return [
        e("ctrl+End", "fin du cache"),
        chercher("Down", mac, but, d_abord="ctrl+Home"),
    ]


def routeur(mac_sortie, mac_suivante, cumul_avant):
    """The keys at a router whose window has just opened: « Trame reçue »,
    the three « Tout copier », the MAC layer's type and addresses, the two
    check values; « Emettre » with the time to live left undone (two boxes,
    each heard with the count after its own error); then the time to live,
    the check values again, and « Emettre »."""
    un = str(cumul_avant + 1)
    couches = r"Couches du modèle DOD|^(Application|Host to Host|Inter Net|Media Access)\.?$"
    emise_ip = r"(?i)couche réseau \(Inter Net\) à émettre"
    emise_mac = r"(?i)couche MAC \(Media Access\) à émettre"
    etapes = [
        # The frame taken in, the keyboard goes to the layers.
        e("space", "« Trame reçue »", [r"Couches du modèle DOD"]),
        e("space", "couche application", [r"(?i)couche application affichée"]),
    ]
    for nom, suivant in (("application", "Host to Host"), ("transport", "Inter Net"),
                         ("réseau", "Media Access")):
        etapes += [
            chercher("Tab", r"Tout copier", "vers « Tout copier »", fois=6),
            e("space", "tout copier : " + nom, [r"(?i)couche " + nom + r".* copiée"]),
            chercher("shift+Tab", couches, "retour aux couches", fois=6),
            e("Down", "la couche suivante", [suivant]),
        ]
    etapes += [
        # MAC: the type from the received frame, the addresses from the cache.
        chercher("Tab", r"(?i)couche MAC \(Media Access\) reçue", "vers la trame reçue", fois=6),
        e("ctrl+End", "dernière case reçue"),
        e("ctrl+Home", "première case reçue"),
        e("Down", "le type reçu", [r"Type"]),
        e("Tab", "vers la trame à émettre", [emise_mac]),
        e("Down", "le type à émettre", [r"Type : vide"]),
        e("shift+Tab", "retour à la trame reçue"),
        e("Return", "copie du type", [r"Type : +\S+, copié"]),
        e("Tab", "vers la trame à émettre", [emise_mac]),
        e("Down", "l'adresse source à émettre", [r"Adresse source : vide"]),
        chercher("Tab", r"Cache ARP du routeur", "vers le cache", fois=12),
    ] + cache_vers(mac_sortie, "l'interface de sortie dans le cache") + [
        e("Return", "copie de la source", [r"Adresse source : " + mac_sortie + ", copié"]),
        chercher("Tab", emise_mac, "vers la trame à émettre", fois=12),
        e("Down", "l'adresse destination à émettre", [r"Adresse destination : vide"]),
        chercher("shift+Tab", r"Cache ARP du routeur", "vers le cache", fois=12),
    ] + cache_vers(mac_suivante, "la station suivante dans le cache") + [
        e("Return", "copie de la destination",
          [r"Adresse destination : " + mac_suivante + ", copié"]),
        # The mistake: the check values computed, the time to live not.
        chercher("Tab", couches, "vers les couches", fois=12),
        e("Up", "couche réseau", [r"(?i)couche réseau.*affichée"]),
        chercher("Tab", emise_ip, "vers la couche réseau à émettre", fois=8),
        e("ctrl+End", "le total de contrôle IP", [r"Total de contrôle : "]),
        e("Return", "calcul du total IP", [r"Total de contrôle : \S+, calculé"]),
        chercher("shift+Tab", couches, "retour aux couches", fois=8),
        e("Down", "couche MAC", [r"(?i)couche MAC.*affichée"]),
        chercher("Tab", emise_mac, "vers la couche MAC à émettre", fois=8),
        e("ctrl+Home", "le total de contrôle MAC", [r"Total de Contrôle : "]),
        e("Return", "calcul du total MAC", [r"Total de Contrôle : \S+, calculé"]),
        chercher("Tab", r"Emettre la trame", "vers « Emettre »", fois=12),
        e("space", "émission sans la durée de vie",
          [r"(?i)durée de vie", r"Cumul erreurs = " + un]),
        e("Return", "OK : la deuxième boîte",
          [r"erreur\(s\) au niveau réseau", r"Cumul erreurs = " + un]),
        e("Return", "OK", [r"Emettre la trame"]),
        # Corrected: the time to live, then both check values again.
        chercher("shift+Tab", couches, "retour aux couches", fois=12),
        e("Up", "couche réseau", [r"(?i)couche réseau.*affichée"]),
        chercher("Tab", emise_ip, "vers la couche réseau à émettre", fois=8),
        e("Up", "les autres champs", fois=1),
        e("Up", "la durée de vie", [r"Durée de vie : "]),
        e("Return", "calcul de la durée de vie", [r"Durée de vie : [0-9A-F]+, calculé"]),
        e("ctrl+End", "le total de contrôle IP"),
        e("Return", "nouveau total IP", [r"Total de contrôle : \S+, calculé"]),
        chercher("shift+Tab", couches, "retour aux couches", fois=8),
        e("Down", "couche MAC", [r"(?i)couche MAC.*affichée"]),
        chercher("Tab", emise_mac, "vers la couche MAC à émettre", fois=8),
        e("Return", "nouveau total MAC", [r"Total de Contrôle : \S+, calculé"]),
        chercher("Tab", r"Emettre la trame", "vers « Emettre »", fois=12),
        e("space", "émission juste", [r"La trame attend à "]),
    ]
    return etapes


EXERCICE = [
    e("alt", "le menu", [r"Nouvel exercice"]),
    e("Return", "« Nouvel exercice » : l'hôte source", [r"^Host 1", r"MAC : "]),
    # The destination's address: the question's last word in the console.
    e("Tab", "la console", [r"Console"]),
    e("ctrl+Home", "début de la console"),
    e("End", "fin de la question"),
    e("Left", "dans l'adresse", fois=2),
    e("Return", "copie de l'adresse de destination",
      [r"\d+\.\d+\.\d+\.\d+ copié dans Couche réseau, Destination"]),
    e("Tab", "« Réseau »"),
    e("Tab", "la grille des adresses", [r"Couche réseau, Destination : \d"]),
    e("Right", "la source réseau", [r"Couche réseau, Source : vide"]),
    e("x", "une lettre tapée", [r"(?i)rien ne se tape"]),
    e("shift+Tab", "« Réseau »", fois=3),
] + cache_vers(MAC_HOTE1, "sa propre ligne dans le cache") + [
    e("Right", "son adresse IP", [r"IP : \d"]),
    e("Return", "copie de l'adresse source", [r"\d+\.\d+\.\d+\.\d+ copié dans Couche réseau, "
                                               r"Source"]),
    e("Left", "son adresse MAC"),
    e("Tab", "vers les adresses", fois=3),
    e("Down", "la source MAC", [r"Couche MAC, Source : vide"]),
    e("shift+Tab", "vers le cache", fois=3),
    e("Return", "copie de l'adresse MAC source", [MAC_HOTE1 + r" copié dans Couche MAC, Source"]),
    e("Tab", "vers les adresses", fois=3),
    e("Left", "la destination MAC", [r"Couche MAC, Destination : vide"]),
    e("shift+Tab", "vers le cache", fois=3),
] + cache_vers(MAC_R1_GAUCHE, "Routeur 1 dans le cache") + [
    e("Return", "copie de l'adresse MAC du routeur",
      [MAC_R1_GAUCHE + r" copié dans Couche MAC, Destination"]),
    chercher("Tab", r"Emettre", "vers « Emettre »", fois=6),
    e("space", "émission à la source", [r"La trame attend à Routeur 1"]),
    e("Right", "Routeur 1 sur le schéma", [r"Routeur 1", r"(?i)la trame attend ici"]),
    e("Return", "la fenêtre de Routeur 1, sur « Trame reçue »", [r"Routeur 1", r"Trame reçue"]),
] + routeur(MAC_R1_DROITE, MAC_R2_GAUCHE, 0) + [
    e("Right", "Host N° 2, le serveur", fois=2),
    e("Right", "Routeur 2 sur le schéma", [r"Routeur 2", r"(?i)la trame attend ici"]),
    e("Return", "la fenêtre de Routeur 2, sur « Trame reçue »", [r"Routeur 2", r"Trame reçue"]),
] + routeur(MAC_R2_DROITE, MAC_HOTE4, 1) + [
    e("Right", "Host 4 sur le schéma", [r"Host", r"(?i)la trame attend ici"]),
    e("Return", "la fenêtre de l'hôte destinataire"),
    chercher("Tab", r"Réception", "vers « Réception »", fois=8),
    e("space", "réception",
      [r"Vous avez réussi cet exercice", r"TOUS LES EXERCICES ONT ETE TRAITES"]),
]

# One spoken text, then the voice Orca used, when it names one. Orca's flat
# review writes its lines with their attributes: '…'[{'established': False}].
# A text of several lines (a notification whose name has line breaks) is
# written on several lines of the log: it is read whole, up to the quote
# that ends a line.
MOTIF_PAROLE = re.compile(
    r"SPEECH OUTPUT: '(.*?)'(?:[ \t]*\{[^\n]*\}|[ \t]*\[\{[^\n]*\}\])?[ \t]*$",
    re.MULTILINE | re.DOTALL)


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
        return [" ".join(ligne.strip() for ligne in m.group(1).split("\n"))
                for m in MOTIF_PAROLE.finditer(texte)]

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


def appuyer(touche):
    if touche == "pause":
        time.sleep(1)
    elif touche.lower() in ("alt", "alt_l", "alt_r"):
        # Pressed, held a moment, released: Alt alone reaches the menu
        # bar only from a release the toolkit sees apart from the press.
        subprocess.run(["xdotool", "keydown", touche], check=True)
        time.sleep(0.1)
        subprocess.run(["xdotool", "keyup", touche], check=True)
    elif "+" in touche:
        # A chord as a person plays it: the modifiers down, the key pressed
        # and released, then the modifiers up. Orca reads a word move as one
        # only when the key's last event still carries Control.
        *modificateurs, cle = touche.split("+")
        commande = ["xdotool"]
        for m in modificateurs:
            commande += ["keydown", m]
        commande += ["keydown", cle, "sleep", "0.05", "keyup", cle]
        for m in reversed(modificateurs):
            commande += ["keyup", m]
        subprocess.run(commande, check=True)
    else:
        subprocess.run(["xdotool", "key", "--clearmodifiers", touche], check=True)


def jouer(chemin, arguments):
    verifier = "--verifier" in arguments
    exercice = "--exercice" in arguments
    touches = [a for a in arguments if a not in ("--verifier", "--exercice")]
    if touches:
        etapes = [e(t) for t in touches]
        demarrage = []
    elif exercice:
        etapes, demarrage = EXERCICE, EXERCICE_DEMARRAGE
    else:
        etapes = [e(t, but, attendus) for t, but, attendus in SCENARIO]
        demarrage = DEMARRAGE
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
    for attendu in demarrage:
        if not any(re.search(attendu, parole) for parole in paroles):
            manquants.append(("(démarrage)", "le schéma a le clavier", attendu))
    for etape in etapes:
        dites = []
        for fois in range(etape.fois):
            appuyer(etape.d_abord if fois == 0 and etape.d_abord else etape.touche)
            journal.attendre_silence()
            dites += journal.nouvelles_paroles()
            if etape.jusqua and any(re.search(etape.jusqua, parole) for parole in dites):
                break
        repetee = f" ×{etape.fois}" if etape.fois > 1 and not etape.jusqua else ""
        touches = (etape.d_abord + ", " if etape.d_abord else "") + etape.touche
        print("== " + touches + repetee + (" (" + etape.but + ")" if etape.but else ""))
        for parole in dites:
            print("   " + parole)
        for attendu in etape.attendus:
            if not any(re.search(attendu, parole) for parole in dites):
                manquants.append((etape.touche, etape.but, attendu))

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
