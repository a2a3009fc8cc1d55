#!/usr/bin/env python3
"""Fails on any include or library link that climbs or crosses a floor.

The program's floors, from the bottom: platform/ (the services), core/state/
(the state), engine/, editor/ and ui/ beside each other, then core/ (the roof).
The hosts stand on platform/ alone and have floors of their own: hosts/common/,
then hosts/script_format/, then hosts/script/ and hosts/live/ beside each other,
then hosts/sdl/ and hosts/web/ (on hosts/live/) beside each other. app/ (the
entries) stands on all of them; tools/ on the roof and the headless host, never
on a live host or app/.

Each source file may include its own floor and the floors below it. Each
library or program built in a floor links only its own floor and the floors
below it, and the libraries of a floor reach every floor its files include.
The offending file and line are named.

Usage: check_floors.py SOURCE_DIR
"""
import os
import re
import sys

# Each floor and the floors right below it; what lies further down follows.
ON = {
    'platform': set(),
    'core/state': {'platform'},
    'engine': {'core/state'},
    'editor': {'core/state'},
    'ui': {'core/state'},
    'core': {'engine', 'editor', 'ui'},
    'hosts/common': {'platform'},
    'hosts/script_format': {'hosts/common'},
    'hosts/script': {'hosts/script_format'},
    'hosts/live': {'hosts/script_format'},
    'hosts/sdl': {'hosts/live'},
    'hosts/web': {'hosts/live'},
    'app': {'core', 'hosts/sdl', 'hosts/web', 'hosts/script'},
    'tools': {'core', 'hosts/script'},
}
# Folders whose files are outside every floor and may be included by none.
OUTSIDE = {'bench', 'tests'}
SOURCE_ENDINGS = ('.h', '.hpp', '.cpp', '.cc')
INCLUDE = re.compile(r'\s*#\s*include\s*"([^"]+)"')
CMAKE_CALL = re.compile(r'\b(add_library|add_executable|target_link_libraries)\s*\(([^)]*)\)', re.S)
CMAKE_COMMENT = re.compile(r'#.*')
CMAKE_KEYWORDS = {'PUBLIC', 'PRIVATE', 'INTERFACE', 'STATIC', 'SHARED', 'OBJECT', 'MODULE', 'ALIAS',
                  'IMPORTED', 'GLOBAL', 'EXCLUDE_FROM_ALL', 'WIN32', 'MACOSX_BUNDLE'}


def _closure():
    below = {}

    def reach(floor):
        if floor not in below:
            found = set()
            for under in ON[floor]:
                found |= {under} | reach(under)
            below[floor] = found
        return below[floor]

    for floor in ON:
        reach(floor)
    return below


BELOW = _closure()
KNOWN_TOPS = {floor.split('/')[0] for floor in ON} | OUTSIDE


def floor_of(path):
    """The deepest floor holding a repository path, or None outside them all."""
    best = None
    for floor in ON:
        if path.startswith(floor + '/') and (best is None or len(floor) > len(best)):
            best = floor
    return best


def may_use(own, target):
    return target == own or target in BELOW[own]


def describe(target):
    return 'outside the floors' if target is None else 'on ' + target + '/'


def top_folders(root):
    """The repository's own top folders: not hidden, not a build tree."""
    found = set()
    for name in os.listdir(root):
        path = os.path.join(root, name)
        build_tree = name == 'build' or os.path.exists(os.path.join(path, 'CMakeCache.txt'))
        if os.path.isdir(path) and not name.startswith('.') and not build_tree:
            found.add(name)
    return found


def sources(root, tops):
    """Every source file outside tests/ and bench/, as repository paths."""
    for top in sorted(tops - OUTSIDE):
        for folder, subfolders, files in os.walk(os.path.join(root, top)):
            subfolders.sort()
            for name in sorted(files):
                if name.endswith(SOURCE_ENDINGS):
                    yield os.path.relpath(os.path.join(folder, name), root).replace(os.sep, '/')


def include_problems(root, tops, path, own, includes):
    """Includes of `path` that climb or cross; records the floors it includes."""
    found = []
    with open(os.path.join(root, path), encoding='utf-8', errors='replace') as source:
        for number, line in enumerate(source, 1):
            match = INCLUDE.match(line)
            if not match or '/' not in match.group(1):
                continue
            included = match.group(1)
            if included.split('/', 1)[0] not in tops:
                continue  # a library's header, not one of the project's
            target = floor_of(included)
            if target is not None and target != own:
                includes.setdefault(own, {}).setdefault(target, f'{path}:{number}')
            if not may_use(own, target):
                found.append(f'{path}:{number}: includes {included}, which is {describe(target)}, '
                             f'not below {own}/')
    return found


def cmake_calls(text):
    """Each target call: (command, target, the words after it but keywords, whether an alias)."""
    text = CMAKE_COMMENT.sub('', text)
    for match in CMAKE_CALL.finditer(text):
        words = match.group(2).split()
        if words:
            rest = [word for word in words[1:] if word not in CMAKE_KEYWORDS]
            yield match.group(1), words[0], rest, 'ALIAS' in words[1:2]


def build_of(root):
    """The targets each floor builds and the links each target declares.

    Returns (floor of each target, [(floor, CMakeLists path, target, linked)]).
    """
    target_floor = {}
    links = []
    for floor in ON:
        listfile = os.path.join(root, floor, 'CMakeLists.txt')
        if not os.path.exists(listfile):
            continue
        with open(listfile, encoding='utf-8') as text:
            calls = list(cmake_calls(text.read()))
        listpath = floor + '/CMakeLists.txt'
        for command, name, rest, alias in calls:
            if command in ('add_library', 'add_executable'):
                target_floor[name] = floor
                if alias and rest:
                    links.append((floor, listpath, name, rest[0]))  # an alias stands for what it names
            elif command == 'target_link_libraries':
                links.extend((floor, listpath, name, linked) for linked in rest)
    return target_floor, links


def link_problems(root, includes):
    target_floor, links = build_of(root)
    found = []
    linked_by = {}
    for floor, listpath, target, linked in links:
        other = target_floor.get(linked)
        if target_floor.get(target) != floor or other is None:
            continue  # a target of another folder, or a library from outside the project
        linked_by.setdefault(target, set()).add(linked)
        if not may_use(floor, other):
            found.append(f'{listpath}: {target} links {linked}, which is on {other}/, not below {floor}/')

    def reached(target, seen):
        for linked in linked_by.get(target, ()):
            if linked not in seen:
                seen.add(linked)
                reached(linked, seen)
        return seen

    for floor, used in includes.items():
        reach = set()
        for target in [name for name, own in target_floor.items() if own == floor]:
            reach |= {target_floor[linked] for linked in reached(target, set())}
        for target, where in sorted(used.items()):
            if may_use(floor, target) and target not in reach:
                found.append(f'{where}: includes {target}/, which no library of {floor}/ links')
    return found


def problems(root):
    found = []
    includes = {}
    tops = top_folders(root) | KNOWN_TOPS
    for path in sources(root, tops):
        own = floor_of(path)
        if own is None:
            found.append(f'{path}: is on no floor (give its folder one in tools/check_floors.py)')
            continue
        found.extend(include_problems(root, tops, path, own, includes))
    found.extend(link_problems(root, includes))
    return found


def main():
    if len(sys.argv) != 2:
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    found = problems(sys.argv[1])
    for line in found:
        print(line)
    if found:
        print(f'{len(found)} include(s) or link(s) climb or cross a floor', file=sys.stderr)
        return 1
    print('every include and link stays on its floor or below it')
    return 0


if __name__ == '__main__':
    sys.exit(main())
