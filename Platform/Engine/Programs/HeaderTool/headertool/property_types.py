"""Parses and checks the C++ type of a UPROPERTY.

The generator accepts the types the object system can reflect and rejects the
rest with the reason. Whether a plain type name is a struct or an enum is left
to the C++ side, which knows.
"""

from .errors import HeaderToolError
from .model import TypeNode

NUMERIC = {"int8", "uint8", "int16", "uint16", "int32", "uint32", "int64", "uint64", "float", "double"}
SIMPLE = {"bool": "bool", "FString": "string", "FName": "name", "FText": "text"}
CONTAINERS = {"TArray": ("array", 1), "TSet": ("set", 1), "TMap": ("map", 2)}
OBJECT_WRAPPERS = {
    "TObjectPtr": "object",
    "TSubclassOf": "class",
    "TWeakObjectPtr": "weak",
    "TSoftObjectPtr": "soft",
}
UNSIZED = {"int", "unsigned", "signed", "short", "long", "char", "wchar_t", "char16_t", "char32_t", "size_t"}
KNOWN_UNSUPPORTED = {
    "TSoftClassPtr": "soft class pointers are not supported yet",
    "TLazyObjectPtr": "lazy object pointers are not supported",
    "TScriptInterface": "interface properties are not supported",
    "TFieldPath": "field paths are not supported",
    "TOptional": "TOptional cannot be a UPROPERTY",
    "TSharedPtr": "shared pointers cannot be UPROPERTYs; hold them as plain members",
    "TSharedRef": "shared references cannot be UPROPERTYs; hold them as plain members",
    "TWeakPtr": "weak pointers cannot be UPROPERTYs; hold them as plain members",
    "TUniquePtr": "unique pointers cannot be UPROPERTYs; hold them as plain members",
    "TFunction": "functions cannot be UPROPERTYs",
}


def _is_object_class_name(name):
    return len(name) > 1 and name[0] in "UA" and name[1].isupper() and "::" not in name


class _TypeParser:
    def __init__(self, path, line, tokens):
        self.path = path
        self.line = line
        self.tokens = tokens
        self.position = 0

    def fail(self, message):
        raise HeaderToolError(self.path, self.line, message)

    def peek(self):
        return self.tokens[self.position].text if self.position < len(self.tokens) else None

    def take(self):
        token = self.peek()
        self.position += 1
        return token

    def parse(self):
        node = self.parse_type()
        if self.peek() is not None:
            self.fail(f"cannot parse the property type near '{self.peek()}'")
        return node

    def parse_type(self):
        if self.peek() in ("class", "struct", "enum", "typename"):
            self.take()
        if self.peek() in ("const", "volatile"):
            self.fail("const or volatile property types are not supported")
        name = self.parse_name()
        args = None
        if self.peek() == "<":
            self.take()
            if name in OBJECT_WRAPPERS:
                args = [self.parse_class_argument(name)]
            elif name == "TEnumAsByte":
                args = [self.parse_enum_argument()]
            else:
                args = [self.parse_type()]
                while self.peek() == ",":
                    self.take()
                    args.append(self.parse_type())
            if self.take() != ">":
                self.fail(f"expected '>' to close the template arguments of '{name}'")
        pointers = 0
        while self.peek() == "*":
            self.take()
            pointers += 1
        if self.peek() in ("&", "&&"):
            self.fail("references cannot be UPROPERTYs")
        if self.peek() == "const":
            self.fail("const pointers are not supported as UPROPERTYs")
        return self.classify(name, args, pointers)

    def parse_enum_argument(self):
        """The argument of TEnumAsByte: an enum name, which may lack the E prefix, as the engine's
        older plain enums (TextureGroup, ...) do. The C++ side checks that it is a UENUM."""
        if self.peek() == "enum":
            self.take()
        return TypeNode("value", self.parse_name())

    def parse_class_argument(self, wrapper):
        """The one argument of TObjectPtr, TSubclassOf and the other object
        wrappers: a UObject class name."""
        if self.peek() in ("class", "struct"):
            self.take()
        name = self.parse_name()
        if self.peek() == "*":
            self.fail(f"'{wrapper}' takes the class, not a pointer: {wrapper}<{name}>")
        if self.peek() == ",":
            self.fail(f"'{wrapper}' takes one type argument")
        if not _is_object_class_name(name):
            self.fail(f"'{wrapper}' takes a UObject class (U or A prefix), not '{name}'")
        return name

    def parse_name(self):
        parts = []
        if self.peek() == "::":
            self.take()
        while True:
            token = self.take()
            if token is None or not (token[0].isalpha() or token[0] == "_"):
                self.fail(f"expected a type name, found '{token}'")
            parts.append(token)
            if self.peek() != "::":
                break
            self.take()
        # "unsigned int", "long long" and friends read as several words.
        while parts[-1] in UNSIZED and self.peek() in UNSIZED:
            parts[-1] += " " + self.take()
        return "::".join(parts)

    def classify(self, name, args, pointers):
        if name.split(" ")[0] in UNSIZED:
            self.fail(f"'{name}' has no fixed size; use int32, uint8, int64 and the other sized types")
        if pointers > 1:
            self.fail(f"pointers to pointers are not supported ('{name}')")
        if pointers == 1:
            if args is not None or not _is_object_class_name(name):
                self.fail(f"'{name}*' is not a UObject pointer; only pointers to UObject classes (U or A prefix) can be UPROPERTYs")
            if name == "UClass":
                return TypeNode("class", "UClass*", [TypeNode("object", "UObject")])
            return TypeNode("object", f"{name}*")
        if args is None:
            return self.classify_plain(name)
        if name in KNOWN_UNSUPPORTED:
            self.fail(KNOWN_UNSUPPORTED[name])
        if name in CONTAINERS:
            kind, count = CONTAINERS[name]
            if len(args) != count:
                self.fail(f"'{name}' takes {count} type argument(s) here; custom allocators and key functions are not supported")
            return TypeNode(kind, name, args)
        if name in OBJECT_WRAPPERS:
            kind = OBJECT_WRAPPERS[name]
            if kind == "object" and args[0] == "UClass":
                return TypeNode("class", "TObjectPtr", [TypeNode("object", "UClass")])
            return TypeNode(kind, name, [TypeNode("object", args[0])])
        if name == "TEnumAsByte":
            if len(args) != 1 or args[0].kind != "value":
                self.fail("TEnumAsByte takes one enum type")
            return TypeNode("enum_as_byte", name, args)
        self.fail(f"'{name}<...>' is not a type a UPROPERTY can have")

    def classify_plain(self, name):
        base = name.split("::")[-1]
        if name in SIMPLE:
            return TypeNode(SIMPLE[name], name)
        if name in NUMERIC:
            return TypeNode("numeric", name)
        if name in CONTAINERS or name in OBJECT_WRAPPERS or name == "TEnumAsByte":
            self.fail(f"'{name}' needs template arguments")
        if name in KNOWN_UNSUPPORTED:
            self.fail(KNOWN_UNSUPPORTED[name])
        if _is_object_class_name(base):
            self.fail(f"UObject '{name}' cannot be held by value; use {name}* or TObjectPtr<{name}>")
        if not (base[0] in "EF" and base[1:2].isupper()) and base != "Type":
            self.fail(f"'{name}' is not a type a UPROPERTY can have (structs start with F, enums with E)")
        return TypeNode("value", name)


def parse_property_type(path, line, tokens):
    """Returns the TypeNode of a property type written as the given tokens."""
    if not tokens:
        raise HeaderToolError(path, line, "missing property type")
    return _TypeParser(path, line, tokens).parse()
