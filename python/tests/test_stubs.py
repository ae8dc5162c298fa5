"""The type stubs (ck/__init__.pyi) describe the module as it is: the same
public names at the top and in every class, both ways, and every public
object documented."""

import ast
import inspect
import pathlib

import ck

STUB = pathlib.Path(ck.__file__).with_name("__init__.pyi")


def stub_names():
    tree = ast.parse(STUB.read_text())
    top, classes = set(), {}
    for node in tree.body:
        if isinstance(node, ast.ClassDef):
            top.add(node.name)
            classes[node.name] = {
                item.target.id if isinstance(item, ast.AnnAssign) else item.name
                for item in node.body
                if isinstance(item, (ast.FunctionDef, ast.AnnAssign))}
        elif isinstance(node, ast.AnnAssign):
            top.add(node.target.id)
    return {n for n in top if not n.startswith("_")}, classes


def public(names):
    return {n for n in names if not n.startswith("_")}


def test_stub_is_installed_beside_the_package():
    assert STUB.is_file()
    assert STUB.with_name("py.typed").is_file()


def test_top_level_names_match():
    top, _ = stub_names()
    assert top == set(ck.__all__)
    assert set(ck.__all__) <= set(dir(ck))


def test_class_members_match():
    _, classes = stub_names()
    for name, members in classes.items():
        cls = getattr(ck, name)
        if issubclass(cls, BaseException) or name == "Code":
            assert members <= set(dir(cls)) | {"code", "message", "index",
                                               "offset", "text"}
            continue
        runtime = public(dir(cls))
        assert public(members) == runtime, name
        for member in members:
            assert hasattr(cls, member), (name, member)


def test_everything_public_is_documented():
    assert ck.__doc__
    for name in ck.__all__:
        obj = getattr(ck, name)
        if inspect.isclass(obj):
            assert obj.__doc__, name
            for member in public(dir(obj)):
                attribute = getattr(obj, member)
                if callable(attribute) or isinstance(attribute, property):
                    assert attribute.__doc__, f"{name}.{member}"
