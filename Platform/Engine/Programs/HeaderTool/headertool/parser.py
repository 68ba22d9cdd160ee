"""Finds the reflected declarations of a header.

The parser walks the tokens once. It keeps track of braces so that it knows
the scope it is in, reads UCLASS, USTRUCT and UENUM declarations at global
scope, and within their bodies the GENERATED_BODY line and the UPROPERTY
declarations. Everything else is skipped. What it cannot read is an error
with the file and line.
"""

import os
import re

from . import markup_keywords as spec
from .errors import HeaderToolError
from .lexer import tokenize
from .model import TypeNode, ClassDecl, EnumDecl, Enumerator, HeaderModel, PropertyDecl, StructDecl
from .property_types import parse_property_type

REFLECTION_MACROS = {"UCLASS", "USTRUCT", "UENUM", "UINTERFACE"}
BODY_MACROS = {"GENERATED_BODY", "GENERATED_UCLASS_BODY", "GENERATED_USTRUCT_BODY"}
MEMBER_MACROS = {"UPROPERTY", "UFUNCTION"}
UNSUPPORTED_MACROS = {
    "UINTERFACE": "UINTERFACE is not supported yet; declare a plain C++ interface instead",
    "UDELEGATE": "UDELEGATE is not supported",
    "GENERATED_IINTERFACE_BODY": "interfaces are not supported yet",
    "GENERATED_UINTERFACE_BODY": "interfaces are not supported yet",
}
API_MACRO = re.compile(r"^[A-Z0-9_]+_API$")
ACCESS = {"public", "protected", "private"}
ACCESS_FLAGS = {
    "public": "CPF_NativeAccessSpecifierPublic",
    "protected": "CPF_NativeAccessSpecifierProtected",
    "private": "CPF_NativeAccessSpecifierPrivate",
}
# Macro lines are where the reflected declarations start: a line whose first
# word is one of these.
REFLECTION_LINE = re.compile(r"^[ \t]*(UCLASS|USTRUCT|UENUM|UINTERFACE)[ \t]*\(", re.MULTILINE)


def header_uses_reflection(source):
    """Whether a header declares reflected types (and so needs generated code)."""
    return REFLECTION_LINE.search(source) is not None


class Parser:
    def __init__(self, path, source):
        self.path = path
        self.lexer = tokenize(path, source)
        self.tokens = self.lexer.tokens
        self.position = 0
        self.model = HeaderModel(path)

    # Token access ---------------------------------------------------------

    def peek(self, offset=0):
        index = self.position + offset
        return self.tokens[index] if index < len(self.tokens) else None

    def peek_text(self, offset=0):
        token = self.peek(offset)
        return token.text if token else None

    def line(self):
        token = self.peek() or (self.tokens[-1] if self.tokens else None)
        return token.line if token else 1

    def fail(self, message, line=None):
        raise HeaderToolError(self.path, line if line is not None else self.line(), message)

    def take(self):
        token = self.peek()
        if token is None:
            self.fail("unexpected end of file")
        self.position += 1
        return token

    def expect(self, text, what=None):
        token = self.take()
        if token.text != text:
            self.fail(f"expected '{text}'{' ' + what if what else ''}, found '{token.text}'", token.line)
        return token

    def expect_identifier(self, what):
        token = self.take()
        if token.kind != "ident":
            self.fail(f"expected {what}, found '{token.text}'", token.line)
        return token

    def skip_balanced(self, open_text, close_text):
        """Skips from an opening bracket to its partner; returns the inner tokens."""
        self.expect(open_text)
        depth = 1
        inner = []
        while True:
            token = self.take()
            if token.text == open_text:
                depth += 1
            elif token.text == close_text:
                depth -= 1
                if depth == 0:
                    return inner
            inner.append(token)

    # Whole file -----------------------------------------------------------

    def parse(self):
        scopes = []  # 'namespace' or 'other' for every open brace
        while self.peek() is not None:
            token = self.peek()
            text = token.text
            if token.kind == "ident" and (text in REFLECTION_MACROS or text in UNSUPPORTED_MACROS):
                self.check_condition(token)
                if text in UNSUPPORTED_MACROS:
                    self.fail(UNSUPPORTED_MACROS[text], token.line)
                if scopes:
                    self.fail(f"{text} must be declared at global scope, not inside a namespace or another declaration", token.line)
                {"UCLASS": self.parse_class, "USTRUCT": self.parse_struct, "UENUM": self.parse_enum}[text]()
                continue
            if token.kind == "ident" and (text in MEMBER_MACROS or text in BODY_MACROS):
                self.fail(f"{text} outside a UCLASS or USTRUCT", token.line)
            self.take()
            if text == "namespace":
                while self.peek_text() not in ("{", ";", None):
                    self.take()
                if self.peek_text() == "{":
                    self.take()
                    scopes.append("namespace")
            elif text == "{":
                scopes.append("other")
            elif text == "}":
                if not scopes:
                    self.fail("unbalanced '}'", token.line)
                scopes.pop()
        if scopes:
            self.fail("unbalanced '{' at end of file")
        self.check_generated_include()
        return self.model

    def check_condition(self, token):
        if token.condition:
            self.fail(f"reflected declarations inside '{token.condition}' are not supported", token.line)

    def check_generated_include(self):
        if self.model.is_empty:
            return
        stem = os.path.splitext(os.path.basename(self.path))[0]
        expected = f"{stem}.generated.h"
        includes = self.lexer.includes
        first_line = min(decl.line for decl in self.model.classes + self.model.structs + self.model.enums)
        generated = [inc for inc in includes if os.path.basename(inc.target) == expected]
        if not generated:
            self.fail(f"a header with reflected types must include \"{expected}\" as its last include", first_line)
        last = includes[-1]
        if last is not generated[-1]:
            self.fail(f"\"{expected}\" must be the last include of the header", last.line)
        if generated[-1].line > first_line:
            self.fail(f"\"{expected}\" must be included before the first reflected declaration", generated[-1].line)

    # Specifier lists --------------------------------------------------------

    def parse_specifiers(self):
        """Reads '( spec, spec = value, meta = (k = v, ...) )' into a list of
        (key, value, line); value is None, a string, a list or a dict."""
        self.expect("(")
        result = []
        if self.peek_text() == ")":
            self.take()
            return result
        while True:
            key = self.expect_identifier("a specifier")
            value = None
            if self.peek_text() == "=":
                self.take()
                if key.text.lower() == "meta":
                    value = self.parse_metadata_list()
                else:
                    value = self.parse_specifier_value()
            result.append((key.text, value, key.line))
            separator = self.take()
            if separator.text == ")":
                return result
            if separator.text != ",":
                self.fail(f"expected ',' or ')' in the specifier list, found '{separator.text}'", separator.line)

    def parse_specifier_value(self):
        if self.peek_text() == "(":
            items = []
            self.take()
            while self.peek_text() != ")":
                items.append(self.parse_single_value())
                if self.peek_text() == ",":
                    self.take()
            self.take()
            return items
        return self.parse_single_value()

    def parse_single_value(self):
        parts = []
        depth = 0
        while True:
            token = self.peek()
            if token is None:
                self.fail("unterminated specifier list")
            if depth == 0 and token.text in (",", ")"):
                break
            if token.text == "(":
                depth += 1
            elif token.text == ")":
                depth -= 1
            parts.append(self.take())
        if not parts:
            self.fail("missing specifier value")
        if len(parts) == 1 and parts[0].kind == "string":
            return unquote(parts[0].text)
        return "".join(part.text for part in parts)

    def parse_metadata_list(self):
        if self.peek_text() != "(":
            self.fail("meta expects a list, as meta=(Key=Value, ...)")
        self.take()
        metadata = {}
        while self.peek_text() != ")":
            key = self.expect_identifier("a metadata key")
            value = ""
            if self.peek_text() == "=":
                self.take()
                value = self.parse_single_value()
            metadata[key.text] = value
            if self.peek_text() == ",":
                self.take()
            elif self.peek_text() != ")":
                self.fail(f"expected ',' or ')' in the metadata list, found '{self.peek_text()}'")
        self.take()
        return metadata

    # UCLASS -----------------------------------------------------------------

    def parse_declaration_head(self, keyword_choices, what):
        """'class API Name final : public Base, ... {' up to the brace.
        Returns (keyword, api, name token, base names)."""
        keyword = self.take()
        if keyword.text not in keyword_choices:
            self.fail(f"{what} must be followed by {' or '.join(repr(k) for k in keyword_choices)}", keyword.line)
        api = ""
        if self.peek() and API_MACRO.match(self.peek_text() or "") and self.peek(1) and self.peek(1).kind == "ident":
            api = self.take().text
        name = self.expect_identifier("the type name")
        if self.peek_text() == "final":
            self.take()
        if self.peek_text() == ";":
            self.fail(f"{what} on a forward declaration of '{name.text}'", name.line)
        bases = []
        if self.peek_text() == ":":
            self.take()
            while True:
                while self.peek_text() in ("public", "protected", "private", "virtual"):
                    self.take()
                base = []
                depth = 0
                while not (depth == 0 and self.peek_text() in (",", "{")):
                    token = self.take()
                    if token.text == "<":
                        depth += 1
                    elif token.text == ">":
                        depth -= 1
                    base.append(token.text)
                bases.append("".join(base))
                if self.peek_text() == ",":
                    self.take()
                    continue
                break
        if self.peek_text() != "{":
            self.fail(f"expected '{{' to open '{name.text}', found '{self.peek_text()}'")
        return keyword.text, api, name, bases

    def parse_class(self):
        macro = self.take()
        specifiers = self.parse_specifiers()
        flags, cleared, config_name, metadata = spec.class_specifiers(self.path, specifiers)
        _, api, name, bases = self.parse_declaration_head(("class",), "UCLASS")
        if not name.text.startswith(("U", "A")):
            self.fail(f"UCLASS '{name.text}' must start with U (or A for actors)", name.line)
        if not bases or not bases[0].startswith(("U", "A")) or "::" in bases[0]:
            self.fail(f"UCLASS '{name.text}' must derive from UObject or one of its subclasses, as its first base", name.line)
        decl = ClassDecl(name.text, macro.line, bases[0], api, flags, cleared, config_name, metadata)
        self.parse_body(decl, "private")
        self.model.classes.append(decl)

    # USTRUCT ----------------------------------------------------------------

    def parse_struct(self):
        macro = self.take()
        metadata = spec.struct_specifiers(self.path, self.parse_specifiers())
        keyword, api, name, bases = self.parse_declaration_head(("struct", "class"), "USTRUCT")
        if not name.text.startswith("F"):
            self.fail(f"USTRUCT '{name.text}' must start with F", name.line)
        if len(bases) > 1:
            self.fail(f"USTRUCT '{name.text}' may derive from one struct only", name.line)
        decl = StructDecl(name.text, macro.line, bases[0] if bases else "", api, metadata)
        self.parse_body(decl, "public" if keyword == "struct" else "private")
        self.model.structs.append(decl)

    # Bodies of classes and structs ------------------------------------------

    def parse_body(self, decl, access):
        self.expect("{")
        depth = 1
        while True:
            token = self.peek()
            if token is None:
                self.fail(f"'{decl.name}' is not closed", decl.line)
            text = token.text
            if depth == 1 and text in ACCESS and self.peek_text(1) == ":":
                access = text
                self.take()
                self.take()
                continue
            if token.kind == "ident" and text in BODY_MACROS:
                if depth != 1:
                    self.fail(f"{text} must be in the body of '{decl.name}' itself", token.line)
                self.check_body_macro(decl, token)
                continue
            if token.kind == "ident" and text == "UPROPERTY":
                if depth != 1:
                    self.fail(f"UPROPERTY inside a nested type or function of '{decl.name}'", token.line)
                self.check_condition(token)
                decl.properties.append(self.parse_property(decl, access))
                continue
            if token.kind == "ident" and text == "UFUNCTION":
                # Functions are not reflected; the macro and its list are skipped.
                self.take()
                self.skip_balanced("(", ")")
                continue
            if token.kind == "ident" and (text in REFLECTION_MACROS or text in UNSUPPORTED_MACROS):
                self.fail(f"{text} inside '{decl.name}': nested reflected types are not supported", token.line)
            self.take()
            if text == "{":
                depth += 1
            elif text == "}":
                depth -= 1
                if depth == 0:
                    break
        if self.peek_text() != ";":
            self.fail(f"expected ';' after the body of '{decl.name}'")
        self.take()
        if not decl.body_macro:
            self.fail(f"'{decl.name}' has no GENERATED_BODY()", decl.line)
        names = [prop.name for prop in decl.properties]
        for prop in decl.properties:
            if names.count(prop.name) > 1:
                self.fail(f"property '{prop.name}' is declared twice", prop.line)

    def check_body_macro(self, decl, token):
        self.take()
        self.expect("(")
        self.expect(")", f"after {token.text}")
        if decl.body_macro:
            self.fail(f"'{decl.name}' has more than one {token.text}", token.line)
        is_struct = isinstance(decl, StructDecl)
        if token.text == "GENERATED_UCLASS_BODY" and is_struct:
            self.fail("GENERATED_UCLASS_BODY in a USTRUCT; use GENERATED_BODY", token.line)
        if token.text == "GENERATED_USTRUCT_BODY" and not is_struct:
            self.fail("GENERATED_USTRUCT_BODY in a UCLASS; use GENERATED_BODY", token.line)
        decl.body_macro = token.text
        decl.body_line = token.line

    # UPROPERTY --------------------------------------------------------------

    def parse_property(self, decl, access):
        macro = self.take()
        flags, metadata = spec.property_specifiers(self.path, self.parse_specifiers())
        tokens = []
        depth = 0
        while True:
            token = self.take()
            if depth == 0 and token.text == ";":
                break
            if token.text in ("(", "{", "["):
                depth += 1
            elif token.text in (")", "}", "]"):
                depth -= 1
            if token.text == "}" and depth < 0:
                self.fail("UPROPERTY declaration is not terminated by ';'", macro.line)
            tokens.append(token)
        line = tokens[0].line if tokens else macro.line
        declaration = self.split_declarator(tokens, line)
        type_tokens, name, bit_width = declaration
        if type_tokens and type_tokens[0].text == "mutable":
            type_tokens = type_tokens[1:]
        if type_tokens and type_tokens[0].text == "static":
            self.fail(f"static members cannot be UPROPERTYs ('{name}')", line)
        if bit_width is not None:
            if [t.text for t in type_tokens] not in (["uint8"], ["uint16"], ["uint32"], ["bool"]) or bit_width != "1":
                self.fail(f"bitfield '{name}' must be a one-bit uint8, uint16, uint32 or bool", line)
            type_node = TypeNode("bool", "bool")
        else:
            type_node = parse_property_type(self.path, line, type_tokens)
        all_flags = flags + [ACCESS_FLAGS[access]]
        if macro.editor_only:
            all_flags.append("CPF_EditorOnly")
        return PropertyDecl(name, line, type_node, all_flags, metadata, access, bit_width is not None)

    def split_declarator(self, tokens, line):
        """Splits 'Type Name [: bits] [= init | {init}]' into its parts."""
        angle = 0
        end = len(tokens)
        bit_width = None
        for index, token in enumerate(tokens):
            text = token.text
            if text == "<":
                angle += 1
            elif text == ">":
                angle -= 1
            elif angle == 0 and text in ("=", "{"):
                end = index
                break
            elif angle == 0 and text == ":":
                rest = tokens[index + 1:]
                width = []
                for part in rest:
                    if part.text in ("=", "{"):
                        break
                    width.append(part.text)
                bit_width = "".join(width)
                end = index
                break
            elif angle == 0 and text == ",":
                self.fail("declare one UPROPERTY per declaration", token.line)
            elif text == "[":
                self.fail("C arrays cannot be UPROPERTYs; use TArray", token.line)
            elif text in ("(", ")"):
                self.fail("cannot parse the UPROPERTY declaration (function or function pointer?)", token.line)
        head = tokens[:end]
        if len(head) < 2 or head[-1].kind != "ident":
            self.fail("cannot parse the UPROPERTY declaration: expected a type and a name", line)
        return head[:-1], head[-1].text, bit_width

    # UENUM ------------------------------------------------------------------

    def parse_enum(self):
        macro = self.take()
        flags, metadata = spec.enum_specifiers(self.path, self.parse_specifiers())
        keyword = self.take()
        if keyword.text == "namespace":
            name = self.expect_identifier("the enum's namespace name")
            self.expect("{")
            self.expect("enum", "in the namespace of a UENUM")
            inner = self.expect_identifier("the enum name inside the namespace")
            self.skip_underlying_type()
            decl = EnumDecl(name.text, macro.line, "Namespaced", f"{name.text}::{inner.text}", flags, metadata)
            self.parse_enumerators(decl)
            self.expect("}", f"to close namespace '{name.text}'")
            if self.peek_text() == ";":
                self.take()
        elif keyword.text == "enum":
            form = "Regular"
            if self.peek_text() in ("class", "struct"):
                self.take()
                form = "EnumClass"
            name = self.expect_identifier("the enum name")
            if self.peek_text() == ";":
                self.fail(f"UENUM on a forward declaration of '{name.text}'", name.line)
            self.skip_underlying_type()
            decl = EnumDecl(name.text, macro.line, form, name.text, flags, metadata)
            self.parse_enumerators(decl)
        else:
            self.fail(f"UENUM must be followed by 'enum', 'enum class' or 'namespace', found '{keyword.text}'", keyword.line)
        # Plain enums may keep the unprefixed names the engine's older enums have (TextureGroup, ...).
        if decl.form != "Regular" and not decl.name.startswith("E"):
            self.fail(f"UENUM '{decl.name}' must start with E", decl.line)
        self.model.enums.append(decl)

    def skip_underlying_type(self):
        if self.peek_text() == ":":
            self.take()
            while self.peek_text() not in ("{", None):
                self.take()

    def parse_enumerators(self, decl):
        self.expect("{")
        while True:
            if self.peek_text() == "}":
                self.take()
                break
            name = self.expect_identifier("an enumerator")
            metadata = {}
            depth = 0
            while True:
                token = self.peek()
                if token is None:
                    self.fail(f"enum '{decl.name}' is not closed", decl.line)
                if depth == 0 and token.text in (",", "}"):
                    break
                if token.kind == "ident" and token.text == "UMETA":
                    self.take()
                    metadata.update(spec.enumerator_metadata(self.path, self.parse_specifiers()))
                    continue
                if token.text == "(":
                    depth += 1
                elif token.text == ")":
                    depth -= 1
                self.take()
            if any(e.name == name.text for e in decl.enumerators):
                self.fail(f"enumerator '{name.text}' is declared twice", name.line)
            decl.enumerators.append(Enumerator(name.text, name.line, metadata))
            if self.peek_text() == ",":
                self.take()
        if self.peek_text() != ";":
            self.fail(f"expected ';' after enum '{decl.name}'")
        self.take()


def unquote(text):
    """The value of a C++ string literal (without prefix), for metadata."""
    body = re.sub(r'^(?:u8|u|U|L)?"', "", text)[:-1]
    escapes = {"n": "\n", "t": "\t", "r": "\r", '"': '"', "\\": "\\", "'": "'", "0": "\0"}
    return re.sub(r"\\(.)", lambda m: escapes.get(m.group(1), m.group(1)), body)


def parse_header(path, source):
    return Parser(path, source).parse()
