#!/usr/bin/env python3
"""The floors check (tools/check_floors.py) on small trees: a tree whose
includes and links all go down passes; one include or link that climbs or
crosses a floor, a folder on no floor, or an include that no link reaches
fails, naming the file and line."""
import pathlib
import subprocess
import sys
import tempfile
import unittest

CHECKER = pathlib.Path(__file__).resolve().parents[2] / "tools" / "check_floors.py"

# A tree with one library a floor, each linking the floor right below it, and
# one file a floor including something below it.
LIBRARIES = {
    "platform": ("lib_platform", []),
    "core/state": ("lib_state", ["lib_platform"]),
    "engine": ("lib_engine", ["lib_state"]),
    "editor": ("lib_editor", ["lib_state"]),
    "ui": ("lib_ui", ["lib_state"]),
    "core": ("lib_core", ["lib_engine", "lib_editor", "lib_ui"]),
    "hosts/common": ("lib_common", ["lib_platform"]),
    "hosts/script_format": ("lib_format", ["lib_common"]),
    "hosts/script": ("lib_script", ["lib_format"]),
    "hosts/live": ("lib_live", ["lib_format"]),
    "hosts/sdl": ("lib_sdl", ["lib_live", "SDL2::SDL2"]),
    "hosts/web": ("lib_web", ["lib_live"]),
}
SOURCES = {
    "platform/screen.h": [],
    "core/state/program.h": ["platform/screen.h"],
    "engine/build.cpp": ["core/state/program.h", "engine/build.h"],
    "engine/build.h": [],
    "editor/band.cpp": ["core/state/program.h"],
    "ui/menu.cpp": ["core/state/program.h"],
    "core/loop.cpp": ["engine/build.h", "platform/screen.h"],
    "hosts/common/names.h": ["platform/screen.h"],
    "hosts/script_format/observer.h": [],
    "hosts/script_format/recorder.h": ["hosts/script_format/observer.h", "hosts/common/names.h"],
    "hosts/script/headless.cpp": ["hosts/script_format/recorder.h"],
    "hosts/live/live.h": ["hosts/script_format/observer.h"],
    "hosts/sdl/window.cpp": ["hosts/live/live.h", "hosts/common/names.h"],
    "hosts/web/page.cpp": ["hosts/live/live.h"],
    "app/main.cpp": ["core/loop.cpp", "hosts/sdl/window.cpp"],
    "tools/replay.cpp": ["core/loop.cpp", "hosts/script/headless.cpp"],
    "tests/core/loop_test.cpp": ["core/loop.cpp", "app/main.cpp"],
}
PROGRAMS = {
    "app": ("zorvatika", ["lib_program", "lib_sdl"]),
    "tools": ("replay", ["lib_core", "lib_script"]),
}


def cmake_lists(folder):
    lines = []
    for name, links in [LIBRARIES.get(folder)] if folder in LIBRARIES else []:
        lines.append(f"add_library({name} STATIC a.cpp)")
        if links:
            lines.append(f"target_link_libraries({name} PUBLIC\n  {' '.join(links)})  # the floor below")
    if folder == "core":
        lines.append("add_library(lib_program ALIAS lib_core)")
    if folder in PROGRAMS:
        name, links = PROGRAMS[folder]
        lines.append(f"add_executable({name} main.cpp)")
        lines.append(f"target_link_libraries({name} PRIVATE {' '.join(links)})")
    return "\n".join(lines) + "\n"


class CheckFloors(unittest.TestCase):
    folder = None

    def setUp(self):
        # Also called by a case of a table to start again from the whole tree.
        self.tearDown()
        self.folder = tempfile.TemporaryDirectory()
        self.root = pathlib.Path(self.folder.name)
        for path, includes in SOURCES.items():
            self.write(path, "".join(f'#include "{included}"\n' for included in includes) + "int x;\n")
        for folder in list(LIBRARIES) + list(PROGRAMS):
            self.write(f"{folder}/CMakeLists.txt", cmake_lists(folder))
        self.write("docs/hacking.md", "# A folder of the project without sources\n")

    def tearDown(self):
        if self.folder is not None:
            self.folder.cleanup()
            self.folder = None

    def write(self, path, text):
        file = self.root / path
        file.parent.mkdir(parents=True, exist_ok=True)
        file.write_text(text)

    def check(self):
        run = subprocess.run([sys.executable, str(CHECKER), str(self.root)], capture_output=True, text=True,
                             timeout=60)
        return run.returncode, run.stdout.splitlines()

    def test_a_tree_whose_includes_and_links_go_down_passes(self):
        self.assertEqual(self.check(), (0, ["every include and link stays on its floor or below it"]))

    def test_one_include_that_climbs_or_crosses_fails_on_its_line(self):
        cases = [
            # (file, what it includes, the start of the line the check prints)
            ("hosts/script_format/recorder.h", "hosts/live/live.h",
             "hosts/script_format/recorder.h:3: includes hosts/live/live.h, which is on hosts/live/, "
             "not below hosts/script_format/"),
            ("hosts/sdl/window.cpp", "hosts/web/page.cpp",
             "hosts/sdl/window.cpp:3: includes hosts/web/page.cpp, which is on hosts/web/, not below hosts/sdl/"),
            ("hosts/web/page.cpp", "hosts/sdl/window.cpp",
             "hosts/web/page.cpp:2: includes hosts/sdl/window.cpp, which is on hosts/sdl/, not below hosts/web/"),
            ("hosts/live/live.h", "hosts/script/headless.cpp",
             "hosts/live/live.h:2: includes hosts/script/headless.cpp, which is on hosts/script/"),
            ("hosts/common/names.h", "core/state/program.h",
             "hosts/common/names.h:2: includes core/state/program.h, which is on core/state/"),
            ("tools/replay.cpp", "hosts/sdl/window.cpp",
             "tools/replay.cpp:3: includes hosts/sdl/window.cpp, which is on hosts/sdl/, not below tools/"),
            ("tools/replay.cpp", "app/main.cpp",
             "tools/replay.cpp:3: includes app/main.cpp, which is on app/, not below tools/"),
            ("tools/replay.cpp", "hosts/live/live.h",
             "tools/replay.cpp:3: includes hosts/live/live.h, which is on hosts/live/"),
            ("app/main.cpp", "tools/replay.cpp",
             "app/main.cpp:3: includes tools/replay.cpp, which is on tools/, not below app/"),
            ("app/main.cpp", "tests/core/loop_test.cpp",
             "app/main.cpp:3: includes tests/core/loop_test.cpp, which is outside the floors"),
            ("tools/replay.cpp", "docs/notes.h", "tools/replay.cpp:3: includes docs/notes.h, which is outside the floors"),
            ("engine/build.cpp", "editor/band.cpp",
             "engine/build.cpp:3: includes editor/band.cpp, which is on editor/, not below engine/"),
            ("core/state/program.h", "core/loop.cpp",
             "core/state/program.h:2: includes core/loop.cpp, which is on core/, not below core/state/"),
        ]
        for path, included, expected in cases:
            with self.subTest(path=path, included=included):
                self.setUp()
                self.write(path, "".join(f'#include "{line}"\n' for line in SOURCES[path] + [included]))
                status, lines = self.check()
                self.assertEqual(status, 1)
                self.assertEqual(len(lines), 1, lines)
                self.assertTrue(lines[0].startswith(expected), lines[0])

    def test_build_trees_and_hidden_folders_are_not_read(self):
        for folder in ["build/release", "out", ".cache"]:
            if folder == "out":
                self.write("out/CMakeCache.txt", "")
            self.write(f"{folder}/CMakeFiles/CompilerId/id.cpp", '#include "hosts/sdl/window.cpp"\n')
        self.assertEqual(self.check()[0], 0)

    def test_includes_outside_the_project_and_of_the_own_folder_pass(self):
        self.write("hosts/sdl/window.cpp", '#include <SDL.h>\n#include "SDL2/SDL_video.h"\n#include "window.h"\n'
                   '#include "hosts/sdl/window.h"\n#include "hosts/live/live.h"\n')
        self.assertEqual(self.check()[0], 0)

    def test_a_link_that_climbs_or_crosses_fails(self):
        cases = [
            ("hosts/script_format", "lib_live",
             "hosts/script_format/CMakeLists.txt: lib_format links lib_live, which is on hosts/live/, "
             "not below hosts/script_format/"),
            ("hosts/web", "lib_sdl", "hosts/web/CMakeLists.txt: lib_web links lib_sdl, which is on hosts/sdl/, not below hosts/web/"),
            ("hosts/common", "lib_state",
             "hosts/common/CMakeLists.txt: lib_common links lib_state, which is on core/state/, not below hosts/common/"),
            ("ui", "lib_editor", "ui/CMakeLists.txt: lib_ui links lib_editor, which is on editor/, not below ui/"),
        ]
        for folder, linked, expected in cases:
            with self.subTest(folder=folder, linked=linked):
                self.setUp()
                name, links = LIBRARIES[folder]
                self.write(f"{folder}/CMakeLists.txt", f"add_library({name} STATIC a.cpp)\n"
                           f"target_link_libraries({name} PUBLIC {' '.join(links + [linked])})\n")
                status, lines = self.check()
                self.assertEqual((status, lines), (1, [expected]))

    def test_an_include_that_no_library_of_its_floor_links_fails(self):
        # The window's library links the common floor alone, not the live host it includes.
        self.write("hosts/sdl/CMakeLists.txt", "add_library(lib_sdl STATIC a.cpp)\n"
                   "target_link_libraries(lib_sdl PUBLIC lib_common)\n")
        status, lines = self.check()
        self.assertEqual(status, 1)
        self.assertEqual(lines, ["hosts/sdl/window.cpp:1: includes hosts/live/, which no library of hosts/sdl/ links"])

    def test_an_include_reached_only_through_a_link_missing_below_fails(self):
        # The live host links nothing: neither it nor the window above it reaches the floors they include.
        self.write("hosts/live/CMakeLists.txt", "add_library(lib_live STATIC a.cpp)\n")
        status, lines = self.check()
        self.assertEqual(status, 1)
        self.assertEqual(lines, [
            "hosts/live/live.h:1: includes hosts/script_format/, which no library of hosts/live/ links",
            "hosts/sdl/window.cpp:2: includes hosts/common/, which no library of hosts/sdl/ links",
        ])

    def test_a_source_folder_on_no_floor_fails(self):
        for path in ["hosts/shared.h", "hosts/print/printer.cpp", "session/start.cpp"]:
            with self.subTest(path=path):
                self.setUp()
                self.write(path, '#include "platform/screen.h"\n')
                status, lines = self.check()
                self.assertEqual(status, 1)
                self.assertEqual(lines, [f"{path}: is on no floor (give its folder one in tools/check_floors.py)"])


if __name__ == "__main__":
    unittest.main()
