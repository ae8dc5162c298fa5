#!/usr/bin/env python3
"""Fails when a public name of the API reference has no documentation.

Doxygen itself warns (and, with WARN_AS_ERROR, fails) for undocumented
functions, macros, variables, typedefs, records and fields, but not for an
enumeration without a name or for the enumerators of one: CK's codes and
limits are mostly such enumerators (enum { CK_kGaugeMax = 1000000 };).
This reads Doxygen's XML output and requires every member of every header
to have a description; an enumerator counts as described by its own
comment or by the comment on its enumeration.

Usage: check_reference.py [--warn-only] XML_DIRECTORY
Prints each undocumented name as "header:line: NAME is not documented"
and exits with 1 when there is one (0 with --warn-only), else prints the
count checked.
"""

import pathlib
import sys
import xml.etree.ElementTree as ElementTree


def described(element):
    """Whether a compound or member carries any description text."""
    for tag in ("briefdescription", "detaileddescription"):
        node = element.find(tag)
        if node is not None and "".join(node.itertext()).strip():
            return True
    return False


def location(element):
    where = element.find("location")
    if where is None:
        return "?"
    return "%s:%s" % (where.get("file"), where.get("line"))


def check(xml_directory):
    missing = []
    checked = 0
    for path in sorted(pathlib.Path(xml_directory).glob("*.xml")):
        if path.name in ("index.xml", "Doxyfile.xml"):
            continue
        compound = ElementTree.parse(path).getroot().find("compounddef")
        if compound is None or compound.get("kind") not in ("file", "struct"):
            continue
        if compound.get("kind") == "file" and not compound.findtext(
                "compoundname").endswith(".h"):
            continue  # the guide, a page of its own
        checked += 1
        if not described(compound):
            missing.append((location(compound),
                            compound.findtext("compoundname")))
        for member in compound.iter("memberdef"):
            checked += 1
            name = member.findtext("name")
            enum_described = described(member)
            if not enum_described and not name.startswith("@"):
                missing.append((location(member), name))
            for value in member.iter("enumvalue"):
                checked += 1
                if not enum_described and not described(value):
                    missing.append((location(member), value.findtext("name")))
    return checked, missing


def main():
    arguments = sys.argv[1:]
    warn_only = arguments[:1] == ["--warn-only"]
    directory = arguments[-1]
    checked, missing = check(directory)
    for where, name in missing:
        print("%s: warning: %s is not documented" % (where, name))
    if checked == 0:
        print("check_reference: no XML found in %s" % directory)
        return 1
    if missing:
        return 0 if warn_only else 1
    print("check_reference: %d documented names" % checked)
    return 0


if __name__ == "__main__":
    sys.exit(main())
