#!/usr/bin/env python3
"""Measures babble-check's fixes on the corpus of faulty word lists.

usage: evaluate.py [-v] BABBLE_CHECK BABBLE [CORPUS_DIR]

For each NAME.txt in CORPUS_DIR (this script's folder by default) that has a
NAME.meant.txt beside it, the list its writer meant, it runs
`BABBLE_CHECK --fix FILE` and `BABBLE_CHECK --fix --unsafe-fixes FILE`, each
on a fresh copy in a fresh temporary directory, and loads the original, the
meant list and both fixed files into BABBLE, which prints what it loaded.
What counts is that report, the seven lists exactly as babble loads them,
never the bytes of the files: a fix may lay a list out as it likes.

It records whether babble loads exactly the meant lists after the unsafe
fixes, whether BABBLE_CHECK then exits 0 on that file, and, for each list the
original already loaded as meant, whether `--fix` alone kept it so (a list it
broke is a regression). It prints a line per file, then the two figures and
the regressions, and exits 1 when either figure is under 90 % or a safe fix
regressed a list, or when a program hung, died of a signal or printed no
report it can read on some file; 0 otherwise, and 2 when it cannot run at all.
"""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

# babble's report: a heading "COUNT LABEL" per category, in this order.
CATEGORIES = ("nouns", "adjectives", "verbs", "adverbs", "articles",
              "prepositions", "conjunctions")
LABELS = tuple(name.capitalize().encode() for name in CATEGORIES)

# Each figure must reach this share of the corpus.
THRESHOLD_PERCENT = 90

# Neither program should take more than a blink on a file of this size; a
# run this long has hung.
TIMEOUT_SECONDS = 60

MEANT_SUFFIX = ".meant.txt"


class RunError(Exception):
    """A program hung, died of a signal, or printed no report we can read."""


class ReportError(Exception):
    """babble's standard output is not the report it must print."""


def parseReport(out):
    """Returns the seven (count, words) pairs babble's report shows.

    Every line, the headings included, ends in CR LF, and a tab ends the
    report. Words never hold CR, LF or a space (all three are whitespace to
    babble's reader), so a split at CR LF is exact, and a word is taken by
    its place alone, whatever it holds.
    """
    if not out.endswith(b"\t"):
        raise ReportError("the report does not end in a tab")
    lines = out[:-1].split(b"\r\n")
    if lines.pop() != b"":
        raise ReportError("the last line of the report does not end in CR LF")
    lists = []
    at = 0
    for label in LABELS:
        if at == len(lines):
            raise ReportError(f"no heading for {label.decode()}")
        count_text, space, rest = lines[at].partition(b" ")
        digits = count_text[1:] if count_text.startswith(b"-") else count_text
        if not space or rest != label or not digits.isdigit():
            raise ReportError(f"line {at + 1} is not the heading of "
                              f"{label.decode()}: {lines[at]!r}")
        count = int(count_text)
        at += 1
        words = lines[at:at + max(count, 0)]
        if len(words) < count:
            raise ReportError(f"{label.decode()}: {count} words promised, "
                              f"{len(words)} given")
        at += len(words)
        lists.append((count, tuple(words)))
    if at != len(lines):
        raise ReportError(f"{len(lines) - at} lines after the last category")
    return lists


def run(argv, cwd):
    """Runs a program in cwd; returns (exit status, standard output)."""
    try:
        done = subprocess.run(argv, cwd=cwd, stdin=subprocess.DEVNULL,
                              stdout=subprocess.PIPE,
                              stderr=subprocess.DEVNULL,
                              timeout=TIMEOUT_SECONDS)
    except subprocess.TimeoutExpired:
        raise RunError(f"{Path(argv[0]).name} ran for more than "
                       f"{TIMEOUT_SECONDS} s")
    if done.returncode < 0:
        raise RunError(f"{Path(argv[0]).name} died of signal "
                       f"{-done.returncode}")
    return done.returncode, done.stdout


def load(babble, data):
    """The seven lists babble loads from data as its input.txt."""
    with tempfile.TemporaryDirectory(prefix="babble-load-") as tmp:
        Path(tmp, "input.txt").write_bytes(data)
        _, out = run([babble], tmp)
        return parseReport(out)


def fix(babble_check, data, options):
    """The file babble-check leaves after `--fix` with options, the status
    of that run, and the status it then exits with on the fixed file when
    run to check it alone."""
    with tempfile.TemporaryDirectory(prefix="babble-fix-") as tmp:
        path = Path(tmp, "input.txt")
        path.write_bytes(data)
        fix_status, _ = run([babble_check, "--fix", *options, "input.txt"],
                            tmp)
        fixed = path.read_bytes()
        status, _ = run([babble_check, "input.txt"], tmp)
        return fixed, fix_status, status


def shown(word, limit=60):
    """A word as Python writes bytes, cut after limit bytes."""
    text = repr(word[:limit])[1:]
    return text + "..." if len(word) > limit else text


def differences(got, meant):
    """One phrase per category where got differs from meant."""
    found = []
    for name, (got_count, got_words), (meant_count, meant_words) in zip(
            CATEGORIES, got, meant):
        if got_count != meant_count:
            found.append(f"{name}: count {got_count}, meant {meant_count}")
            continue
        for index, (a, b) in enumerate(zip(got_words, meant_words)):
            if a != b:
                found.append(f"{name}: word {index + 1} is {shown(a)}, "
                             f"meant {shown(b)}")
                break
    return found


class Outcome:
    """What the fixes made of one file of the corpus."""

    def __init__(self, name):
        self.name = name
        self.meant_after_unsafe = False
        self.clean_after_unsafe = False
        self.check_status = None
        self.fix_failures = []   # the runs of --fix that exited 2 or more
        self.regressed = []      # categories --fix broke
        self.kept = 0            # lists the original loaded right
        self.unsafe_diffs = []   # how the unsafe result misses the meant one
        self.error = None


def evaluate(babble_check, babble, original_path, meant_path):
    outcome = Outcome(original_path.name)
    try:
        original_data = original_path.read_bytes()
        original = load(babble, original_data)
        meant = load(babble, meant_path.read_bytes())

        safe_data, fix_status, _ = fix(babble_check, original_data, [])
        if fix_status >= 2:
            outcome.fix_failures.append(f"--fix exited {fix_status}")
        safe = load(babble, safe_data)
        for name, before, after, wanted in zip(CATEGORIES, original, safe,
                                               meant):
            if before == wanted:
                outcome.kept += 1
                if after != wanted:
                    outcome.regressed.append(name)

        unsafe_data, fix_status, status = fix(babble_check, original_data,
                                              ["--unsafe-fixes"])
        if fix_status >= 2:
            outcome.fix_failures.append(
                f"--fix --unsafe-fixes exited {fix_status}")
        unsafe = load(babble, unsafe_data)
        outcome.meant_after_unsafe = unsafe == meant
        outcome.unsafe_diffs = differences(unsafe, meant)
        outcome.check_status = status
        outcome.clean_after_unsafe = status == 0
    except (RunError, ReportError, OSError) as error:
        outcome.error = str(error)
    return outcome


def describe(outcome, width, verbose):
    if outcome.error:
        return f"{outcome.name:<{width}}  error: {outcome.error}"
    kept = outcome.kept - len(outcome.regressed)
    parts = [
        "unsafe: " + ("meant" if outcome.meant_after_unsafe
                      else "NOT MEANT"),
        f"then exits {outcome.check_status}",
        f"safe: kept {kept} of {outcome.kept}"
        + "".join(f", BROKE {name}" for name in outcome.regressed),
    ] + outcome.fix_failures
    line = f"{outcome.name:<{width}}  " + "; ".join(parts)
    if verbose and outcome.unsafe_diffs:
        line += "".join(f"\n    {d}" for d in outcome.unsafe_diffs)
    return line


def percent(part, whole):
    return f"{100 * part / whole:.1f} %"


def pairs(corpus):
    """(NAME.txt, NAME.meant.txt) for every NAME.txt that has its meant list,
    in name order; a file without its partner is reported and left out."""
    found = []
    for path in sorted(corpus.glob("*.txt")):
        if path.name.endswith(MEANT_SUFFIX):
            partner = path.with_name(path.name[:-len(MEANT_SUFFIX)] + ".txt")
            if not partner.exists():
                print(f"evaluate.py: {path.name} has no {partner.name}; "
                      f"left out", file=sys.stderr)
            continue
        meant = path.with_name(path.stem + MEANT_SUFFIX)
        if meant.exists():
            found.append((path, meant))
        else:
            print(f"evaluate.py: {path.name} has no {meant.name}; left out",
                  file=sys.stderr)
    return found


def program(parser, text):
    path = shutil.which(text) if os.sep not in text else text
    if path is None or not os.access(path, os.X_OK) or os.path.isdir(path):
        parser.error(f"{text}: not an executable program")
    return os.path.abspath(path)


def main():
    parser = argparse.ArgumentParser(
        prog="evaluate.py",
        description="Measure babble-check's --fix and --unsafe-fixes on a "
        "corpus of faulty word lists, each beside the list its writer meant.")
    parser.add_argument("babble_check", metavar="BABBLE_CHECK")
    parser.add_argument("babble", metavar="BABBLE")
    parser.add_argument("corpus", metavar="CORPUS_DIR", nargs="?",
                        default=Path(__file__).resolve().parent, type=Path)
    parser.add_argument("-v", "--verbose", action="store_true",
                        help="say where each file missed the meant lists")
    args = parser.parse_args()
    babble_check = program(parser, args.babble_check)
    babble = program(parser, args.babble)
    if not args.corpus.is_dir():
        parser.error(f"{args.corpus}: not a directory")
    found = pairs(args.corpus)
    if not found:
        parser.error(f"{args.corpus}: no NAME.txt beside a NAME.meant.txt")

    width = max(len(original.name) for original, _ in found)
    outcomes = []
    for original, meant in found:
        outcome = evaluate(babble_check, babble, original, meant)
        outcomes.append(outcome)
        print(describe(outcome, width, args.verbose), flush=True)

    total = len(outcomes)
    meant_count = sum(o.meant_after_unsafe for o in outcomes)
    clean_count = sum(o.clean_after_unsafe for o in outcomes)
    regressions = sum(len(o.regressed) for o in outcomes)
    errors = sum(o.error is not None for o in outcomes)
    print()
    print(f"unsafe fixes: {meant_count} of {total} load as meant "
          f"({percent(meant_count, total)}); babble-check exits 0 on "
          f"{clean_count} of {total} ({percent(clean_count, total)})")
    kept = sum(o.kept for o in outcomes)
    print(f"safe fixes: {regressions} regressions in {kept} categories the "
          f"originals loaded as meant")
    if errors:
        print(f"errors: {errors} of {total} files could not be evaluated")
    passed = (meant_count * 100 >= total * THRESHOLD_PERCENT
              and clean_count * 100 >= total * THRESHOLD_PERCENT
              and regressions == 0 and errors == 0)
    return 0 if passed else 1


if __name__ == "__main__":
    sys.exit(main())
