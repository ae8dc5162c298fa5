#!/usr/bin/env python3
"""Doxygen INPUT_FILTER for CK's public headers.

The headers document every name in plain C block comments, written for a
person reading the header. This filter turns those comments into Doxygen
comments on the fly, so the headers themselves stay as they are:

  - the block that opens a file becomes the file's documentation (\\file);
  - a section banner (/* ---- Title ... ---- */) with text under its title
    is added to the file's documentation under that title;
  - a comment on a line of its own becomes the documentation (/** */) of
    the declaration that follows it; when it stands before several
    declarations with no blank line between them (CK_MinTime and
    CK_MaxTime), each of the others gets a copy of it;
  - a comment after a field, an enumerator, a declaration or a #define
    on the same line becomes that name's documentation (/**< */);
  - a comment before a run of #defines that each carry a comment of their
    own (the named rates) becomes the heading and text of a member group
    (\\name, @{ @}) around them, rather than the first one's
    documentation;

Inside a comment, text indented under a line of prose that is not a list
(a table of codes, a bit layout) is kept as it stands (\\verbatim), an
EXAMPLE section's code becomes a code block, a field of a description
("Writes:", "Returns:", "On failure:", "Note:", "Example:", "Service
calls:", "Since:") becomes a paragraph under that title, and characters
that Doxygen would read as commands or HTML are escaped. clang-format switches and
comments after '}' or on other preprocessor lines are left alone.

Every line keeps its number, so Doxygen's warnings point into the header.

Usage (as Doxygen runs it): doxygen_filter.py HEADER  -> filtered text on
standard output.
"""

import re
import sys

BANNER = re.compile(r"^\s*-{8,}\s*$")
HEADING = re.compile(r"^[A-Z][A-Z0-9 ()./,+-]*[A-Z)]$")
LIST_ITEM = re.compile(r"^(\s*)(?:[-+]|\d+\.)\s+\S")
PREPROCESSOR_BREAK = re.compile(r"^\s*#\s*(if|ifdef|ifndef|elif|else|endif|include)\b")
SWITCH = re.compile(r"^/\*\s*(clang-format (on|off)|NOLINT|@[{}])")
AS_WRITTEN = "\0"  # marks a line of a \\verbatim or \\code block
# "Returns: ...", "On failure: ...": a field of a function's description.
LABEL = re.compile(
    r"^(Writes|Returns|On failure|Note|Example|Service calls|Since):\s+(?=\S)")
COLUMNS = re.compile(r"\S {3,}\S")
ESCAPED = re.compile(r"([\\@<>&#%$])")


def find_comments(text):
    """Yields (start, end) of every /* */ comment, skipping // comments and
    string and character literals."""
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("/*", i):
            end = text.find("*/", i + 2)
            end = n if end < 0 else end + 2
            yield i, end
            i = end
        elif text.startswith("//", i):
            nl = text.find("\n", i)
            i = n if nl < 0 else nl
        elif c in "\"'":
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            i = j + 1
        else:
            i += 1


def code_only(text):
    """text with every comment replaced by spaces (newlines kept), and the
    lines of every #else or #elif branch too: the headers give C and C++
    each their own opening of one enumeration, and only one of them
    counts."""
    out = list(text)
    for start, end in find_comments(text):
        for k in range(start, end):
            if out[k] != "\n":
                out[k] = " "
    lines = "".join(out).split("\n")
    branches = []  # per open conditional: whether its first branch is over
    for number, line in enumerate(lines):
        directive = re.match(r"\s*#\s*(\w+)", line)
        word = directive.group(1) if directive else ""
        if word in ("if", "ifdef", "ifndef"):
            branches.append(False)
        elif word in ("else", "elif") and branches:
            branches[-1] = True
        elif word == "endif" and branches:
            branches.pop()
        elif any(branches):
            lines[number] = " " * len(line)
    return "\n".join(lines)


def brace_depths(code):
    """For each offset, how many braces enclose it, not counting the braces
    of extern "C" { ... }."""
    depths = [0] * (len(code) + 1)
    stack = []
    depth = 0
    for k, c in enumerate(code):
        depths[k] = depth
        if c == "{":
            line_start = code.rfind("\n", 0, k) + 1
            is_extern = re.search(r'extern\s+"C"\s*$', code[line_start:k])
            stack.append(not is_extern)
            depth += 1 if not is_extern else 0
        elif c == "}" and stack:
            depth -= 1 if stack.pop() else 0
    depths[len(code)] = depth
    return depths


def escape(line):
    return ESCAPED.sub(r"\\\1", line)


def strip_decoration(lines, trailing):
    """The comment's text lines without '/*', '*/' and the ' * ' margin."""
    body = []
    for k, line in enumerate(lines):
        if k == 0:
            line = line[2:]
        if k == len(lines) - 1:
            line = line[:-2] if line.endswith("*/") else line
        if k > 0:
            stripped = line.lstrip()
            if trailing:
                line = stripped
            elif stripped.startswith("*"):
                line = stripped[1:]
                line = line[1:] if line.startswith(" ") else line
            else:
                line = stripped
        body.append(line.rstrip())
    return body


def indent_of(line):
    return len(line) - len(line.lstrip())


def preformatted(out, body, k, end, opening, closing):
    """Keeps body[k:end] as written, less their common indentation, in a
    block that opens at the end of line k - 1 (so that the block's own lines
    keep their alignment)."""
    margin = min(indent_of(line) for line in body[k:end] if line.strip())
    out[k - 1] += " " + opening
    for j in range(k, end):
        out[j] = AS_WRITTEN + body[j][margin:]
    out[end - 1] += " " + closing


def indented_run(body, k):
    """The end of the run of indented lines (blank lines inside it
    included) that starts at k."""
    end = k
    while end < len(body) and (indent_of(body[end]) >= 2 or (
            not body[end].strip() and end + 1 < len(body) and
            indent_of(body[end + 1]) >= 2 and body[end + 1].strip())):
        end += 1
    return end


def labelled_field(out, body, k, label):
    """A field such as "Returns: ..." with its continuation lines, which
    hang under the text after the label: a titled paragraph (the alias
    ckpar), its deeper-indented lines kept as written. A field whose first
    line already has columns (two names aligned with text) is a table and
    kept as written whole. Returns the line after the field."""
    column = len(label.group(0))
    end = k + 1
    while end < len(body) and body[end].strip() and indent_of(body[end]) >= 2:
        end += 1
    title = "\\ckpar{" + label.group(1) + "}"
    if k > 0 and COLUMNS.search(body[k][column:]):
        body = list(body)
        body[k] = " " * column + body[k][column:]
        out[k - 1] += " " + title
        preformatted(out, body, k, end, "\\verbatim", "\\endverbatim")
        return end
    out[k] = title + " " + escape(body[k][column:])
    j = k + 1
    while j < end:
        if indent_of(body[j]) > column + 1:
            run_end = j
            while run_end < end and indent_of(body[run_end]) > column + 1:
                run_end += 1
            preformatted(out, body, j, run_end, "\\verbatim",
                         "\\endverbatim")
            j = run_end
            continue
        out[j] = escape(body[j].strip())
        j += 1
    return end


def format_body(body, headings):
    """Turns the text lines of a comment into Doxygen text, line for line."""
    out = list(body)
    in_list = False
    section = ""
    k = 0
    while k < len(body):
        line = body[k]
        stripped = line.strip()
        if not stripped:
            in_list = False
            k += 1
            continue
        if headings and HEADING.match(stripped) and indent_of(line) == 0 and (
                k == 0 or not body[k - 1].strip()) and (
                k + 1 == len(body) or not body[k + 1].strip()):
            section = stripped
            out[k] = "<h3>" + escape(stripped) + "</h3>"
            k += 1
            continue
        label = LABEL.match(line)
        if label:
            in_list = False
            k = labelled_field(out, body, k, label)
            continue
        if LIST_ITEM.match(line):
            in_list = True
            out[k] = escape(line)
            k += 1
            continue
        if indent_of(line) >= 2 and not in_list and k > 0:
            # A run of indented lines under prose: kept as written.
            end = indented_run(body, k)
            if section == "EXAMPLE":
                preformatted(out, body, k, end, "\\code", "\\endcode")
            else:
                preformatted(out, body, k, end, "\\verbatim", "\\endverbatim")
            k = end
            continue
        if indent_of(line) == 0:
            in_list = False
        out[k] = escape(line)
        k += 1
    return out


def declarations_after(text, code, depths, offset):
    """The declarations that follow a comment ending at offset, up to a
    blank line, another comment, a preprocessor conditional or the end of a
    block: for each, where a copy of the comment goes (just before it, or
    after a #define's line) and whether a comment already stands on its
    lines."""
    position = offset
    found = []
    first_line = None
    for number, line in enumerate(code[offset:].split("\n")):
        line_start = position
        position += len(line) + 1
        if number == 0:
            if line.strip():
                return []  # code goes on after the comment's end
            continue
        written = text[line_start:line_start + len(line)]
        if not written.strip():
            break
        if not line.strip():
            if SWITCH.match(written.strip()):
                continue  # clang-format off between comment and code
            break  # another comment
        if PREPROCESSOR_BREAK.match(line) or line.strip().startswith("}"):
            break
        if first_line is None:
            first_line = line_start
        if line.strip().startswith("#define"):
            found.append((line_start + len(line.rstrip()), written != line))
            first_line = None
            continue
        for k, c in enumerate(line):
            if c == ";" and depths[line_start + k] == 0:
                end = line_start + k + 1
                commented = text[first_line:end] != code[first_line:end]
                found.append((first_line + indent_of(text[first_line:end]),
                              commented))
                first_line = None
    return found


def one_line(body):
    """A comment's Doxygen text on one line, for a declaration that shares
    it."""
    return " ".join(line.replace(AS_WRITTEN, "").strip() for line in body
                    if line.strip())


def copy_for(text, place, shared):
    """The copy of a shared comment for the declaration at place: after a
    #define's line (a directive must open its line), before anything
    else."""
    line_start = text.rfind("\n", 0, place) + 1
    if text[line_start:place].strip():
        return " /**< " + shared + " */"
    return "/** " + shared + " */ "


def as_comment(opening, body):
    """A Doxygen comment of the text lines body. Lines after the first keep
    a ' * ' margin, which Doxygen strips, so that a line that starts with
    '*' (a pointer: "*frame. Accepted") keeps its star; lines of a verbatim
    or code block, where Doxygen strips nothing, go as written."""
    lines = [body[0]]
    for line in body[1:]:
        if line.startswith(AS_WRITTEN):
            lines.append(line[len(AS_WRITTEN):])
        else:
            lines.append(" * " + line if line else " *")
    return opening + "\n".join(lines) + " */"


def is_define_at(text, place):
    """Whether the declaration at place (as declarations_after gives it) is
    a #define."""
    line_start = text.rfind("\n", 0, place) + 1
    return text[line_start:].lstrip().startswith("#define")


def member_group(text, start, end, body, run):
    """The edits that make the comment text[start:end], which stands before
    a run of #defines each documented on its own line, the heading and text
    of a Doxygen member group around them: its title is the comment's first
    line up to a ':', '.' or '(', and the group closes at the start of the line
    after the run (line numbers stay as they are)."""
    title = re.split(r"[:.(]", body[0].replace(AS_WRITTEN, ""))[0].strip()
    title = title.replace(",", "\\,")
    body = list(body)
    body[0] = "\\ckname{" + title + "} " + body[0]
    last = run[-1][0]
    after = text.find("\n", last)
    after = len(text) if after < 0 else after + 1
    return [(start, end, as_comment("/** ", body) + " /**@{*/"),
            (after, after, "/**@}*/ ")]


def filter_header(text):
    code = code_only(text)
    depths = brace_depths(code)
    edits = []  # (start, end, replacement); end == start for insertions
    seen_file_block = False

    for start, end in find_comments(text):
        raw = text[start:end]
        line_start = text.rfind("\n", 0, start) + 1
        before = code[line_start:start].strip()
        if SWITCH.match(raw):
            continue
        lines = raw.split("\n")

        if not before and not seen_file_block and not text[:start].strip():
            seen_file_block = True
            body = strip_decoration(lines, trailing=False)
            body = format_body(body, headings=True)
            body[0] = "\\file " + body[0].strip()
            edits.append((start, end, as_comment("/** ", body)))
            continue

        body_lines = strip_decoration(lines, trailing=bool(before))
        if not before and body_lines and BANNER.match(body_lines[0]):
            body = [""] + body_lines[1:]
            if body and BANNER.match(body[-1]):
                body[-1] = ""
            title = next((k for k, line in enumerate(body) if line.strip()), None)
            if title is None or not any(
                    line.strip() for line in body[title + 1:]):
                continue  # a title alone says nothing the reference lacks
            formatted = format_body(body, headings=False)
            formatted[title] = "<h3>" + escape(body[title].strip()) + "</h3>"
            edits.append((start, end,
                          as_comment("/** \\file", formatted)))
            continue

        if before:
            is_define = before.startswith("#define")
            if not is_define and (before.startswith("#") or
                                  before.endswith(("{", "}"))):
                continue
            body = [escape(line) for line in body_lines]
            edits.append((start, end, as_comment("/**< ", body)))
            continue

        body = format_body(body_lines, headings=False)
        if depths[start] == 0:
            run = declarations_after(text, code, depths, end)
            if run and all(commented for _, commented in run) and all(
                    is_define_at(text, place) for place, _ in run):
                edits.extend(member_group(text, start, end, body, run))
                continue
        edits.append((start, end, as_comment("/** ", body)))
        if depths[start] == 0:
            # Declarations after the first one that the comment stands
            # before, with no comment of their own, share it.
            shared = one_line(body)
            for place, commented in declarations_after(
                    text, code, depths, end)[1:]:
                if commented:
                    continue
                edits.append((place, place, copy_for(text, place, shared)))

    out = []
    position = 0
    for start, end, replacement in sorted(edits, key=lambda e: (e[0], e[1])):
        out.append(text[position:start])
        out.append(replacement)
        position = end
    out.append(text[position:])
    return "".join(out)


def main():
    with open(sys.argv[1], encoding="utf-8") as header:
        sys.stdout.write(filter_header(header.read()))


if __name__ == "__main__":
    main()
