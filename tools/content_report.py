#!/usr/bin/env python3
"""Reachability and balance report of the game tables.

Usage: python3 tools/content_report.py [DATA_DIR] [--atlas ATLAS_DIR] [--quiet]

Prints what every pack deals by stage, what each producer and beast is worth, and the food and
card-limit curve of the years; then checks the content as a player meets it:

  * every item can be had from the first pack on (packs, producers, loot, visitors, recipes);
  * every item is good for something (eaten, worked, used in a recipe, fought for loot ...);
  * every recipe's cards can be stacked under the downType rules, humans at the bottom, and the
    stack of exactly those cards runs that recipe and no other (boost, then crafting, then special);
  * every pack kind has rows at its first purchase and deals less than its price in sale value;
  * every res and card frame exists in the atlases;
  * the fixed IDs are in their roles and the years cover at least fifty years.

Exits 1 when any check fails, listing every fault.
"""
import csv
import itertools
import json
import os
import sys
from collections import Counter

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

HUMAN, FOOD, PRODUCER, ENEMY = 101, 301, 11, 601
CHILD, PLACEHOLDER = 10100, 10101
FRAMES = ["card1", "card2", "card3", "card4", "card7", "card8", "card9"]


def read(data_dir, table):
    with open(os.path.join(data_dir, table + ".csv"), encoding="utf-8", newline="") as f:
        rows = list(csv.DictReader(f))
    for r in rows:
        for k, v in r.items():
            if v is not None and v.lstrip("-").isdigit() and k not in ("downType", "needspecial", "year",
                                                                     "compose_data", "needIDS"):
                r[k] = int(v)
    return rows


def id_list(text):
    return [] if text == "0" else [int(p) for p in text.split("|")]


class Content:
    def __init__(self, data_dir):
        t = {n: read(data_dir, n) for n in ["Item", "ItemType", "Bag", "BagPrice", "Compose1", "Compose2",
                                            "Compose3", "Output", "Fight", "Task", "Year"]}
        self.t = t
        self.items = {r["ID"]: r for r in t["Item"]}
        self.down = {r["type"]: set(r["downType"].split("|")) if r["downType"] else set() for r in t["ItemType"]}
        self.output = {r["ID"]: r for r in t["Output"]}
        self.fight = {r["ID"]: r for r in t["Fight"]}
        self.faults = []
        self.working = set()  # (table, ID) of the recipes a stack of their cards really runs

    def fault(self, msg):
        self.faults.append(msg)

    def name(self, i):
        return self.items[i]["name"] if i in self.items else "?%d" % i

    def type(self, i):
        return self.items[i]["type"]

    def is_human(self, i):
        return self.type(i) == HUMAN and i != CHILD

    def can_below(self, upper, lower):
        return str(self.type(lower)) in self.down.get(self.type(upper), set())

    # ------------------------------------------------------------ recipe tests, as the game runs them
    def has_need(self, need, ids, need_human):
        work = list(ids)
        if need_human > 0:
            if not work:
                return False
            for k in range(len(work) - 1, -1, -1):
                if self.is_human(work[k]):
                    del work[k]
                    need_human -= 1
            if need_human > 0:
                return False
        if need == "0":
            return True
        have = Counter(work)
        return all(have[i] >= n for i, n in Counter(id_list(need)).items())

    def first_match(self, ids):
        for r in self.t["Compose3"]:
            if self.has_need(r["compose_data"], ids, r["compose_human"]):
                return ("Compose3", r["ID"])
        for r in self.t["Compose1"]:
            if self.has_need(r["compose_data"], ids, r["compose_human"]):
                return ("Compose1", r["ID"])
        for r in self.t["Compose2"]:
            if r["needspecial"] == str(ids[0]) and self.has_need(r["needIDS"], ids, r["needhuman"]):
                return ("Compose2", r["ID"])
        return None

    def row(self, table, rid):
        return next(r for r in self.t[table] if r["ID"] == rid)

    # ------------------------------------------------------------ stacking
    def stack_order(self, top, cards, humans):
        """A top-first order of the cards (top fixed when given) that the downType rules allow, with the
        humans at the bottom; None when there is none."""
        cards = list(cards)
        if top is not None:
            cards.remove(top)
        bottom = [10102] * humans
        seen = set()
        for perm in itertools.permutations(cards):
            if perm in seen:
                continue
            seen.add(perm)
            order = ([top] if top is not None else []) + list(perm) + bottom
            if all(self.can_below(a, b) for a, b in zip(order, order[1:])):
                return order
            if len(seen) > 20000:
                break
        return None

    def recipes(self):
        """(table, ID, product, top or None, cards, humans) for every recipe row."""
        for r in self.t["Compose1"]:
            yield ("Compose1", r["ID"], r["compose_getID"], None, id_list(r["compose_data"]), r["compose_human"])
        for r in self.t["Compose2"]:
            top = int(r["needspecial"])
            need = id_list(r["needIDS"])
            cards = need if top in need else [top] + need
            yield ("Compose2", r["ID"], r["specialway_getID"], top, cards, r["needhuman"])
        for r in self.t["Compose3"]:
            yield ("Compose3", r["ID"], None, None, id_list(r["compose_data"]), r["compose_human"])

    def check_recipes(self, book_lines):
        for table, rid, _, top, cards, humans in self.recipes():
            label = "%s %d" % (table, rid)
            # The book lists the key card, each card of the list and each human, one per label.
            entries = (1 if table == "Compose2" else 0) + len(id_list(self.row(table, rid)["needIDS" if table ==
                       "Compose2" else "compose_data"])) + humans
            if table != "Compose3" and entries > book_lines:
                self.fault("%s: %d ingredients, but the recipe book shows %d" % (label, entries, book_lines))
            order = self.stack_order(top, cards, humans)
            if order is None:
                self.fault("%s: its cards (%s) cannot be stacked with the humans at the bottom" %
                           (label, "、".join(self.name(c) for c in cards)))
                continue
            got = self.first_match(order)
            if got == (table, rid):
                self.working.add(got)
            else:
                self.fault("%s: the stack %s runs %s instead" %
                           (label, "/".join(self.name(c) for c in order), "nothing" if got is None else "%s %d" % got))
        cats = {"Compose1": range(1, 4), "Compose2": range(4, 12)}
        for table, allowed in cats.items():
            for r in self.t[table]:
                if r["type"] not in allowed:
                    self.fault("%s %d: category %d is not one of %s" % (table, r["ID"], r["type"], list(allowed)))
        # A worked place and a lone producer must not be taken over by a recipe.
        for pid, o in self.output.items():
            stack = [pid] if self.type(pid) == PRODUCER else [pid, 10102]
            got = self.first_match(stack)
            if got:
                self.fault("producer %s: the stack %s runs %s %d instead" %
                           (self.name(pid), "/".join(self.name(c) for c in stack), *got))
            if self.type(pid) != PRODUCER and not self.can_below(pid, 10102):
                self.fault("producer %s: a human cannot lie below it" % self.name(pid))

    # ------------------------------------------------------------ reachability
    def sources(self):
        """item -> list of (kind, needs) where needs is the set of items that must be had first."""
        src = {}

        def add(i, how, needs):
            src.setdefault(i, []).append((how, frozenset(needs)))

        for b in self.t["Bag"]:
            add(b["itemID"], "pack", [])
        add(1004, "visitor", [])
        add(1005, "visitor", [])
        for pid, o in self.output.items():
            needs = [pid] if self.type(pid) == PRODUCER else [pid, 10102]
            for k in range(1, 7):
                if o["item%d" % k]:
                    add(o["item%d" % k], "producer %s" % self.name(pid), needs)
        for eid, f in self.fight.items():
            for k in range(1, 4):
                if f["dropID%d" % k] and f["probability%d" % k] > 0:
                    add(f["dropID%d" % k], "loot of %s" % self.name(eid), [eid, 10102])
        for table, rid, product, top, cards, humans in self.recipes():
            if product is not None and (table, rid) in self.working:
                add(product, "%s %d" % (table, rid), set(cards) | ({10102} if humans else set()))
        return src

    def check_reachable(self):
        src = self.sources()
        have = set()
        changed = True
        while changed:
            changed = False
            for i, ways in src.items():
                if i not in have and any(needs <= have for _, needs in ways):
                    have.add(i)
                    changed = True
        first = [b["itemID"] for b in self.t["Bag"] if b["ID"] in (101, 102, 103)]
        for i in first:
            if i not in have:
                self.fault("first pack item %s cannot be had" % self.name(i))
        for i, r in self.items.items():
            if i == PLACEHOLDER:
                continue
            if i not in have:
                self.fault("item %d %s cannot be obtained (sources: %s)" %
                           (i, r["name"], ", ".join(h for h, _ in src.get(i, [])) or "none"))
        return have, src

    def check_used(self):
        used = set()
        for _, _, _, top, cards, _ in self.recipes():
            used |= set(cards)
            if top is not None:
                used.add(top)
        used |= set(self.output) | set(self.fight) | {20201, 20202}
        top_human = max(i for i in self.items if self.type(i) == HUMAN)
        for i, r in self.items.items():
            if i in used or i in (PLACEHOLDER, top_human):
                continue
            if r["type"] in (FOOD, HUMAN):
                continue  # eaten / works
            self.fault("item %d %s is good for nothing: no recipe, producer or loot uses it" % (i, r["name"]))

    # ------------------------------------------------------------ packs, atlases, fixed roles, years
    def check_packs(self, out):
        out.append("== packs: contents by stage (sale value per pack vs price)")
        for p in self.t["BagPrice"]:
            rows = [b for b in self.t["Bag"] if b["type"] == p["type"]]
            if not any(b["stage"] <= 1 for b in rows):
                self.fault("pack %s has no rows at its first purchase" % p["name"])
                continue
            stages = sorted({max(1, b["stage"]) for b in rows})
            out.append("%s (%d) price %d, %d cards, kind %d" % (p["name"], p["ID"], p["price"], p["times"], p["type"]))
            for s in stages:
                cand = [b for b in rows if b["stage"] <= s]
                total = sum(b["weight"] for b in cand)
                ev = sum(b["weight"] * self.sell(b["itemID"]) for b in cand) / total
                out.append("  from purchase %d: %s; mean sale value %.1f x %d = %.1f" % (
                    s, "、".join("%s %d%%" % (self.name(b["itemID"]), round(100 * b["weight"] / total)) for b in cand),
                    ev, p["times"], ev * p["times"]))
                if ev * p["times"] >= p["price"]:
                    self.fault("pack %s from purchase %d sells for %.1f, at least its price %d: stones for nothing" %
                               (p["name"], s, ev * p["times"], p["price"]))

    def sell(self, i):
        return 0 if self.type(i) in (HUMAN, PRODUCER) else self.items[i]["value1"]

    def check_atlas(self, atlas_dir):
        for name, need in (("card", FRAMES),
                           ("icon", sorted({r["res"] for r in self.t["Item"]} | {r["res"] for r in self.t["BagPrice"]}))):
            path = os.path.join(atlas_dir, name + ".json")
            try:
                with open(path, encoding="utf-8") as f:
                    frames = json.load(f)["frames"]
            except (OSError, ValueError, KeyError) as e:
                self.fault("%s: cannot read the atlas index (%s)" % (path, e))
                continue
            if not os.path.exists(os.path.join(atlas_dir, name + ".png")):
                self.fault("%s.png is missing" % name)
            for n in need:
                if n not in frames:
                    self.fault("atlas %s has no picture %s" % (name, n))

    def check_fixed(self):
        def item_type(i, t, role):
            if i not in self.items:
                self.fault("item %d (%s) is missing" % (i, role))
            elif t is not None and self.type(i) != t:
                self.fault("item %d (%s) has type %d, expected %d" % (i, role, self.type(i), t))

        item_type(CHILD, HUMAN, "a human that does not count")
        item_type(PLACEHOLDER, HUMAN, "the book's human")
        for i in (20201, 20202, 1004, 1005, 201, 207, 20101) + tuple(range(30311, 30321)):
            item_type(i, None, "fixed")
        for i in (1001, 1002):
            if i not in self.output:
                self.fault("producer row %d is missing" % i)
            elif self.type(i) == PRODUCER:
                self.fault("producer %d must be worked by a human, not run by itself" % i)
        if sum(1 for i in self.output if self.type(i) == PRODUCER) < 2:
            self.fault("fewer than two self-running producers")
        bags = {b["ID"]: b for b in self.t["Bag"]}
        if 101 not in bags or not self.is_human(bags[101]["itemID"]):
            self.fault("pack row 101 must deal a human")
        if self.t["BagPrice"][0]["ID"] != 101:
            self.fault("pack 101 must be the shop's first row")
        names = [p["name"] for p in self.t["BagPrice"]]
        for n in ["天地玄黄", "道法自然", "珍馐美肴", "仙草灵药", "晶脉华宝", "远行创险", "锤金熔铸"]:
            if n not in names:
                self.fault("the shop lacks the pack %s" % n)
        tasks = {r["ID"] for r in self.t["Task"]}
        for i in range(101, 120):
            if i not in tasks:
                self.fault("task %d is missing" % i)
        ids2 = {r["ID"] for r in self.t["Compose2"]}
        if 3001 not in ids2:
            self.fault("special recipe 3001 is missing")
        if 301 not in {r["ID"] for r in self.t["Compose1"]}:
            self.fault("recipe 301 is missing")
        humans = sorted(i for i in self.items if self.type(i) == HUMAN and i not in (CHILD, PLACEHOLDER))
        if len(humans) < 8:
            self.fault("fewer than eight realms of humans")
        for a, b in zip(humans, humans[1:]):
            if self.items[b]["value2"] <= self.items[a]["value2"]:
                self.fault("realm %s is not stronger than %s" % (self.name(b), self.name(a)))
        if sum(1 for i in self.items if self.type(i) == ENEMY) < 6:
            self.fault("fewer than six demon beasts")

    def check_years(self, out):
        out.append("== years: length, card limit, food per human")
        rows = self.t["Year"]
        if not rows or rows[0]["ID"] != 101:
            self.fault("year row 101 must come first")
        covered = []
        last = None
        for r in rows:
            a, b = (int(x) for x in r["year"].split(";"))
            covered += list(range(a, min(b, 200) + 1))
            out.append("  years %s: %d s, %d cards, eats %d" % (r["year"], r["time"], r["card"], r["satiety"]))
            if last and (r["satiety"] < last["satiety"] or r["card"] < last["card"]):
                self.fault("year row %d lowers the food need or the card limit" % r["ID"])
            last = r
        if sorted(set(covered))[:50] != list(range(1, 51)):
            self.fault("the year rows do not cover years 1 to 50")

    def balance(self, out):
        out.append("== producers: expected yield")
        for pid, o in self.output.items():
            total = sum(o["weight%d" % k] for k in range(1, 7) if o["item%d" % k])
            food = sum(o["weight%d" % k] * self.items[o["item%d" % k]]["value1"] for k in range(1, 7)
                       if o["item%d" % k] and self.type(o["item%d" % k]) == FOOD) / total
            beasts = sum(o["weight%d" % k] for k in range(1, 7)
                         if o["item%d" % k] and self.type(o["item%d" % k]) == ENEMY) / total
            out.append("  %s: every %d s, %d yields; food %.1f per yield, beast %.0f%%" % (
                self.name(pid), o["time"], max(2, o["times"]), food, 100 * beasts))
        out.append("== beasts: attack/hp, and the first realm that beats it in a duel")
        humans = sorted(i for i in self.items if self.is_human(i) and i != PLACEHOLDER)
        for eid in sorted(self.fight):
            e = self.items[eid]
            winner = next((self.name(h) for h in humans if self.duel(self.items[h], e)), "none")
            out.append("  %s %d/%d: %s" % (e["name"], e["value1"], e["value2"], winner))

    @staticmethod
    def duel(h, e):
        # Human strikes every 1.2 s, a beast every 1.5 s; who falls first.
        hits = -(-e["value2"] // max(1, h["value1"]))
        t = 1.2 * hits
        taken = int(t / 1.5) * e["value1"]
        return taken < h["value2"]


def book_lines(layout):
    """How many ingredient labels the recipe book's layout has (8 when the layout is not there)."""
    try:
        with open(layout, encoding="utf-8") as f:
            text = f.read()
    except OSError:
        return 8
    import re
    return len(set(re.findall(r'"PeifangView\.T_peifangIcons(\d+)"', text))) or 8


def main():
    args = [a for a in sys.argv[1:]]
    quiet = "--quiet" in args
    args = [a for a in args if a != "--quiet"]
    atlas = os.path.join(ROOT, "assets", "atlas")
    if "--atlas" in args:
        k = args.index("--atlas")
        atlas = args[k + 1]
        del args[k:k + 2]
    data_dir = args[0] if args else os.path.join(ROOT, "assets", "data")
    c = Content(data_dir)
    out = []
    c.check_fixed()
    c.check_recipes(book_lines(os.path.join(os.path.dirname(os.path.abspath(data_dir)), "layout", "peifang.json")))
    c.check_reachable()
    c.check_used()
    c.check_packs(out)
    c.check_years(out)
    c.check_atlas(atlas)
    c.balance(out)
    if not quiet:
        print("\n".join(out))
    n1, n2, n3 = (len(c.t[t]) for t in ("Compose1", "Compose2", "Compose3"))
    print("== %d items, %d crafting, %d special, %d boost recipes, %d packs, %d years rows" % (
        len(c.items), n1, n2, n3, len(c.t["BagPrice"]), len(c.t["Year"])))
    if c.faults:
        for f in c.faults:
            print("FAULT: " + f)
        print("%d faults" % len(c.faults))
        return 1
    print("content OK")
    return 0


if __name__ == "__main__":
    sys.exit(main())
