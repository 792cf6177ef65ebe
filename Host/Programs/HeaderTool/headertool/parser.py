"""Finds the reflection markers in a header's tokens and reads the declarations that follow them.

The parser understands only what reflection needs: namespaces, classes and blocks are told apart by the tokens
before their opening brace, and everything else is skipped by matching brackets. A marker in a place or shape
it does not understand is an error, never a guess.
"""

import os

from . import specifiers
from .errors import HeaderError
from .model import Enum, Enumerator, Function, Parameter, ParsedHeader, Property, Record

TYPE_MARKERS = ("UCLASS", "USTRUCT", "UINTERFACE", "UENUM")
MEMBER_MARKERS = ("UPROPERTY", "UFUNCTION", "GENERATED_BODY", "UMETA", "UPARAM")
LEGACY_BODIES = ("GENERATED_UCLASS_BODY", "GENERATED_USTRUCT_BODY", "GENERATED_UINTERFACE_BODY",
                 "GENERATED_IINTERFACE_BODY")
MARKERS = TYPE_MARKERS + MEMBER_MARKERS + LEGACY_BODIES

ACCESS = ("public", "protected", "private")
CLASS_KEYS = ("class", "struct", "union", "enum")
FUNCTION_LEADERS = ("virtual", "static", "inline", "FORCEINLINE", "FORCENOINLINE", "explicit", "constexpr")
NAMELESS_WORDS = ("const", "volatile", "unsigned", "signed", "int", "char", "short", "long", "float", "double",
                  "bool", "void")
SPECIFIER_TABLES = {"UCLASS": specifiers.CLASS, "USTRUCT": specifiers.STRUCT, "UINTERFACE": specifiers.INTERFACE,
                    "UENUM": specifiers.ENUM}
ALLOWED_BASE_KEYWORDS = ("public", "protected", "private", "virtual")


class Scope:
    def __init__(self, kind, line, record=None, access="public"):
        self.kind = kind  # "global", "namespace", "class", "reflected", "block"
        self.line = line
        self.record = record
        self.access = access
        self.member_calls = []  # names declared with a parameter list at this level, to find overloads


def parse(lexed, path):
    return _Parser(lexed, path).run()


class _Parser:
    def __init__(self, lexed, path):
        self.tokens = lexed.tokens
        self.includes = lexed.includes
        self.path = path
        self.pos = 0
        self.header = ParsedHeader()
        self.waiting_interfaces = {}  # "IName" -> the UINTERFACE record waiting for its native class
        self.first_marker_line = None

    # ---- navigation

    def fail(self, line, reason):
        raise HeaderError(self.path, line, reason)

    def peek(self, offset=0):
        index = self.pos + offset
        return self.tokens[index] if index < len(self.tokens) else None

    def next(self):
        token = self.peek()
        if token is None:
            last = self.tokens[-1].line if self.tokens else 1
            self.fail(last, "unexpected end of file")
        self.pos += 1
        return token

    def group(self):
        """Consumes a bracketed group starting at the current token and returns the tokens inside it."""
        opening = self.next()
        closing = {"(": ")", "[": "]", "{": "}"}[opening.text]
        depth = 1
        inside = []
        while True:
            token = self.peek()
            if token is None:
                self.fail(opening.line, f"'{opening.text}' is never closed")
            self.pos += 1
            if token.kind == "punct" and token.text in "([{":
                depth += 1
            elif token.kind == "punct" and token.text in ")]}":
                depth -= 1
                if depth == 0:
                    if token.text != closing:
                        self.fail(token.line, f"'{token.text}' does not match '{opening.text}' of line {opening.line}")
                    return inside
            inside.append(token)

    # ---- scopes

    def run(self):
        self.scope(Scope("global", 1))
        for name, record in self.waiting_interfaces.items():
            self.fail(record.line, f"UINTERFACE {record.name} has no native class {name} in this header")
        if self.header.has_markers:
            self.check_generated_include()
        return self.header

    def scope(self, scope):
        head = []
        while True:
            token = self.peek()
            if token is None:
                if scope.kind != "global":
                    self.fail(scope.line, "'{' is never closed")
                return
            if token.kind == "ident" and token.text in MARKERS:
                self.marker(scope, head)
                head = []
            elif token.kind == "punct" and token.text == "}":
                if scope.kind == "global":
                    self.fail(token.line, "'}' without '{'")
                self.pos += 1
                self.note_member_call(scope, head)
                return
            elif token.kind == "punct" and token.text == "{":
                self.pos += 1
                self.note_member_call(scope, head)
                self.open(scope, head, token)
                head = []
            elif token.kind == "punct" and token.text == ";":
                self.pos += 1
                self.note_member_call(scope, head)
                head = []
            elif token.text == ":" and is_access_label(head, scope):
                self.pos += 1
                scope.access = head[0].text
                head = []
            elif token.kind == "punct" and token.text in "([":
                head.append(token)
                head.extend(self.group())
                head.append(self.tokens[self.pos - 1])
            else:
                self.pos += 1
                head.append(token)

    def note_member_call(self, scope, head):
        """Remembers the name of a member declared with a parameter list, and whether it is a constructor."""
        if scope.kind != "reflected":
            return
        for index, token in enumerate(head):
            if token.text == "(" and index > 0 and head[index - 1].kind == "ident":
                name = head[index - 1].text
                scope.member_calls.append(name)
                if name == scope.record.name and (index < 2 or head[index - 2].text != "~"):
                    scope.record.declares_constructor = True
                return
            if token.text == "=":
                return

    def open(self, scope, head, brace):
        """Decides what the '{' just consumed opens and parses it."""
        if scope.kind in ("global", "namespace") and any(t.text == "namespace" for t in head):
            self.scope(Scope("namespace", brace.line))
            return
        linkage = len(head) >= 2 and head[0].text == "extern" and head[1].kind == "string"
        if scope.kind in ("global", "namespace") and linkage:
            self.scope(Scope("namespace", brace.line))
            return
        key, name = class_head(head)
        if key is None or scope.kind == "block":
            self.scope(Scope("block", brace.line))
            return
        access = "private" if key == "class" else "public"
        record = self.waiting_interfaces.pop(name, None) if scope.kind == "global" and key == "class" else None
        if record is None:
            self.scope(Scope("class", brace.line, access=access))
            return
        native = Record("INTERFACE_NATIVE", name, head[0].line, "", [], specifiers.Specifiers())
        record.native = native
        self.reflected_body(native, brace.line, access)

    def reflected_body(self, record, line, access):
        scope = Scope("reflected", line, record, access)
        self.scope(scope)
        if record.body_line == 0:
            self.fail(record.line, f"{marker_name(record)} {record.name} has no GENERATED_BODY()")
        for function in record.functions:
            if function.name in scope.member_calls:
                self.fail(function.line, overloaded(function))

    # ---- markers

    def marker(self, scope, head):
        token = self.next()
        self.header.has_markers = True
        if self.first_marker_line is None:
            self.first_marker_line = token.line
        name = token.text
        if name in LEGACY_BODIES:
            self.fail(token.line, f"{name}() is not supported; use GENERATED_BODY()")
        if name in TYPE_MARKERS:
            self.type_marker(scope, head, token)
        elif name == "GENERATED_BODY":
            self.generated_body(scope, token)
        elif name == "UPROPERTY":
            self.property_marker(scope, token)
        elif name == "UFUNCTION":
            self.function_marker(scope, token)
        elif name == "UMETA":
            self.fail(token.line, "UMETA outside the enumerators of a UENUM")
        else:
            self.fail(token.line, "UPARAM outside the parameters of a UFUNCTION")

    def specifiers(self, token, table):
        return specifiers.parse(self.marker_arguments(token), table, token.text, self.path, token.line)

    def marker_arguments(self, token):
        if self.peek() is None or self.peek().text != "(":
            self.fail(token.line, f"{token.text} must be followed by '('")
        return self.group()

    def type_marker(self, scope, head, token):
        if scope.kind in ("class", "reflected", "block"):
            self.fail(token.line, f"{token.text} inside another type: nested reflected types are not supported")
        if scope.kind == "namespace":
            self.fail(token.line, f"{token.text} inside a namespace: reflected types must be declared at global scope")
        if head:
            self.fail(token.line, f"{token.text} must start a declaration")
        parsed = self.specifiers(token, SPECIFIER_TABLES[token.text])
        if token.text == "UENUM":
            self.enum_declaration(token, parsed)
        else:
            self.record_declaration(token, parsed)

    def record_declaration(self, marker, parsed):
        key = self.next()
        wanted = "struct" if marker.text == "USTRUCT" else "class"
        if key.text != wanted:
            self.fail(key.line, f"{marker.text} must be followed by a {wanted} definition, found '{key.text}'")
        name_token = self.next()
        if name_token.kind == "ident" and name_token.text.endswith("_API"):
            name_token = self.next()
        if name_token.kind != "ident":
            self.fail(name_token.line,
                      f"expected the name of the {wanted} after {marker.text}, found '{name_token.text}'")
        name = name_token.text
        if self.peek() is not None and self.peek().text == "final":
            self.pos += 1
        bases = []
        following = self.next()
        if following.text == ":":
            bases, following = self.base_list(name_token)
        if following.text == ";":
            self.fail(following.line, f"{marker.text} {name} must be followed by its definition, not a declaration")
        if following.text != "{":
            self.fail(following.line, f"{marker.text} {name}: expected '{{', found '{following.text}'")
        self.check_record_name(marker, name, bases)
        record = Record(marker.text, name, marker.line, bases[0] if bases else "", bases[1:], parsed)
        self.header.records.append(record)
        if marker.text == "UINTERFACE":
            self.waiting_interfaces["I" + name[1:]] = record
        self.reflected_body(record, following.line, "public" if wanted == "struct" else "private")

    def check_record_name(self, marker, name, bases):
        if marker.text == "USTRUCT":
            if not name.startswith("F"):
                self.fail(marker.line, f"USTRUCT {name}: struct names start with F")
            if len(bases) > 1:
                self.fail(marker.line, f"USTRUCT {name}: a reflected struct has at most one base")
            return
        prefixes = "U" if marker.text == "UINTERFACE" else "UA"
        if name[0] not in prefixes or len(name) < 2:
            self.fail(marker.line, f"{marker.text} {name}: class names start with {' or '.join(prefixes)}")
        if not bases:
            self.fail(marker.line, f"{marker.text} {name} must derive from a reflected class")

    def base_list(self, name_token):
        bases = []
        current = []
        depth = 0
        while True:
            token = self.next()
            if depth == 0 and token.text in ("{", ";"):
                bases.append(current)
                break
            if token.text == "<":
                depth += 1
            elif token.text == ">":
                depth -= 1
            if depth == 0 and token.text == ",":
                bases.append(current)
                current = []
            else:
                current.append(token)
        names = []
        for base in bases:
            words = [t for t in base if t.text not in ALLOWED_BASE_KEYWORDS]
            if not words:
                self.fail(name_token.line, f"{name_token.text}: empty base class")
            names.append(join(words))
        return names, token

    def enum_declaration(self, marker, parsed):
        start = self.pos
        key = self.next()
        if key.text != "enum":
            self.fail(key.line, f"UENUM must be followed by an enum definition, found '{key.text}'")
        scoped = self.peek() is not None and self.peek().text in ("class", "struct")
        if scoped:
            self.pos += 1
        name_token = self.next()
        if name_token.kind != "ident":
            self.fail(name_token.line, f"expected the name of the enum, found '{name_token.text}'")
        following = self.next()
        has_base = following.text == ":"
        while following.text not in ("{", ";"):
            following = self.next()
        if following.text == ";":
            self.fail(following.line, f"UENUM {name_token.text} must be followed by its definition, not a declaration")
        if not scoped and not has_base:
            self.fail(name_token.line,
                      f"UENUM {name_token.text}: use 'enum class' or give the enum a fixed underlying type")
        declaration = join(self.tokens[start:self.pos - 1])
        enum = Enum(name_token.text, marker.line, declaration, scoped, [], parsed)
        self.enumerators(enum, following)
        self.header.enums.append(enum)

    def enumerators(self, enum, brace):
        current = None
        depth = 0
        while True:
            token = self.peek()
            if token is None:
                self.fail(brace.line, "'{' is never closed")
            if token.kind == "ident" and token.text == "UMETA" and depth == 0:
                self.pos += 1
                if current is None:
                    self.fail(token.line, "UMETA must follow an enumerator")
                meta = self.specifiers(token, specifiers.FREE_FORM)
                current.meta.extend(meta.meta)
                continue
            if token.kind == "ident" and token.text in MARKERS:
                self.fail(token.line, f"{token.text} inside the enumerators of {enum.name}")
            self.pos += 1
            if token.text in "([{" and token.kind == "punct":
                depth += 1
            elif token.text in ")]" and token.kind == "punct":
                depth -= 1
            elif token.text == "}" and depth > 0:
                depth -= 1
            elif token.text == "}":
                return
            elif token.text == "," and depth == 0:
                current = None
            elif current is None and depth == 0:
                if token.kind != "ident":
                    self.fail(token.line, f"expected an enumerator of {enum.name}, found '{token.text}'")
                current = Enumerator(token.text, [])
                enum.enumerators.append(current)

    def generated_body(self, scope, token):
        if scope.kind != "reflected":
            self.fail(token.line, "GENERATED_BODY() outside a reflected type")
        arguments = self.marker_arguments(token)
        if arguments:
            self.fail(token.line, "GENERATED_BODY() takes no arguments")
        record = scope.record
        if record.body_line:
            self.fail(token.line, f"{record.name} has GENERATED_BODY() twice")
        record.body_line = token.line
        if self.peek() is not None and self.peek().text == ";":
            self.pos += 1
        scope.access = "public" if record.marker == "USTRUCT" else "private"

    def property_marker(self, scope, token):
        record = scope.record if scope.kind == "reflected" else None
        if record is None:
            self.fail(token.line, "UPROPERTY outside a reflected class or struct")
        if record.marker in ("UINTERFACE", "INTERFACE_NATIVE"):
            self.fail(token.line, "UPROPERTY is not allowed in an interface")
        parsed = specifiers.parse(self.marker_arguments(token), specifiers.PROPERTY, "UPROPERTY", self.path, token.line)
        declaration = self.declaration(token)
        if declaration[-1].text == "{":
            self.fail(token.line, "UPROPERTY must be followed by a member variable, not a function")
        declarator = []
        for piece in declaration[:-1]:
            if piece.text in ("=", "{"):
                break
            declarator.append(piece)
        if not declarator:
            self.fail(token.line, "UPROPERTY must be followed by a member variable declaration")
        if any(t.text == "(" for t in declarator):
            self.fail(token.line, "UPROPERTY must be followed by a member variable, not a function")
        if declarator[0].text == "static":
            self.fail(token.line, "UPROPERTY cannot be static")
        angle = 0
        for piece in declarator:
            angle += {"<": 1, ">": -1}.get(piece.text, 0)
            if piece.text == ":" and angle == 0:
                self.fail(piece.line, "UPROPERTY bit-fields are not supported")
            if piece.text == "," and angle == 0:
                self.fail(piece.line, "UPROPERTY declares one member at a time")
        if declarator[-1].text == "]":
            self.fail(token.line, "UPROPERTY fixed-size arrays are not supported; use TArray")
        if declarator[-1].kind != "ident" or len(declarator) < 2:
            self.fail(token.line, "UPROPERTY must be followed by a member variable declaration")
        record.properties.append(Property(declarator[-1].text, token.line, scope.access, parsed))

    def declaration(self, marker):
        """Consumes tokens up to the ';' that ends a member declaration, or through the body that ends it."""
        tokens = []
        top_level = []
        while True:
            token = self.peek()
            if token is None:
                self.fail(marker.line, f"{marker.text} is not followed by a complete declaration")
            if token.kind == "ident" and token.text in MARKERS and token.text != "UPARAM":
                self.fail(token.line, f"{token.text} inside the declaration that follows {marker.text}")
            braced_initialiser = token.text == "{" and ("=" in top_level or "(" not in top_level)
            if token.kind == "punct" and (token.text in "([" or braced_initialiser):
                top_level.append(token.text)
                tokens.append(token)
                tokens.extend(self.group())
                tokens.append(self.tokens[self.pos - 1])
                continue
            self.pos += 1
            tokens.append(token)
            top_level.append(token.text)
            if token.text == ";":
                return tokens
            if token.text == "{":
                self.scope(Scope("block", token.line))
                return tokens

    def function_marker(self, scope, token):
        record = scope.record if scope.kind == "reflected" else None
        if record is None:
            self.fail(token.line, "UFUNCTION outside a reflected class")
        if record.marker == "USTRUCT":
            self.fail(token.line, "UFUNCTION is not allowed in a USTRUCT")
        if record.marker == "UINTERFACE":
            self.fail(token.line, f"declare the functions of {record.name} in its native class I{record.name[1:]}")
        parsed = specifiers.parse(self.marker_arguments(token), specifiers.FUNCTION, "UFUNCTION", self.path, token.line)
        declaration = self.declaration(token)
        function = self.function_declaration(token, declaration, parsed, scope.access)
        if any(existing.name == function.name for existing in record.functions):
            self.fail(token.line, overloaded(function))
        if record.marker == "INTERFACE_NATIVE" and not function.is_event:
            self.fail(token.line, f"interface function {function.name} must be a BlueprintNativeEvent or "
                                  "BlueprintImplementableEvent")
        record.functions.append(function)

    def function_declaration(self, marker, tokens, parsed, access):
        if tokens and tokens[0].text == "template":
            self.fail(marker.line, "UFUNCTION cannot be a template")
        open_index = next((i for i, t in enumerate(tokens) if t.text == "("), None)
        if open_index is None or open_index == 0 or tokens[open_index - 1].kind != "ident":
            self.fail(marker.line, "UFUNCTION must be followed by a function declaration")
        name = tokens[open_index - 1].text
        if name == "operator" or any(t.text == "operator" for t in tokens[:open_index]):
            self.fail(marker.line, "UFUNCTION cannot be an operator")
        leaders = []
        index = 0
        while index < open_index - 1 and tokens[index].text in FUNCTION_LEADERS:
            leaders.append(tokens[index].text)
            index += 1
        return_tokens = tokens[index:open_index - 1]
        if not return_tokens:
            self.fail(marker.line, f"UFUNCTION {name} must declare a return type")
        if any(t.text == "friend" for t in return_tokens):
            self.fail(marker.line, f"UFUNCTION {name} cannot be a friend")
        close_index = matching(tokens, open_index)
        parameters = self.parameters(marker, name, tokens[open_index + 1:close_index])
        is_const = self.trailing(marker, name, tokens[close_index + 1:])
        function = Function(name, marker.line, access, join(return_tokens), parameters, is_const,
                            "static" in leaders, function_kind(parsed), parsed)
        self.check_function(marker, function)
        return function

    def trailing(self, marker, name, tokens):
        is_const = False
        index = 0
        while index < len(tokens):
            text = tokens[index].text
            if text in (";", "{"):
                break
            if text == "const":
                is_const = True
            elif text in ("override", "final", "noexcept"):
                pass
            elif text == "=" and index + 1 < len(tokens) and tokens[index + 1].text == "0":
                index += 1
            else:
                self.fail(tokens[index].line, f"unexpected '{text}' after the parameters of {name}")
            index += 1
        return is_const

    def parameters(self, marker, function_name, tokens):
        if len(tokens) == 1 and tokens[0].text == "void":
            return []
        result = []
        for number, piece in enumerate(split_parameters(tokens), start=1):
            if not piece:
                if tokens:
                    self.fail(marker.line, f"empty parameter in {function_name}")
                continue
            piece = self.strip_uparam(piece)
            if any(t.text == "(" for t in piece):
                self.fail(piece[0].line,
                          f"parameter {number} of {function_name}: function-pointer parameters are not supported")
            if piece[-1].text == "]":
                self.fail(piece[0].line, f"parameter {number} of {function_name}: array parameters are not supported")
            last = piece[-1]
            if len(piece) < 2 or last.kind != "ident" or last.text in NAMELESS_WORDS:
                self.fail(last.line, f"parameter {number} of {function_name} needs a name")
            result.append(Parameter(join(piece), last.text, join(piece[:-1])))
        return result

    def strip_uparam(self, piece):
        kept = []
        index = 0
        while index < len(piece):
            token = piece[index]
            if token.text == "UPARAM":
                if index + 1 >= len(piece) or piece[index + 1].text != "(":
                    self.fail(token.line, "UPARAM must be followed by '('")
                index = matching(piece, index + 1) + 1
                continue
            kept.append(token)
            index += 1
        return kept

    def check_function(self, marker, function):
        values = function.specifiers.values
        if "blueprintnativeevent" in values and "blueprintimplementableevent" in values:
            self.fail(marker.line, f"UFUNCTION {function.name} cannot be both BlueprintNativeEvent and "
                                   "BlueprintImplementableEvent")
        if is_net(function.specifiers) and function.is_event:
            self.fail(marker.line, f"UFUNCTION {function.name}: a net function cannot also be an event")
        if function.kind == "net":
            if "reliable" not in values and "unreliable" not in values:
                self.fail(marker.line,
                          f"UFUNCTION {function.name}: Server, Client and NetMulticast need Reliable or Unreliable")
            if function.return_type != "void":
                self.fail(marker.line, f"UFUNCTION {function.name}: net functions return void")
            for parameter in function.parameters:
                words = parameter.type_text.split()
                if "&" in words and "const" not in words:
                    # The call may run on the other side later, where nothing could be written back.
                    self.fail(marker.line, f"UFUNCTION {function.name}: net functions take no out parameters "
                                           f"('{parameter.name}')")
        if function.kind in ("net", "native_event", "implementable_event") and function.is_static:
            self.fail(marker.line, f"UFUNCTION {function.name}: events and net functions cannot be static")

    def check_generated_include(self):
        base = os.path.splitext(os.path.basename(self.path))[0]
        wanted = f'"{base}.generated.h"'
        if not self.includes or self.includes[-1].target != wanted:
            line = self.includes[-1].line if self.includes else 1
            self.fail(line, f"a header with reflected types must include {wanted} as its last #include")
        if self.includes[-1].line > self.first_marker_line:
            self.fail(self.includes[-1].line, f"{wanted} must be included before the first reflection marker")


def is_access_label(head, scope):
    return len(head) == 1 and head[0].text in ACCESS and scope.kind in ("class", "reflected")


def function_kind(parsed):
    values = parsed.values
    if "blueprintnativeevent" in values:
        return "native_event"
    if "blueprintimplementableevent" in values:
        return "implementable_event"
    if is_net(parsed):
        return "net"
    return "plain"


def is_net(parsed):
    return any(key in parsed.values for key in ("server", "client", "netmulticast"))


def overloaded(function):
    return f"UFUNCTION {function.name} is overloaded; reflected functions need unique names"


def marker_name(record):
    return "class" if record.marker == "INTERFACE_NATIVE" else record.marker


def class_head(head):
    """For the tokens before a '{': (key, name) when they open a class, struct, union or enum; else (None, None)."""
    depth = 0
    key = None
    names = []
    for token in head:
        if token.text == "<":
            depth += 1
        elif token.text == ">":
            depth -= 1
        elif depth == 0 and token.text in ("(", "="):
            return None, None
        elif depth == 0 and key is None and token.text in CLASS_KEYS:
            key = token.text
        elif depth == 0 and key is not None and token.kind == "ident" and not token.text.endswith("_API"):
            names.append(token.text)
    if key is None:
        return None, None
    names = [name for name in names if name not in ("class", "struct", "final")]
    return key, (names[0] if names else "")


def split_parameters(tokens):
    """Splits a parameter list at its top-level commas; angle brackets count only before a default value."""
    pieces = [[]]
    depth = 0
    angle = 0
    in_default = False
    for token in tokens:
        text = token.text
        if token.kind == "punct" and text in "([{":
            depth += 1
        elif token.kind == "punct" and text in ")]}":
            depth -= 1
        elif not in_default and text == "<":
            angle += 1
        elif not in_default and text == ">":
            angle -= 1
        if depth == 0 and angle == 0 and text == ",":
            pieces.append([])
            in_default = False
            continue
        if depth == 0 and angle == 0 and text == "=":
            in_default = True
        if not in_default:
            pieces[-1].append(token)
    return pieces


def matching(tokens, open_index):
    depth = 0
    for index in range(open_index, len(tokens)):
        if tokens[index].text in "([{" and tokens[index].kind == "punct":
            depth += 1
        elif tokens[index].text in ")]}" and tokens[index].kind == "punct":
            depth -= 1
            if depth == 0:
                return index
    raise AssertionError("groups are balanced once consumed")


def join(tokens):
    return " ".join(token.text for token in tokens)
