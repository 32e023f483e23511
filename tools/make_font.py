#!/usr/bin/python3
"""Builds the shipped CJK font: the Simplified Chinese face of Noto Sans CJK cut down to the
characters the game can show.

  /usr/bin/python3 tools/make_font.py            writes assets/fonts/NotoSansSC-subset.otf and LICENSE-OFL.txt
  /usr/bin/python3 tools/make_font.py --check    exits 1 when a character in use is missing from the shipped font
  option --root DIR                              source tree to read (default: this checkout)

The characters are those of assets/data/*.csv, assets/layout/*.json and the non-ASCII string
literals of src/**/*.cpp|hpp, plus printable ASCII and common CJK punctuation. Rerun it after
any text change; tests/shell/font_test.sh fails until you do.
"""
import glob
import os
import re
import sys

SOURCE_FONT = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"
COPYRIGHT = "/usr/share/doc/fonts-noto-cjk/copyright"
FONT_NAME = "NotoSansSC-subset.otf"

PUNCT = "，。、；：？！…—·～「」『』“”‘’（）《》〈〉【】〔〕％＋－×÷＝／　０１２３４５６７８９"
ASCII = "".join(chr(c) for c in range(0x20, 0x7F))

# A C++ string literal, with an optional encoding prefix; escapes are kept as they are.
LITERAL = re.compile(r'(?:u8|u|U|L)?"((?:[^"\\\n]|\\.)*)"')
COMMENT = re.compile(r'//[^\n]*|/\*.*?\*/', re.S)


def source_chars(root):
    chars = set()
    for path in sorted(glob.glob(os.path.join(root, "assets", "data", "*.csv")) +
                       glob.glob(os.path.join(root, "assets", "layout", "*.json"))):
        with open(path, encoding="utf-8") as f:
            chars |= set(f.read())
    for path in sorted(glob.glob(os.path.join(root, "src", "**", "*.cpp"), recursive=True) +
                       glob.glob(os.path.join(root, "src", "**", "*.hpp"), recursive=True)):
        with open(path, encoding="utf-8", errors="replace") as f:
            text = f.read()
        # Comments may quote texts too, but only literals reach the screen; drop comments first
        # so an apostrophe or quote inside one does not derail the literal scan.
        for lit in LITERAL.findall(COMMENT.sub(" ", text)):
            chars |= {c for c in lit if ord(c) > 0x7E}
    return chars


def needed(root):
    chars = source_chars(root) | set(ASCII) | set(PUNCT)
    # Controls, line breaks, the BOM and replacement marks are not glyphs.
    return sorted(c for c in chars if c.isprintable() or c == "\u3000") 


def sc_face_index(path):
    from fontTools.ttLib import TTCollection
    for k, face in enumerate(TTCollection(path, lazy=True).fonts):
        for rec in face["name"].names:
            if rec.nameID in (1, 16) and rec.toUnicode().endswith(" SC"):
                return k
    raise SystemExit("no Simplified Chinese face in %s" % path)


def licence_text():
    """The OFL text as the Debian package gives it, unfolded from the copyright file's format."""
    with open(COPYRIGHT, encoding="utf-8") as f:
        lines = f.read().split("\n")
    start = [k for k, l in enumerate(lines) if l.strip() == "License: SIL-1.1" and k + 1 < len(lines)
             and lines[k + 1].startswith(" ")]
    if not start:
        raise SystemExit("no SIL licence text in %s" % COPYRIGHT)
    body = []
    for l in lines[start[0] + 1:]:
        if not l.startswith(" "):
            break
        body.append("" if l.strip() == "." else l[1:])
    head = [l for l in lines if l.startswith("Copyright:")][:1]
    return ("Noto Sans CJK SC, subset for this game by tools/make_font.py\n" +
            "%s\n\n" % (head[0].replace("Copyright:", "Copyright").strip() if head else "") +
            "\n".join(body).rstrip() + "\n")


def build(root):
    from fontTools import subset
    from fontTools.ttLib import TTFont
    chars = needed(root)
    # Keep the source's timestamp, so the same texts give the same bytes.
    font = TTFont(SOURCE_FONT, fontNumber=sc_face_index(SOURCE_FONT), recalcTimestamp=False)
    opts = subset.Options()
    opts.layout_features = ["*"]
    opts.name_IDs = ["*"]
    opts.name_languages = ["*"]
    opts.notdef_outline = True
    opts.hinting = True
    sub = subset.Subsetter(opts)
    sub.populate(unicodes=[ord(c) for c in chars])
    sub.subset(font)
    out_dir = os.path.join(root, "assets", "fonts")
    os.makedirs(out_dir, exist_ok=True)
    out = os.path.join(out_dir, FONT_NAME)
    font.save(out)
    with open(os.path.join(out_dir, "LICENSE-OFL.txt"), "w", encoding="utf-8") as f:
        f.write(licence_text())
    missing = [c for c in chars if ord(c) not in font.getBestCmap()]
    print("%s: %d characters, %d bytes" % (out, len(chars), os.path.getsize(out)))
    if missing:
        print("not in the source font either: %s" % "".join(missing))


def check(root):
    from fontTools.ttLib import TTFont
    path = os.path.join(root, "assets", "fonts", FONT_NAME)
    if not os.path.exists(path):
        print("missing %s: run tools/make_font.py" % path)
        return 1
    cmap = TTFont(path).getBestCmap()
    source = TTFont(SOURCE_FONT, fontNumber=sc_face_index(SOURCE_FONT)).getBestCmap()
    # A character the source font lacks cannot be shipped; say so, but it is a text fault, not a stale font.
    missing = [c for c in needed(root) if ord(c) not in cmap and ord(c) in source]
    absent = [c for c in needed(root) if ord(c) not in source]
    if absent:
        print("characters no font has (fix the text): %s" % " ".join("U+%04X" % ord(c) for c in absent))
    if missing:
        print("%d characters in use are not in %s: %s" % (len(missing), FONT_NAME, "".join(missing)))
        print("rerun: /usr/bin/python3 tools/make_font.py")
        return 1
    print("font covers all %d characters in use" % len(needed(root)))
    return 0


def main():
    args = sys.argv[1:]
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    if "--root" in args:
        k = args.index("--root")
        root = args[k + 1]
        del args[k:k + 2]
    if "--check" in args:
        return check(root)
    build(root)
    return 0


if __name__ == "__main__":
    sys.exit(main())
