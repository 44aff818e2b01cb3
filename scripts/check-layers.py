#!/usr/bin/env python3
"""Lists every include in live/hotreload/ that reaches up a layer, and every reach into Qt's
private members outside engine/; exits 1 when there is one.

The hot reload library keeps its files in one folder per layer. A file includes only from its
own folder and the folders below it, in the order of LAYERS; matchengine, in the library's own
folder, runs a reload from match to changes and may include from any of them.

Qt's private members (the d-pointer classes, QQmlData, the compiled units, the V4 engine, the
binding and notifier internals) are reached only from engine/, behind named functions that fail
the build or the suite when a Qt version lays them out otherwise. Elsewhere a file may include
the headers of QML element classes, whose members are the elements' own interface, and reader/
the QML parser's, whose tree is the text read. Outside engine/ an inner class is named only as
a handle passed along (a pointer or a reference), never reached into.
usage: scripts/check-layers.py [live/hotreload folder]
"""
import os
import re
import sys

LAYERS = ['log', 'reader', 'engine', 'runtime', 'model', 'matching', 'diff', 'kept', 'changes']

# Qt's private headers that declare a QML element class and nothing of Qt's inner members.
ELEMENT_HEADERS = {
    'qquickanchors_p.h', 'qquickanimation_p.h', 'qquickflickable_p.h', 'qquickitemview_p.h',
    'qquicklistview_p.h', 'qquickpathview_p.h', 'qquickpositioners_p.h',
    'qquickpropertychanges_p.h', 'qquickrepeater_p.h', 'qquickstate_p.h',
    'qquickstategroup_p.h', 'qquicktableview_p.h', 'qqmldelegatemodel_p.h',
    'qqmlobjectmodel_p.h',
}
PARSER_HEADERS = {
    'qqmljsast_p.h', 'qqmljsastfwd_p.h', 'qqmljsengine_p.h', 'qqmljslexer_p.h',
    'qqmljsparser_p.h', 'qqmljssourcelocation_p.h',
}
# Names of Qt's inner classes; QtPrivate is the namespace of Qt's public templates.
INNER_NAMES = re.compile(
    r'\b(?!QtPrivate\b)(Q\w*Private|QQmlData|QQmlContextData|QV4::(?:\w+::)*\w+|QQmlRefPointer|'
    r'QQmlPropertyCache|QQmlPropertyData|QQmlAbstractBinding|QQmlBinding|QQmlBoundSignal\w*|'
    r'QQmlVMEMetaObject|QQmlTypeLoader|QQmlImports|QQmlMetaType|QQmlTypeNameCache|'
    r'QQmlNotifier\w*|QMetaObjectBuilder|QQmlValueTypeProxyBinding|'
    r'QQmlPropertyValueInterceptor|QQmlPropertyIndex|QQmlType|QQmlJavaScriptExpression|'
    r'QQmlTypeData|QQmlInterceptorMetaObject|QQmlObjectCreator|QAbstractAnimationJob|'
    r'QQmlChangeSet|QHashedString\w*|QFieldList|QQmlListAccessor|QQmlEngineDebugService|'
    r'QQuickItemChangeListener|QQmlListProperty\w*Private)\b')


def handle(line, match):
    """Whether an inner class is named only as a handle: a pointer or reference passed along,
    or declared so that one can be."""
    if re.fullmatch(r'\s*(class|struct)\s+' + re.escape(match.group(1)) + r'\s*;\s*', line):
        return True
    rest = line[match.end():]
    if rest.startswith('<'):
        depth = 0
        for at, char in enumerate(rest):
            depth += {'<': 1, '>': -1}.get(char, 0)
            if depth == 0:
                rest = rest[at + 1:]
                break
    return re.match(r'\s*(const\s*)?[*&]', rest) is not None


def innerHeaders(layer, text):
    """Qt's private headers a text includes, other than those allowed in its layer."""
    return [header for header in re.findall(r'#include\s*[<"](?:\w+/)?private/([^>"]+)[>"]', text)
            if header not in ELEMENT_HEADERS
            and not (layer == 'reader' and header in PARSER_HEADERS)]


def privateReaches(layer, name, text, root):
    """The reaches into Qt's private members of one file outside engine/."""
    found = [f'{layer}/{name}: includes {header}' for header in innerHeaders(layer, text)]
    # A header of engine/ that includes Qt's inner headers hands them on to whoever includes it;
    # its private headers are its own.
    for included in re.findall(r'#include\s+"(engine/[^"]+)"', text):
        if included.endswith('_p.h'):
            found.append(f'{layer}/{name}: includes {included}, a private header of engine/')
            continue
        path = os.path.join(root, included)
        if os.path.exists(path):
            with open(path, encoding='utf-8') as header:
                if innerHeaders(layer, header.read()):
                    found.append(f'{layer}/{name}: includes {included}, which includes Qt\'s '
                                 'inner headers')
    code = re.sub(r'//[^\n]*|/\*.*?\*/|"(?:\\.|[^"\\])*"', '', text, flags=re.S)
    for line, number in ((l, n + 1) for n, l in enumerate(code.split('\n'))):
        for inner in sorted(set(m.group(1) for m in INNER_NAMES.finditer(line) if not handle(line, m))):
            found.append(f'{layer}/{name}:{number}: {inner}')
    return found


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, '..', 'live', 'hotreload')
    reaches = []
    unknown = []
    inner = []
    for folder, _, files in os.walk(root):
        layer = os.path.relpath(folder, root)
        if layer == '.':
            for name in sorted(files):
                if name.endswith(('.h', '.cpp')):
                    with open(os.path.join(folder, name), encoding='utf-8') as source:
                        inner += privateReaches('.', name, source.read(), root)
            continue  # the top: may include any layer
        if layer not in LAYERS:
            unknown.append(layer)
            continue
        for name in sorted(files):
            if not name.endswith(('.h', '.cpp')):
                continue
            with open(os.path.join(folder, name), encoding='utf-8') as source:
                text = source.read()
            if layer != 'engine':
                inner += privateReaches(layer, name, text, root)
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
    for reach in inner:
        print(reach)
    print(f'{len(inner)} reach(es) into Qt\'s private members outside engine/')
    return 1 if reaches or unknown or inner else 0


if __name__ == '__main__':
    sys.exit(main())
