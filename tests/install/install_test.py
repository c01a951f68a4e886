"""The installed game: `cmake --install` into a prefix that is then moved (the binary finds its
assets from where it is, not from where it was built), the desktop files it lists the game with,
and the Debian package, unpacked into a scratch root, whose binary runs headless.

usage: install_test.py BUILD_DIR
"""

import os
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest

BUILD = os.path.abspath(sys.argv.pop(1)) if len(sys.argv) > 1 else ""
DESKTOP_ID = "org.nonogram.Nonogram"
ICON_SIZES = (16, 24, 32, 48, 64, 128, 256, 512)
HEADLESS = ["--headless", "--data-dir", ":memory:", "--exit-after-frames", "3"]
# Libraries the game cannot start without: the package must pull them in.
NEEDED = ("libsdl2-2.0-0", "libsdl2-ttf-2.0-0", "libsdl2-mixer-2.0-0", "libsqlite3-0")


def run(command, **kwargs):
    return subprocess.run(command, capture_output=True, text=True, timeout=120, **kwargs)


def run_game(binary):
    # Nothing that would point the game back at the source tree's assets.
    env = {k: v for k, v in os.environ.items() if k != "NONOGRAM_ASSETS"}
    env.update(SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")
    return run([binary] + HEADLESS, env=env, cwd="/")


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n":
        return None
    return struct.unpack(">II", head[16:24])


class InstalledTree(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.scratch = tempfile.mkdtemp(prefix="nonogram-install-")
        first = os.path.join(cls.scratch, "first")
        done = run(["cmake", "--install", BUILD, "--prefix", first])
        assert done.returncode == 0, done.stdout + done.stderr
        # Moved after installing: only a binary that looks beside itself still finds its assets.
        cls.prefix = os.path.join(cls.scratch, "moved")
        os.rename(first, cls.prefix)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.scratch, ignore_errors=True)

    def share(self, *parts):
        return os.path.join(self.prefix, "share", *parts)

    def test_the_moved_tree_runs_on_its_own_assets(self):
        binary = os.path.join(self.prefix, "bin", "nonogram")
        done = run_game(binary)
        self.assertEqual(done.returncode, 0, done.stderr[-2000:])
        # The same tree without its main menu must fail: it read its own assets, not the
        # source tree's.
        os.rename(self.share("nonogram", "assets", "Menu.json"), self.share("Menu.json.aside"))
        try:
            broken = run_game(binary)
        finally:
            os.rename(self.share("Menu.json.aside"), self.share("nonogram", "assets", "Menu.json"))
        self.assertNotEqual(broken.returncode, 0, "the installed binary read another assets folder")

    def test_icons_come_in_every_hicolor_size_and_as_svg(self):
        for size in ICON_SIZES:
            path = self.share("icons", "hicolor", f"{size}x{size}", "apps", DESKTOP_ID + ".png")
            with self.subTest(size=size):
                self.assertTrue(os.path.isfile(path), path)
                self.assertEqual(png_size(path), (size, size), path)
        svg = self.share("icons", "hicolor", "scalable", "apps", DESKTOP_ID + ".svg")
        with open(svg, encoding="utf-8") as f:
            self.assertIn("<svg", f.read())

    def test_the_desktop_entry_starts_the_installed_binary_with_its_icon(self):
        path = self.share("applications", DESKTOP_ID + ".desktop")
        with open(path, encoding="utf-8") as f:
            entry = dict(line.strip().split("=", 1) for line in f if "=" in line)
        # A file manager hands the game one puzzle file to open.
        self.assertEqual(entry.get("Exec", "").split(), ["nonogram", "%f"])
        self.assertEqual(entry.get("Icon"), DESKTOP_ID)
        if shutil.which("desktop-file-validate"):
            done = run(["desktop-file-validate", path])
            self.assertEqual(done.returncode, 0, done.stdout + done.stderr)

    @unittest.skipUnless(shutil.which("appstreamcli"), "appstreamcli is not installed")
    def test_the_metainfo_passes_appstream_validation(self):
        path = self.share("metainfo", DESKTOP_ID + ".metainfo.xml")
        done = run(["appstreamcli", "validate", "--no-net", path])
        self.assertEqual(done.returncode, 0, done.stdout + done.stderr)
        with open(path, encoding="utf-8") as f:
            self.assertNotIn("@PROJECT_VERSION@", f.read())


@unittest.skipUnless(all(map(shutil.which, ("cpack", "dpkg-deb", "dpkg-shlibdeps"))),
                     "cpack or dpkg (dpkg-dev) is not installed")
class DebianPackage(unittest.TestCase):
    def setUp(self):
        self.scratch = tempfile.mkdtemp(prefix="nonogram-deb-")

    def tearDown(self):
        shutil.rmtree(self.scratch, ignore_errors=True)

    def test_the_package_names_its_libraries_and_its_binary_runs_headless(self):
        out = os.path.join(self.scratch, "out")
        done = run(["cpack", "-G", "DEB", "-B", out, "--config",
                    os.path.join(BUILD, "CPackConfig.cmake")], cwd=BUILD)
        self.assertEqual(done.returncode, 0, done.stdout + done.stderr)
        packages = [f for f in os.listdir(out) if f.startswith("nonogram_") and f.endswith(".deb")]
        self.assertEqual(len(packages), 1, os.listdir(out))
        package = os.path.join(out, packages[0])

        depends = run(["dpkg-deb", "--field", package, "Depends"]).stdout
        names = {d.strip().split()[0] for d in depends.split(",") if d.strip()}
        for needed in NEEDED:
            self.assertIn(needed, names, depends)

        root = os.path.join(self.scratch, "root")
        done = run(["dpkg-deb", "-x", package, root])
        self.assertEqual(done.returncode, 0, done.stderr)
        for installed in ("usr/bin/nonogram", "usr/share/nonogram/assets/Menu.json",
                          f"usr/share/applications/{DESKTOP_ID}.desktop",
                          f"usr/share/metainfo/{DESKTOP_ID}.metainfo.xml"):
            self.assertTrue(os.path.isfile(os.path.join(root, installed)), installed)
        game = run_game(os.path.join(root, "usr", "bin", "nonogram"))
        self.assertEqual(game.returncode, 0, game.stderr[-2000:])


if __name__ == "__main__":
    unittest.main(verbosity=2)
