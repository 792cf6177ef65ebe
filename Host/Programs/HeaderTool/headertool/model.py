"""What the parser learns from a header: the reflected types and their members, ready for the writers."""

from dataclasses import dataclass, field


@dataclass
class Specifiers:
    flags: list = field(default_factory=list)  # C++ flag names, in specifier order
    meta: list = field(default_factory=list)  # (key, value) pairs, values as plain text
    values: dict = field(default_factory=dict)  # lower-case specifier name -> its value text


@dataclass
class Property:
    name: str
    line: int
    access: str
    specifiers: Specifiers


@dataclass
class Parameter:
    text: str  # the declaration without its default value, ready to paste into a definition
    name: str
    type_text: str  # the declaration without its name, for definitions that leave the parameter unused


@dataclass
class Function:
    name: str
    line: int
    access: str
    return_type: str
    parameters: list
    is_const: bool
    is_static: bool
    kind: str  # "plain", "native_event", "implementable_event" or "net"
    specifiers: Specifiers

    @property
    def is_event(self):
        return self.kind in ("native_event", "implementable_event")


@dataclass
class Record:
    """A UCLASS, USTRUCT or UINTERFACE; for a UINTERFACE the native I-class rides along in `native`."""

    marker: str  # "UCLASS", "USTRUCT", "UINTERFACE" or "INTERFACE_NATIVE" for the I-class
    name: str
    line: int
    super_name: str
    other_bases: list
    specifiers: Specifiers
    body_line: int = 0
    declares_constructor: bool = False
    properties: list = field(default_factory=list)
    functions: list = field(default_factory=list)
    native: "Record" = None

    @property
    def interface_bases(self):
        # A further base named I<Upper>... is taken to be a reflected interface, as the engine's tool does.
        return [base for base in self.other_bases if len(base) > 1 and base[0] == "I" and base[1].isupper()]


@dataclass
class Enumerator:
    name: str
    meta: list


@dataclass
class Enum:
    name: str
    line: int
    forward_declaration: str  # "enum class E : uint8", pasted before the specialisation of StaticEnum
    is_scoped: bool
    enumerators: list
    specifiers: Specifiers


@dataclass
class ParsedHeader:
    records: list = field(default_factory=list)
    enums: list = field(default_factory=list)
    has_markers: bool = False
