"""Tests of the reflection generator: what it reads, what it refuses and what
it writes."""

import io
import os
import sys
import tempfile
import textwrap
import time
import unittest
from contextlib import redirect_stderr

Here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(Here))

import HeaderTool  # noqa: E402
from headertool.driver import run  # noqa: E402
from headertool.errors import HeaderToolError  # noqa: E402
from headertool.lexer import tokenize  # noqa: E402
from headertool.parser import header_uses_reflection, parse_header  # noqa: E402

SAMPLE = os.path.join(Here, "Samples", "SampleTypes.h")

PRELUDE = '#pragma once\n#include "UObject/Object.h"\n#include "Bad.generated.h"\n'


def parse(body, name="Bad.h"):
    return parse_header(name, PRELUDE + textwrap.dedent(body))


def class_with(member):
    return "UCLASS()\nclass UBad : public UObject\n{\n\tGENERATED_BODY()\n" + member + "\n};\n"


class LexerTest(unittest.TestCase):
    def test_comments_and_directives_do_not_produce_tokens(self):
        lexer = tokenize("X.h", 'int32 A; // UCLASS()\n/* USTRUCT()\n# not a directive */\n#define UPROPERTY(...)\nint32 B;\n')
        self.assertEqual([t.text for t in lexer.tokens], ["int32", "A", ";", "int32", "B", ";"])
        self.assertEqual(lexer.tokens[3].line, 5)

    def test_lines_are_counted_through_continuations_and_strings(self):
        lexer = tokenize("X.h", 'A\n#define M \\\n  x\nB "s" \'c\'\nC\n')
        lines = {t.text: t.line for t in lexer.tokens}
        self.assertEqual(lines["A"], 1)
        self.assertEqual(lines["B"], 4)
        self.assertEqual(lines["C"], 5)

    def test_editor_conditionals_are_evaluated(self):
        source = "#if WITH_EDITORONLY_DATA\nA\n#else\nB\n#endif\n#if !WITH_EDITOR\nC\n#elif 1\nD\n#endif\n#if 0\nE\n#endif\n"
        tokens = tokenize("X.h", source).tokens
        self.assertEqual([t.text for t in tokens], ["A", "D"])
        self.assertTrue(tokens[0].editor_only)
        self.assertFalse(tokens[1].editor_only)

    def test_unknown_conditions_are_remembered_on_their_tokens(self):
        tokens = tokenize("X.h", "#if SOME_FLAG\nA\n#endif\nB\n").tokens
        self.assertEqual(tokens[0].condition, "#if SOME_FLAG")
        self.assertIsNone(tokens[1].condition)

    def test_tokens_split_nested_template_closers(self):
        tokens = tokenize("X.h", "TArray<TArray<int32>> A;").tokens
        self.assertEqual([t.text for t in tokens].count(">"), 2)


class ParserTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        with open(SAMPLE, encoding="utf-8") as source:
            cls.model = parse_header(SAMPLE, source.read())

    def property(self, name):
        cls = self.model.classes[0]
        return next(p for p in cls.properties if p.name == name)

    def test_class_declaration(self):
        cls = self.model.classes[0]
        self.assertEqual((cls.name, cls.super_name, cls.body_macro), ("USampleObject", "UObject", "GENERATED_BODY"))
        self.assertEqual(cls.flags, ["CLASS_MinimalAPI", "CLASS_Transient", "CLASS_Config"])
        self.assertEqual(cls.config_name, "Editor")
        self.assertEqual(cls.metadata, {"ShortTooltip": "x"})
        self.assertEqual(cls.body_line, 43)

    def test_property_types(self):
        cases = {
            "Nested": ("map", "TMap<FName, TArray<TObjectPtr<UObject>>>"),
            "bFlag": ("bool", "bool"),
            "Legacy": ("enum_as_byte", "TEnumAsByte<ESampleLegacy::Type>"),
            "Mode": ("value", "ESampleMode"),
            "ClassRef": ("class", "TSubclassOf<UObject>"),
            "Raw": ("object", "UObject*"),
            "Weak": ("weak", "TWeakObjectPtr<UObject>"),
            "Soft": ("soft", "TSoftObjectPtr<UObject>"),
            "Struct": ("value", "FSampleStruct"),
            "Names": ("set", "TSet<FString>"),
            "AnyClass": ("class", "UClass*"),
        }
        for name, (kind, cpp) in cases.items():
            with self.subTest(name):
                prop = self.property(name)
                self.assertEqual((prop.type.kind, prop.type.cpp()), (kind, cpp))
        self.assertEqual([p.name for p in self.model.classes[0].properties], list(cases))

    def test_property_flags_access_and_metadata(self):
        nested = self.property("Nested")
        self.assertEqual(nested.flags, ["CPF_Edit", "CPF_BlueprintVisible", "CPF_BlueprintReadOnly", "CPF_NativeAccessSpecifierPublic"])
        self.assertEqual(nested.metadata, {"Category": "A|B"})
        self.assertTrue(self.property("bFlag").bitfield)
        self.assertIn("CPF_Transient", self.property("bFlag").flags)
        self.assertIn("CPF_EditorOnly", self.property("ClassRef").flags)
        self.assertEqual(self.property("Raw").access, "protected")
        self.assertEqual(self.property("Weak").access, "private")

    def test_struct_and_enums(self):
        struct = self.model.structs[0]
        self.assertEqual(struct.name, "FSampleStruct")
        self.assertEqual(struct.properties[0].metadata, {"Category": "Sample", "ClampMin": "0", "DisplayName": "Count"})
        mode, legacy = self.model.enums
        self.assertEqual((mode.form, mode.cpp_type), ("EnumClass", "ESampleMode"))
        self.assertEqual([e.name for e in mode.enumerators], ["First", "Second", "Third"])
        self.assertEqual(mode.enumerators[0].metadata, {"DisplayName": "The First"})
        self.assertEqual(mode.enumerators[2].metadata, {"Hidden": ""})
        self.assertEqual((legacy.form, legacy.cpp_type), ("Namespaced", "ESampleLegacy::Type"))

    def test_a_plain_enum_may_keep_an_unprefixed_engine_name(self):
        model = parse(
            "UENUM()\nenum TextureGroup : int\n{\n\tTEXTUREGROUP_World,\n};\n"
            + class_with("\tUPROPERTY()\n\tTEnumAsByte<TextureGroup> LODGroup;")
        )
        self.assertEqual((model.enums[0].form, model.enums[0].cpp_type), ("Regular", "TextureGroup"))
        prop = model.classes[0].properties[0]
        self.assertEqual((prop.type.kind, prop.type.cpp()), ("enum_as_byte", "TEnumAsByte<TextureGroup>"))

    def test_reflection_detection_ignores_macro_definitions(self):
        self.assertTrue(header_uses_reflection("UCLASS()\nclass UA : public UObject {};"))
        self.assertFalse(header_uses_reflection("#define UCLASS(...)\n// UCLASS()\n"))


class ErrorTest(unittest.TestCase):
    """Each unreadable declaration is an error that names the line."""

    CASES = [
        # (what, body, line of the error, part of the message)
        ("shared pointer property", class_with("\tUPROPERTY()\n\tTSharedPtr<FThing> Thing;"), 9, "shared pointers cannot be UPROPERTYs"),
        ("unsized integer", class_with("\tUPROPERTY()\n\tint Count;"), 9, "has no fixed size"),
        ("pointer to a struct", class_with("\tUPROPERTY()\n\tFThing* Thing;"), 9, "is not a UObject pointer"),
        ("object by value", class_with("\tUPROPERTY()\n\tUObject Thing;"), 9, "cannot be held by value"),
        ("two declarators", class_with("\tUPROPERTY()\n\tint32 A, B;"), 9, "one UPROPERTY per declaration"),
        ("C array", class_with("\tUPROPERTY()\n\tint32 A[3];"), 9, "C arrays"),
        ("unknown template", class_with("\tUPROPERTY()\n\tTQueue<int32> Queue;"), 9, "is not a type a UPROPERTY can have"),
        ("pointer in TObjectPtr", class_with("\tUPROPERTY()\n\tTObjectPtr<UObject*> Thing;"), 9, "takes the class, not a pointer"),
        ("garbage declaration", class_with("\tUPROPERTY()\n\t= 5;"), 9, "cannot parse"),
        ("unknown property specifier", class_with("\tUPROPERTY(Replicated)\n\tint32 A;"), 8, "unknown or unsupported UPROPERTY specifier 'Replicated'"),
        ("unknown class specifier", "UCLASS(Wobbly)\nclass UBad : public UObject\n{\n\tGENERATED_BODY()\n};\n", 4, "UCLASS specifier 'Wobbly'"),
        ("missing GENERATED_BODY", "UCLASS()\nclass UBad : public UObject\n{\n};\n", 4, "has no GENERATED_BODY()"),
        ("no base class", "UCLASS()\nclass UBad\n{\n\tGENERATED_BODY()\n};\n", 5, "must derive from UObject"),
        ("property in a function", class_with("\tvoid F()\n\t{\n\t\tUPROPERTY()\n\t}"), 10, "nested type or function"),
        ("property outside a class", "UPROPERTY()\nint32 A;\n", 4, "UPROPERTY outside a UCLASS or USTRUCT"),
        ("inside an unknown condition", "#if SOME_FLAG\n" + class_with("") + "#endif\n", 5, "inside '#if SOME_FLAG'"),
        ("inside a namespace", "namespace N\n{\n" + class_with("") + "}\n", 6, "global scope"),
        ("bitfield wider than one bit", class_with("\tUPROPERTY()\n\tuint8 bA : 2;"), 9, "one-bit"),
        ("enum class without E", "UENUM()\nenum class Mode : uint8\n{\n\tA,\n};\n", 4, "must start with E"),
        ("interface", "UINTERFACE()\nclass UBadInterface : public UInterface\n{\n\tGENERATED_BODY()\n};\n", 4, "UINTERFACE is not supported"),
    ]

    def test_errors_name_the_line(self):
        for what, body, line, message in self.CASES:
            with self.subTest(what):
                with self.assertRaises(HeaderToolError) as caught:
                    parse(body)
                self.assertIn(message, caught.exception.message)
                self.assertEqual(caught.exception.line, line)
                self.assertTrue(str(caught.exception).startswith(f"Bad.h:{line}: error: "))

    def test_generated_include_is_required_and_last(self):
        declaration = class_with("")
        cases = [
            ('#include "UObject/Object.h"\n', "must include \"Bad.generated.h\""),
            ('#include "Bad.generated.h"\n#include "UObject/Object.h"\n', "must be the last include"),
        ]
        for includes, message in cases:
            with self.subTest(message):
                with self.assertRaises(HeaderToolError) as caught:
                    parse_header("Bad.h", "#pragma once\n" + includes + declaration)
                self.assertIn(message, caught.exception.message)


class DriverTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.root = self.folder.name
        self.out = os.path.join(self.root, "Inc")

    def tearDown(self):
        self.folder.cleanup()

    def write(self, name, text):
        path = os.path.join(self.root, name)
        with open(path, "w", encoding="utf-8") as output:
            output.write(text)
        return path

    def test_writes_body_macros_for_each_body_line(self):
        path = self.write("Thing.h", '#pragma once\n#include "Thing.generated.h"\nUCLASS()\nclass UThing : public UObject\n{\n\tGENERATED_UCLASS_BODY()\n};\n')
        self.assertEqual(run("Mod", self.root, self.out, [path]), [])
        with open(os.path.join(self.out, "Thing.generated.h"), encoding="utf-8") as header:
            text = header.read()
        self.assertIn("#define CURRENT_FILE_ID FID_Mod_Thing_h", text)
        self.assertIn("#define FID_Mod_Thing_h_6_GENERATED_BODY_LEGACY", text)
        self.assertIn("UThing(const FObjectInitializer& ObjectInitializer);", text)
        with open(os.path.join(self.out, "Thing.gen.cpp"), encoding="utf-8") as source:
            self.assertIn('TEXT("/Script/Mod")', source.read())

    def test_unchanged_output_is_not_rewritten(self):
        path = self.write("Thing.h", '#pragma once\n#include "Thing.generated.h"\nUENUM()\nenum class EThing : uint8 { A };\n')
        run("Mod", self.root, self.out, [path])
        generated = os.path.join(self.out, "Thing.gen.cpp")
        past = time.time() - 100
        os.utime(generated, (past, past))
        run("Mod", self.root, self.out, [path])
        self.assertEqual(int(os.path.getmtime(generated)), int(past))

    def read_output(self, name):
        with open(os.path.join(self.out, name), encoding="utf-8") as output:
            return output.read()

    def test_a_header_without_reflected_types_gets_outputs_that_add_nothing(self):
        path = self.write("Plain.h", '#pragma once\n#define UCLASS(...)\nstruct FPlain {};\n')
        self.assertEqual(run("Mod", self.root, self.out, [path]), [])
        source = self.read_output("Plain.gen.cpp")
        self.assertEqual([line for line in source.splitlines() if not line.startswith("//")], [])
        header = self.read_output("Plain.generated.h")
        self.assertNotIn("CURRENT_FILE_ID", header)
        # A reflected Plain.h of another module, further down the include path, is still found.
        self.assertIn('#include_next "Plain.generated.h"', header)

    def test_a_header_that_gains_reflected_types_is_generated_in_the_same_run(self):
        path = self.write("Grows.h", "#pragma once\nstruct FGrows {};\n")
        self.assertEqual(run("Mod", self.root, self.out, [path]), [])
        self.write("Grows.h", '#pragma once\n#include "UObject/Object.h"\n#include "Grows.generated.h"\nUCLASS()\nclass UGrows : public UObject\n{\n\tGENERATED_BODY()\n};\n')
        self.assertEqual(run("Mod", self.root, self.out, [path]), [])
        self.assertIn("#define FID_Mod_Grows_h_7_GENERATED_BODY", self.read_output("Grows.generated.h"))
        self.assertIn("Z_Construct_UClass_UGrows", self.read_output("Grows.gen.cpp"))

    def test_generated_source_includes_the_header_by_its_path_in_the_module(self):
        body = '#pragma once\n#include "Placed.generated.h"\nUENUM()\nenum class EPlaced : uint8 { A };\n'
        cases = [
            ("Public/Garments/Placed.h", "Garments/Placed.h"),
            ("Classes/Placed.h", "Placed.h"),
            ("Private/Utils/Placed.h", "Utils/Placed.h"),
            ("Placed.h", "Placed.h"),
            ("Other/Placed.h", "Other/Placed.h"),
        ]
        for relative, expected in cases:
            with self.subTest(relative):
                os.makedirs(os.path.dirname(os.path.join(self.root, relative)), exist_ok=True)
                path = self.write(relative, body)
                self.assertEqual(run("Mod", self.root, self.out, [path]), [])
                source = self.read_output("Placed.gen.cpp")
                self.assertIn(f'#include "{expected}"\n', source)
                self.assertNotIn(self.root, source)
                os.remove(path)

    def test_a_plain_header_may_share_its_name_with_a_reflected_one(self):
        os.makedirs(os.path.join(self.root, "Public"))
        os.makedirs(os.path.join(self.root, "Private"))
        reflected = self.write("Public/Same.h", '#pragma once\n#include "Same.generated.h"\nUENUM()\nenum class ESame : uint8 { A };\n')
        plain = self.write("Private/Same.h", "#pragma once\nstruct FSame {};\n")
        for order in ([reflected, plain], [plain, reflected]):
            with self.subTest(order=[os.path.relpath(path, self.root) for path in order]):
                self.assertEqual(run("Mod", self.root, self.out, order), [])
                self.assertIn('#include "Same.h"', self.read_output("Same.gen.cpp"))
                self.assertIn("Z_Construct_UEnum_Mod_ESame", self.read_output("Same.gen.cpp"))

    def test_reflected_header_names_must_be_unique(self):
        os.makedirs(os.path.join(self.root, "A"))
        os.makedirs(os.path.join(self.root, "B"))
        body = '#pragma once\n#include "Same.generated.h"\nUENUM()\nenum class ESame : uint8 { A };\n'
        first, second = self.write("A/Same.h", body), self.write("B/Same.h", body)
        errors = run("Mod", self.root, self.out, [first, second])
        self.assertEqual(len(errors), 1)
        self.assertIn("generated file names must be unique", errors[0].message)

    def test_command_line_reports_errors_and_fails(self):
        bad = self.write("Bad.h", PRELUDE + class_with("\tUPROPERTY()\n\tlong Count;"))
        listing = self.write("list.txt", f"{bad}\n")
        stderr = io.StringIO()
        with redirect_stderr(stderr):
            code = HeaderTool.main(["--module", "Mod", "--output-dir", self.out, "--headers-file", listing])
        self.assertEqual(code, 1)
        self.assertIn(f"{bad}:9: error: 'long' has no fixed size", stderr.getvalue())


if __name__ == "__main__":
    unittest.main()
