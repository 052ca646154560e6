"""Stand-ins for babble-check, to show that evaluate.py measures what it says.

Each takes babble-check's command line. With --fix it rewrites each FILE in
its own way, and nothing else; without --fix it hands the whole command line
over to the real babble-check: $BABBLE_CHECK_REAL, or else the release build
of this checkout, build/release/check/babble-check.
"""

import os
import sys
from pathlib import Path

CORPUS = Path(__file__).resolve().parent.parent
CHECKOUT = CORPUS.parents[2]


def real_checker():
    return os.environ.get("BABBLE_CHECK_REAL") or str(
        CHECKOUT / "build" / "release" / "check" / "babble-check")


def meant(data):
    """The meant list of the corpus file that holds data, or data itself
    when none does."""
    for original in sorted(CORPUS.glob("*.txt")):
        if not original.name.endswith(".meant.txt") and \
                original.read_bytes() == data:
            return original.with_name(original.stem + ".meant.txt") \
                .read_bytes()
    print("standin: no corpus file holds these bytes", file=sys.stderr)
    return data


def without_last_token(data):
    """data with its last whitespace-separated token taken out: the last
    list, if it loaded right, is now a word short."""
    body = data.rstrip(b" \t\n\v\f\r")
    cut = max(body.rfind(c) for c in b" \t\n\v\f\r")
    return body[:cut + 1] + data[len(body):]


def run(fix):
    """fix(data, unsafe) gives the bytes --fix writes."""
    args = sys.argv[1:]
    if "--fix" not in args:
        checker = real_checker()
        os.execv(checker, [checker] + args)
    unsafe = "--unsafe-fixes" in args
    for name in (a for a in args if not a.startswith("-") or a == "-"):
        path = Path(name)
        path.write_bytes(fix(path.read_bytes(), unsafe))
    return 0
