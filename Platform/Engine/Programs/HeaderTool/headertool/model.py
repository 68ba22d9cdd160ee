"""What the parser finds in a header and the emitter writes out."""

from dataclasses import dataclass, field


@dataclass
class TypeNode:
    """A property's C++ type as the generator understands it.

    kind is one of: bool, numeric, string, name, text, enum_as_byte, object,
    class, weak, soft, array, set, map, value. 'value' is a struct or an
    enum by value; the C++ side tells which.
    """

    kind: str
    name: str = ""  # builtin or referenced type name
    args: list = field(default_factory=list)  # inner TypeNodes of containers

    def cpp(self):
        if self.name.endswith("*"):
            return self.name
        if self.args:
            inner = ", ".join(arg.cpp() for arg in self.args)
            return f"{self.name}<{inner}>"
        return self.name


@dataclass
class PropertyDecl:
    name: str
    line: int
    type: TypeNode
    flags: list  # CPF_* names
    metadata: dict
    access: str  # public, protected, private
    bitfield: bool = False


@dataclass
class ClassDecl:
    name: str
    line: int
    super_name: str
    api: str  # export macro or ""
    flags: list  # CLASS_* names
    cleared_flags: list  # inherited CLASS_* flags this class turns off
    config_name: str
    metadata: dict
    body_line: int = 0
    body_macro: str = ""
    properties: list = field(default_factory=list)


@dataclass
class StructDecl:
    name: str
    line: int
    super_name: str  # "" when it derives from nothing
    api: str
    metadata: dict
    body_line: int = 0
    body_macro: str = ""
    properties: list = field(default_factory=list)


@dataclass
class Enumerator:
    name: str
    line: int
    metadata: dict


@dataclass
class EnumDecl:
    name: str
    line: int
    form: str  # EnumClass, Namespaced, Regular
    cpp_type: str  # the C++ type: EFoo, or EFoo::Type for namespaced enums
    flags: list  # EEnumFlags names
    metadata: dict
    enumerators: list = field(default_factory=list)


@dataclass
class HeaderModel:
    path: str
    classes: list = field(default_factory=list)
    structs: list = field(default_factory=list)
    enums: list = field(default_factory=list)

    @property
    def is_empty(self):
        return not (self.classes or self.structs or self.enums)
