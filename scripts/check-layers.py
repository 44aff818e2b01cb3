#!/usr/bin/env python3
"""Lists every include in live/hotreload/ that reaches up a layer; exits 1 when there is one.

The hot reload library keeps its files in one folder per layer. A file includes only from its
own folder and the folders below it, in the order of LAYERS; matchengine, in the library's own
folder, runs a reload from match to changes and may include from any of them.
usage: scripts/check-layers.py [live/hotreload folder]
"""
import os
import re
import sys

LAYERS = ['log', 'reader', 'engine', 'runtime', 'model', 'matching', 'diff', 'kept', 'changes']


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, '..', 'live', 'hotreload')
    reaches = []
    unknown = []
    for folder, _, files in os.walk(root):
        layer = os.path.relpath(folder, root)
        if layer == '.':
            continue  # the top: may include any layer
        if layer not in LAYERS:
            unknown.append(layer)
            continue
        for name in sorted(files):
            if not name.endswith(('.h', '.cpp')):
                continue
            with open(os.path.join(folder, name), encoding='utf-8') as source:
                text = source.read()
            for included in re.findall(r'#include\s+"([^"]+)"', text):
                target = included.split('/')[0] if '/' in included else None
                if target is None and os.path.exists(os.path.join(root, included)):
                    reaches.append(f'{layer}/{name} -> {included} (the top)')
                elif target in LAYERS and LAYERS.index(target) > LAYERS.index(layer):
                    reaches.append(f'{layer}/{name} -> {included}')
    for folder in unknown:
        print(f'{folder}/: a folder of no layer; add it to LAYERS in its place')
    for reach in reaches:
        print(reach)
    print(f'{len(reaches)} include(s) reach up a layer')
    return 1 if reaches or unknown else 0


if __name__ == '__main__':
    sys.exit(main())
