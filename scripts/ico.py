#!/usr/bin/env python3
"""Writes a Windows icon (.ico) holding the given PNG images, as Windows Vista and later read them.

Usage: scripts/ico.py SORTIE.ico IMAGE.png...
"""
import struct
import sys


def taille_png(octets):
    if octets[:8] != b"\x89PNG\r\n\x1a\n" or octets[12:16] != b"IHDR":
        raise ValueError("pas une image PNG")
    return struct.unpack(">II", octets[16:24])


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    images = []
    for chemin in sys.argv[2:]:
        with open(chemin, "rb") as f:
            octets = f.read()
        largeur, hauteur = taille_png(octets)
        if largeur > 256 or hauteur > 256:
            sys.exit(f"{chemin} : une icône ne dépasse pas 256 pixels de côté")
        images.append((largeur, hauteur, octets))
    entete = struct.pack("<HHH", 0, 1, len(images))
    position = 6 + 16 * len(images)
    repertoire = b""
    for largeur, hauteur, octets in images:
        # 0 stands for 256 in the directory's one-byte sizes.
        repertoire += struct.pack("<BBBBHHII", largeur % 256, hauteur % 256, 0, 0, 1, 32, len(octets), position)
        position += len(octets)
    with open(sys.argv[1], "wb") as f:
        f.write(entete + repertoire + b"".join(o for _, _, o in images))


if __name__ == "__main__":
    main()
