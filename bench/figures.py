#!/usr/bin/env python3
"""The engine's current figures: one table row a benchmark.

  figures.py [--bench PROGRAM] [--core N] [--repetitions N]     prints the table
  figures.py --write FILE [...]     measures and puts the table into FILE
  figures.py --check FILE [--bench PROGRAM]
                                    measures nothing; fails unless the table in
                                    FILE has one row for each benchmark the
                                    program has, in its order

The table in FILE lies between the two marks below. Each row gives the median
CPU time of the repetitions and the counters of the median run. Measure on an
idle machine, pinned to one core (--core): the figures are single-core and move
with the load of the machine.
"""
import argparse
import json
import os
import re
import shutil
import subprocess
import sys

START = '<!-- bench/figures.py writes the table below -->'
END = '<!-- end of the table -->'
DEFAULT_BENCH = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'build', 'release', 'bench',
                             'zorvatika-bench')
# Fields of Google Benchmark's JSON that are not a benchmark's own counters.
STANDARD = {'name', 'run_name', 'run_type', 'repetitions', 'repetition_index', 'threads', 'iterations',
            'real_time', 'cpu_time', 'time_unit', 'family_index', 'per_family_instance_index', 'aggregate_name',
            'aggregate_unit', 'label', 'error_occurred', 'error_message'}
HIDDEN = {'usageMark'}
UNITS = {'ns': 1e-9, 'us': 1e-6, 'ms': 1e-3, 's': 1.0}
ROW = re.compile(r'^\|\s*`([^`]+)`\s*\|')


def benchmark_names(bench):
    listed = subprocess.run([bench, '--benchmark_list_tests'], capture_output=True, text=True, check=True,
                            timeout=120)
    return [line.strip() for line in listed.stdout.splitlines() if line.strip()]


def scaled(value, units):
    """A value with three significant digits and the largest prefix below it."""
    for factor, prefix in units:
        if abs(value) >= factor:
            return f'{value / factor:.3g} {prefix}'
    factor, prefix = units[-1]
    return f'{value / factor:.3g} {prefix}'


def duration(seconds):
    return scaled(seconds, [(1.0, 's'), (1e-3, 'ms'), (1e-6, 'µs'), (1e-9, 'ns')])


def count(value):
    return scaled(value, [(1e12, 'T'), (1e9, 'G'), (1e6, 'M'), (1e3, 'k'), (1.0, '')]).rstrip()


def counter_text(name, value):
    if name == 'KB':
        return f'{count(value * 1e3)}B'
    if name == 'items_per_second':
        name = 'items/s'
    return f'{count(value)} {name}'


def measure(bench, core, repetitions):
    command = [bench, '--benchmark_format=json', f'--benchmark_repetitions={repetitions}']
    if core is not None:
        if not shutil.which('taskset'):
            sys.exit('figures.py: --core needs taskset')
        command = ['taskset', '-c', str(core)] + command
    run = subprocess.run(command, capture_output=True, text=True, check=True)
    report = json.loads(run.stdout)
    runs = {}
    for entry in report['benchmarks']:
        if entry.get('run_type') == 'iteration':
            runs.setdefault(entry['run_name'], []).append(entry)
    rows = []
    for name, entries in runs.items():
        entries.sort(key=lambda e: e['cpu_time'])
        middle = entries[len(entries) // 2]
        seconds = middle['cpu_time'] * UNITS[middle['time_unit']]
        counters = [counter_text(key, value) for key, value in sorted(middle.items())
                    if key not in STANDARD and key not in HIDDEN and isinstance(value, (int, float))]
        rows.append(f'| `{name}` | {duration(seconds)} | {", ".join(counters)} |')
    context = report['context']
    where = f'core {core}' if core is not None else 'no pinned core'
    load = (context.get('load_avg') or [float('nan')])[0]
    head = [f'Kernels `{context.get("kernels", "?")}`, {where} of {context.get("num_cpus", "?")} '
            f'(load {load:.3g} as it started), median of {repetitions} repetitions (CPU time).', '',
            '| benchmark | median | counters of the median run |', '|---|---|---|']
    return head + rows


def table_rows(text):
    """The benchmark names of the table between the marks, or None without them."""
    start, end = text.find(START), text.find(END)
    if start < 0 or end < start:
        return None
    return [match.group(1) for line in text[start:end].splitlines() if (match := ROW.match(line))]


def check(path, bench):
    with open(path, encoding='utf-8') as file:
        rows = table_rows(file.read())
    if rows is None:
        print(f'{path}: no table between "{START}" and "{END}"')
        return 1
    names = benchmark_names(bench)
    if rows == names:
        print(f'{path}: the table has a row for each of the {len(names)} benchmarks')
        return 0
    for name in names:
        if name not in rows:
            print(f'{path}: no row for the benchmark {name}')
    for name in rows:
        if name not in names:
            print(f'{path}: a row for {name}, which is no benchmark')
    if sorted(rows) == sorted(names):
        print(f'{path}: the rows are not in the order the benchmarks run')
    print('run bench/figures.py --write on an idle machine to measure them again')
    return 1


def write(path, lines):
    with open(path, encoding='utf-8') as file:
        text = file.read()
    start, end = text.find(START), text.find(END)
    if start < 0 or end < start:
        sys.exit(f'figures.py: {path} has no table between "{START}" and "{END}"')
    text = text[:start] + START + '\n' + '\n'.join(lines) + '\n' + text[end:]
    with open(path, 'w', encoding='utf-8') as file:
        file.write(text)


def main():
    parser = argparse.ArgumentParser(description=__doc__.strip().splitlines()[0])
    parser.add_argument('--bench', default=DEFAULT_BENCH, help='the benchmark program')
    parser.add_argument('--core', type=int, help='the one core to run on (through taskset)')
    parser.add_argument('--repetitions', type=int, default=5)
    action = parser.add_mutually_exclusive_group()
    action.add_argument('--write', metavar='FILE')
    action.add_argument('--check', metavar='FILE')
    args = parser.parse_args()
    if args.check:
        return check(args.check, args.bench)
    lines = measure(args.bench, args.core, args.repetitions)
    if args.write:
        write(args.write, lines)
    else:
        print('\n'.join(lines))
    return 0


if __name__ == '__main__':
    sys.exit(main())
