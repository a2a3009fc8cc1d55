#!/usr/bin/env python3
"""Fails on any include that climbs or crosses a floor of the program.

From the bottom: platform/ (the services), core/state/ (the state), then
engine/, editor/ and ui/ beside each other, then core/ (the roof), then app/.
hosts/ stands on platform/ alone. Each file may include its own floor and the
floors below it; the offending file and line are named.

Usage: check_floors.py SOURCE_DIR
"""
import os
import re
import sys

BELOW = {
    'platform': set(),
    'core/state': {'platform'},
    'engine': {'core/state', 'platform'},
    'editor': {'core/state', 'platform'},
    'ui': {'core/state', 'platform'},
    'core': {'engine', 'editor', 'ui', 'core/state', 'platform'},
    'hosts': {'platform'},
    'app': {'core', 'engine', 'editor', 'ui', 'core/state', 'platform', 'hosts'},
}
TOP_FOLDERS = {'platform', 'core', 'engine', 'editor', 'ui', 'hosts', 'app', 'tools', 'bench', 'tests'}
INCLUDE = re.compile(r'\s*#\s*include\s*"([^"]+)"')


def floor_of(path):
    """The floor a repository path belongs to, or None for a folder outside them."""
    if path.startswith('core/state/'):
        return 'core/state'
    top = path.split('/', 1)[0]
    return top if top in BELOW else None


def problems(root):
    found = []
    for top in sorted({floor.split('/')[0] for floor in BELOW}):
        for folder, _, files in os.walk(os.path.join(root, top)):
            for name in sorted(files):
                if not name.endswith(('.h', '.hpp', '.cpp', '.cc')):
                    continue
                path = os.path.relpath(os.path.join(folder, name), root).replace(os.sep, '/')
                own = floor_of(path)
                with open(os.path.join(root, path), encoding='utf-8', errors='replace') as source:
                    for number, line in enumerate(source, 1):
                        match = INCLUDE.match(line)
                        if not match or '/' not in match.group(1):
                            continue
                        included = match.group(1)
                        if included.split('/', 1)[0] not in TOP_FOLDERS:
                            continue
                        target = floor_of(included)
                        if target != own and target not in BELOW[own]:
                            found.append(f'{path}:{number}: includes {included}, '
                                         f'which is {"outside the floors" if target is None else "on " + target + "/"}, '
                                         f'not below {own}/')
    return found


def main():
    if len(sys.argv) != 2:
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    found = problems(sys.argv[1])
    for line in found:
        print(line)
    if found:
        print(f'{len(found)} include(s) climb or cross a floor', file=sys.stderr)
        return 1
    print('every include stays on its floor or below it')
    return 0


if __name__ == '__main__':
    sys.exit(main())
