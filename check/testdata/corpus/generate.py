#!/usr/bin/env python3
"""Writes the corpus of faulty word lists beside itself.

usage: generate.py [--check BABBLE [BABBLE_CHECK]]

Each case below is one file, NAME.txt, as a person or a program really
wrote it, and NAME.meant.txt, the list its writer plainly meant, laid out
as a careful writer would. The words come from fixed pools drawn with a
generator seeded by the file's name, so the same script always writes the
same bytes; the README's table of files is written from the cases too.

With --check, it also runs BABBLE on every meant file and compares its
report with the lists the case meant, word for word; on every faulty file,
that babble does not already load it as meant (except for the files that
are faulty only to a checker: their lists load right, and a fix must keep
them so); and with BABBLE_CHECK, that it exits 0 on every meant file.
"""

import argparse
import json
import random
import subprocess
import sys
import tempfile
from pathlib import Path

import evaluate

HERE = Path(__file__).resolve().parent
CATEGORIES = evaluate.CATEGORIES

# The sizes a list of each kind is given when a case does not say.
SIZES = {
    "nouns": (12, 40),
    "adjectives": (8, 24),
    "verbs": (8, 24),
    "adverbs": (5, 14),
    "articles": (5, 8),
    "prepositions": (5, 10),
    "conjunctions": (5, 8),
}

USUAL = "nouns adjectives verbs adverbs articles conjunctions"
FULL = "nouns adjectives verbs adverbs articles prepositions conjunctions"


class Case:
    def __init__(self, name, what, source, build, correct, loads_right):
        self.name = name
        self.what = what
        self.source = source
        self.build = build
        self.correct = correct
        # The lists load as meant already: only a checker sees a fault.
        self.loads_right = loads_right or correct


CASES = []


def case(name, what, source, correct=False, loads_right=False):
    def register(build):
        CASES.append(Case(name, what, source, build, correct, loads_right))
        return build
    return register


def pick(rng, layout):
    """Lists of fresh words: layout names the categories in file order, each
    with =N for its size or else a size drawn from SIZES."""
    used = set()
    lists = []
    for item in layout.split():
        cat, _, size = item.partition("=")
        low, high = SIZES[cat]
        n = int(size) if size else rng.randint(low, high)
        choices = [w for w in POOLS[cat] if w not in used]
        words = rng.sample(choices, n)
        used.update(words)
        lists.append([cat, words])
    return lists


def put(lists, cat, words, at=None):
    """Puts the given words into the list of cat, spread through it."""
    for cat_words in lists:
        if cat_words[0] == cat:
            target = cat_words[1]
            for i, word in enumerate(words):
                target.insert((i * 3 + 1) % (len(target) + 1)
                              if at is None else at + i, word)
            return lists
    raise KeyError(cat)


def rows(words, per_line=10):
    return [words[i:i + per_line] for i in range(0, len(words), per_line)]


def wrap(words, per_line=10, indent="  ", sep=" ", end=""):
    return [indent + sep.join(row) + end for row in rows(words, per_line)]


def tidy(lists, per_line=10, indent="  "):
    """The lists as examples/input.txt lays them out."""
    lines = []
    for cat, words in lists:
        if lines:
            lines.append("")
        lines.append(f"<{cat} {len(words)}>")
        lines += wrap(words, per_line, indent)
    return lines


def text(lines, eol="\n"):
    return eol.join(lines) + eol


def words_of(lists, cat):
    return next(words for c, words in lists if c == cat)


def recount(lines, cat, n):
    """lines with the count of cat's tag line made n."""
    i = next(i for i, line in enumerate(lines)
             if line.startswith(f"<{cat} "))
    return lines[:i] + [f"<{cat} {n}>"] + lines[i + 1:]


BOM16LE = b"\xff\xfe"


def cp1252(s):
    return s.encode("cp1252")


# Separators joining words ---------------------------------------------------


@case("comma-joined-words",
      "the nouns and the verbs written as one comma-joined token each "
      "(`dog,cat,bird`), the counts right",
      "a row copied out of a spreadsheet or a program's comma-joined output")
def _(rng):
    lists = pick(rng, USUAL)
    lines = []
    for cat, words in lists:
        if lines:
            lines.append("")
        lines.append(f"<{cat} {len(words)}>")
        lines += [",".join(words)] if cat in ("nouns", "verbs") else wrap(
            words)
    return text(lines), lists


@case("comma-space-separated",
      "every list written as prose: a comma after each word and a full stop "
      "after the last, the counts right",
      "typed by hand by someone who writes lists as sentences")
def _(rng):
    lists = pick(rng, USUAL)
    lines = []
    for cat, words in lists:
        lines.append(f"<{cat} {len(words)}>")
        items = [w + "," for w in words[:-1]] + [words[-1] + "."]
        lines += wrap(items, 8, "")
        lines.append("")
    return text(lines[:-1]), lists


@case("comma-joined-count-one",
      "each list on one line, its words joined by commas and its count 1, "
      "as if the line were the word",
      "written by someone who took a list for one entry of the file")
def _(rng):
    lists = pick(rng, USUAL)
    lines = [f"<{cat} 1> " + ",".join(words) for cat, words in lists]
    return text(lines), lists


@case("semicolon-separated-spreadsheet-rows",
      "one spreadsheet row a list, the tag in the first cell: cells joined "
      "by `;`, short rows padded with empty cells, CR LF line ends",
      "exported as CSV by a spreadsheet in a locale whose decimal mark is a "
      "comma (Excel and LibreOffice then separate cells with `;`)")
def _(rng):
    lists = pick(rng, USUAL)
    width = max(len(words) for _, words in lists) + 1
    lines = []
    for cat, words in lists:
        cells = [f"<{cat} {len(words)}>"] + words
        lines.append(";".join(cells + [""] * (width - len(cells))))
    return text(lines, "\r\n"), lists


@case("excel-csv-utf8-bom",
      "spreadsheet rows as comma-separated cells padded with empty ones, "
      "behind a UTF-8 byte-order mark that hides the first tag",
      "Excel's \"CSV UTF-8\" export of a sheet with one list a row")
def _(rng):
    lists = pick(rng, FULL)
    width = max(len(words) for _, words in lists) + 1
    lines = []
    for cat, words in lists:
        cells = [f"<{cat} {len(words)}>"] + words
        lines.append(",".join(cells + [""] * (width - len(cells))))
    return "\ufeff" + text(lines, "\r\n"), lists


@case("pipe-joined-words",
      "the verbs and the adverbs joined by `|`, the counts right",
      "pasted out of a regular expression's alternation or a pipe-separated "
      "database export")
def _(rng):
    lists = pick(rng, USUAL)
    lines = []
    for cat, words in lists:
        if lines:
            lines.append("")
        lines.append(f"<{cat} {len(words)}>")
        lines += ["  " + "|".join(words)] if cat in ("verbs", "adverbs") \
            else wrap(words)
    return text(lines), lists


@case("trailing-comma-each-word",
      "one word a line, each followed by a comma, the counts right",
      "a script that printed `word + \",\"`, or the inside of a Python list "
      "with its quotes taken out")
def _(rng):
    lists = pick(rng, "nouns adjectives verbs adverbs articles conjunctions")
    lines = []
    for cat, words in lists:
        lines.append(f"<{cat} {len(words)}>")
        lines += [w + "," for w in words]
    return text(lines), lists


# Text in a legacy 8-bit encoding ------------------------------------------


@case("cp1252-apostrophe",
      "Windows-1252 bytes: possessive articles and nouns with a curly "
      "apostrophe, byte 0x92; CR LF line ends",
      "a list typed in Word (which curls apostrophes) and saved as \"ANSI\" "
      "text on Windows")
def _(rng):
    lists = pick(rng, "nouns adjectives verbs adverbs articles=3 "
                      "conjunctions")
    put(lists, "articles", ["someone\u2019s", "nobody\u2019s",
                            "everybody\u2019s"])
    put(lists, "nouns", ["jack-o\u2019-lantern", "will-o\u2019-the-wisp"])
    return cp1252(text(tidy(lists), "\r\n")), lists


@case("cp1252-accented-words",
      "Windows-1252 bytes: nouns and adjectives with accented letters "
      "(`caf\\xe9`, `na\\xefve`); CR LF line ends",
      "an old Windows editor that saves in the \"ANSI\" code page")
def _(rng):
    lists = pick(rng, USUAL)
    put(lists, "nouns", ["café", "jalapeño", "piñata", "fiancée", "façade",
                         "crêpe", "soufflé", "entrée", "protégé"])
    put(lists, "adjectives", ["naïve", "blasé", "passé"])
    return cp1252(text(tidy(lists), "\r\n")), lists


@case("cp1252-curly-quotes",
      "Windows-1252 bytes: the nouns each in curly double quotes (0x93, "
      "0x94), the verbs in curly single quotes (0x91, 0x92)",
      "a list of quoted words from a word processor, saved as \"ANSI\" "
      "text")
def _(rng):
    lists = pick(rng, USUAL)
    lines = []
    for cat, words in lists:
        if lines:
            lines.append("")
        lines.append(f"<{cat} {len(words)}>")
        if cat == "nouns":
            words = [f"\u201c{w}\u201d" for w in words]
        elif cat == "verbs":
            words = [f"\u2018{w}\u2019" for w in words]
        lines += wrap(words, 8)
    return cp1252(text(lines, "\r\n")), lists


@case("cp1252-word-bullets",
      "Windows-1252 bytes: the nouns and the verbs as bulleted items, a "
      "bullet (0xB7 or 0x95) and a tab before each word",
      "a bulleted list copied out of Word into Notepad and saved as \"ANSI\" "
      "text")
def _(rng):
    lists = pick(rng, "nouns=14 adjectives verbs=10 adverbs articles "
                      "conjunctions")
    lines = []
    for cat, words in lists:
        lines.append(f"<{cat} {len(words)}>")
        if cat == "nouns":
            lines += ["\u00b7\t" + w for w in words]
        elif cat == "verbs":
            lines += ["\u2022\t" + w for w in words]
        else:
            lines += wrap(words, 10, "")
        lines.append("")
    return cp1252(text(lines[:-1], "\r\n")), lists


@case("mixed-utf8-and-cp1252",
      "a UTF-8 file whose later lists were added in Windows-1252: `caf\\xc3"
      "\\xa9` in the first part, `na\\xefve` and `someone\\x92s` in the "
      "second",
      "two lists joined, one written on Linux and one in an old Windows "
      "editor")
def _(rng):
    lists = pick(rng, USUAL)
    put(lists, "nouns", ["café", "crêpe"])
    put(lists, "adjectives", ["naïve", "rosé"])
    put(lists, "articles", ["someone\u2019s"])
    first = text(tidy(lists[:1]) + [""]).encode()
    second = text(tidy(lists[1:]), "\r\n")
    return first + cp1252(second), lists


@case("mojibake-double-encoded",
      "UTF-8 text decoded as Windows-1252 and encoded again: `caf\\xc3\\x83"
      "\\xc2\\xa9` (shown as \"cafÃ©\") for café",
      "a list that went through a web form or a database connection with "
      "the wrong character set")
def _(rng):
    lists = pick(rng, USUAL)
    put(lists, "nouns", ["café", "jalapeño", "piñata", "soufflé"])
    put(lists, "adjectives", ["naïve"])
    put(lists, "articles", ["someone\u2019s"])
    once = text(tidy(lists)).encode()
    return once.decode("cp1252", errors="strict").encode(), lists


# UTF-16 and UTF-32 ----------------------------------------------------------


@case("utf16le-bom-notepad",
      "UTF-16 little-endian with a byte-order mark and CR LF line ends",
      "Notepad's \"Unicode\" encoding")
def _(rng):
    lists = pick(rng, FULL)
    return BOM16LE + text(tidy(lists), "\r\n").encode("utf-16-le"), lists


@case("utf16be-bom",
      "UTF-16 big-endian with a byte-order mark and CR LF line ends",
      "Notepad's \"Unicode big endian\" encoding")
def _(rng):
    lists = pick(rng, USUAL)
    return b"\xfe\xff" + text(tidy(lists), "\r\n").encode("utf-16-be"), lists


@case("utf16le-no-bom",
      "UTF-16 little-endian without a byte-order mark",
      "`iconv -t UTF-16LE`, or a program that writes .NET's "
      "`Encoding.Unicode` bytes")
def _(rng):
    lists = pick(rng, USUAL)
    return text(tidy(lists, 12)).encode("utf-16-le"), lists


@case("utf16le-powershell-redirect",
      "UTF-16 little-endian with a byte-order mark, one word a line, accented "
      "words among them",
      "the output of a script redirected with `>` in Windows PowerShell 5, "
      "which writes UTF-16")
def _(rng):
    lists = pick(rng, "nouns=16 adjectives=10 verbs=12 adverbs=6 articles=5 "
                      "conjunctions=5")
    put(lists, "nouns", ["café", "piñata"])
    put(lists, "adjectives", ["naïve"])
    lines = []
    for cat, words in lists:
        lines.append(f"<{cat} {len(words)}>")
        lines += words
    return BOM16LE + text(lines, "\r\n").encode("utf-16-le"), lists


@case("utf16le-word-left-over",
      "UTF-16 little-endian with a byte-order mark, and a noun added on its "
      "own line after the count's last word",
      "a list kept in Notepad's \"Unicode\" encoding and added to later")
def _(rng):
    lists = pick(rng, USUAL)
    lines = []
    for cat, words in lists:
        if lines:
            lines.append("")
        if cat == "nouns":
            lines.append(f"<{cat} {len(words) - 1}>")
            lines += wrap(words[:-1])
            lines.append(words[-1])
        else:
            lines.append(f"<{cat} {len(words)}>")
            lines += wrap(words)
    return BOM16LE + text(lines, "\r\n").encode("utf-16-le"), lists


@case("utf32le-bom",
      "UTF-32 little-endian with a byte-order mark",
      "a Python script's `open(name, \"w\", encoding=\"utf-32\")`")
def _(rng):
    lists = pick(rng, USUAL)
    return b"\xff\xfe\0\0" + text(tidy(lists)).encode("utf-32-le"), lists


@case("utf32be-no-bom",
      "UTF-32 big-endian without a byte-order mark",
      "a Java program writing with the `UTF-32` charset")
def _(rng):
    lists = pick(rng, USUAL)
    return text(tidy(lists)).encode("utf-32-be"), lists


@case("utf8-bom-hides-first-tag",
      "a UTF-8 byte-order mark before the first tag, which it hides",
      "Notepad's \"UTF-8 with BOM\" (its UTF-8 before Windows 10 1903)")
def _(rng):
    lists = pick(rng, FULL)
    return "\ufeff" + text(tidy(lists), "\r\n"), lists


@case("bom-in-middle-concatenated",
      "two files joined, each starting with a UTF-8 byte-order mark: the "
      "marks hide the first tag and the tag of the second file",
      "`cat nouns.txt verbs.txt > input.txt` on files saved by Notepad")
def _(rng):
    lists = pick(rng, USUAL)
    first = text(tidy(lists[:2]), "\r\n")
    second = text(tidy(lists[2:]), "\r\n")
    return "\ufeff" + first + "\ufeff" + second, lists


# Control bytes and invisible characters -------------------------------------


@case("terminal-colour-codes",
      "ANSI colour escapes: the tags in bold cyan, the adjectives each in "
      "green, the escapes stuck to the tokens",
      "a colouring script's output saved with `| tee input.txt`, or "
      "`grep --color=always` redirected")
def _(rng):
    lists = pick(rng, USUAL)
    lines = []
    for cat, words in lists:
        if lines:
            lines.append("")
        lines.append(f"\x1b[1;36m<{cat} {len(words)}>\x1b[0m")
        if cat == "adjectives":
            words = [f"\x1b[32m{w}\x1b[0m" for w in words]
        lines += wrap(words)
    return text(lines), lists


def hyphenate(word, mark):
    """word with mark at a few syllable-like places, as a hyphenator puts
    soft hyphens: never in the first two or last two letters."""
    vowels = "aeiouy"
    spots = [i for i in range(2, len(word) - 2)
             if word[i - 1] in vowels and word[i] not in vowels]
    for i in reversed(spots[::2]):
        word = word[:i] + mark + word[i:]
    return word


@case("soft-hyphens-from-web",
      "soft hyphens (U+00AD) inside the longer words, invisible on screen",
      "copied from a web page whose text carries `&shy;` hyphenation points")
def _(rng):
    lists = pick(rng, USUAL)
    shown = [[cat, [hyphenate(w, "\u00ad") if len(w) >= 7 else w
                    for w in words]] for cat, words in lists]
    return text(tidy(shown)), lists


@case("zero-width-spaces",
      "zero-width spaces (U+200B) after many words and after one tag name",
      "pasted from a chat program or a content system that inserts "
      "zero-width spaces")
def _(rng):
    lists = pick(rng, USUAL)
    lines = []
    for cat, words in lists:
        if lines:
            lines.append("")
        name = f"<{cat}\u200b" if cat == "verbs" else f"<{cat}"
        lines.append(f"{name} {len(words)}>")
        shown = [w + "\u200b" if i % 3 == 0 else w
                 for i, w in enumerate(words)]
        lines += wrap(shown)
    return text(lines), lists


@case("bidi-controls",
      "left-to-right marks and embeddings (U+200E, U+202A to U+202C, U+2066 "
      "to U+2069) around words",
      "copied out of a page or a spreadsheet in a right-to-left language, "
      "whose left-to-right words carry direction controls")
def _(rng):
    lists = pick(rng, USUAL)
    lines = []
    marks = [("\u202a", "\u202c"), ("\u2066", "\u2069"), ("", "\u200e"),
             ("", "")]
    for cat, words in lists:
        if lines:
            lines.append("")
        lines.append(f"<{cat} {len(words)}>")
        shown = []
        for i, w in enumerate(words):
            before, after = marks[i % len(marks)]
            shown.append(before + w + after)
        lines += wrap(shown)
    return text(lines), lists


@case("word-joiners-from-typesetting",
      "word joiners (U+2060) and zero-width no-break spaces (U+FEFF) stuck "
      "to words",
      "text exported from a typesetting program that keeps words from "
      "breaking")
def _(rng):
    lists = pick(rng, USUAL)
    lines = []
    for cat, words in lists:
        if lines:
            lines.append("")
        lines.append(f"<{cat} {len(words)}>")
        shown = [("\ufeff" + w) if i % 4 == 1 else (w + "\u2060") if i % 4 == 3
                 else w for i, w in enumerate(words)]
        lines += wrap(shown)
    return text(lines), lists


@case("nel-line-ends",
      "every line ended by NEL (U+0085) alone, which babble does not take "
      "for whitespace: each list's words run together",
      "a file converted from EBCDIC on a mainframe, whose line end maps to "
      "U+0085")
def _(rng):
    lists = pick(rng, "nouns=14 adjectives=8 verbs=10 adverbs=5 articles=5 "
                      "conjunctions=5")
    lines = []
    for cat, words in lists:
        lines.append(f"<{cat} {len(words)}>")
        lines += words
    return text(lines, "\u0085"), lists


@case("u2028-line-separators",
      "the nouns and the adverbs one a line, the lines broken by U+2028 "
      "LINE SEPARATOR, which babble does not take for whitespace",
      "a list copied out of a JavaScript string or a document whose soft "
      "line breaks are U+2028")
def _(rng):
    lists = pick(rng, "nouns=12 adjectives verbs adverbs=6 articles "
                      "conjunctions")
    lines = []
    for cat, words in lists:
        lines.append(f"<{cat} {len(words)}>")
        if cat in ("nouns", "adverbs"):
            lines.append("\u2028".join(words))
        else:
            lines += wrap(words, 10, "")
    return text(lines), lists


@case("ideographic-spaces",
      "ideographic spaces (U+3000) between some words instead of spaces",
      "typed with a Japanese or Chinese input method left in full-width "
      "mode")
def _(rng):
    lists = pick(rng, USUAL)
    lines = []
    for cat, words in lists:
        if lines:
            lines.append("")
        lines.append(f"<{cat} {len(words)}>")
        for row in rows(words, 8):
            line = ""
            for i, w in enumerate(row):
                if i:
                    line += "\u3000" if i % 2 else " "
                line += w
            lines.append(line)
    return text(lines), lists


@case("fullwidth-tags",
      "tags typed in full-width forms (`＜ｎｏｕｎｓ　１２＞`): the bracket, "
      "letters, space and digits all full-width",
      "typed with a Japanese input method in full-width mode, the words "
      "with it off")
def _(rng):
    lists = pick(rng, USUAL)
    full = {c: chr(ord(c) + 0xFEE0) for c in "<>0123456789abcdefghijklmnop"
            "qrstuvwxyz"}
    full[" "] = "\u3000"
    lines = []
    for cat, words in lists:
        if lines:
            lines.append("")
        lines.append("".join(full[c] for c in f"<{cat} {len(words)}>"))
        lines += wrap(words)
    return text(lines), lists


# Marks stuck to words -------------------------------------------------------


@case("markdown-emphasis",
      "words in Markdown emphasis or code marks: `**dog**`, `*cat*`, "
      "`_bird_`, `` `fox` ``",
      "copied from the Markdown source of a README or a wiki page")
def _(rng):
    lists = pick(rng, USUAL)
    marks = {"nouns": "**", "adjectives": "*", "verbs": "_", "adverbs": "`"}
    lines = []
    for cat, words in lists:
        if lines:
            lines.append("")
        lines.append(f"<{cat} {len(words)}>")
        m = marks.get(cat, "")
        lines += wrap([m + w + m for w in words])
    return text(lines), lists


@case("count-with-unit-word",
      "counts written with a unit: `<nouns 20 words>`, so `words>` is taken "
      "as the first word",
      "written by hand from the count's sense rather than the format")
def _(rng):
    lists = pick(rng, USUAL)
    lines = []
    for cat, words in lists:
        if lines:
            lines.append("")
        lines.append(f"<{cat} {len(words)} words>")
        lines += wrap(words)
    return text(lines), lists


@case("space-before-closing-bracket",
      "a space between the count and its `>` (`<nouns 20 >`), so `>` is "
      "taken as the first word",
      "typed by hand")
def _(rng):
    lists = pick(rng, USUAL)
    lines = []
    for cat, words in lists:
        if lines:
            lines.append("")
        lines.append(f"<{cat} {len(words)} >")
        lines += wrap(words)
    return text(lines), lists


@case("bracket-closes-whole-list",
      "each list closed by one `>` after its last word (`<nouns 3 dog cat "
      "bird>`)",
      "written by someone who read the tag's bracket as enclosing the list")
def _(rng):
    lists = pick(rng, USUAL)
    lines = []
    for cat, words in lists:
        if lines:
            lines.append("")
        body = wrap(words)
        body[-1] += ">"
        lines.append(f"<{cat} {len(words)}")
        lines += body
    return text(lines), lists


@case("en-dash-between-words",
      "the nouns and the verbs separated by spaced en dashes (`dog – cat`)",
      "a word processor's autocorrect, which turns ` - ` into ` – `")
def _(rng):
    lists = pick(rng, USUAL)
    lines = []
    for cat, words in lists:
        if lines:
            lines.append("")
        lines.append(f"<{cat} {len(words)}>")
        if cat in ("nouns", "verbs"):
            lines += wrap(words, 8, "", " \u2013 ")
        else:
            lines += wrap(words)
    return text(lines), lists


@case("markdown-bullets",
      "each word a Markdown list item: `- dog`, `* sees`",
      "copied from the Markdown source of a note or an issue")
def _(rng):
    lists = pick(rng, "nouns=15 adjectives=10 verbs=12 adverbs=6 articles=5 "
                      "conjunctions=5")
    lines = []
    for cat, words in lists:
        if lines:
            lines.append("")
        lines.append(f"<{cat} {len(words)}>")
        bullet = "*" if cat == "verbs" else "-"
        lines += [f"{bullet} {w}" for w in words]
    return text(lines), lists


@case("words-in-straight-quotes",
      "every word in double quotes (`\"dog\" \"cat\"`), the counts right",
      "copied out of a shell array or a string list in code")
def _(rng):
    lists = pick(rng, USUAL)
    lines = []
    for cat, words in lists:
        if lines:
            lines.append("")
        lines.append(f"<{cat} {len(words)}>")
        lines += wrap([f'"{w}"' for w in words])
    return text(lines), lists


# Words left over, counts wrong ----------------------------------------------


@case("word-added-on-own-line",
      "a noun and a verb added on lines of their own after the lists, the "
      "counts left as they were",
      "a list added to by hand over time")
def _(rng):
    lists = pick(rng, USUAL)
    lines = []
    for cat, words in lists:
        if lines:
            lines.append("")
        added = 1 if cat in ("nouns", "verbs") else 0
        lines.append(f"<{cat} {len(words) - added}>")
        lines += wrap(words[:len(words) - added])
        lines += words[len(words) - added:]
    return text(lines), lists


@case("words-added-to-last-list",
      "two conjunctions added after the last list's count ran out, at the "
      "end of the file",
      "a list added to by hand over time")
def _(rng):
    lists = pick(rng, FULL)
    conj = words_of(lists, "conjunctions")
    return text(recount(tidy(lists), "conjunctions", len(conj) - 2)), lists


@case("count-too-small-by-one-script",
      "every count one less than its words, one list a line",
      "a script that wrote `len(words) - 1`")
def _(rng):
    lists = pick(rng, USUAL)
    lines = [f"<{cat} {len(words) - 1}> " + " ".join(words)
             for cat, words in lists]
    return text(lines), lists


@case("count-too-large-by-one-script",
      "every count one more than its words, so each list takes the next "
      "tag as its last word and the last list ends in an empty word",
      "a script that counted the tag line with the words")
def _(rng):
    lists = pick(rng, FULL)
    lines = []
    for cat, words in lists:
        lines.append(f"<{cat} {len(words) + 1}>")
        lines += wrap(words, 12, "")
    return text(lines), lists


@case("count-too-large-by-several",
      "the nouns' count 5 too large, swallowing the adjectives' tag and "
      "words, and the adverbs' count 2 too large",
      "a list whose words were cut by hand and whose counts were not")
def _(rng):
    lists = pick(rng, USUAL)
    lines = []
    extra = {"nouns": 5, "adverbs": 2}
    for cat, words in lists:
        if lines:
            lines.append("")
        lines.append(f"<{cat} {len(words) + extra.get(cat, 0)}>")
        lines += wrap(words)
    return text(lines), lists


@case("count-of-lines-not-words",
      "each count the number of lines its words stand on, not of words",
      "counted by hand, a line at a time")
def _(rng):
    lists = pick(rng, USUAL)
    lines = []
    for cat, words in lists:
        if lines:
            lines.append("")
        body = wrap(words, 6)
        lines.append(f"<{cat} {len(body)}>")
        lines += body
    return text(lines), lists


@case("count-zero-placeholder",
      "the adverbs' and the articles' counts left at 0, their words written "
      "after them",
      "a template whose counts were to be filled in later")
def _(rng):
    lists = pick(rng, FULL)
    lines = []
    for cat, words in lists:
        if lines:
            lines.append("")
        n = 0 if cat in ("adverbs", "articles") else len(words)
        lines.append(f"<{cat} {n}>")
        lines += wrap(words)
    return text(lines), lists


@case("count-huge-swallows-tags",
      "the first list's count 100000, so it takes every later tag and word "
      "as a noun",
      "a writer who thought a count only has to be large enough")
def _(rng):
    lists = pick(rng, USUAL)
    return text(recount(tidy(lists), "nouns", 100000)), lists


@case("count-missing",
      "no counts at all: each tag followed by its words, the first of which "
      "is read as the count",
      "written from memory of the format")
def _(rng):
    lists = pick(rng, USUAL)
    lines = []
    for cat, words in lists:
        if lines:
            lines.append("")
        lines.append(f"<{cat}")
        lines += wrap(words)
    return text(lines), lists


NUMBER_WORDS = ("zero one two three four five six seven eight nine ten "
                "eleven twelve thirteen fourteen fifteen sixteen seventeen "
                "eighteen nineteen twenty").split()


def in_letters(n):
    if n < 20:
        return NUMBER_WORDS[n]
    tens = ["", "", "twenty", "thirty", "forty", "fifty", "sixty"]
    return tens[n // 10] + ("-" + NUMBER_WORDS[n % 10] if n % 10 else "")


@case("count-in-letters",
      "counts written in letters (`<nouns twenty-three>`), each the right "
      "number",
      "written by hand")
def _(rng):
    lists = pick(rng, USUAL)
    lines = []
    for cat, words in lists:
        if lines:
            lines.append("")
        lines.append(f"<{cat} {in_letters(len(words))}>")
        lines += wrap(words)
    return text(lines), lists


@case("count-too-large-at-end-of-file",
      "the last list's count 3 more than its words, at the end of the "
      "file: babble gives it 3 empty words",
      "a list whose last words were deleted by hand")
def _(rng):
    lists = pick(rng, USUAL)
    conj = words_of(lists, "conjunctions")
    return text(recount(tidy(lists), "conjunctions", len(conj) + 3)), lists


@case("chat-answer-miscounted",
      "a chatbot's answer pasted whole: its prose and code fence around the "
      "lists, the nouns' count one too large and the verbs' one too small",
      "a list asked of a chatbot, which miscounts its own words")
def _(rng):
    lists = pick(rng, USUAL)
    lines = ["Sure! Here is a word list in babble's format:", "", "```"]
    for cat, words in lists:
        n = len(words) + {"nouns": 1, "verbs": -1}.get(cat, 0)
        lines.append(f"<{cat} {n}>")
        lines += wrap(words, 10, "")
    lines += ["```", "",
              "Every list has exactly as many words as its count says. Let "
              "me know if you want more words!"]
    return text(lines), lists


# Tags in other clothes ------------------------------------------------------


@case("curly-brace-tags",
      "tags in braces: `{nouns 20}`",
      "written from memory of the format, or by analogy with a template "
      "language")
def _(rng):
    lists = pick(rng, USUAL)
    lines = []
    for cat, words in lists:
        if lines:
            lines.append("")
        lines.append(f"{{{cat} {len(words)}}}")
        lines += wrap(words)
    return text(lines), lists


@case("parenthesis-tags",
      "tags in parentheses: `(nouns 20)`",
      "written from memory of the format")
def _(rng):
    lists = pick(rng, USUAL)
    lines = []
    for cat, words in lists:
        if lines:
            lines.append("")
        lines.append(f"({cat} {len(words)})")
        lines += wrap(words)
    return text(lines), lists


@case("spreadsheet-column-quoted-cells",
      "one cell a line, every cell in double quotes: `\"<nouns 20>\"`, "
      "`\"dog\"`",
      "a one-column sheet exported as CSV with \"quote all text cells\" "
      "(LibreOffice)")
def _(rng):
    lists = pick(rng, "nouns=18 adjectives=10 verbs=12 adverbs=6 articles=5 "
                      "conjunctions=5")
    lines = []
    for cat, words in lists:
        lines.append(f'"<{cat} {len(words)}>"')
        lines += [f'"{w}"' for w in words]
    return text(lines, "\r\n"), lists


@case("xml-style-tags",
      "each list between an opening and a closing tag and without a count: "
      "`<nouns>dog cat bird</nouns>`",
      "written by someone who knows XML or HTML")
def _(rng):
    lists = pick(rng, USUAL)
    lines = []
    for cat, words in lists:
        body = wrap(words, 10, "")
        body[0] = f"<{cat}>" + body[0]
        body[-1] += f"</{cat}>"
        lines += body
    return text(lines), lists


@case("ini-sections",
      "each list under a section header in brackets, `[nouns]`, one word a "
      "line and no count",
      "written by someone who knows INI or TOML files")
def _(rng):
    lists = pick(rng, "nouns=14 adjectives=9 verbs=10 adverbs=6 articles=5 "
                      "conjunctions=5")
    lines = []
    for cat, words in lists:
        if lines:
            lines.append("")
        lines.append(f"[{cat}]")
        lines += words
    return text(lines), lists


@case("singular-tag-names",
      "every tag name in the singular: `<noun`, `<adjective`, `<verb`, ...",
      "written from memory of the format")
def _(rng):
    lists = pick(rng, FULL)
    lines = []
    for cat, words in lists:
        if lines:
            lines.append("")
        lines.append(f"<{cat[:-1]} {len(words)}>")
        lines += wrap(words)
    return text(lines), lists


@case("abbreviated-tag-names",
      "tag names cut short: `<n`, `<adj`, `<v`, `<adv`, `<dets`, `<prep`, "
      "`<conj`",
      "a writer saving keystrokes")
def _(rng):
    lists = pick(rng, FULL)
    short = {"nouns": "n", "adjectives": "adj", "verbs": "v",
             "adverbs": "adv", "articles": "dets", "prepositions": "prep",
             "conjunctions": "conj"}
    lines = []
    for cat, words in lists:
        if lines:
            lines.append("")
        lines.append(f"<{short[cat]} {len(words)}>")
        lines += wrap(words)
    return text(lines), lists


@case("determiners-tag",
      "the articles tagged with the grammar-book name `<determiners`",
      "a writer who calls words like \"the\", \"my\" and \"no\" determiners")
def _(rng):
    lists = pick(rng, USUAL)
    lines = tidy(lists)
    i = lines.index(next(l for l in lines if l.startswith("<articles")))
    lines[i] = lines[i].replace("<articles", "<determiners")
    return text(lines), lists


@case("tag-typos",
      "tag names mistyped, one letter each wrong, missing or swapped: "
      "`<nuons`, `<adjetives`, `<vebrs`, `<adverbs`, `<aritcles`, "
      "`<conjuctions`",
      "typed by hand in a hurry")
def _(rng):
    lists = pick(rng, USUAL)
    typo = {"nouns": "nuons", "adjectives": "adjetives", "verbs": "vebrs",
            "articles": "aritcles", "conjunctions": "conjuctions"}
    lines = []
    for cat, words in lists:
        if lines:
            lines.append("")
        lines.append(f"<{typo.get(cat, cat)} {len(words)}>")
        lines += wrap(words)
    return text(lines), lists


@case("tag-with-colon",
      "a colon after the tag name: `<nouns: 20>`, `<verbs:12>`",
      "written by analogy with YAML or a form's labels")
def _(rng):
    lists = pick(rng, USUAL)
    lines = []
    for i, (cat, words) in enumerate(lists):
        if lines:
            lines.append("")
        sep = ": " if i % 2 == 0 else ":"
        lines.append(f"<{cat}{sep}{len(words)}>")
        lines += wrap(words)
    return text(lines), lists


@case("tag-with-equals",
      "an equals sign between tag and count: `<nouns=20>`, `<verbs = 12>`",
      "written by analogy with an attribute or an assignment")
def _(rng):
    lists = pick(rng, USUAL)
    lines = []
    for i, (cat, words) in enumerate(lists):
        if lines:
            lines.append("")
        sep = "=" if i % 2 == 0 else " = "
        lines.append(f"<{cat}{sep}{len(words)}>")
        lines += wrap(words)
    return text(lines), lists


@case("tag-count-joined",
      "no space between tag and count: `<nouns20>`",
      "typed by hand")
def _(rng):
    lists = pick(rng, USUAL)
    lines = []
    for cat, words in lists:
        if lines:
            lines.append("")
        lines.append(f"<{cat}{len(words)}>")
        lines += wrap(words)
    return text(lines), lists


@case("tag-without-angle-bracket",
      "the tags' opening `<` left out: `nouns 20>`",
      "typed by hand")
def _(rng):
    lists = pick(rng, USUAL)
    lines = []
    for cat, words in lists:
        if lines:
            lines.append("")
        lines.append(f"{cat} {len(words)}>")
        lines += wrap(words)
    return text(lines), lists


@case("spaces-inside-tag-brackets",
      "spaces inside the tags' brackets: `< nouns 20 >`",
      "typed by hand, spaced for looks")
def _(rng):
    lists = pick(rng, USUAL)
    lines = []
    for cat, words in lists:
        if lines:
            lines.append("")
        lines.append(f"< {cat} {len(words)} >")
        lines += wrap(words)
    return text(lines), lists


@case("tag-bracket-no-count",
      "tags closed without a count: `<nouns>`, the words after them",
      "written from memory of the format")
def _(rng):
    lists = pick(rng, USUAL)
    lines = []
    for cat, words in lists:
        if lines:
            lines.append("")
        lines.append(f"<{cat}>")
        lines += wrap(words)
    return text(lines), lists


@case("html-escaped-tags",
      "tags written as HTML entities: `&lt;nouns 20&gt;`",
      "copied from a web page's HTML source, or a blog editor's text view")
def _(rng):
    lists = pick(rng, USUAL)
    lines = []
    for cat, words in lists:
        if lines:
            lines.append("")
        lines.append(f"&lt;{cat} {len(words)}&gt;")
        lines += wrap(words)
    return text(lines), lists


@case("html-attribute-count",
      "the count written as an attribute: `<nouns count=\"20\">`",
      "written by someone who knows HTML")
def _(rng):
    lists = pick(rng, USUAL)
    lines = []
    for cat, words in lists:
        if lines:
            lines.append("")
        lines.append(f'<{cat} count="{len(words)}">')
        lines += wrap(words)
    return text(lines), lists


@case("closing-tags-after-lists",
      "a closing tag (`</nouns>`) after each list, the counts right",
      "written by someone who knows XML; a fix must not take the closing "
      "tags for words",
      loads_right=True)
def _(rng):
    lists = pick(rng, USUAL)
    lines = []
    for cat, words in lists:
        if lines:
            lines.append("")
        lines.append(f"<{cat} {len(words)}>")
        lines += wrap(words)
        lines.append(f"</{cat}>")
    return text(lines), lists


@case("self-closing-count",
      "counts closed as empty XML elements (`<nouns 20/>`)",
      "written by someone who knows XML",
      loads_right=True)
def _(rng):
    lists = pick(rng, USUAL)
    lines = []
    for cat, words in lists:
        if lines:
            lines.append("")
        lines.append(f"<{cat} {len(words)}/>")
        lines += wrap(words)
    return text(lines), lists


@case("colon-headers-without-tags",
      "no tags: a header such as `Nouns:` starts each list, its words "
      "separated by commas",
      "written by someone who has not read the format")
def _(rng):
    lists = pick(rng, USUAL)
    lines = []
    for cat, words in lists:
        lines.append(f"{cat.capitalize()}: " + ", ".join(words))
    return text(lines), lists


# Formats pasted in ----------------------------------------------------------


@case("numbered-list",
      "each word a numbered item, `1. dog`, one a line",
      "a numbered list copied out of a document")
def _(rng):
    lists = pick(rng, "nouns=16 adjectives=10 verbs=12 adverbs=6 articles=5 "
                      "conjunctions=5")
    lines = []
    for cat, words in lists:
        if lines:
            lines.append("")
        lines.append(f"<{cat} {len(words)}>")
        lines += [f"{i}. {w}" for i, w in enumerate(words, 1)]
    return text(lines), lists


@case("numbered-list-parenthesis",
      "each word a numbered item, `1) dog` or `(1) dog`, one a line",
      "a numbered list copied out of a word processor or a plain-text note")
def _(rng):
    lists = pick(rng, "nouns=14 adjectives=8 verbs=10 adverbs=5 articles=5 "
                      "conjunctions=5")
    lines = []
    for cat, words in lists:
        lines.append(f"<{cat} {len(words)}>")
        form = "({}) {}" if cat in ("verbs", "articles") else "{}) {}"
        lines += [form.format(i, w) for i, w in enumerate(words, 1)]
        lines.append("")
    return text(lines[:-1]), lists


@case("numbered-list-inline",
      "numbered words run together on one line a list: `1. dog 2. cat 3. "
      "bird`",
      "a numbered list pasted where the line breaks were lost")
def _(rng):
    lists = pick(rng, USUAL)
    lines = []
    for cat, words in lists:
        lines.append(f"<{cat} {len(words)}> " + " ".join(
            f"{i}. {w}" for i, w in enumerate(words, 1)))
    return text(lines), lists


@case("json-object",
      "the lists as one JSON object, a category's name to its array of "
      "words, on one line",
      "a script's `json.dump(lists, file)`")
def _(rng):
    lists = pick(rng, USUAL)
    return json.dumps(dict(lists)) + "\n", lists


@case("json-arrays-after-tags",
      "each tag and count followed by a JSON array of its words: "
      "`<nouns 3> [\"dog\", \"cat\", \"bird\"]`",
      "a script that wrote its lists with `json.dumps`")
def _(rng):
    lists = pick(rng, USUAL)
    lines = [f"<{cat} {len(words)}> " + json.dumps(words)
             for cat, words in lists]
    return text(lines), lists


@case("python-list-repr",
      "each tag and count followed by a Python list: `['dog', 'cat']`",
      "a script that printed its lists with `print(words)`")
def _(rng):
    lists = pick(rng, USUAL)
    lines = [f"<{cat} {len(words)}>\n{words!r}" for cat, words in lists]
    return text(lines), lists


@case("python-format-string-unfilled",
      "counts left as a Python placeholder: `<nouns {len(nouns)}>`",
      "a script whose format string lost its `f` prefix")
def _(rng):
    lists = pick(rng, USUAL)
    lines = [f"<{cat} {{len({cat})}}>\n" + " ".join(words)
             for cat, words in lists]
    return text(lines), lists


@case("shell-unset-count-variable",
      "every count empty (`<nouns >`): `>` is read as the count, 0",
      "a shell script's `echo \"<nouns $count>\"` with `$count` never set")
def _(rng):
    lists = pick(rng, USUAL)
    lines = [f"<{cat} >\n" + " ".join(words) for cat, words in lists]
    return text(lines), lists


@case("markdown-table-rows",
      "a Markdown table with a row a list: the tag in one cell, the words in "
      "the next, `|` between them",
      "copied from a README or a wiki page that documents the lists")
def _(rng):
    lists = pick(rng, USUAL)
    lines = ["| list | words |", "|------|-------|"]
    for cat, words in lists:
        lines.append(f"| <{cat} {len(words)}> | " + " ".join(words) + " |")
    return text(lines), lists


@case("html-entities",
      "HTML entities in words and between them: `caf&eacute;`, "
      "`someone&#39;s`, `nobody&rsquo;s`, `dog&nbsp;cat`",
      "copied from a web page's HTML source")
def _(rng):
    lists = pick(rng, "nouns adjectives verbs adverbs articles=4 "
                      "conjunctions")
    put(lists, "nouns", ["café", "jalapeño"])
    put(lists, "adjectives", ["naïve"])
    put(lists, "articles", ["someone's", "nobody\u2019s"])
    entities = {"é": "&eacute;", "ñ": "&ntilde;", "ï": "&iuml;",
                "'": "&#39;", "\u2019": "&rsquo;"}
    lines = []
    for cat, words in lists:
        if lines:
            lines.append("")
        lines.append(f"<{cat} {len(words)}>")
        shown = ["".join(entities.get(c, c) for c in w) for w in words]
        for row in rows(shown, 8):
            lines.append(" ".join(row[:2]) + ("&nbsp;" + " ".join(row[2:])
                                              if len(row) > 2 else ""))
    return text(lines), lists


@case("html-list-markup",
      "each list an HTML `<ul>` with a heading, a word to each `<li>`",
      "copied from a web page's HTML source")
def _(rng):
    lists = pick(rng, "nouns=14 adjectives=8 verbs=10 adverbs=6 articles=5 "
                      "conjunctions=5")
    lines = []
    for cat, words in lists:
        lines.append(f"<h2>{cat.capitalize()}</h2>")
        lines.append(f"<{cat} {len(words)}>")
        lines.append("<ul>")
        lines += [f"  <li>{w}</li>" for w in words]
        lines.append("</ul>")
    return text(lines), lists


# Line ends of another system ------------------------------------------------


@case("cr-only-line-ends",
      "every line ended by a carriage return alone",
      "an old Mac OS editor, or a spreadsheet's \"Macintosh\" CSV; a fix "
      "must leave the lists as they are",
      loads_right=True)
def _(rng):
    lists = pick(rng, FULL)
    return text(tidy(lists), "\r"), lists


@case("cr-only-word-added",
      "carriage returns alone end the lines, and a noun was added on a line "
      "of its own, the count left as it was",
      "a list kept in an old Mac OS editor and added to later")
def _(rng):
    lists = pick(rng, USUAL)
    lines = tidy(lists)
    nouns = words_of(lists, "nouns")
    lines = [f"<nouns {len(nouns) - 1}>"] + wrap(nouns[:-1]) + [nouns[-1]] \
        + lines[len(wrap(nouns)) + 1:]
    return text(lines, "\r"), lists


# No-break spaces ------------------------------------------------------------


@case("no-break-space-between-words",
      "no-break spaces (U+00A0) instead of spaces between some words, the "
      "counts right",
      "typed in a word processor or on a Mac keyboard, where Option-space "
      "types a no-break space")
def _(rng):
    lists = pick(rng, USUAL)
    lines = []
    for cat, words in lists:
        if lines:
            lines.append("")
        lines.append(f"<{cat} {len(words)}>")
        for row in rows(words, 8):
            line = row[0]
            for i, w in enumerate(row[1:], 1):
                line += ("\u00a0" if i % 3 == 1 else " ") + w
            lines.append(line)
    return text(lines), lists


@case("no-break-space-after-tag",
      "a no-break space between each tag and its count: `<nouns\\u00a020>`",
      "a list written in a word processor that keeps a tag and its count "
      "together")
def _(rng):
    lists = pick(rng, USUAL)
    lines = []
    for cat, words in lists:
        if lines:
            lines.append("")
        lines.append(f"<{cat}\u00a0{len(words)}>")
        lines += wrap(words)
    return text(lines), lists


@case("no-break-space-indentation",
      "each line of words indented with no-break spaces, stuck to its first "
      "word",
      "copied from a web page indented with `&nbsp;`")
def _(rng):
    lists = pick(rng, USUAL)
    lines = []
    for cat, words in lists:
        if lines:
            lines.append("")
        lines.append(f"<{cat} {len(words)}>")
        lines += wrap(words, 8, "\u00a0\u00a0\u00a0\u00a0")
    return text(lines), lists


# Pasted from elsewhere, several mistakes at once ----------------------------


@case("word-processor-paste",
      "curly-quoted nouns separated by commas, bulleted adjectives, verbs "
      "separated by em dashes, no-break spaces among the adverbs",
      "a list written in Word or LibreOffice Writer, with autocorrect on, "
      "and pasted into a text editor")
def _(rng):
    lists = pick(rng, "nouns=16 adjectives=9 verbs=12 adverbs=7 articles=5 "
                      "conjunctions=5")
    lines = ["My word list for babble", ""]
    for cat, words in lists:
        lines.append(f"<{cat} {len(words)}>")
        if cat == "nouns":
            lines += wrap([f"\u201c{w}\u201d," for w in words[:-1]]
                          + [f"\u201c{words[-1]}\u201d"], 8, "")
        elif cat == "adjectives":
            lines += ["\u2022\t" + w for w in words]
        elif cat == "verbs":
            lines += wrap(words, 6, "", "\u2014")
        elif cat == "adverbs":
            lines.append("\u00a0".join(words))
        else:
            lines.append(" ".join(words))
        lines.append("")
    return text(lines[:-1]), lists


@case("web-page-paste",
      "a heading before each list, words one a line with zero-width spaces "
      "after some, lines indented with no-break spaces, bullets on the verbs",
      "a list copied from a rendered web page")
def _(rng):
    lists = pick(rng, "nouns=14 adjectives=8 verbs=10 adverbs=6 articles=5 "
                      "conjunctions=5")
    lines = []
    for cat, words in lists:
        lines.append(cat.capitalize())
        lines.append(f"<{cat} {len(words)}>")
        for i, w in enumerate(words):
            if cat == "verbs":
                lines.append("\u2022 " + w)
            elif cat == "adjectives":
                lines.append("\u00a0\u00a0" + w)
            else:
                lines.append(w + ("\u200b" if i % 2 else ""))
    return text(lines), lists


@case("email-quoted-reply",
      "the list quoted in a reply, each line behind `> `",
      "a list copied out of a quoted e-mail")
def _(rng):
    lists = pick(rng, USUAL)
    lines = ["On Tue, 3 Mar 2026 at 10:12, Sam <sam@example.org> wrote:",
             "> Here is the list I use:", ">"]
    lines += [("> " + line).rstrip() for line in tidy(lists, 8, "")]
    return text(lines), lists


@case("line-numbers-from-cat-n",
      "a line number and a tab before every line",
      "copied from the terminal after `cat -n input.txt`, or from an editor "
      "that shows line numbers")
def _(rng):
    lists = pick(rng, USUAL)
    lines = [f"{i:6}\t{line}" for i, line in enumerate(tidy(lists), 1)]
    return text(lines), lists


@case("git-diff-plus-prefix",
      "a `+` before every line, under a diff header",
      "copied from `git show` or `git diff` of the commit that added the "
      "list")
def _(rng):
    lists = pick(rng, USUAL)
    body = tidy(lists)
    lines = ["diff --git a/input.txt b/input.txt", "new file mode 100644",
             "--- /dev/null", "+++ b/input.txt", f"@@ -0,0 +1,{len(body)} @@"]
    lines += ["+" + line for line in body]
    return text(lines), lists


@case("comment-inside-list",
      "`#` comment lines among a list's words, which babble takes as words",
      "a list organised by hand into groups")
def _(rng):
    lists = pick(rng, "nouns=24 adjectives=12 verbs=14 adverbs articles "
                      "conjunctions")
    lines = ["# word list for babble", ""]
    for cat, words in lists:
        lines.append(f"<{cat} {len(words)}>")
        if cat == "nouns":
            lines += ["# people and animals"] + wrap(words[:12]) + \
                ["# things and places"] + wrap(words[12:])
        elif cat == "verbs":
            lines += wrap(words[:7]) + ["# more verbs"] + wrap(words[7:])
        else:
            lines += wrap(words)
        lines.append("")
    return text(lines[:-1]), lists


@case("shell-heredoc-pasted",
      "the shell here-document that wrote the list pasted with it: `cat > "
      "input.txt <<'EOF'` before, `EOF` after",
      "copied from a tutorial or a script; a fix must not take `EOF` for a "
      "conjunction",
      loads_right=True)
def _(rng):
    lists = pick(rng, USUAL)
    lines = ["cat > input.txt <<'EOF'"] + tidy(lists) + ["EOF"]
    return text(lines), lists


@case("files-joined-without-newline",
      "two files joined where the first lacked a final newline: its last "
      "word stuck to the second file's first tag (`rescues<adverbs`)",
      "`cat part1.txt part2.txt > input.txt`")
def _(rng):
    lists = pick(rng, USUAL)
    first = "\n".join(tidy(lists[:3]))
    second = text(tidy(lists[3:]))
    return first + second, lists


@case("script-joined-without-spaces",
      "every list on one line with no space after its count's `>` and none "
      "before the next tag (`<nouns 3>dog cat bird<verbs 2>sees`)",
      "a script that joined its pieces with `\"\"`")
def _(rng):
    lists = pick(rng, USUAL)
    return "".join(f"<{cat} {len(words)}>" + " ".join(words)
                   for cat, words in lists) + "\n", lists


@case("byte-26-mid-file",
      "a byte of code 26 (Ctrl-Z) where two files were joined: babble reads "
      "nothing after it",
      "`copy /b part1.txt+part2.txt input.txt` on a first part saved by an "
      "old DOS editor, which ends its files with Ctrl-Z")
def _(rng):
    lists = pick(rng, USUAL)
    first = text(tidy(lists[:2]), "\r\n")
    second = text(tidy(lists[2:]), "\r\n")
    return first + "\x1a" + second, lists


@case("nul-padding-at-end",
      "512 NUL bytes after the last line",
      "a file cut short by a crash, its end filled with zeros by the file "
      "system; a fix must not make the zeros a word",
      loads_right=True)
def _(rng):
    lists = pick(rng, FULL)
    return text(tidy(lists)) + "\0" * 512, lists


@case("hand-typed-several-slips",
      "several slips in one list: a singular tag name, adjectives separated "
      "by commas, a verbs' count one short, no space after the adverbs' `>`",
      "typed by hand in one sitting, never checked")
def _(rng):
    lists = pick(rng, USUAL)
    lines = []
    for cat, words in lists:
        if lines:
            lines.append("")
        if cat == "nouns":
            lines.append(f"<noun {len(words)}>")
            lines += wrap(words)
        elif cat == "adjectives":
            lines.append(f"<{cat} {len(words)}>")
            lines += wrap([w + "," for w in words[:-1]] + words[-1:], 8)
        elif cat == "verbs":
            lines.append(f"<{cat} {len(words) - 1}>")
            lines += wrap(words)
        elif cat == "adverbs":
            lines.append(f"<{cat} {len(words)}>" + " ".join(words))
        else:
            lines.append(f"<{cat} {len(words)}>")
            lines += wrap(words)
    return text(lines), lists


@case("cp1252-word-processor-paste",
      "Windows-1252 bytes: en-dash bullets (0x96) before the verbs, "
      "no-break spaces (0xA0) between some nouns, curly apostrophes",
      "a list pasted from Word into Notepad and saved as \"ANSI\" text")
def _(rng):
    lists = pick(rng, "nouns=20 adjectives verbs=10 adverbs articles=4 "
                      "conjunctions")
    put(lists, "articles", ["someone\u2019s", "everybody\u2019s"])
    lines = []
    for cat, words in lists:
        if lines:
            lines.append("")
        lines.append(f"<{cat} {len(words)}>")
        if cat == "nouns":
            for row in rows(words, 5):
                lines.append(" ".join(row[:3]) + "\u00a0" + " ".join(row[3:]))
        elif cat == "verbs":
            lines += ["\u2013\t" + w for w in words]
        else:
            lines += wrap(words)
    return cp1252(text(lines, "\r\n")), lists


@case("python-csv-quote-all",
      "a header row, then one row a list with every cell quoted and cells "
      "joined by commas: `\"<nouns 20>\",\"dog\",\"cat\"`, CR LF line ends",
      "a script's `csv.writer(file, quoting=csv.QUOTE_ALL)`")
def _(rng):
    lists = pick(rng, USUAL)
    lines = ['"list","words"']
    for cat, words in lists:
        lines.append(",".join(f'"{c}"' for c in [f"<{cat} {len(words)}>"]
                              + words))
    return text(lines, "\r\n"), lists


@case("spreadsheet-numbered-rows",
      "tab-separated rows with a row number before each word (`1\\tdog`), "
      "the tags in rows of their own",
      "a sheet with a number column, copied and pasted as text")
def _(rng):
    lists = pick(rng, "nouns=15 adjectives=8 verbs=10 adverbs=6 articles=5 "
                      "conjunctions=5")
    lines = []
    for cat, words in lists:
        lines.append(f"\t<{cat} {len(words)}>")
        lines += [f"{i}\t{w}" for i, w in enumerate(words, 1)]
    return text(lines, "\r\n"), lists


# Correct but unusual: babble loads these as they stand ----------------------


@case("correct-apostrophes-and-hyphens",
      "correct: words with apostrophes and hyphens inside "
      "(`jack-o'-lantern`, `someone's`, `ice-cream`, `well-known`)",
      "typed by hand", correct=True)
def _(rng):
    lists = pick(rng, "nouns adjectives verbs adverbs articles=3 "
                      "conjunctions")
    put(lists, "nouns", ["ice-cream", "mother-in-law", "jack-o'-lantern",
                         "forget-me-not", "t-shirt", "o'clock"])
    put(lists, "adjectives", ["well-known", "old-fashioned", "kind-hearted"])
    put(lists, "verbs", ["double-checks", "x-rays"])
    put(lists, "adverbs", ["half-heartedly"])
    put(lists, "articles", ["someone's", "nobody's"])
    return text(tidy(lists)), lists


@case("correct-words-with-digits",
      "correct: words holding digits (`mp3`, `4x4`, `catch-22`, `wd-40`)",
      "typed by hand", correct=True)
def _(rng):
    lists = pick(rng, USUAL)
    put(lists, "nouns", ["mp3", "4x4", "catch-22", "wd-40", "r2d2", "b-52"])
    return text(tidy(lists)), lists


@case("correct-crlf-line-ends",
      "correct: CR LF line ends", "any Windows editor", correct=True)
def _(rng):
    lists = pick(rng, FULL)
    return text(tidy(lists), "\r\n"), lists


@case("correct-capital-tags",
      "correct: tags in capitals and in title case (`<NOUNS 20>`, "
      "`<Verbs 12>`)",
      "typed by hand", correct=True)
def _(rng):
    lists = pick(rng, USUAL)
    lines = []
    for i, (cat, words) in enumerate(lists):
        if lines:
            lines.append("")
        name = cat.upper() if i % 2 == 0 else cat.capitalize()
        lines.append(f"<{name} {len(words)}>")
        lines += wrap(words)
    return text(lines), lists


@case("correct-count-forms",
      "correct: counts with and without their `>`, on the tag's line or the "
      "next, after a tab",
      "typed by hand", correct=True)
def _(rng):
    lists = pick(rng, USUAL)
    heads = ["<{cat} {n}>", "<{cat} {n}", "<{cat}\n{n}>", "<{cat}\t{n}>",
             "<{cat}  {n}", "<{cat}\n  {n}"]
    lines = []
    for (cat, words), head in zip(lists, heads):
        if lines:
            lines.append("")
        lines += head.format(cat=cat, n=len(words)).split("\n")
        lines += wrap(words)
    return text(lines), lists


@case("correct-comments-outside-lists",
      "correct: `#` and `//` comments on lines of their own between lists, "
      "and after a list's last word",
      "a list kept and annotated by hand", correct=True)
def _(rng):
    lists = pick(rng, USUAL)
    notes = ["# people, animals and things", "// describing words",
             "# what the nouns do", "// how they do it", "# keep it short",
             "# joining words"]
    lines = ["# babble word list, kept by hand", "# last changed in March",
             ""]
    for (cat, words), note in zip(lists, notes):
        lines.append(note)
        lines.append(f"<{cat} {len(words)}>")
        body = wrap(words)
        if cat == "verbs":
            body[-1] += "  # more to come"
        lines += body
        lines.append("")
    return text(lines[:-1]), lists


@case("correct-utf8-accented-words",
      "correct: UTF-8 words with accented letters (`café`, `naïve`, "
      "`jalapeño`)",
      "typed by hand in any modern editor", correct=True)
def _(rng):
    lists = pick(rng, USUAL)
    put(lists, "nouns", ["café", "jalapeño", "piñata", "smörgåsbord",
                         "façade", "crème-brûlée"])
    put(lists, "adjectives", ["naïve", "über-cool", "blasé"])
    return text(tidy(lists)), lists


@case("correct-tab-separated-rows",
      "correct: one list a row, cells separated by tabs, short rows padded "
      "with empty cells, CR LF line ends",
      "a spreadsheet saved as tab-separated text, one list a row",
      correct=True)
def _(rng):
    lists = pick(rng, USUAL)
    width = max(len(words) for _, words in lists) + 1
    lines = []
    for cat, words in lists:
        cells = [f"<{cat} {len(words)}>"] + words
        lines.append("\t".join(cells + [""] * (width - len(cells))))
    return text(lines, "\r\n"), lists


@case("correct-one-word-per-line",
      "correct: one word a line, blank lines between lists, indented tags",
      "a list kept one word a line, to sort and diff it", correct=True)
def _(rng):
    lists = pick(rng, USUAL)
    lines = []
    for cat, words in lists:
        if lines:
            lines += ["", ""]
        lines.append(f"    <{cat} {len(words)}>")
        lines += words
    return text(lines), lists


@case("correct-ctrl-z-at-end",
      "correct: CR LF line ends and one Ctrl-Z byte as the very last byte",
      "an old DOS editor, which ends its files with Ctrl-Z", correct=True)
def _(rng):
    lists = pick(rng, USUAL)
    return text(tidy(lists), "\r\n") + "\x1a", lists


@case("correct-unusual-order",
      "correct: the lists in reverse order, an empty `<prepositions 0>`, "
      "and 60 nouns on one line",
      "typed by hand", correct=True)
def _(rng):
    lists = pick(rng, "conjunctions prepositions=0 articles adverbs verbs "
                      "adjectives nouns=60")
    lines = []
    for cat, words in lists:
        if lines:
            lines.append("")
        lines.append(f"<{cat} {len(words)}>")
        if words:
            lines.append(" ".join(words))
    return text(lines), lists


# Writing and checking -------------------------------------------------------


def meant_text(lists):
    return text(tidy(lists)).encode()


def build(case):
    """The file's bytes, its meant file's bytes and the lists meant."""
    data, meant = case.build(random.Random(case.name))
    if isinstance(data, str):
        data = data.encode()
    return data, data if case.correct else meant_text(meant), meant


README_HEAD = """\
# A corpus of faulty word lists

Each `NAME.txt` here is a word list as people and programs really write
one, with the mistakes they make, and `NAME.meant.txt` beside it is the
list its writer plainly meant, written as a correct babble list: babble
loads it exactly as meant, each category's count and words byte for byte,
and babble-check finds nothing to warn about in it.

- The files named `correct-...` are right as they stand, only unusual:
  their `.meant.txt` is the same file, and a fix must not change what
  babble loads from them.
- The files marked "babble loads it as meant" hold a mistake that only a
  checker sees: a fix may tidy them, but must leave their lists as they are.
- A meant list holds the words as the writer saw them: bullets, numbers,
  quotes, separators, markup and invisible characters are gone, counts
  match the words, and every kind of space or line break (a no-break
  space, U+3000, U+2028, NEL) separates words. Text in another encoding
  is the same characters in UTF-8: Windows-1252's curly apostrophe stays
  the curly apostrophe U+2019.
- Where a file's meant lists would be a judgement call (was "Dog" meant
  as "dog"? is "ice cream" one word?), the case is left out.

`evaluate.py BABBLE_CHECK BABBLE [CORPUS_DIR]` measures `babble-check
--fix` and `--fix --unsafe-fixes` on them. For each file it records
whether babble loads exactly the meant lists after the unsafe fixes,
whether babble-check then exits 0 on the fixed file, and whether `--fix`
alone kept each list the original already loaded as meant. It prints a
line per file (`-v` adds where a file misses the meant lists), the two
figures and the count of lists the safe fixes broke, and exits 1 when
either figure is under 90 %, a safe fix broke a list or a program hung or
crashed. Each program runs on a fresh copy in a fresh temporary
directory, and what counts is babble's report of what it loaded, never
the bytes of the files: a fix may lay a list out as it likes.

```sh
check/testdata/corpus/evaluate.py build/release/check/babble-check \\
    build/release/app/babble
```

`standins/` holds three stand-ins for babble-check, to show that the
script measures what it says. With `--fix`, `meant` writes each file's
meant list over it (every figure 100 %), `nothing` leaves the file as it
is (only the files that already load as meant pass), and `worse` writes
the meant list for `--unsafe-fixes` but takes the file's last word out for
`--fix` alone (safe fixes that break lists). Without `--fix`, each hands
its command line over to the real babble-check, `$BABBLE_CHECK_REAL` or
else `build/release/check/babble-check`.

`generate.py` writes every file here, byte for byte, and this README:
add a case there, not a file here. `generate.py --check BABBLE
[BABBLE_CHECK]` also runs babble on each meant list and compares its
report with the lists the case means, checks that babble loads each
faulty file otherwise (but for those that load as meant), and that
babble-check exits 0 on each meant list.

## The files

{faulty} faulty lists and {correct} correct ones:

| file | mistake | where such files come from |
| --- | --- | --- |
"""


def readme():
    lines = []
    for c in sorted(CASES, key=lambda c: c.name):
        what = c.what + ("; babble loads it as meant"
                         if c.loads_right and not c.correct else "")
        what, source = (t.replace("|", "\\|") for t in (what, c.source))
        lines.append(f"| `{c.name}.txt` | {what} | {source} |")
    faulty = sum(not c.correct for c in CASES)
    head = README_HEAD.format(faulty=faulty, correct=len(CASES) - faulty)
    return head + "\n".join(lines) + "\n"


def check(cases, babble, babble_check):
    failures = 0
    for c in cases:
        data, meant_bytes, meant = build(c)
        expected = []
        lists = dict((cat, words) for cat, words in meant)
        for cat in CATEGORIES:
            words = tuple(w.encode() for w in lists.get(cat, []))
            expected.append((len(words), words))
        got_meant = evaluate.load(babble, meant_bytes)
        got_original = evaluate.load(babble, data)
        problems = evaluate.differences(got_meant, expected)
        if got_meant != expected:
            problems.insert(0, "babble loads the meant file otherwise")
        if c.loads_right and got_original != expected:
            problems.append("babble loads the file otherwise, though the "
                            "case says it loads right: " + "; ".join(
                                evaluate.differences(got_original, expected)))
        if not c.loads_right and got_original == expected:
            problems.append("babble loads the faulty file as meant")
        if babble_check:
            with tempfile.TemporaryDirectory() as tmp:
                Path(tmp, "input.txt").write_bytes(meant_bytes)
                status = subprocess.run(
                    [babble_check, "-q", "input.txt"], cwd=tmp,
                    stdout=subprocess.PIPE).returncode
                if status != 0:
                    problems.append(f"babble-check exits {status} on the "
                                    f"meant file")
        for p in problems:
            print(f"{c.name}: {p}")
        failures += bool(problems)
    return failures


def main():
    parser = argparse.ArgumentParser(prog="generate.py",
                                     description=__doc__.split("\n")[0])
    parser.add_argument("--check", nargs="+", metavar="PROGRAM",
                        help="BABBLE [BABBLE_CHECK]: check what babble loads")
    args = parser.parse_args()

    names = [c.name for c in CASES]
    assert len(set(names)) == len(names), "two cases share a name"
    written = {}
    for c in CASES:
        data, meant_bytes, _ = build(c)
        assert data not in written, f"{c.name} is {written.get(data)} again"
        written[data] = c.name
        (HERE / f"{c.name}.txt").write_bytes(data)
        (HERE / f"{c.name}.meant.txt").write_bytes(meant_bytes)
    (HERE / "README.md").write_text(readme())
    faulty = sum(not c.correct for c in CASES)
    print(f"wrote {faulty} faulty and {len(CASES) - faulty} correct lists")

    if args.check:
        if len(args.check) > 2:
            parser.error("--check takes BABBLE and at most BABBLE_CHECK")
        babble = str(Path(args.check[0]).resolve())
        babble_check = (str(Path(args.check[1]).resolve())
                        if len(args.check) > 1 else None)
        failures = check(CASES, babble, babble_check)
        print(f"checked {len(CASES)} cases: {failures} with problems")
        return 1 if failures else 0
    return 0


POOLS = {
    "nouns": """
        dog cat farmer teacher river mountain lantern engine violin garden
        sailor baker village kettle window doctor library raven blanket harbor
        orchard thief captain tower bicycle letter shadow island merchant clock
        wizard meadow student ladder poet bridge storm mirror painter kingdom
        fox carpenter candle penguin man youth world area child boy place state
        friend side field soldier house girl woman surface end door room
        position wife home officer city cell spirit system tree ground horse
        plant mother wall road earth office picture center street product
        fellow father town direction art car region scene source husband corner
        piece floor shelter sun employee bed comrade character top kid building
        site son manager ship sky farm lieutenant bank structure ball coffee
        hall author artist edge kitchen brother neighborhood writer grass
        device sea plane front flower hotel machine block district worker box
        chair camp facility roof parent flag tube spot hill county companion
        guy agent stone colonel feed apartment fence president store stream
        moon coat bird hat dinner bottle hero director lady soul reader citizen
        instrument secretary detective painting valley shoe sheet pond guest
        train candidate hospital customer pocket wagon player composer owner
        host desk leader cup daughter station hen holder neighbor sketch papa
        wire wing apparatus planet camera barn bedroom pa king milk bar pool
        queen cow porch coast rock leaf egg meal park snake guard specialist
        truck sister historian bee observer coach salesman trend cop dress
        shell telephone strip recording professor laboratory gate seat stick
        entrance shore pitcher musician factory bench basement hut stockholder
        seed plate root wheel baby frame master driver photograph tent
        landscape editor collage fish cloth origin release philosopher suit bag
        jacket residence horizon antenna psychologist suburb producer linguist
        sidewalk bunk vehicle star tip automobile lawyer shirt slope partner
        barrel nest plug champion studio stranger stall avocado fruit cap boat
        actor universe tie missile lamp saddle lawn horn mouse boot beach
        button employer supper foe addition string orbit railroad politician
        route engineer witness honey clergyman commander phone rider maid
        applicant spectator cafeteria bumblebee fabric bell territory screen
        speaker dish knife victim tape canvas ceiling sculpture prisoner
        breakfast lunch highway vase garage teenager tray lagoon watercolor
        canteen steeple opening post belt hay boss dwelling receiver envelope
        carrier policeman radar pottery crest disc cannon shower collector
        proprietor doorway suitcase pipe theater setting shop piano heel
        minister fan tank thermometer trail client fighter consumer businessman
        reporter mate taxpayer deputy antagonist shutter apprentice
        investigator settler camper trooper layer judge beef architect track
        deck soap rice sword lock theologian trap barrier governor pen surgeon
        mayor rabbit servant educator chimney sergeant pupil gentleman clerk
        therapist analyst cowboy parlor banker rag listener cellar pastor
        corridor gadget orange port card insect ocean bow bat
    """.split(),
    "adjectives": """
        red quiet ancient curious tired golden clumsy brave gentle hollow
        bright muddy silent restless tiny enormous patient rusty wooden
        cheerful lonely clever crooked velvet frozen sleepy new great little
        good small old long important large different big early local young low
        dark true open strong full real hard clear religious normal close short
        single blue tall public common complete modern right basic difficult
        political deep wide strange fine bad effective free poor loud gray cold
        recent federal happy personal serious impossible light natural physical
        private thin wild wrong sharp proper successful southern essential warm
        soft regular empty western independent firm distant active professional
        obvious solid sudden appropriate bitter busy ordinary significant quick
        usual green pale popular fresh domestic moral cool reasonable central
        concerned rich positive friendly nice tremendous complex typical
        beautiful international interesting vague funny traditional unusual
        safe interested sweet brilliant familiar rural fixed straight
        commercial extreme future powerful valuable practical useful pure
        pretty northern narrow organic clean careful prominent fair eager grim
        liquid flat legal famous rapid negative rough superior weak extensive
        democratic intense tough sensitive blind profound dry nuclear brief
        healthy comfortable calm convenient formal dramatic angry residential
        honest mysterious smooth married perfect unknown isolated sick
        excellent odd competitive visible secret advanced impressive liberal
        proud smart creative severe delicate faint exciting swift innocent
        terrible wise remarkable peculiar extraordinary surprised uneasy female
        round double intellectual steady vigorous hidden vivid ambiguous fierce
        helpful awful wonderful mechanical minor confused
    """.split(),
    "verbs": """
        sees finds carries paints follows admires chases repairs builds watches
        remembers questions borrows greets ignores describes hides visits
        measures steals answers guards pushes forgets teaches catches rescues
        has makes takes gets shows hears provides includes writes calls plays
        brings needs meets reaches receives serves develops leads adds pays
        loses produces causes opens offers changes sends contains creates
        spends obtains reduces drives raises covers establishes studies faces
        draws represents seeks wears wins presents expresses chooses joins
        recognizes removes prevents drops forms attends closes sings supports
        discusses treats bears loves operates mentions reflects conducts saves
        improves compares approaches contributes swings extends pulls suffers
        files encourages performs avoids handles shares affects misses reveals
        gains marks replaces selects controls supplies crosses names lifts
        collects demonstrates publishes identifies charges fits issues
        separates hates delivers checks presses adopts confronts tests engages
        protects limits defines bends lists gathers accomplishes counts
        attracts opposes illustrates signs preserves arranges climbs acquires
        divides occupies adjusts defends promotes examines trains displays aids
        submits sweeps fixes shifts locates perceives constructs solves retains
        earns hires approves views bursts interprets survives exceeds sponsors
        lacks clears releases accompanies invites exercises addresses honors
        guides washes overcomes furnishes encounters waves pursues pours quotes
        searches tears smells attaches brushes alters commits persuades
        organizes assembles deserves installs influences stores exhibits
        explodes justifies appreciates secures schedules composes launches
        excludes transforms judges transfers favors commands resists multiplies
        practices converts pleases locks assists strengthens blames reviews
        resolves translates
    """.split(),
    "adverbs": """
        slowly quietly suddenly often boldly carefully eagerly gently rarely
        happily secretly barely never calmly proudly nearly quickly rapidly
        easily softly properly readily sharply strongly firmly swiftly
        automatically thoroughly successfully deliberately vaguely openly
        lightly desperately loudly thoughtfully accurately dimly furiously
        freely hastily differently dramatically adequately stiffly
        satisfactorily anxiously loosely safely beautifully neatly correctly
        radically angrily prominently madly impatiently vigorously harshly
        blindly nicely unconsciously heartily nervously reluctantly sincerely
        coldly frantically grimly tightly brilliantly smoothly pleasantly
        conspicuously conclusively solemnly conveniently bitterly politely
        silently vividly visibly irritably briskly flatly gravely coolly
        helpfully wearily intensely actively extensively uniformly gracefully
        rigidly narrowly consciously fiercely hopelessly idly humbly dearly
        arbitrarily tentatively awkwardly fondly relentlessly drastically dully
        busily mercifully ominously patiently apologetically comprehensively
        feverishly uneasily spontaneously persistently
    """.split(),
    "articles": """
        the every one this that my your his her our their no
    """.split(),
    "prepositions": """
        on under behind near across beyond beside through over into with
        without against among between toward around inside past along
    """.split(),
    "conjunctions": """
        and but so while because or yet although though when whenever after
        before since until unless whereas
    """.split(),
}


if __name__ == "__main__":
    sys.exit(main())
