"""Turns a header into tokens, dropping comments and the inactive branches of
preprocessor conditionals.

Only what the reflected declarations need is understood: identifiers, numbers,
string and character literals, punctuation ('::' is one token, '>>' is two
'>' so that nested template arguments close one at a time) and the
preprocessor lines. Conditionals on the editor macros are evaluated; any other
condition is remembered on its tokens so that the parser can refuse reflected
declarations inside it.
"""

import re
from dataclasses import dataclass

from .errors import HeaderToolError

# The stand-in builds the editor: these macros are 1.
KNOWN_MACROS = {"WITH_EDITOR": 1, "WITH_EDITORONLY_DATA": 1}


@dataclass
class Token:
    kind: str  # ident, number, string, char, punct
    text: str
    line: int
    editor_only: bool = False  # inside '#if WITH_EDITORONLY_DATA'
    condition: str = None  # an unevaluated preprocessor condition around it


@dataclass
class Include:
    target: str
    line: int


_TOKEN_RE = re.compile(
    r"""
    (?P<ws>[ \t\r\f\v]+)
  | (?P<newline>\n)
  | (?P<line_comment>//[^\n]*)
  | (?P<block_comment>/\*.*?\*/)
  | (?P<raw_string>(?:u8|u|U|L)?R"(?P<delim>[^(\s]*)\((?:.|\n)*?\)(?P=delim)")
  | (?P<string>(?:u8|u|U|L)?"(?:\\.|[^"\\\n])*")
  | (?P<char>(?:u8|u|U|L)?'(?:\\.|[^'\\\n])+')
  | (?P<ident>[A-Za-z_][A-Za-z_0-9]*)
  | (?P<number>\.?[0-9](?:[eEpP][+-]|[A-Za-z0-9_.'])*)
  | (?P<punct>::|->|&&|\|\||\.\.\.|[{}()\[\]<>;:,=*&~!%^|+\-/.?#])
    """,
    re.VERBOSE | re.DOTALL,
)

_DIRECTIVE_RE = re.compile(r"^[ \t]*#[ \t]*([A-Za-z_]*)(.*)$", re.DOTALL)
_INCLUDE_RE = re.compile(r'^\s*["<]([^">]+)[">]')


class _Branch:
    """One open conditional: whether its current branch is live, whether a
    branch was taken already, and what is known about the condition."""

    def __init__(self, parent_active, value, text, editor_only):
        self.parent_active = parent_active
        self.unknown = value is None
        self.taken = bool(value) or self.unknown
        self.active = parent_active and (bool(value) or self.unknown)
        self.text = text
        self.editor_only = editor_only


def _evaluate(expression):
    """1/0 for a condition made of the known macros, numbers and logical
    operators; None for anything else."""
    text = re.sub(r"//.*|/\*.*?\*/", " ", expression).strip()
    words = re.findall(r"[A-Za-z_][A-Za-z_0-9]*", text)
    for word in words:
        if word == "defined":
            continue
        if word not in KNOWN_MACROS:
            return None
    text = re.sub(r"defined\s*\(\s*([A-Za-z_][A-Za-z_0-9]*)\s*\)", lambda m: "1" if m.group(1) in KNOWN_MACROS else "0", text)
    text = re.sub(r"defined\s+([A-Za-z_][A-Za-z_0-9]*)", lambda m: "1" if m.group(1) in KNOWN_MACROS else "0", text)
    text = re.sub(r"[A-Za-z_][A-Za-z_0-9]*", lambda m: str(KNOWN_MACROS[m.group(0)]), text)
    text = text.replace("&&", " and ").replace("||", " or ")
    text = re.sub(r"!(?!=)", " not ", text)
    if not re.fullmatch(r"[0-9\s()<>=!]*(?:(?:and|or|not)[0-9\s()<>=!]*)*", text):
        return None
    try:
        return 1 if eval(text, {"__builtins__": {}}, {}) else 0  # digits and operators only
    except Exception:
        return None


def _logical_lines(source):
    """Yields (first line number, number of joined lines, text) with backslash
    continuations joined."""
    lines = source.split("\n")
    index = 0
    while index < len(lines):
        start = index
        text = lines[index]
        while text.endswith("\\") and index + 1 < len(lines):
            index += 1
            text = text[:-1] + " " + lines[index]
        yield start + 1, index - start, text
        index += 1


class Lexer:
    def __init__(self, path, source):
        self.path = path
        self.source = source
        self.tokens = []
        self.includes = []
        self.has_pragma_once = False

    def run(self):
        stack = []
        pending = []  # (first line, text) of the code lines of the current run
        in_block_comment = False

        def flush():
            if pending:
                self._lex_code(pending, stack)
                pending.clear()

        for line, extra, text in _logical_lines(self.source):
            if in_block_comment:
                # Lines inside a block comment are never directives.
                in_block_comment = "*/" not in text
                pending.append((line, text))
                continue
            match = _DIRECTIVE_RE.match(text)
            if match:
                flush()
                self._directive(line, match.group(1), match.group(2), stack)
                continue
            # A block comment left open on this line swallows the next ones;
            # they must reach the code lexer together.
            if self._opens_block_comment(text):
                in_block_comment = True
            pending.append((line, text + "\n" * extra))
        flush()
        if stack:
            raise HeaderToolError(self.path, len(self.source.split("\n")), "unterminated preprocessor conditional")
        return self

    @staticmethod
    def _opens_block_comment(text):
        without = re.sub(r'"(?:\\.|[^"\\])*"|//.*|/\*.*?\*/', "", text)
        return "/*" in without

    def _directive(self, line, name, rest, stack):
        active = all(branch.active for branch in stack)
        if name in ("if", "ifdef", "ifndef"):
            expression = rest.strip()
            if name == "ifdef":
                value = 1 if expression in KNOWN_MACROS else None
            elif name == "ifndef":
                # Include guards: assume the guard macro is not defined yet.
                value = 0 if expression in KNOWN_MACROS else 1
            else:
                value = _evaluate(expression)
            is_editor_data = name == "if" and re.fullmatch(r"WITH_EDITORONLY_DATA", expression) is not None
            stack.append(_Branch(active, value, f"#{name} {expression}", is_editor_data))
            return
        if name in ("elif", "else", "endif"):
            if not stack:
                raise HeaderToolError(self.path, line, f"#{name} without #if")
            branch = stack[-1]
            if name == "endif":
                stack.pop()
                return
            if name == "else":
                value = None if branch.unknown else (0 if branch.taken else 1)
            else:
                value = None if branch.unknown else (0 if branch.taken else _evaluate(rest.strip()))
                if value is None:
                    branch.unknown = True
            branch.active = branch.parent_active and (value is None or bool(value))
            branch.taken = branch.taken or bool(value)
            branch.editor_only = False
            branch.text = f"#{name} {rest.strip()}" if name == "elif" else branch.text + " (#else)"
            return
        if not active:
            return
        if name == "include":
            target = _INCLUDE_RE.match(rest)
            if target:
                self.includes.append(Include(target.group(1), line))
        elif name == "pragma" and rest.strip() == "once":
            self.has_pragma_once = True

    def _lex_code(self, pending, stack):
        if not all(branch.active for branch in stack):
            return
        editor_only = any(branch.editor_only for branch in stack)
        unknown = [branch.text for branch in stack if branch.unknown]
        condition = unknown[-1] if unknown else None
        first_line = pending[0][0]
        text = "\n".join(chunk for _, chunk in pending)
        line = first_line
        position = 0
        while position < len(text):
            match = _TOKEN_RE.match(text, position)
            if not match:
                raise HeaderToolError(self.path, line, f"unexpected character {text[position]!r}")
            kind = match.lastgroup
            if kind in ("ident", "number", "string", "char", "punct"):
                self.tokens.append(Token(kind, match.group(kind), line, editor_only, condition))
            elif kind == "raw_string":
                self.tokens.append(Token("string", match.group(kind), line, editor_only, condition))
            line += match.group(0).count("\n")
            position = match.end()


def tokenize(path, source):
    return Lexer(path, source).run()
