#!/usr/bin/env python3
"""Makes the copy of a TrueType font that printed documents use.

The copy has no hinting programs: the PDF writer loads every glyph unscaled,
and with hinting present FreeType runs the glyph's bytecode each time, a large
part of a receipt's render time for nothing on paper. It also gets a family
name of its own, so a font of the original name installed on the machine can
never be picked instead of it.

usage: prepare_print_font.py <source.ttf> <target.ttf> <family name>
"""
import sys

from fontTools.ttLib import TTFont


def main(source: str, target: str, family: str) -> None:
    font = TTFont(source)
    for table in ("fpgm", "prep", "cvt ", "hdmx", "LTSH", "VDMX"):
        if table in font:
            del font[table]
    if "glyf" in font:
        glyphs = font["glyf"]
        for name in glyphs.keys():
            glyph = glyphs[name]
            if hasattr(glyph, "program"):
                glyph.program.fromBytecode(b"")
    names = font["name"]
    style = names.getDebugName(2) or "Regular"
    for record in list(names.names):
        if record.nameID in (1, 16):
            record.string = family
        elif record.nameID in (4, 18):
            record.string = f"{family} {style}"
        elif record.nameID == 6:
            record.string = f"{family.replace(' ', '')}-{style.replace(' ', '')}"
    font.save(target)


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2], sys.argv[3])
