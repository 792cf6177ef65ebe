"""The header tool as the build runs it: a header in, two generated files or a rejection out."""

import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
TOOL = os.path.join(os.path.dirname(HERE), "header_tool.py")
FIXTURES = os.path.join(HERE, "Fixtures")
EXPECTED = os.path.join(HERE, "Expected")

# Every snippet follows these two lines, so its own first line is line 3 of the header.
PRELUDE = '#pragma once\n#include "Thing.generated.h"\n'


def run_tool(header, out_dir):
    base = os.path.splitext(os.path.basename(header))[0]
    out_header = os.path.join(out_dir, base + ".generated.h")
    out_source = os.path.join(out_dir, base + ".gen.cpp")
    result = subprocess.run(
        [sys.executable, TOOL, "--module", "Sample", "--api", "SAMPLE_API", "--header", header,
         "--out-header", out_header, "--out-source", out_source],
        capture_output=True, text=True, check=False)
    return result, out_header, out_source


def read(path):
    with open(path, encoding="utf-8") as text:
        return text.read()


class GeneratedTextTest(unittest.TestCase):
    def test_a_class_struct_enum_and_interface_generate_their_registration_and_body_macros(self):
        header = os.path.join(FIXTURES, "Sample.h")
        with tempfile.TemporaryDirectory() as out_dir:
            result, out_header, out_source = run_tool(header, out_dir)
            self.assertEqual(result.returncode, 0, result.stderr)
            self.assertEqual(read(out_header), read(os.path.join(EXPECTED, "Sample.generated.h")))
            self.assertEqual(read(out_source).replace(header.replace(os.sep, "/"), "@HEADER@"),
                             read(os.path.join(EXPECTED, "Sample.gen.cpp")))

    def test_markers_in_comments_strings_directives_and_dead_code_are_not_markers(self):
        with tempfile.TemporaryDirectory() as out_dir:
            result, out_header, out_source = run_tool(os.path.join(FIXTURES, "NoMarkers.h"), out_dir)
            self.assertEqual(result.returncode, 0, result.stderr)
            self.assertNotIn("define", read(out_header))
            self.assertNotIn("include", read(out_source))

    def test_an_unchanged_output_is_not_rewritten(self):
        header = os.path.join(FIXTURES, "Sample.h")
        with tempfile.TemporaryDirectory() as out_dir:
            _, out_header, _ = run_tool(header, out_dir)
            os.utime(out_header, (1000, 1000))
            run_tool(header, out_dir)
            self.assertEqual(os.stat(out_header).st_mtime, 1000)


def in_struct(*members):
    """A USTRUCT whose marker is on line 3 and whose first member is on line 7."""
    return "USTRUCT()\nstruct FThing\n{\n    GENERATED_BODY()\n" + "".join(f"    {m}\n" for m in members) + "};\n"


def in_class(*members):
    """A UCLASS whose marker is on line 3 and whose first member is on line 7."""
    body = "".join(f"    {m}\n" for m in members)
    return "UCLASS()\nclass UThing : public UObject\n{\n    GENERATED_BODY()\n" + body + "};\n"


INTERFACE = "UINTERFACE()\nclass UThing : public UInterface\n{\n    GENERATED_BODY()\n};\n"

# (what, snippet, line of the error, part of the reason)
REJECTIONS = [
    ("class marker on a struct", "UCLASS()\nstruct UThing : public UObject\n{\n    GENERATED_BODY()\n};\n", 4,
     "UCLASS must be followed by a class definition"),
    ("forward declaration", "UCLASS()\nclass UThing;\n", 4, "must be followed by its definition"),
    ("template after the marker", "USTRUCT()\ntemplate <typename T> struct FThing {};\n", 4,
     "USTRUCT must be followed by a struct definition"),
    ("no GENERATED_BODY", "UCLASS()\nclass UThing : public UObject\n{\n};\n", 3, "UThing has no GENERATED_BODY()"),
    ("GENERATED_BODY in a plain class", "class FPlain\n{\n    GENERATED_BODY()\n};\n", 5,
     "GENERATED_BODY() outside a reflected type"),
    ("GENERATED_BODY twice", in_struct("GENERATED_BODY()"), 7, "GENERATED_BODY() twice"),
    ("legacy body", "UCLASS()\nclass UThing : public UObject\n{\n    GENERATED_UCLASS_BODY()\n};\n", 6,
     "use GENERATED_BODY()"),
    ("bit-field", in_struct("UPROPERTY()", "uint8 bFlag : 1;"), 8, "bit-fields are not supported"),
    ("two members at once", in_struct("UPROPERTY()", "int32 A, B;"), 8, "one member at a time"),
    ("fixed-size array", in_struct("UPROPERTY()", "int32 A[4];"), 7, "fixed-size arrays"),
    ("static property", in_struct("UPROPERTY()", "static int32 A;"), 7, "cannot be static"),
    ("property marker on a function", in_struct("UPROPERTY()", "int32 Get() const;"), 7, "not a function"),
    ("unknown specifier", in_struct("UPROPERTY(Flibble)", "int32 A;"), 7, "unknown specifier 'Flibble'"),
    ("specifier without its value", "UCLASS(Config)\nclass UThing : public UObject\n{\n    GENERATED_BODY()\n};\n",
     3, "'Config' needs a value"),
    ("overloaded UFUNCTION", in_class("UFUNCTION()", "void Go();", "UFUNCTION()", "void Go(int32 Speed);"), 9,
     "UFUNCTION Go is overloaded"),
    ("UFUNCTION overloaded by a plain declaration", in_class("UFUNCTION()", "void Go();", "void Go(int32 Speed);"), 7,
     "UFUNCTION Go is overloaded"),
    ("unnamed parameter", in_class("UFUNCTION()", "void Go(int32);"), 8, "parameter 1 of Go needs a name"),
    ("net function that is neither reliable nor unreliable", in_class("UFUNCTION(Server)", "void ServerGo();"), 7,
     "need Reliable or Unreliable"),
    ("net function with an out parameter", in_class("UFUNCTION(Server, Reliable)", "void ServerGo(int32& Count);"),
     7, "net functions take no out parameters ('Count')"),
    ("both kinds of event", in_class("UFUNCTION(BlueprintNativeEvent, BlueprintImplementableEvent)", "void Go();"), 7,
     "both BlueprintNativeEvent and BlueprintImplementableEvent"),
    ("UFUNCTION in a struct", in_struct("UFUNCTION()", "void Go();"), 7, "UFUNCTION is not allowed in a USTRUCT"),
    ("nested reflected type", in_class("USTRUCT()", "struct FInner", "{", "};"), 7,
     "nested reflected types are not supported"),
    ("reflected type in a namespace", "namespace Sample\n{\n" + in_struct() + "}\n", 5, "declared at global scope"),
    ("property outside a reflected type", "struct FPlain\n{\n    UPROPERTY()\n    int32 A;\n};\n", 5,
     "UPROPERTY outside a reflected class or struct"),
    ("property in an interface",
     INTERFACE + "class IThing\n{\n    GENERATED_BODY()\n    UPROPERTY()\n    int32 A;\n};\n", 11,
     "UPROPERTY is not allowed in an interface"),
    ("interface without its native class", INTERFACE, 3, "has no native class IThing"),
    ("interface function that is no event",
     INTERFACE + "class IThing\n{\n    GENERATED_BODY()\n    UFUNCTION()\n    void Go();\n};\n", 11,
     "must be a BlueprintNativeEvent or BlueprintImplementableEvent"),
    ("UMETA outside an enum", "struct FPlain\n{\n    int32 A UMETA(Hidden);\n};\n", 5, "UMETA outside"),
    ("UPARAM outside a function", "UPARAM(ref) int32 Value;\n", 3, "UPARAM outside"),
    ("plain enum without an underlying type", "UENUM()\nenum EThing\n{\n    A,\n};\n", 4,
     "use 'enum class' or give the enum a fixed underlying type"),
    ("marker without parentheses", "UCLASS\nclass UThing : public UObject\n{\n};\n", 3, "must be followed by '('"),
    ("class without a reflected base", "UCLASS()\nclass UThing\n{\n    GENERATED_BODY()\n};\n", 3,
     "must derive from a reflected class"),
    ("struct name without its prefix", "USTRUCT()\nstruct Thing\n{\n    GENERATED_BODY()\n};\n", 3,
     "struct names start with F"),
    ("unterminated comment", "/* never closed\nUCLASS()\n", 3, "unterminated comment"),
]


class RejectionTest(unittest.TestCase):
    def check_rejected(self, text, line, reason):
        with tempfile.TemporaryDirectory() as out_dir:
            header = os.path.join(out_dir, "Thing.h")
            with open(header, "w", encoding="utf-8") as out:
                out.write(text)
            result, out_header, out_source = run_tool(header, out_dir)
            self.assertEqual(result.returncode, 1)
            self.assertIn(f"{header}:{line}: error: ", result.stderr)
            self.assertIn(reason, result.stderr)
            self.assertFalse(os.path.exists(out_header) or os.path.exists(out_source), "no output is written")

    def test_what_the_tool_does_not_understand_is_rejected_with_its_line(self):
        for what, snippet, line, reason in REJECTIONS:
            with self.subTest(what):
                self.check_rejected(PRELUDE + snippet, line, reason)

    def test_a_header_with_markers_must_include_its_generated_header_last(self):
        body = "USTRUCT()\nstruct FThing\n{\n    GENERATED_BODY()\n};\n"
        cases = [
            ("another include after it", '#include "Thing.generated.h"\n#include "Other.h"\n' + body, 2),
            ("no include at all", body, 1),
            ("included after the markers", body + '#include "Thing.generated.h"\n', 6),
        ]
        for what, text, line in cases:
            with self.subTest(what):
                self.check_rejected(text, line, '"Thing.generated.h"')


if __name__ == "__main__":
    unittest.main()
