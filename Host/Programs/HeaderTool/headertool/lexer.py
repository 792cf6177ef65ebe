"""Splits a C++ header into tokens with their line numbers.

Comments vanish, string and character literals stay whole (so markers inside them are never seen), and
preprocessor directives are taken out of the token stream; only their #include lines are kept, because the
generated header has to be the last include. Regions under "#if 0" are dropped like comments.
"""

import re
from dataclasses import dataclass

from .errors import HeaderError


@dataclass(frozen=True)
class Token:
    text: str
    line: int
    kind: str  # "ident", "number", "string", "char", "punct"


@dataclass(frozen=True)
class Include:
    target: str  # as written, with its quotes or angle brackets
    line: int


@dataclass
class LexedHeader:
    tokens: list
    includes: list


_PUNCTUATORS = ("...", "::", "->", "&&", "||", "==", "!=", "<=", "+=", "-=", "*=", "/=", "|=", "&=", "^=", "++", "--")
_IDENT = re.compile(r"[A-Za-z_][A-Za-z_0-9]*")
_NUMBER = re.compile(r"\.?[0-9](?:[eEpP][+-]|[A-Za-z0-9_.'])*")
_STRING_PREFIX = re.compile(r"(?:u8|u|U|L)?R?\"|(?:u8|u|U|L)?'")
_INCLUDE = re.compile(r"#\s*include\s*([<\"][^>\"]*[>\"])")
_CONDITIONAL_OPEN = re.compile(r"#\s*(if|ifdef|ifndef)\b(.*)")
_CONDITIONAL_CLOSE = re.compile(r"#\s*endif\b")
_CONDITIONAL_BRANCH = re.compile(r"#\s*(else|elif|elifdef|elifndef)\b")


def lex(text, path):
    lexer = _Lexer(text, path)
    lexer.run()
    return LexedHeader(lexer.tokens, lexer.includes)


class _Lexer:
    def __init__(self, text, path):
        self.text = text
        self.path = path
        self.pos = 0
        self.line = 1
        self.tokens = []
        self.includes = []
        self.at_line_start = True
        # One entry per open conditional: True while the group is dropped ("#if 0" and its nested groups).
        self.conditionals = []

    def fail(self, line, reason):
        raise HeaderError(self.path, line, reason)

    def dropping(self):
        return any(self.conditionals)

    def run(self):
        text = self.text
        while self.pos < len(text):
            ch = text[self.pos]
            if ch == "\n":
                self.line += 1
                self.pos += 1
                self.at_line_start = True
            elif ch in " \t\r\f\v":
                self.pos += 1
            elif ch == "\\" and text.startswith("\n", self.pos + 1):
                self.line += 1
                self.pos += 2
            elif text.startswith("//", self.pos):
                self.skip_line_comment()
            elif text.startswith("/*", self.pos):
                self.skip_block_comment()
            elif ch == "#" and self.at_line_start:
                self.directive()
            else:
                self.at_line_start = False
                self.token()
        if self.conditionals:
            self.fail(self.line, "#if without #endif")

    def skip_line_comment(self):
        # A backslash at the end of a // comment continues the comment on the next line.
        while self.pos < len(self.text) and self.text[self.pos] != "\n":
            if self.text[self.pos] == "\\" and self.text.startswith("\n", self.pos + 1):
                self.line += 1
                self.pos += 1
            self.pos += 1

    def skip_block_comment(self):
        end = self.text.find("*/", self.pos + 2)
        if end < 0:
            self.fail(self.line, "unterminated comment")
        self.line += self.text.count("\n", self.pos, end)
        self.pos = end + 2

    def directive(self):
        start_line = self.line
        chars = []
        while self.pos < len(self.text) and self.text[self.pos] != "\n":
            if self.text[self.pos] == "\\" and self.text.startswith("\n", self.pos + 1):
                self.line += 1
                self.pos += 2
                continue
            if self.text.startswith("/*", self.pos):
                self.skip_block_comment()
                chars.append(" ")
                continue
            if self.text.startswith("//", self.pos):
                self.skip_line_comment()
                break
            chars.append(self.text[self.pos])
            self.pos += 1
        line = "".join(chars).strip()

        opened = _CONDITIONAL_OPEN.match(line)
        if opened:
            condition = opened.group(2).strip()
            self.conditionals.append(self.dropping() or (opened.group(1) == "if" and condition == "0"))
            return
        if _CONDITIONAL_BRANCH.match(line):
            if not self.conditionals:
                self.fail(start_line, "#else without #if")
            # The branch after "#if 0" is live; any other branch keeps the state of the group around it.
            outer = any(self.conditionals[:-1])
            self.conditionals[-1] = outer
            return
        if _CONDITIONAL_CLOSE.match(line):
            if not self.conditionals:
                self.fail(start_line, "#endif without #if")
            self.conditionals.pop()
            return
        if self.dropping():
            return
        included = _INCLUDE.match(line)
        if included:
            self.includes.append(Include(included.group(1), start_line))

    def token(self):
        text = self.text
        start = self.pos
        literal = _STRING_PREFIX.match(text, start)
        if literal:
            self.literal(literal.group(0))
            return
        ident = _IDENT.match(text, start)
        if ident:
            self.emit(ident.group(0), "ident", start_line=self.line)
            self.pos = ident.end()
            return
        number = _NUMBER.match(text, start)
        if number:
            self.emit(number.group(0), "number", start_line=self.line)
            self.pos = number.end()
            return
        for punct in _PUNCTUATORS:
            if text.startswith(punct, start):
                self.emit(punct, "punct", start_line=self.line)
                self.pos += len(punct)
                return
        self.emit(text[start], "punct", start_line=self.line)
        self.pos += 1

    def literal(self, opening):
        start = self.pos
        start_line = self.line
        quote = opening[-1]
        if opening.endswith('R"'):
            delimiter_end = self.text.find("(", start + len(opening))
            if delimiter_end < 0:
                self.fail(start_line, "malformed raw string literal")
            delimiter = self.text[start + len(opening):delimiter_end]
            closing = ")" + delimiter + '"'
            end = self.text.find(closing, delimiter_end)
            if end < 0:
                self.fail(start_line, "unterminated raw string literal")
            end += len(closing)
        else:
            end = start + len(opening)
            while True:
                if end >= len(self.text) or self.text[end] == "\n":
                    self.fail(start_line, "unterminated literal")
                if self.text[end] == "\\":
                    end += 2
                    continue
                if self.text[end] == quote:
                    end += 1
                    break
                end += 1
        body = self.text[start:end]
        self.line += body.count("\n")
        self.pos = end
        self.emit(body, "string" if quote == '"' else "char", start_line=start_line)

    def emit(self, text, kind, start_line):
        if not self.dropping():
            self.tokens.append(Token(text, start_line, kind))
