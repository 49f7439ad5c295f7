#!/usr/bin/env python3
"""The layers of src/layers.txt hold for every #include of src/: no folder
includes a folder listed below its own, the platform's core includes neither
backend, and the graph of folders has no cycle. Prints each include that breaks
them and exits 1."""
import pathlib
import re
import sys

SRC = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).parents[1] / "src")
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)
# Within the platform layer: the backends sit above the core and beside each other.
BACKENDS = {"headless", "sdl"}


def layers():
    lines = (SRC / "layers.txt").read_text().splitlines()
    return [l.strip() for l in lines if l.strip() and not l.startswith("#")]


def unit_of(path):
    """The folder a file of src/ belongs to, and for the platform its part."""
    parts = path.relative_to(SRC).parts
    part = parts[1] if parts[0] == "platform" and len(parts) > 2 else ""
    return parts[0], part


def main():
    order = layers()
    rank = {name: i for i, name in enumerate(order)}
    faults = []
    folders = {p.name for p in SRC.iterdir() if p.is_dir()}
    for missing in sorted(folders - set(order)):
        faults.append(f"src/{missing}/ is not in src/layers.txt")
    edges = {}
    for path in sorted(SRC.rglob("*")):
        if path.suffix not in (".h", ".cpp") or not path.is_file():
            continue
        folder, part = unit_of(path)
        for target in INCLUDE.findall(path.read_text(errors="replace")):
            pieces = target.split("/")
            if len(pieces) < 2 or pieces[0] not in rank:
                continue  # a header beside the file, or a library's
            used = pieces[0]
            where = f"{path.relative_to(SRC.parent)}: {target}"
            if used != folder:
                edges.setdefault(folder, set()).add(used)
            if folder in rank and rank[used] > rank[folder]:
                faults.append(f"{where}: {folder} includes {used}, a layer above it")
            if used == "platform" and len(pieces) > 2 and pieces[1] in BACKENDS:
                if folder != "platform" or (part != pieces[1]):
                    faults.append(f"{where}: only the {pieces[1]} backend includes its own headers")
    # A cycle in the folder graph (the order above already rules one out; this
    # names it should layers.txt ever be edited to allow one).
    state = {}

    def visit(node, trail):
        state[node] = "open"
        for nxt in sorted(edges.get(node, ())):
            if state.get(nxt) == "open":
                faults.append("cycle: " + " -> ".join(trail[trail.index(nxt):] + [nxt]))
            elif nxt not in state:
                visit(nxt, trail + [nxt])
        state[node] = "done"

    for node in sorted(edges):
        if node not in state:
            visit(node, [node])
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
