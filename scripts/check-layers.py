#!/usr/bin/env python3
"""Lists every include in live/hotreload/ that reaches up a layer, and every reach into Qt's
private members outside live/hotreload/engine/ (in the hot reload library and in the live
programs beside it); exits 1 when there is one.

The hot reload library keeps its files in one folder per layer. A file includes only from its
own folder and the folders below it, in the order of LAYERS; matchengine, in the library's own
folder, runs a reload from match to changes and may include from any of them. The live programs
(client/, server/) stand on the whole library, which includes none of their files.

Qt's private members (the d-pointer classes, QQmlData, the compiled units, the V4 engine, the
binding and notifier internals) are reached only from engine/, behind named functions that fail
the build or the suite when a Qt version lays them out otherwise. Elsewhere a file may include
the headers of QML element classes, whose members are the elements' own interface, and reader/
the QML parser's, whose tree is the text read. Outside engine/ an inner class is named only as
a handle passed along (a pointer or a reference), never reached into: no member of it is read
through a handle, however the handle was had; no function of engine/ that hands out a writable
reference is called; and no file redefines the access keywords.

Includes are read in every form a compiler reads them: quoted or angled, relative to the file or
to an include folder, with '..' in the path, and through any path to Qt's private folders.
usage: scripts/check-layers.py [live folder]
"""
import os
import re
import sys

LAYERS = ['log', 'reader', 'engine', 'runtime', 'model', 'matching', 'diff', 'kept', 'changes']
LIBRARY = 'hotreload'
TOP = '.'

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
INNER = (r'(?!QtPrivate\b)(?:Q\w*Private|QQmlData|QQmlContextData|QV4::(?:\w+::)*\w+|'
         r'QQmlRefPointer|QQmlPropertyCache|QQmlPropertyData|QQmlAbstractBinding|QQmlBinding|'
         r'QQmlBoundSignal\w*|QQmlVMEMetaObject|QQmlTypeLoader|QQmlImports|QQmlMetaType|'
         r'QQmlTypeNameCache|QQmlNotifier\w*|QMetaObjectBuilder|QQmlValueTypeProxyBinding|'
         r'QQmlPropertyValueInterceptor|QQmlPropertyIndex|QQmlType|QQmlJavaScriptExpression|'
         r'QQmlTypeData|QQmlInterceptorMetaObject|QQmlObjectCreator|QAbstractAnimationJob|'
         r'QQmlChangeSet|QHashedString\w*|QFieldList|QQmlListAccessor|QQmlEngineDebugService|'
         r'QQuickItemChangeListener|QQmlListProperty\w*Private|QQmlDirParser|QQuickPixmap\w*)')
INNER_NAMES = re.compile(r'\b(' + INNER + r')\b')
# A declaration of a handle: the inner class, template arguments, then '*' or '&' and a name.
HANDLE_DECLARATION = re.compile(
    r'\b(' + INNER + r')\b\s*(?:<[^;{}()]*?>)?\s*(?:const\s*)?(?:[*&]\s*(?:const\s*)?)+(\w+)'
    r'\s*(?=[=;,)\[{(:]|$)', re.M)
# The keywords of access, redefined: every class's private members open to the file.
ACCESS_DEFINE = re.compile(r'^[ \t]*#[ \t]*(?:define|undef)[ \t]+(private|protected|public|class|'
                           r'struct)\b', re.M)
INCLUDE = re.compile(r'^[ \t]*#[ \t]*(include|include_next|import)\b[ \t]*(.*)$', re.M)


def codeOf(text):
    """The text without comments, its lines kept; strings and characters kept as they are."""
    text = re.sub(r'\\\n', '', text)
    out = []
    at = 0
    pattern = re.compile(r'//[^\n]*|/\*.*?\*/|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'', re.S)
    for match in pattern.finditer(text):
        out.append(text[at:match.start()])
        piece = match.group(0)
        out.append(piece if piece[0] in '"\'' else ' ' + '\n' * piece.count('\n'))
        at = match.end()
    out.append(text[at:])
    return ''.join(out)


def withoutStrings(code):
    return re.sub(r'"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'', '""', code)


def closing(text, at, opening='(', closed=')'):
    """The index past the bracket that closes the one at `at`; len(text) when none does."""
    depth = 0
    for index in range(at, len(text)):
        depth += {opening: 1, closed: -1}.get(text[index], 0)
        if depth == 0:
            return index + 1
    return len(text)


def scopeEnd(code, at):
    """Where the name declared at `at` goes out of scope: the end of the block that holds its
    declaration, or for a parameter (or a condition's variable) the end of the body that
    follows."""
    parentheses = 0
    braces = 0
    index = at
    while index < len(code):
        char = code[index]
        if char == '(':
            parentheses += 1
        elif char == ')':
            if parentheses == 0:
                body = re.compile(r'[^;{]*').match(code, index + 1).end()
                if body < len(code) and code[body] == '{':
                    return closing(code, body, '{', '}')
                return body
            parentheses -= 1
        elif char == '{':
            braces += 1
        elif char == '}':
            if braces == 0:
                return index
            braces -= 1
        index += 1
    return len(code)


def lineOf(text, at):
    return text.count('\n', 0, at) + 1


class Tree:
    """The files of the live folder: the library's by layer, the programs' beside it."""

    def __init__(self, root):
        self.root = os.path.abspath(root)
        self.library = os.path.join(self.root, LIBRARY)
        self.files = {}  # absolute path: text
        self.unknown = []
        for folder, folders, names in os.walk(self.root):
            folders.sort()
            for name in sorted(names):
                if name.endswith(('.h', '.cpp', '.hpp', '.cc', '.cxx', '.inl', '.ipp')):
                    path = os.path.join(folder, name)
                    with open(path, encoding='utf-8', errors='replace') as source:
                        self.files[path] = source.read()
        if os.path.isdir(self.library):
            for name in sorted(os.listdir(self.library)):
                if os.path.isdir(os.path.join(self.library, name)) and name not in LAYERS:
                    self.unknown.append(f'{LIBRARY}/{name}/')
        # The include folders: the library's and each program's.
        self.includeFolders = [self.library] + [
            os.path.join(self.root, name) for name in sorted(os.listdir(self.root))
            if name != LIBRARY and os.path.isdir(os.path.join(self.root, name))]
        self.codes = {path: codeOf(text) for path, text in self.files.items()}
        self.includes = {path: self.readIncludes(path) for path in self.files}
        self.handing = {}

    def name(self, path):
        return os.path.relpath(path, self.root).replace(os.sep, '/')

    def layer(self, path):
        """The layer of a file of the library (TOP for its own folder), or None for a program."""
        relative = os.path.relpath(path, self.library).split(os.sep)
        if relative[0] == '..':
            return None
        return TOP if len(relative) == 1 else relative[0]

    def inEngine(self, path):
        return self.layer(path) == 'engine'

    def readIncludes(self, path):
        """Each include of the file: (line, the text written, the tree file it names or None,
        the name of Qt's private header it names or None)."""
        found = []
        code = self.codes[path]
        for match in INCLUDE.finditer(code):
            operand = match.group(2).strip()
            quoted = re.match(r'"([^"]+)"|<([^>]+)>', operand)
            number = lineOf(code, match.start())
            if not quoted:
                found.append((number, operand, None, '?'))
                continue
            written = quoted.group(1) or quoted.group(2)
            candidates = [os.path.dirname(path)] if quoted.group(1) else []
            candidates += self.includeFolders
            target = None
            for folder in candidates:
                full = os.path.normpath(os.path.join(folder, written))
                if full in self.files:
                    target = full
                    break
            parts = re.split(r'[/\\]+', written)
            qtPrivate = None
            if target is None and ('private' in parts[:-1] or parts[-1].endswith('_p.h')):
                qtPrivate = parts[-1]
            found.append((number, written, target, qtPrivate))
        return found

    def innerHeadersHandedOn(self, path, seen=None):
        """Qt's inner headers (neither an element's nor the parser's) that a file of the tree
        includes, itself or through the files of the tree it includes."""
        if path in self.handing:
            return self.handing[path]
        seen = seen if seen is not None else set()
        if path in seen:
            return set()
        seen.add(path)
        inner = set()
        for _, _, target, qtPrivate in self.includes[path]:
            if qtPrivate and qtPrivate != '?' and qtPrivate not in ELEMENT_HEADERS \
                    and qtPrivate not in PARSER_HEADERS:
                inner.add(qtPrivate)
            elif target:
                inner |= self.innerHeadersHandedOn(target, seen)
        self.handing[path] = inner
        return inner


def layerReaches(tree, path):
    """The includes of one file that reach up a layer of the library."""
    layer = tree.layer(path)
    found = []
    for number, written, target, _ in tree.includes[path]:
        if target is None or layer is None:
            continue
        targetLayer = tree.layer(target)
        where = f'{tree.name(path)}:{number} -> {written}'
        if targetLayer is None:
            found.append(f'{where} (a program above the library)')
        elif layer == TOP:
            continue
        elif targetLayer == TOP:
            found.append(f'{where} (the top)')
        elif targetLayer in LAYERS and layer in LAYERS \
                and LAYERS.index(targetLayer) > LAYERS.index(layer):
            found.append(f'{where} ({targetLayer}/ is above {layer}/)')
    return found


def includeReaches(tree, path):
    """Qt's inner headers included outside engine/, directly or handed on by a header of the
    tree, and engine/'s private headers included outside it."""
    layer = tree.layer(path)
    found = []
    for number, written, target, qtPrivate in tree.includes[path]:
        where = f'{tree.name(path)}:{number}'
        if qtPrivate == '?':
            found.append(f'{where}: includes {written}, which the check cannot read')
        elif qtPrivate:
            if qtPrivate in ELEMENT_HEADERS or (layer == 'reader' and qtPrivate in PARSER_HEADERS):
                continue
            found.append(f'{where}: includes {written}, Qt\'s inner header {qtPrivate}')
        elif target and tree.inEngine(target):
            if os.path.basename(target).endswith('_p.h'):
                found.append(f'{where}: includes {written}, a private header of engine/')
                continue
            handed = tree.innerHeadersHandedOn(target)
            if handed:
                found.append(f'{where}: includes {written}, which includes Qt\'s inner headers '
                             f'{", ".join(sorted(handed))}')
    return found


def handle(line, match):
    """Whether an inner class is named only as a handle: a pointer or reference passed along,
    or declared so that one can be."""
    if re.fullmatch(r'\s*(class|struct)\s+' + re.escape(match.group(1)) + r'\s*;\s*', line):
        return True
    rest = line[match.end():]
    if rest.startswith('<'):
        rest = rest[closing(rest, 0, '<', '>'):]
    return re.match(r'\s*(const\s*)?[*&]', rest) is not None


def engineHandouts(tree):
    """The functions that engine/'s headers declare: those returning a handle of an inner
    class, and those returning a writable reference (to storage of Qt's), by name, with the
    namespace or class they are declared in."""
    handles = set()
    writable = set()
    for path, code in tree.codes.items():
        if not (tree.inEngine(path) and path.endswith('.h')):
            continue
        code = withoutStrings(code)
        scopes = []
        for match in re.finditer(r'\b(?:namespace|class|struct)\s+(\w+)[^;{]*\{|[{}]|'
                                 r'^[ \t]*(?:static\s+|inline\s+)*([^;{}()=]*?)\b(\w+)\s*\(',
                                 code, re.M):
            token = match.group(0)
            if match.group(1):
                scopes.append(match.group(1))
            elif token == '{':
                scopes.append(None)
            elif token == '}':
                if scopes:
                    scopes.pop()
            else:
                returned, name = match.group(2).strip(), match.group(3)
                owner = next((scope for scope in reversed(scopes) if scope), None)
                if not returned or returned in ('return', 'else', 'new', 'delete'):
                    continue
                if re.search(r'&\s*$', returned) and not re.match(r'const\b', returned):
                    writable.add((owner, name))
                if INNER_NAMES.search(returned) and re.search(r'[*&]\s*$', returned):
                    handles.add(name)
    return handles, writable


def nameReaches(tree, path, handles, writable):
    """The uses of Qt's inner classes in one file outside engine/ other than as a handle
    passed along."""
    name = tree.name(path)
    code = withoutStrings(tree.codes[path])
    found = []
    lines = code.split('\n')
    for number, line in enumerate(lines, 1):
        if re.match(r'\s*#\s*include', line):
            continue
        for inner in sorted(set(m.group(1) for m in INNER_NAMES.finditer(line)
                                if not handle(line, m))):
            found.append(f'{name}:{number}: {inner}')

    # Handles reached into: a variable declared as a handle of an inner class, or made by
    # auto from a cast to one or from a function that returns one, read through where it is
    # in scope.
    variables = []
    for match in HANDLE_DECLARATION.finditer(code):
        variables.append((match.group(2), match.group(1), match.end()))
    handed = '|'.join(re.escape(function) for function in sorted(handles)) or r'(?!x)x'
    for match in re.finditer(r'\bauto\s*(?:const\s*)?[*&]?\s*(?:const\s*)?(\w+)\s*=\s*'
                             r'(?:(\w+_cast)\s*<\s*(?:const\s+)?(' + INNER + r')\b|'
                             r'(?:[\w:]+::)?(' + handed + r')\s*\()', code):
        variables.append((match.group(1), match.group(3) or f'{match.group(4)}()', match.end(1)))
    for variable, inner, declared in sorted(variables):
        scope = code[declared:scopeEnd(code, declared)]
        for use in re.finditer(r'(?<![\w.>])' + re.escape(variable) + r'\s*(->|\[)|'
                               r'\(\s*\*\s*' + re.escape(variable) + r'\s*\)\s*\.', scope):
            at = declared + use.start()
            found.append(f'{name}:{lineOf(code, at)}: {inner} reached through {variable}')
    # A cast to a handle, or the handle a function returns, reached into at once.
    for match in re.finditer(r'\b(\w+_cast)\s*<\s*(?:const\s+)?(' + INNER + r')\b[^>]*>\s*\(|'
                             r'(?<![\w.>])(?:[\w:]+::)?(' + handed + r')\s*\(', code):
        after = code[closing(code, match.end() - 1):]
        if re.match(r'\s*(->|\.(?!\.))', after):
            inner = match.group(2) or f'{match.group(3)}()'
            found.append(f'{name}:{lineOf(code, match.start())}: {inner} reached into')
    # Qt's storage written through a reference that engine/ hands out.
    for owner, function in sorted(writable, key=lambda item: (item[0] or '', item[1])):
        qualified = (re.escape(owner) + r'\s*::\s*' if owner else '') + re.escape(function)
        uses = r'\b' + qualified + r'\s*\('
        # Named by a using declaration or directive of its namespace, it is called bare.
        if owner and re.search(r'\busing\s+(?:' + re.escape(owner) + r'\s*::\s*'
                               + re.escape(function) + r'|namespace\s+' + re.escape(owner)
                               + r')\s*;', code):
            uses += r'|(?<![\w:.>])' + re.escape(function) + r'\s*\('
        for use in re.finditer(uses, code):
            found.append(f'{name}:{lineOf(code, use.start())}: {owner + "::" if owner else ""}'
                         f'{function}(), a writable reference into Qt\'s storage')
    return found


def accessReaches(tree, path):
    code = tree.codes[path]
    return [f'{tree.name(path)}:{lineOf(code, match.start())}: redefines {match.group(1)}'
            for match in ACCESS_DEFINE.finditer(code)]


def buildReaches(root):
    """Build files that redefine the access keywords for the compiler."""
    found = []
    for folder, folders, names in os.walk(root):
        folders.sort()
        for name in sorted(names):
            if name == 'CMakeLists.txt' or name.endswith('.cmake'):
                path = os.path.join(folder, name)
                with open(path, encoding='utf-8', errors='replace') as build:
                    text = build.read()
                for match in re.finditer(r'(?:-D\s*|(?<!\w))(private|protected)\s*=\s*public\b',
                                         text):
                    found.append(f'{os.path.relpath(path, root)}:{lineOf(text, match.start())}: '
                                 f'redefines {match.group(1)}')
    return found


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, '..', 'live')
    if not os.path.isdir(os.path.join(root, LIBRARY)):
        print(f'{root}: no {LIBRARY}/ folder; give the live folder')
        return 2
    tree = Tree(root)
    handles, writable = engineHandouts(tree)
    reaches = []
    inner = []
    for path in sorted(tree.files):
        reaches += layerReaches(tree, path)
        inner += accessReaches(tree, path)
        if not tree.inEngine(path):
            inner += includeReaches(tree, path)
            inner += nameReaches(tree, path, handles, writable)
    inner += buildReaches(tree.root)
    for folder in tree.unknown:
        print(f'{folder}: a folder of no layer; add it to LAYERS in its place')
    for reach in reaches:
        print(reach)
    print(f'{len(reaches)} include(s) reach up a layer')
    for reach in inner:
        print(reach)
    print(f'{len(inner)} reach(es) into Qt\'s private members outside engine/')
    return 1 if reaches or tree.unknown or inner else 0


if __name__ == '__main__':
    sys.exit(main())
