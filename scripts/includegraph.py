#!/usr/bin/env python3
"""The include graph of src/: which folder includes headers of which, and what breaks the layering.

    scripts/includegraph.py [SOURCE_ROOT]

Prints every edge between the folders of src/ (and between the window libraries of src/ui/),
then the includes that point up a layer and the pairs of units (a header and its source)
that include each other. Exits 1 when there is any of those, 0 otherwise.
"""
import collections
import os
import re
import sys

# Lower layers first; a folder may include its own layer and those below it.
LAYERS = {
    'protocol': 0,
    'core': 1,
    'link': 2, 'virtual': 2, 'radio': 2, 'store': 2,
    'report': 3,
    'ui': 4,
    'app': 5, 'cli': 5, 'sim': 5,
}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def sources(src):
    found = {}
    for folder, _, names in os.walk(src):
        for name in names:
            if name.endswith(('.h', '.cpp')):
                path = os.path.join(folder, name)
                found[os.path.relpath(path, src)] = path
    return found


def resolver(files):
    # Headers are included by bare name inside a layer library and by "sub/name.h" across
    # the window libraries.
    names = collections.defaultdict(list)
    for rel in files:
        parts = rel.split('/')
        for start in range(len(parts)):
            names['/'.join(parts[start:])].append(rel)

    def resolve(including, name):
        beside = os.path.normpath(os.path.join(os.path.dirname(including), name))
        if beside in files:
            return beside
        found = names.get(name, [])
        return found[0] if len(found) == 1 else None

    return resolve


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), '..')
    src = os.path.join(root, 'src')
    files = sources(src)
    resolve = resolver(files)
    edges = collections.defaultdict(set)
    for rel, path in files.items():
        with open(path, encoding='utf-8', errors='replace') as f:
            for line in f:
                match = INCLUDE.match(line)
                target = match and resolve(rel, match.group(1))
                if target and target != rel:
                    edges[rel].add(target)

    def folder(rel):
        return rel.split('/')[0]

    def ui_library(rel):
        parts = rel.split('/')
        return parts[1] if parts[0] == 'ui' and len(parts) > 2 else None

    def unit(rel):
        return os.path.splitext(rel)[0]

    folders = collections.defaultdict(set)
    libraries = set()
    for rel, targets in edges.items():
        for target in targets:
            if folder(rel) != folder(target):
                folders[(folder(rel), folder(target))].add((rel, target))
            a, b = ui_library(rel), ui_library(target)
            if a and b and a != b:
                libraries.add((a, b))

    faults = 0
    print('folders:')
    for (a, b) in sorted(folders):
        print(f'  {a} -> {b}')
    print('window libraries:')
    for (a, b) in sorted(libraries):
        print(f'  ui/{a} -> ui/{b}')
        if (b, a) in libraries and a < b:
            print(f'  ui/{a} <-> ui/{b}: they include each other')
            faults += 1
    for (a, b), why in sorted(folders.items()):
        if LAYERS.get(b, -1) > LAYERS.get(a, -1):
            for rel, target in sorted(why):
                print(f'upward: {rel} includes {target}')
                faults += 1
    units = collections.defaultdict(set)
    for rel, targets in edges.items():
        for target in targets:
            if unit(rel) != unit(target):
                units[unit(rel)].add(unit(target))
    for a in sorted(units):
        for b in sorted(units[a]):
            if a < b and a in units.get(b, ()):
                print(f'circle: {a} <-> {b}')
                faults += 1
    return 1 if faults else 0


if __name__ == '__main__':
    sys.exit(main())
