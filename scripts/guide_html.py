#!/usr/bin/env python3
"""The teacher's guide as a web page: the Markdown made HTML with Debian's
python3-markdown, in a page of its own, its pictures copied beside it.
A picture the guide names and that is not there stops the build.

    guide_html.py GUIDE.md PAGE.html
"""
import html
import pathlib
import re
import shutil
import sys

import markdown

MODELE = """<!DOCTYPE html>
<html lang="fr">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>{titre}</title>
<style>
body {{ font-family: "DejaVu Sans", sans-serif; line-height: 1.5; max-width: 52em;
       margin: 1em auto; padding: 0 1em; color: #1a1a1a; background: #fff; }}
h1, h2, h3 {{ line-height: 1.2; }}
h2 {{ border-bottom: 1px solid #ccc; padding-bottom: .2em; margin-top: 2em; }}
code, pre {{ font-family: "DejaVu Sans Mono", monospace; font-size: .92em; }}
pre {{ background: #f4f4f4; padding: .6em .8em; overflow-x: auto; }}
table {{ border-collapse: collapse; margin: 1em 0; }}
th, td {{ border: 1px solid #bbb; padding: .25em .6em; text-align: left; vertical-align: top; }}
img {{ max-width: 100%; height: auto; border: 1px solid #ddd; }}
nav.toc {{ background: #f8f8f8; padding: .2em 1em; }}
</style>
</head>
<body>
<main>
{corps}
</main>
</body>
</html>
"""


def main():
    source = pathlib.Path(sys.argv[1])
    page = pathlib.Path(sys.argv[2])
    texte = source.read_text(encoding="utf-8")
    convertisseur = markdown.Markdown(extensions=["tables", "fenced_code", "toc"],
                                      extension_configs={"toc": {"toc_depth": "2-3"}})
    corps = convertisseur.convert(texte)
    titre = re.search(r"^# (.+)$", texte, re.MULTILINE)

    manquantes = []
    page.parent.mkdir(parents=True, exist_ok=True)
    for image in re.findall(r'<img[^>]* src="([^"]+)"', corps):
        if re.match(r"^[a-z]+:", image):
            continue
        origine = source.parent / html.unescape(image)
        if not origine.is_file():
            manquantes.append(image)
            continue
        copie = page.parent / html.unescape(image)
        copie.parent.mkdir(parents=True, exist_ok=True)
        shutil.copyfile(origine, copie)
    if manquantes:
        sys.exit(f"{source} : image(s) introuvable(s) : {', '.join(manquantes)}")

    # The contents after the title.
    sommaire = ('<nav class="toc" aria-label="Sommaire">\n<p><strong>Sommaire</strong></p>\n'
                + convertisseur.toc + "</nav>\n")
    fin_titre = corps.find("</h1>")
    fin_titre = 0 if fin_titre < 0 else fin_titre + len("</h1>\n")
    corps = corps[:fin_titre] + sommaire + corps[fin_titre:]
    page.write_text(MODELE.format(titre=html.escape(titre.group(1) if titre else source.stem),
                                  corps=corps),
                    encoding="utf-8")


if __name__ == "__main__":
    main()
