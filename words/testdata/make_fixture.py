#!/usr/bin/env python3
"""Writes the made-up WordNet database of babble-words' tests.

The files are in WordNet 3.0's own formats (wndb(5WN), cntlist(5WN)), and
hold what the real files do: a data line starts with its byte offset, an
index line lists every synset of its lemma, each word of a synset has an
index line. Editing them by hand breaks the offsets, so edit the synsets
below instead and run this script (python3 make_fixture.py, in this folder).

A synset is (label, lexicographer file, words, pointers, frames, gloss):
the label names the synset in pointers, and is unique; the words are separated by spaces, an adjective's marker written on the
word ("afraid(p)"); a pointer is "SYMBOL LABEL" or "SYMBOL LABEL SOURCE
TARGET" (word numbers); a verb frame is "NUMBER" or "NUMBER WORD". A
lemma's senses come in the order its synsets are written, unless ORDER says
otherwise. COUNTS gives the tagged count of a lemma's senses in a part of
speech, the first sense first.
"""

import os

LICENCE = [
    "  1 A made-up database for the tests of babble-words, in the formats of  ",
    "  2 WordNet 3.0's files (wndb(5WN), cntlist(5WN)). Like WordNet's own, it  ",
    "  3 opens with lines that begin with two spaces, which a reader skips.  ",
]

NOUNS = [
    ("dog", 5, "dog domestic_dog", ["@ animal"], "a domesticated animal kept as a pet"),
    ("cad", 18, "dog cad", [], "a contemptible person"),
    ("animal", 5, "animal beast", [], "a living organism"),
    ("teacher", 18, "teacher instructor", [], "a person whose job is teaching"),
    ("lantern", 6, "lantern", [], "light in a transparent case"),
    ("apple", 20, "apple", [], "fruit with red or yellow or green skin"),
    ("bread", 13, "bread breadstuff", [], "food made from dough of flour or meal"),
    ("time", 28, "time", [], "an instance or single occasion for some event"),
    ("paris", 15, "Paris City_of_Light", [], "the capital and largest city of France"),
    ("icecream", 13, "ice_cream icecream", [], "frozen dessert containing cream"),
    ("xray", 6, "x-ray", [], "a radiogram made by exposing film to X rays"),
    ("implement", 6, "implement arm arms", [], "instrumentation used in an activity"),
    ("glass", 6, "glass drinking_glass", [], "a container for holding liquids"),
    ("bus", 6, "bus autobus", [], "a vehicle carrying many passengers"),
    ("ox", 5, "ox", [], "an adult castrated bull"),
    ("cattle", 5, "cattle kine oxen", [], "domesticated bovine animals as a group"),
    ("varlet", 18, "varlet", [";u archaism"], "a servant"),
    ("boy1", 18, "boy male_child", [], "a youthful male person"),
    ("boy2", 18, "boy", [], "a friendly informal reference to a grown man"),
    ("son", 18, "son boy", [], "a male human offspring"),
    ("boy4", 18, "boy", [";u ethnic_slur", ";u disparagement"], "a slur"),
    ("raccoon", 5, "raccoon racoon coon", [], "an omnivorous mammal"),
    ("chink", 17, "chink crevice", [], "a narrow opening"),
    ("chink2", 18, "Chink", [";u ethnic_slur 1 0"], "a slur"),
    ("coon", 18, "coon", [";u ethnic_slur"], "a slur"),
    ("cop", 18, "cop policeman", [";u slang"], "a member of a police force"),
    ("youngster", 5, "young offspring", [], "any immature animal"),
    ("down", 6, "down down_feather", [], "soft fine feathers"),
    ("screw", 6, "screw", [], "a simple machine of the inclined-plane type"),
    ("midst", 15, "midst", [], "the location of something surrounded by other things"),
    ("ear", 8, "ear", [], "the sense organ for hearing"),
    ("grandmother", 18, "grandmother nan", [";u united_kingdom 2 0"],
     "the mother of your father or mother"),
    ("lorry", 6, "lorry camion", [";u united_kingdom"], "a large truck"),
    ("bacterium", 20, "bacteria bacterium", [], "single-celled organisms"),
    ("germ", 5, "germ", [], "a small organism causing disease"),
    ("equipment", 6, "equipment", [], "things needed for an undertaking"),
    ("mankind", 18, "mankind humanity", [], "all of the living human inhabitants of the earth"),
    ("knife", 6, "knife", ["@ implement"], "edge tool used as a cutting instrument"),
    ("cup", 6, "cup", [],
     "a small open container; \"a cup\"; \"an old cup\"; \"cups\"; \"a good cup and a cup\"; "
     "\"cups and plates\"; \"the cup\"; \"tea cup\"; \"cup handle\"; \"a cup\""),
    ("silk", 6, "silk", [],
     "a smooth cloth; \"silk is good\"; \"warm silk\"; \"pour silk\"; \"silk and honey\"; "
     "\"cold silk\"; \"silk for the tea\"; \"fresh silk\"; \"sour silk\"; \"buy silk\"; "
     "\"a cup of silk\""),
    ("poet", 18, "poet", [],
     "a writer of poems; \"English poet\"; \"French poet\"; \"poet and painter\"; "
     "\"Irish poet\"; \"Welsh poet\"; \"Polish poet\"; \"Greek poet\"; \"Roman poet\"; "
     "\"Danish poet\"; \"Dutch poet\""),
    ("focal_point", 15, "focal_point", [], "a central point"),
    ("focal_length", 28, "focal_length", [], "the distance from a lens to its focus"),
    ("man", 18, "man adult_male", [], "an adult person who is male"),
    ("theater", 6, "theater theatre", [], "a building where plays are shown"),
    ("anaconda", 5, "anaconda", [], "a large snake of South America"),
    ("watch", 6, "watch timepiece", [], "a small clock worn on the wrist"),
    ("numeral", 23, "number numeral", [], "a symbol of a quantity"),
    ("thanks", 10, "thanks", [], "an acknowledgment of a favor"),
    ("ethnic_slur", 10, "ethnic_slur", [], "a offensive term for a group"),
    ("disparagement", 10, "disparagement derogation", [], "a communication that belittles"),
    ("archaism", 10, "archaism archaicism", [], "the use of an archaic expression"),
    ("plural", 10, "plural plural_form", [], "the form of a word that denotes more than one"),
    ("intensifier", 10, "intensifier intensive", [], "a modifier that intensifies"),
    ("slang", 10, "slang cant", [], "informal language"),
    ("obscenity", 10, "obscenity vulgarism", [], "an offensive or indecent word or phrase"),
    ("superlative", 10, "superlative", [], "the superlative form of an adjective"),
    ("united_kingdom", 15, "United_Kingdom UK Britain", [], "a kingdom in western Europe"),
]

VERBS = [
    ("see", 39, "see", [], ["8", "9"], "perceive by sight"),
    ("observe", 39, "watch observe", ["@ see"], ["9", "2"], "look attentively"),
    ("carry", 35, "carry", [], ["8", "21"], "move while supporting"),
    ("play", 33, "play", [], ["9", "2"], "participate in games or sport"),
    ("do", 41, "do perform", [], ["9"], "carry out or perform an action"),
    ("echo", 32, "echo repeat", [], ["8"], "to say again or imitate"),
    ("have", 40, "have have_got hold", [], ["8"], "have or possess"),
    ("be", 42, "be", [], ["6", "7", "8", "9"], "have the quality of being"),
    ("quiz", 32, "quiz", [], ["9"], "examine someone's knowledge of something"),
    ("sleep", 29, "sleep kip slumber", [], ["2"], "be asleep"),
    ("giveup", 40, "give_up surrender", [], ["8"], "give up in the face of defeat"),
    ("pat", 35, "pat tap", [], ["9 1", "2"], "touch lightly and repeatedly"),
    ("greet", 32, "greet salute", [], ["9 1"], "express greetings upon meeting someone"),
    ("amaze", 37, "amaze", [], ["9"], "affect with wonder"),
    ("caddie", 38, "caddie caddy", [], ["9"], "act as a caddie"),
    ("think", 31, "think believe consider", [], ["9", "26"], "judge or regard"),
    ("screw_v", 35, "screw", [], ["8"], "turn like a screw"),
    ("screw2", 35, "screw bang", [";u obscenity"], ["9"], "have sexual intercourse with"),
    ("time_v", 30, "time", [], ["8"], "measure the time of"),
    ("thank", 32, "thank", [], ["9"], "express gratitude to"),
    ("tire", 29, "tire", [], ["8"], "exhaust or make tired"),
    ("give", 40, "give", [], ["14"], "transfer possession of something"),
    ("increase", 30, "increase", [], ["8", "1"], "make bigger or more"),
    ("work", 41, "work", [], ["8", "2"], "exert oneself by doing mental or physical work"),
    ("shout", 32, "shout", [], ["8", "2"], "utter in a loud voice"),
    ("hit", 35, "hit", [], ["9"], "deal a blow to"),
    ("rap", 35, "rap", ["@ hit"], ["9"], "strike sharply"),
    ("seize", 35, "seize clutch", [], ["9"], "take hold of"),
    ("grab", 35, "grab", ["@ seize"], ["9"], "take or grasp suddenly"),
    ("bread_v", 36, "bread", [], ["8"], "cover with bread crumbs"),
]

ADJECTIVES = [
    ("old", 0, "old", [], "having lived for a long time"),
    ("elder", 0, "elder(a) older", ["& old"], "used of the older of two persons"),
    ("young", 0, "young immature", [], "being in the early stage of life"),
    ("chromatic", 0, "chromatic", [], "being or having or characterized by hue"),
    ("red", 0, "red reddish", ["& chromatic"], "of a color at the end of the spectrum"),
    ("afraid", 0, "afraid(p)", [], "filled with fear or apprehension"),
    ("galore", 0, "galore(ip)", ["& chromatic"], "in great numbers"),
    ("former", 0, "former(a)", ["& chromatic"], "referring to the first of two things"),
    ("cardinal", 0, "cardinal", [], "being or denoting a numerical quantity but not order"),
    ("two", 0, "two 2 ii", ["& cardinal"], "being one more than one"),
    ("many", 0, "many", [], "a quantifier that can be used with count nouns"),
    ("several", 0, "several", ["& many"], "of an indefinite number more than 2 or 3"),
    ("presidential", 1, "presidential", [], "relating to a president or presidency"),
    ("political", 1, "political", [], "involving or characteristic of politics"),
    ("personal", 0, "personal", [], "concerning or affecting a particular person"),
    ("own", 0, "own", ["& personal"], "belonging to or on behalf of a specified person"),
    ("quick", 0, "quick speedy", [], "accomplished rapidly"),
    ("happy", 0, "happy", [], "enjoying or showing well-being"),
    ("gentle", 0, "gentle", [], "soft and mild"),
    ("comic", 0, "comic", [], "arousing or provoking laughter"),
    ("dull", 0, "dull", [], "lacking in liveliness or animation"),
    ("true", 0, "true", [], "consistent with fact or reality"),
    ("extreme", 0, "extreme", [], "of the greatest possible degree"),
    ("real", 0, "real existent", [], "being or occurring in fact"),
    ("relative", 0, "relative comparative", [], "estimated by comparison"),
    ("odd", 0, "odd", [], "beyond or deviating from the usual or expected"),
    ("usual", 0, "usual", [], "occurring or encountered in the normal course of events"),
    ("good", 0, "good", [], "having desirable or positive qualities"),
    ("best", 0, "best", [";u superlative", "& good"], "having the most positive qualities"),
    ("great", 0, "great", [], "relatively large in size or number or extent"),
    ("better", 0, "better", ["& good"], "superior to another in excellence"),
    ("greatest", 0, "greatest", ["& great"], "highest in quality"),
    ("modest", 0, "modest", [], "not large but sufficient in size or amount"),
    ("given", 0, "given", ["& usual"], "acknowledged as a supposition"),
    ("increased", 0, "increased", ["& great"], "made greater in size or amount"),
    ("tired", 0, "tired", ["& old"], "depleted of strength or energy"),
    ("up", 0, "up", [], "being or moving higher in position"),
    ("damn", 0, "damn damned", [], "used as expletives"),
    ("focal", 0, "focal", [],
     "having or localized centrally at a focus; \"focal point\"; \"focal length\"; "
     "\"a focal point\"; \"the focal length\"; \"focal point\""),
    ("different", 0, "different", [], "unlike in nature or quality"),
]

ADVERBS = [
    ("quickly", 2, "quickly rapidly", ["\\ quick"], "with rapid movements; \"he works quickly\""),
    ("happily", 2, "happily", ["\\ happy"], "1) in a joyous manner; \"they shouted happily\""),
    ("gently", 2, "gently", ["\\ gentle"], "in a gentle manner; \"she pats the dog gently\""),
    ("comically", 2, "comically", ["\\ comic"], "in a comic way; \"comically he plays\""),
    ("truly", 2, "truly", ["\\ true"], "in a truthful manner; \"the man echoes it truly\""),
    ("dully", 2, "dully", ["\\ dull"], "in a dull manner; \"she carries it dully\""),
    ("differently", 2, "differently", ["\\ different"],
     "in another and different manner; \"you will think differently\""),
    ("extremely", 2, "extremely exceedingly", ["\\ extreme"],
     "to a high degree or extent (in a manner of speaking)"),
    ("greatly", 2, "greatly", ["\\ great"], "to a great extent; in a great manner"),
    ("often", 2, "frequently often", [], "many times at short intervals"),
    ("early", 2, "early", [], "at or near the beginning of a period of time"),
    ("really", 2, "really", [";u intensifier", "\\ real"], "in fact (used as an intensifier)"),
    ("up_r", 2, "up upwards", [], "spatially or metaphorically from a lower to a higher level"),
    ("downward", 2, "down downwards", [], "spatially or metaphorically from a higher to a lower level"),
    ("relatively", 2, "relatively comparatively", ["\\ relative"],
     "in a relative manner; \"he works relatively\""),
    ("usually", 2, "usually", ["\\ usual"], "under normal conditions, always, not far away"),
    ("oddly", 2, "oddly", ["\\ odd"], "it is odd that (not in a manner); \"oddly, he stayed\""),
    ("politically", 2, "politically", ["\\ political"], "in a political manner"),
]

ORDER = {
    ("n", "boy"): ["boy1", "boy2", "son", "boy4"],
}

COUNTS = {
    "n": {"apple": [3], "arms": [6], "boy": [5], "bread": [3], "bus": [2], "coon": [1],
          "cop": [1], "dog": [10, 2], "down": [2], "glass": [2], "midst": [3], "ox": [1],
          "paris": [9], "screw": [1], "teacher": [11], "time": [50], "implement": [4],
          "young": [7], "ear": [2], "varlet": [1], "grandmother": [4], "nan": [1],
          "lorry": [2], "bacteria": [2], "bacterium": [3], "germ": [2], "equipment": [5],
          "mankind": [3], "knife": [3], "man": [12], "theater": [2], "theatre": [1],
          "anaconda": [1], "watch": [3], "number": [40], "thanks": [9], "chink": [3], "icecream": [1],
          "ice_cream": [2], "cattle": [2], "oxen": [1], "raccoon": [1], "silk": [4],
          "poet": [3], "cup": [1]},
    "v": {"be": [40], "carry": [8], "do": [20], "echo": [1], "give_up": [3], "have": [25],
          "pat": [5], "observe": [2], "play": [8], "quiz": [1], "screw": [1, 2],
          "see": [30], "sleep": [9], "tap": [4], "think": [12], "watch": [7],
          "caddie": [1], "caddy": [1], "time": [2], "thank": [3], "tire": [1], "give": [50],
          "increase": [20], "bread": [1], "work": [10], "shout": [2], "hit": [6],
          "rap": [5], "seize": [4], "grab": [3], "greet": [3], "salute": [1],
          "amaze": [2]},
    "a": {"afraid": [8], "comic": [2], "elder": [1], "extreme": [1], "dull": [6],
          "gentle": [2], "happy": [4], "many": [40], "old": [20], "own": [15],
          "presidential": [2], "political": [3], "quick": [3], "real": [7], "red": [5],
          "relative": [1], "several": [9], "true": [6], "two": [30], "young": [108],
          "galore": [1], "former": [4], "cardinal": [1], "usual": [2], "odd": [3], "good": [30],
          "best": [9], "better": [5], "great": [25], "greatest": [2], "modest": [1], "given": [4],
          "increased": [2], "tired": [3], "up": [1], "damn": [2], "personal": [3],
          "focal": [3], "different": [9]},
    "r": {"comically": [1], "down": [20], "early": [4], "extremely": [3], "dully": [4],
          "gently": [2], "happily": [2], "often": [9], "quickly": [5], "really": [10],
          "relatively": [2], "truly": [3], "up": [12], "usually": [6], "politically": [1], "oddly": [2], "greatly": [2],
          "differently": [2]},
}

EXCEPTIONS = {
    "noun.exc": ["geese goose", "mice mouse", "oxen ox", "bacteria bacterium"],
    "verb.exc": ["caddies caddie caddy", "gasses gas", "given give", "has have", "is be",
                 "quizzes quiz", "was be", "went go"],
    "adj.exc": ["best good well", "better good well", "elder old", "greater great",
                "older old"],
}

# The word lists, by file: SCOWL's own names; the sizes above 35 and the
# British list are there to show that they are not read.
WORD_LISTS = {
    "english-words.10": "animal animals better boy boys dog dogs down glass glasses good great man men old "
                        "red see sees time times watch watches young",
    "english-words.20": "apple apples bread breads bus buses cop cops ear ears equipment germ "
                        "germs grandmother grandmothers happy knife knives lantern lanterns "
                        "mankind nan nans number numbers ox oxen teacher teachers thanks "
                        "implement implements silk silks poet poets cup cups",
    "english-words.35": "afraid arms bacteria bacterium comic comically be caddie caddies "
                        "caddy cardinal carry coon coons damn do does echo echoes elder "
                        "extreme extremely dull dully galore gentle gently given greatest "
                        "happily have has pat pats icecream increase increased is midst "
                        "modest often early observe observes play plays political "
                        "politically presidential quick quickly quiz quizzes raccoon raccoons real "
                        "really relative relatively screw screws several sleep tap tire "
                        "tired true truly two up usual usually chink chinks odd oddly greatly varlet paris many own thank "
                        "think give former personal best downward focal differently hit rap seize "
                        "grab work shout greet greets salute salutes amaze amazes",
    "american-words.10": "",
    "american-words.20": "theater theaters",
    "american-words.35": "",
    "english-words.50": "anaconda anacondas",
    "british-words.20": "theatre theatres lorry lorries",
}

PARTS = {"n": ("noun", NOUNS), "v": ("verb", VERBS), "a": ("adj", ADJECTIVES),
         "r": ("adv", ADVERBS)}
TYPES = {"n": "1", "v": "2", "a": "3", "r": "4"}


def lemma_of(word):
    return word.split("(")[0].lower()


def main():
    # Offsets are of fixed width, so a line's length does not depend on them:
    # lay each data file out with the licence first.
    offsets = {synset[0]: 0 for _, synsets in PARTS.values() for synset in synsets}
    for pos, (_, synsets) in PARTS.items():
        at = sum(len(line) + 1 for line in LICENCE)
        for synset in synsets:
            offsets[synset[0]] = at
            at += len(data_line(pos, synset, offsets)) + 1
    for pos, (name, synsets) in PARTS.items():
        lines = LICENCE + [data_line(pos, s, offsets) for s in synsets]
        write("data." + name, lines)
        write("index." + name, LICENCE + index_lines(pos, synsets, offsets))
    counts = []
    for pos, lemmas in COUNTS.items():
        for lemma, senses in lemmas.items():
            for number, count in enumerate(senses, 1):
                counts.append("%s%%%s:00:00:: %d %d" % (lemma, TYPES[pos], number, count))
    write("cntlist.rev", sorted(counts))
    for name, lines in EXCEPTIONS.items():
        write(name, lines)
    for name, words in WORD_LISTS.items():
        write("scowl/" + name, sorted(words.split()))


def synset_type(pos, synset):
    if pos != "a":
        return pos
    return "s" if any(p.startswith("& ") for p in synset[3]) else "a"


def data_line(pos, synset, offsets):
    if pos == "v":
        label, lex, words, pointers, frames, gloss = synset
    else:
        label, lex, words, pointers, gloss = synset
        frames = None
    words = words.split()
    fields = ["%08d" % offsets[label], "%02d" % lex, synset_type(pos, synset), "%02x" % len(words)]
    for word in words:
        fields += [word, "0"]
    fields.append("%03d" % len(pointers))
    for pointer in pointers:
        symbol, target, *ends = pointer.split()
        source, goal = (int(ends[0]), int(ends[1])) if ends else (0, 0)
        target_pos = parts_of_label(target)
        letter = target_pos if target_pos != "a" else synset_type("a", find(target))
        fields += [symbol, "%08d" % offsets[target], letter, "%02x%02x" % (source, goal)]
    if frames is not None:
        fields.append("%02d" % len(frames))
        for frame in frames:
            number, *word = frame.split()
            fields += ["+", "%02d" % int(number), "%02x" % (int(word[0]) if word else 0)]
    return " ".join(fields) + " | " + gloss + "  "


def parts_of_label(label):
    for pos, (_, synsets) in PARTS.items():
        if any(s[0] == label for s in synsets):
            return pos
    raise KeyError(label)


def find(label):
    for _, synsets in PARTS.values():
        for synset in synsets:
            if synset[0] == label:
                return synset
    raise KeyError(label)


def index_lines(pos, synsets, offsets):
    senses = {}
    for synset in synsets:
        for word in synset[2].split():
            senses.setdefault(lemma_of(word), []).append(synset)
    lines = []
    for lemma in sorted(senses):
        order = ORDER.get((pos, lemma))
        listed = [find(label) for label in order] if order else senses[lemma]
        symbols = sorted({p.split()[0] for s in listed for p in s[3]})
        tagged = sum(1 for c in COUNTS.get(pos, {}).get(lemma, []) if c > 0)
        fields = [lemma, pos, str(len(listed)), str(len(symbols))] + symbols
        fields += [str(len(listed)), str(tagged)] + ["%08d" % offsets[s[0]] for s in listed]
        lines.append(" ".join(fields) + "  ")
    return lines


def write(name, lines):
    os.makedirs(os.path.dirname(name) or ".", exist_ok=True)
    with open(name, "w", newline="\n") as file:
        file.write("".join(line + "\n" for line in lines))


if __name__ == "__main__":
    main()
