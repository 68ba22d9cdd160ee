"""Runs the generator over the headers of one module."""

import os

from .emitter import HeaderEmitter
from .errors import HeaderToolError
from .parser import header_uses_reflection, parse_header


def write_if_changed(path, text):
    """Leaves unchanged files alone so that the build does not recompile them."""
    try:
        with open(path, encoding="utf-8") as existing:
            if existing.read() == text:
                return False
    except FileNotFoundError:
        pass
    with open(path, "w", encoding="utf-8") as output:
        output.write(text)
    return True


def relative_to(path, root):
    if root:
        relative = os.path.relpath(path, root)
        if not relative.startswith(".."):
            return relative.replace(os.sep, "/")
    return os.path.basename(path)


def read_source(path):
    # Text mode reads Windows line ends as one break; a byte-order mark is dropped.
    with open(path, encoding="utf-8-sig") as source:
        return source.read()


def generate_header(path, module, module_dir, output_dir):
    """Parses one header and writes its two generated files."""
    model = parse_header(path, read_source(path))
    emitter = HeaderEmitter(model, module, relative_to(path, module_dir), os.path.abspath(path))
    stem = emitter.stem
    write_if_changed(os.path.join(output_dir, f"{stem}.generated.h"), emitter.generated_header())
    write_if_changed(os.path.join(output_dir, f"{stem}.gen.cpp"), emitter.generated_source())
    return model


def run(module, module_dir, output_dir, reflected, plain, reconfigure_stamp=None):
    """Generates code for the reflected headers and checks that the plain ones
    still have no reflected types. Returns the list of errors."""
    errors = []
    os.makedirs(output_dir, exist_ok=True)
    stems = {}
    for path in reflected:
        stem = os.path.splitext(os.path.basename(path))[0]
        if stem in stems:
            errors.append(HeaderToolError(path, 1, f"two reflected headers of module {module} are named {stem}.h (the other is {stems[stem]}); generated file names must be unique"))
            continue
        stems[stem] = path
        try:
            generate_header(path, module, module_dir, output_dir)
        except HeaderToolError as error:
            errors.append(error)
    needs_reconfigure = False
    for path in plain:
        if header_uses_reflection(read_source(path)):
            needs_reconfigure = True
            errors.append(HeaderToolError(path, 1, "this header now declares reflected types; the build will re-run CMake to generate its code, build again"))
    if needs_reconfigure and reconfigure_stamp:
        # The stamp is a configure dependency: touching it makes the next build re-run CMake.
        with open(reconfigure_stamp, "a", encoding="utf-8") as stamp:
            stamp.write("reflection changed\n")
    return errors
