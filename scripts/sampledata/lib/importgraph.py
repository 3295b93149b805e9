"""The generator's own modules import one another in one direction only. A module that imports,
at its top or inside a function, one that through others imports it back closes a circle: then
which of them runs first decides what the other finds, and an import hidden in a function only
hides the circle. generate.py fails on any circle this finds."""
import ast
import os

PACKAGE = "sampledata"


def own_modules(root):
    """{dotted name: file} of every Python file under `root` (the generator's folder, the
    package `sampledata`); a package's __init__.py is the package itself."""
    modules = {}
    for folder, dirs, files in os.walk(root):
        dirs[:] = sorted(d for d in dirs if not d.startswith((".", "__")))
        for f in sorted(files):
            if not f.endswith(".py"):
                continue
            parts = os.path.relpath(os.path.join(folder, f), root)[:-3].split(os.sep)
            if parts[-1] == "__init__":
                parts = parts[:-1]
            modules[".".join([PACKAGE] + parts)] = os.path.join(folder, f)
    return modules


def imports_of(name, path, modules):
    """The own modules that module `name` (in file `path`) imports anywhere in its file."""
    with open(path, encoding="utf-8") as fh:
        tree = ast.parse(fh.read(), path)
    package = name if path.endswith("__init__.py") else name.rpartition(".")[0]
    found = set()
    for node in ast.walk(tree):
        if isinstance(node, ast.Import):
            targets = [alias.name for alias in node.names]
        elif isinstance(node, ast.ImportFrom):
            base = node.module or ""
            if node.level:
                anchor = package.split(".")
                if node.level > len(anchor):
                    continue  # above the generator's folder: none of its modules
                anchor = anchor[:len(anchor) - (node.level - 1)]
                base = ".".join(anchor + ([base] if base else []))
            # `from package import module` imports the module; `from module import name`, the module
            targets = [f"{base}.{alias.name}" if f"{base}.{alias.name}" in modules else base for alias in node.names]
        else:
            continue
        found.update(t for t in targets if t in modules and t != name)
    return found


def graph(root):
    modules = own_modules(root)
    return {name: imports_of(name, path, modules) for name, path in modules.items()}


def circles(root):
    """Each group of the generator's modules that import one another, as (its modules, the
    shortest circle of imports from the first of them back to it)."""
    edges = graph(root)
    out = []
    for group in _tangles(edges):
        start = min(group)
        out.append((sorted(_short(n) for n in group), _circle(edges, start, group)))
    return sorted(out)


def _tangles(edges):
    """The groups of two or more modules each of which reaches every other (Tarjan)."""
    index, low, stack, on_stack, groups = {}, {}, [], set(), []

    def visit(v):
        index[v] = low[v] = len(index)
        stack.append(v)
        on_stack.add(v)
        for w in sorted(edges[v]):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on_stack:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            group = set()
            while True:
                w = stack.pop()
                on_stack.discard(w)
                group.add(w)
                if w == v:
                    break
            if len(group) > 1:
                groups.append(group)

    for v in sorted(edges):
        if v not in index:
            visit(v)
    return groups


def _circle(edges, start, within):
    """The shortest way of imports from `start` back to it, inside `within`."""
    came_from, frontier = {start: None}, [start]
    while frontier:
        following = []
        for v in frontier:
            for w in sorted(edges[v] & within):
                if w == start:
                    way = [start, v]
                    while came_from[way[-1]] is not None:
                        way.append(came_from[way[-1]])
                    return [_short(n) for n in reversed(way)]
                if w not in came_from:
                    came_from[w] = v
                    following.append(w)
        frontier = following
    return []


def _short(name):
    return name[len(PACKAGE) + 1:]
