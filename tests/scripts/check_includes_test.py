#!/usr/bin/python3
"""scripts/check-includes.py on a small tree shaped like the project's: a clean tree passes, and
each planted fault fails naming the file and line that breaks the rule."""

import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
CHECKER = os.path.join(HERE, "..", "..", "scripts", "check-includes.py")


def includes(*headers):
    """A file of quoted includes, one a line, in order: line N includes headers[N - 1]."""
    return "".join(f'#include "{header}"\n' for header in headers)


# Layers lowest first; model/data and platform/<part> are libraries nested in another's folder,
# model/solver is a plain subfolder of the model, and records sees platform/ only through what
# foundation links publicly.
CLEAN_TREE = {
    "CMakeLists.txt": "set(NONOGRAM_LAYERS json model platform foundation records menus)\n",
    "src/json/CMakeLists.txt": "nonogram_library(json SOURCES Json.cpp)\n",
    "src/json/Json.h": "#pragma once\n",
    "src/json/Json.cpp": includes("json/Json.h"),
    "src/model/CMakeLists.txt": "nonogram_library(model SOURCES Rules.cpp)\nadd_subdirectory(data)\n",
    "src/model/Rules.h": "#pragma once\n",
    "src/model/Rules.cpp": includes("model/Rules.h", "model/solver/Solver.h"),
    "src/model/solver/Solver.h": includes("model/Rules.h"),
    "src/model/data/CMakeLists.txt": (
        "# The saved form of the model's records.\n"
        "nonogram_library(model_data\n"
        "  SOURCES RecordJson.cpp\n"
        "  LINKS nonogram_model nonogram_json)\n"
    ),
    "src/model/data/RecordJson.h": includes("json/Json.h", "model/Rules.h"),
    "src/model/data/RecordJson.cpp": includes("model/data/RecordJson.h"),
    "src/platform/CMakeLists.txt": (
        "nonogram_library(platform_base)\nadd_library(nonogram_platform INTERFACE)\n"
    ),
    "src/platform/LogSink.h": "#pragma once\n",
    "src/platform/store/CMakeLists.txt": (
        "nonogram_library(platform_store SOURCES Store.cpp LINKS nonogram_platform_base\n"
        "  PRIVATE_LINKS SQLite::SQLite3 ${CMAKE_DL_LIBS})\n"
    ),
    "src/platform/store/Store.h": includes("platform/LogSink.h"),
    "src/platform/store/Store.cpp": includes("platform/store/Store.h") + "#include <sqlite3.h>\n",
    "src/platform/crypto/CMakeLists.txt": (
        "nonogram_library(platform_crypto SOURCES Aes.cpp PRIVATE_LINKS OpenSSL::Crypto)\n"
    ),
    "src/platform/crypto/Aes.h": "#pragma once\n",
    "src/platform/crypto/Aes.cpp": includes("platform/crypto/Aes.h") + "#include <openssl/evp.h>\n",
    "src/foundation/CMakeLists.txt": (
        "nonogram_library(foundation SOURCES Prefs.cpp LINKS nonogram_platform nonogram_json)\n"
    ),
    "src/foundation/Prefs.h": includes("platform/crypto/Aes.h", "platform/store/Store.h"),
    "src/foundation/Prefs.cpp": includes("foundation/Prefs.h") + "#include <string>\n",
    "src/records/CMakeLists.txt": (
        "nonogram_library(records SOURCES Records.cpp\n"
        "  LINKS nonogram_foundation nonogram_model_data)\n"
    ),
    "src/records/Records.h": "#pragma once\n",
    "src/records/Records.cpp": includes(
        "records/Records.h",
        "foundation/Prefs.h",
        "platform/LogSink.h",
        "model/data/RecordJson.h",
        "model/solver/Solver.h",
        "Records.h",
    ),
    "src/menus/CMakeLists.txt": "nonogram_library(menus SOURCES Menu.cpp LINKS nonogram_records)\n",
    "src/menus/Menu.h": "#pragma once\n",
    "src/menus/Menu.cpp": includes("menus/Menu.h", "foundation/Prefs.h"),
    "tests/platform/store/StoreTest.cpp": "#include <sqlite3.h>\n",
    "tests/records/RecordsTest.cpp": includes("menus/Menu.h", "LocalHelper.h"),
}

# name, files written over the clean tree, one fragment of each violation the failure must name.
FAULTS = [
    (
        "include of a layer above",
        {"src/records/Records.cpp": includes("records/Records.h", "menus/Menu.h")},
        ['src/records/Records.cpp:2: includes "menus/Menu.h" of nonogram_menus'],
    ),
    (
        "the model does not see its nested data library",
        {"src/model/Rules.cpp": includes("model/Rules.h", "model/data/RecordJson.h")},
        ['src/model/Rules.cpp:2: includes "model/data/RecordJson.h" of nonogram_model_data'],
    ),
    (
        "a relative include into another library's folder",
        {"src/model/Rules.cpp": includes("data/RecordJson.h")},
        ['src/model/Rules.cpp:1: includes "data/RecordJson.h" of nonogram_model_data'],
    ),
    (
        "a private link is not passed on",
        {
            "src/records/CMakeLists.txt": (
                "nonogram_library(records SOURCES Records.cpp LINKS nonogram_model_data\n"
                "  PRIVATE_LINKS nonogram_foundation)\n"
            )
        },
        ['src/menus/Menu.cpp:2: includes "foundation/Prefs.h" of nonogram_foundation, which nonogram_m'],
    ),
    (
        "a platform part not linked",
        {"src/platform/crypto/Aes.h": includes("platform/store/Store.h")},
        ['src/platform/crypto/Aes.h:1: includes "platform/store/Store.h" of nonogram_platform_store'],
    ),
    (
        "third-party headers outside the platform",
        {
            "src/foundation/Prefs.cpp": includes("foundation/Prefs.h") + "#include <SDL.h>\n",
            "tests/records/RecordsTest.cpp": includes("menus/Menu.h", "zlib.h"),
            "app/main.cpp": "#include <curl/curl.h>\n",
        },
        [
            "src/foundation/Prefs.cpp:2: includes <SDL.h>",
            "tests/records/RecordsTest.cpp:2: includes <zlib.h>",
            "app/main.cpp:1: includes <curl/curl.h>",
        ],
    ),
    (
        "a link upward",
        {
            "src/model/CMakeLists.txt": (
                "nonogram_library(model SOURCES Rules.cpp\n"
                "  LINKS nonogram_foundation)\n"
                "add_subdirectory(data)\n"
            )
        },
        ["src/model/CMakeLists.txt:2: nonogram_model (model) links nonogram_foundation of the layer"],
    ),
    (
        "a link loop inside one layer",
        {
            "src/platform/crypto/CMakeLists.txt": (
                "nonogram_library(platform_crypto SOURCES Aes.cpp LINKS nonogram_platform_store)\n"
            ),
            "src/platform/store/CMakeLists.txt": (
                "nonogram_library(platform_store SOURCES Store.cpp\n"
                "  LINKS nonogram_platform_base nonogram_platform_crypto)\n"
            ),
        },
        [
            "src/platform/store/CMakeLists.txt:2: link loop nonogram_platform_crypto -> "
            "nonogram_platform_store -> nonogram_platform_crypto"
        ],
    ),
    (
        "links hidden in a variable",
        {
            "src/menus/CMakeLists.txt": "nonogram_library(menus SOURCES Menu.cpp\n  LINKS ${MENU_LINKS})\n",
            "src/menus/Menu.cpp": includes("menus/Menu.h"),
        },
        ["src/menus/CMakeLists.txt:2: nonogram_menus links ${MENU_LINKS}"],
    ),
    (
        "a link to no library",
        {
            "src/menus/CMakeLists.txt": (
                "nonogram_library(menus SOURCES Menu.cpp LINKS nonogram_records nonogram_board)\n"
            )
        },
        ["src/menus/CMakeLists.txt:1: nonogram_menus links nonogram_board, no such library"],
    ),
    (
        "a library folder the layer list leaves out",
        {
            "src/extra/CMakeLists.txt": "nonogram_library(extra SOURCES Extra.cpp)\n",
            "src/extra/Extra.cpp": "",
        },
        ["src/extra/CMakeLists.txt:1: src/extra is not in NONOGRAM_LAYERS"],
    ),
    (
        "code in a folder of no library",
        {"src/loose/Thing.h": "#pragma once\n"},
        ["src/loose/Thing.h:1: belongs to no library"],
    ),
]


def write_tree(root, files):
    for path, text in files.items():
        full = os.path.join(root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="utf-8") as f:
            f.write(text)


def run_checker(files):
    with tempfile.TemporaryDirectory() as root:
        write_tree(root, files)
        return subprocess.run([sys.executable, "-B", CHECKER, root], capture_output=True, text=True)


class CheckIncludesTest(unittest.TestCase):
    def test_clean_tree_passes(self):
        result = run_checker(CLEAN_TREE)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(result.stderr, "")

    def test_each_fault_fails_naming_where(self):
        for name, edits, fragments in FAULTS:
            with self.subTest(name):
                result = run_checker({**CLEAN_TREE, **edits})
                self.assertEqual(result.returncode, 1, result.stdout + result.stderr)
                lines = result.stderr.splitlines()
                violations = [line for line in lines if not line.startswith("includes: ")]
                for fragment in fragments:
                    found = any(fragment in line for line in violations)
                    self.assertTrue(found, f"{fragment!r} not in:\n{result.stderr}")
                self.assertEqual(len(violations), len(fragments), result.stderr)


if __name__ == "__main__":
    unittest.main()
