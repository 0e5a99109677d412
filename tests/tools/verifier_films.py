"""Checks a courseware installation's movies with yaswfp, an SWF reader written elsewhere.

Usage: /usr/bin/python3 verifier_films.py <installation folder>

Every page of conf.ini and confH.ini must have exactly one movie, named ".swx" when
configuration.bv4 lists the page and ".swf" otherwise; no other movie may lie in the folder but
"garde_bis.swf" and "scenar.swf". Each movie must parse completely: known header, every tag read
to its declared length up to End, frame counts matching the ShowFrame tags, characters defined
before they are placed. Page movies must place the named symbol clips, each EU clip exactly over
its US twin. Prints every fault found and exits 1 if there is any, 2 if the check itself fails.
"""

import io
import os
import resource
import sys
import traceback
import zlib

try:
    from yaswfp import swfparser
except ImportError as e:  # pragma: no cover - the Debian package is a test dependency
    print("yaswfp manquant (apt-get install python3-yaswfp) : {}".format(e))
    sys.exit(2)

class StrictStream(io.BytesIO):
    """yaswfp reads strings and bits without looking for the end of its input, so a cut movie
    would make it loop; reading past the end fails here instead."""

    def read(self, size=-1):
        data = super().read(size)
        if size is not None and size > 0 and len(data) < size:
            raise EOFError("read past the end of the movie")
        return data


STAGE = (0, 550 * 20, 0, 400 * 20)
FRAME_RATE = 12 * 256
CLIPS = ["EU", "EU1", "EU2", "EU3", "EU4", "US", "US1", "US2", "US3", "US4", "f"]
OTHER_MOVIES = {"garde_bis.swf", "scenar.swf"}
DEFINITIONS = {"DefineShape", "DefineShape3", "DefineSprite"}
SPRITE_CONTROL = {"PlaceObject2", "RemoveObject2", "DoAction", "ShowFrame"}


def read_lines(path):
    with open(path, "rb") as f:
        data = f.read()
    if b"\n" in data.replace(b"\r\n", b""):
        raise ValueError("{}: line end other than CR LF".format(path))
    return data.decode("cp1252").split("\r\n")


def catalogue_pages(path):
    """The fichier of every page, read the way the configurator reads a catalogue."""
    lines = iter(read_lines(path))

    def value():
        for line in lines:
            if not line.startswith("["):
                return line
        raise ValueError("{}: ends too early".format(path))

    pages = []
    for _ in range(int(value())):
        value()  # chapter name
        for _ in range(int(value())):
            value()  # title
            pages.append(value())
            value()  # description
            int(value())  # visibility flag
    return pages


def walk(tags, errors, where, defined, sprite):
    """Checks one timeline; returns its ShowFrame count and its root placements by depth."""
    frames = 0
    placed = {}
    for tag in tags:
        kind = type(tag).__name__
        if kind in ("FailingObject", "UnknownObject"):
            errors.append("{}: tag {} does not parse".format(where, tag.name))
            continue
        if sprite and tag.name not in SPRITE_CONTROL:
            errors.append("{}: tag {} inside a sprite".format(where, tag.name))
        if tag.name in DEFINITIONS:
            ident = getattr(tag, "ShapeId", getattr(tag, "CharacterID", None))
            if ident in defined:
                errors.append("{}: character {} defined twice".format(where, ident))
            defined[ident] = tag.name
            if tag.name == "DefineSprite":
                count, _ = walk(tag.ControlTags, errors, "{} sprite {}".format(where, ident), defined, True)
                if count != tag.FrameCount:
                    errors.append("{} sprite {}: {} frames declared, {} shown".format(
                        where, ident, tag.FrameCount, count))
        elif tag.name == "ShowFrame":
            frames += 1
        elif tag.name == "PlaceObject2":
            if tag.PlaceFlagHasCharacter and tag.CharacterId not in defined:
                errors.append("{}: character {} placed before its definition".format(where, tag.CharacterId))
            placed.setdefault(tag.Depth, []).append(tag)
        elif tag.name == "DoAction":
            if [a.name for a in tag.Actions] != ["ActionStop"]:
                errors.append("{}: frame script other than stop".format(where))
    return frames, placed


def matrix_key(matrix):
    return tuple(getattr(matrix, name, None) for name in matrix._attribs)


def check_names(placed, defined, errors, where):
    """Returns the clip names the page places."""
    named = {}
    for tags in placed.values():
        for tag in tags:
            if tag.PlaceFlagHasName:
                if tag.Name in named:
                    errors.append("{}: clip {} placed twice".format(where, tag.Name))
                named[tag.Name] = tag
                if defined.get(getattr(tag, "CharacterId", None)) != "DefineSprite":
                    errors.append("{}: {} is not a movie clip".format(where, tag.Name))
    for name in named:
        if name not in CLIPS:
            errors.append("{}: unexpected clip name {!r}".format(where, name))
    for name in ("EU", "US"):
        if name not in named:
            errors.append("{}: clip {} missing".format(where, name))
    for suffix in ["", "1", "2", "3", "4"]:
        eu, us = named.get("EU" + suffix), named.get("US" + suffix)
        if eu is not None and us is not None and matrix_key(eu.Matrix) != matrix_key(us.Matrix):
            errors.append("{}: EU{} and US{} are not drawn in the same place".format(where, suffix, suffix))
    return set(named)


def check_movie(folder, where, errors, page):
    with open(os.path.join(folder, where), "rb") as f:
        data = f.read()
    try:
        if data[:1] == b"C":
            # Inflated here so that the reader works on a strict stream of the whole movie.
            inflater = zlib.decompressobj()
            body = inflater.decompress(data[8:])
            if not inflater.eof or inflater.unused_data:
                raise ValueError("compressed body cut short or followed by extra bytes")
            plain = b"F" + data[1:8] + body
        else:
            plain = data
        parser = swfparser.SWFParser(StrictStream(plain))
    except Exception as e:  # any failure of the reader is a malformed movie
        errors.append("{}: unreadable ({}: {})".format(where, type(e).__name__, e))
        return set()
    header = parser.header
    header.Signature = data[:3].decode("latin-1")
    if header.Signature not in ("FWS", "CWS") or header.Version < 6:
        errors.append("{}: header {} version {}".format(where, header.Signature, header.Version))
    if header.FileLength != len(plain):
        errors.append("{}: declared length {} for {} bytes".format(where, header.FileLength, len(plain)))
    if parser._src.tell() != len(plain):
        errors.append("{}: End tag at {} of {} bytes".format(where, parser._src.tell(), len(plain)))
    if header.FrameSize != STAGE or header.FrameRate != FRAME_RATE:
        errors.append("{}: stage {} at rate {}".format(where, header.FrameSize, header.FrameRate))
    defined = {}
    frames, placed = walk(parser.tags, errors, where, defined, False)
    if frames != header.FrameCount:
        errors.append("{}: {} frames declared, {} shown".format(where, header.FrameCount, frames))
    if page and header.FrameCount < 2:
        errors.append("{}: a page needs several frames".format(where))
    return check_names(placed, defined, errors, where) if page else set()


def check(folder):
    errors = []
    pages = catalogue_pages(os.path.join(folder, "conf.ini")) + catalogue_pages(os.path.join(folder, "confH.ini"))
    disabled = set(read_lines(os.path.join(folder, "configuration.bv4"))[1:]) - {""}
    expected = set(OTHER_MOVIES)
    for fichier in pages:
        base = fichier.replace("\\", "/")
        wanted = base + (".swx" if fichier in disabled else ".swf")
        other = base + (".swf" if fichier in disabled else ".swx")
        if not os.path.isfile(os.path.join(folder, wanted)):
            errors.append("{}: movie missing".format(wanted))
        if os.path.exists(os.path.join(folder, other)):
            errors.append("{}: stale movie".format(other))
        expected.add(wanted)
    found = set()
    for root, _, files in os.walk(folder):
        for name in files:
            if name.endswith((".swf", ".swx")):
                found.add(os.path.relpath(os.path.join(root, name), folder).replace(os.sep, "/"))
    for extra in sorted(found - expected):
        errors.append("{}: movie of no page".format(extra))

    names = set()
    for movie in sorted(found):
        names |= check_movie(folder, movie, errors, movie not in OTHER_MOVIES)
    for name in CLIPS:
        if name not in names:
            errors.append("no page places the clip {}".format(name))

    for e in errors:
        print(e)
    print("{} movies checked, {} faults".format(len(found), len(errors)))
    return 1 if errors else 0


def main(folder):
    # Faults found give 1; a failure of the check itself gives 2, so it is never taken for them.
    try:
        return check(folder)
    except Exception:
        traceback.print_exc()
        return 2


if __name__ == "__main__":
    # A safety net against a reader gone astray on a damaged movie: fail rather than fill memory.
    resource.setrlimit(resource.RLIMIT_AS, (1 << 30, 1 << 30))
    if len(sys.argv) != 2:
        print(__doc__)
        sys.exit(2)
    sys.exit(main(sys.argv[1]))
