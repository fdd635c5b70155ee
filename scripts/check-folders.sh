#!/usr/bin/env bash
# Fails when CMake's target graph has a cycle between folders: each target is laid on the folder
# that defines it (target-folders.txt, written at configure time), each link between targets
# becomes a link between their folders, and no folder may reach itself again through others.
# Folders are compared at every depth: a cycle between sumvale/ and cleanup/ counts even when
# their subfolders form none. A tests/ folder stands apart from the code above it at every depth
# (sumvale/dialogs/tests is "sumvale/tests" at depth 1), since tests sit on top of what they
# test and may use other folders' programs. Usage: scripts/check-folders.sh [build folder] (default: build).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
folder="$here/${1:-build}"
mkdir -p "$folder/graph"
# Only our own targets are drawn: the outside libraries belong to no folder of the tree.
echo 'set(GRAPHVIZ_EXTERNAL_LIBS FALSE)' > "$folder/CMakeGraphVizOptions.cmake"
cmake -S "$here" -B "$folder" -G Ninja --graphviz="$folder/graph/targets.dot" > /dev/null
python3 - "$folder/graph/targets.dot" "$folder/target-folders.txt" <<'EOF'
import re
import sys

dot, folders_file = sys.argv[1], sys.argv[2]
folder_of = dict(line.rstrip("\n").split("\t") for line in open(folders_file) if line.strip())
names, links = {}, set()
for line in open(dot):
    node = re.match(r'\s*"(node\d+)" \[ label = "([^"]+)"', line)
    if node:
        names[node.group(1)] = node.group(2)
    edge = re.match(r'\s*"(node\d+)" -> "(node\d+)"', line)
    if edge:
        links.add(edge.groups())
links = {(names[a], names[b]) for a, b in links}
unknown = sorted({t for link in links for t in link if t not in folder_of})
if unknown:
    sys.exit("check-folders: no folder known for " + ", ".join(unknown))


def cycles(depth):
    """The groups of folders (cut to `depth` parts) that reach each other: Tarjan's strongly
    connected components of more than one folder."""
    def cut(target):
        parts = folder_of[target].split("/")
        below = parts.index("tests") if "tests" in parts else len(parts)
        cut_folder = "/".join(parts[:min(below, depth)])
        if below == len(parts):
            return cut_folder
        return cut_folder + "/tests" if cut_folder else "tests"
    graph = {}
    for a, b in links:
        if cut(a) != cut(b):
            graph.setdefault(cut(a), set()).add(cut(b))
    index, low, stack, on_stack, found = {}, {}, [], set(), []

    def visit(v):
        index[v] = low[v] = len(index)
        stack.append(v)
        on_stack.add(v)
        for w in graph.get(v, ()):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on_stack:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            group = []
            while True:
                w = stack.pop()
                on_stack.discard(w)
                group.append(w)
                if w == v:
                    break
            if len(group) > 1:
                found.append(sorted(group))

    for v in sorted(graph):
        if v not in index:
            visit(v)
    return [(group, sorted((a, b) for a, b in links if cut(a) in group and cut(b) in group
                           and cut(a) != cut(b))) for group in found]


reported = set()
deepest = max(len(f.split("/")) for f in folder_of.values())
for depth in range(1, deepest + 1):
    for group, inside in cycles(depth):
        if tuple(group) in reported:
            continue
        reported.add(tuple(group))
        print("check-folders: a cycle between " + ", ".join(group) + ":")
        for a, b in inside:
            print("    %s (%s) -> %s (%s)" % (a, folder_of[a], b, folder_of[b]))
if reported:
    sys.exit(1)
print("No cycle between folders: %d targets in %d folders, %d links." %
      (len(folder_of), len(set(folder_of.values())), len(links)))
EOF
