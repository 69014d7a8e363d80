"""The Debian package as a user and Debian's tools see it.

Usage: check_package.py BUILD_DIR SOURCE_DIR VERSION

The package is made once with CPack from the binaries already in BUILD_DIR (CPack only
checks that they are up to date), then taken apart and checked.
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

BUILD_DIR, SOURCE_DIR, VERSION = sys.argv[1:4]
del sys.argv[1:4]

# Every file and folder a user relies on after installing.
EXPECTED_PATHS = [
    "usr/bin/ordwell",
    "usr/bin/Brenlow",
    "usr/share/ordwell/STD_POS3D/",
    "usr/share/man/man1/ordwell.1.gz",
    "usr/share/man/man1/Brenlow.1.gz",
    "usr/share/applications/ordwell.desktop",
    "usr/share/mime/packages/ordwell.xml",
    "usr/share/icons/hicolor/scalable/apps/ordwell.svg",
    "usr/share/icons/hicolor/48x48/apps/ordwell.png",
    "usr/share/icons/hicolor/256x256/apps/ordwell.png",
    "usr/share/bash-completion/completions/ordwell",
    "usr/share/bash-completion/completions/Brenlow",
    "usr/share/doc/ordwell/copyright",
    "usr/share/doc/ordwell/changelog.gz",
]


def read(path, mode="r"):
    with open(path, mode, **({} if "b" in mode else {"encoding": "utf-8"})) as f:
        return f.read()


def run(args, **kwargs):
    return subprocess.run(args, capture_output=True, text=True, **kwargs)


class DebianPackage(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.work = tempfile.mkdtemp(prefix="ordwell-package-")
        made = run(["cpack", "--config", os.path.join(BUILD_DIR, "CPackConfig.cmake"),
                    "-B", os.path.join(cls.work, "out")], cwd=BUILD_DIR)
        if made.returncode != 0:
            raise AssertionError("cpack failed:\n" + made.stdout + made.stderr)
        arch = run(["dpkg", "--print-architecture"]).stdout.strip()
        cls.deb = os.path.join(cls.work, "out", f"ordwell_{VERSION}_{arch}.deb")
        cls.root = os.path.join(cls.work, "root")
        subprocess.run(["dpkg-deb", "-x", cls.deb, cls.root], check=True)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.work, ignore_errors=True)

    def path(self, relative):
        return os.path.join(self.root, relative)

    def test_contents_list_every_installed_file(self):
        listing = run(["dpkg-deb", "--contents", self.deb])
        self.assertEqual(listing.returncode, 0, listing.stderr)
        paths = {line.split()[-1].removeprefix("./") for line in listing.stdout.splitlines()}
        for expected in EXPECTED_PATHS:
            with self.subTest(path=expected):
                self.assertIn(expected, paths)
        # The position library is the user's: the package brings its folder, no data.
        self.assertEqual(os.listdir(self.path("usr/share/ordwell/STD_POS3D")), [])
        self.assertFalse([p for p in paths if "STD_POS3D/" in p and not p.endswith("STD_POS3D/")])

    def test_control_fields(self):
        fields = {}
        for name in ("Package", "Version", "Architecture", "Depends", "Maintainer", "Section"):
            fields[name] = run(["dpkg-deb", "-f", self.deb, name]).stdout.strip()
        self.assertEqual(fields["Package"], "ordwell")
        self.assertEqual(fields["Version"], VERSION)
        self.assertEqual(fields["Section"], "science")
        self.assertIn("Ordwell developers", fields["Maintainer"])
        # Read from the binaries: the C library, HDF5 and Cairo are linked by every build.
        for library in ("libc6", "libhdf5", "libcairo2", "fonts-dejavu-core"):
            with self.subTest(library=library):
                self.assertIn(library, fields["Depends"])

    def test_every_part_carries_the_project_version(self):
        for program in ("ordwell", "Brenlow"):
            with self.subTest(program=program):
                shown = run([self.path("usr/bin/" + program), "--version"])
                self.assertEqual(shown.stdout, f"{program} {VERSION}\n")
        for page in ("ordwell", "Brenlow"):
            with self.subTest(page=page):
                text = run(["zcat", self.path(f"usr/share/man/man1/{page}.1.gz")]).stdout
                self.assertIn(f'"Ordwell {VERSION}"', text.splitlines()[0])
        changelog = run(["zcat", self.path("usr/share/doc/ordwell/changelog.gz")]).stdout
        self.assertTrue(changelog.startswith(f"ordwell ({VERSION})"), changelog)

    def test_installed_layout_finds_the_converter_and_the_position_library(self):
        examples = os.path.join(SOURCE_DIR, "examples")
        library = self.path("usr/share/ordwell/STD_POS3D")
        for with_library in (False, True):
            with self.subTest(with_library=with_library):
                base = tempfile.mkdtemp(dir=self.work)
                if with_library:
                    shutil.copytree(os.path.join(examples, "STD_POS3D"), library, dirs_exist_ok=True)
                try:
                    done = run([self.path("usr/bin/ordwell"), "convert",
                                os.path.join(examples, "subject01.datx")], cwd=base)
                finally:
                    for name in os.listdir(library):
                        os.remove(os.path.join(library, name))
                self.assertEqual(done.returncode, 0, done.stderr)
                self.assertEqual(done.stdout.strip(), os.path.join(base, "temp", "subject01.snirf"))
                self.assertTrue(os.path.isfile(os.path.join(base, "temp", "subject01.snirf")))
                if with_library:
                    self.assertNotIn("no standard position library", done.stderr)
                    self.assertGreater(os.path.getsize(os.path.join(base, "sPos3D.csv")), 0)
                else:
                    self.assertIn(f'"{library}"', done.stderr)

    def test_desktop_entry(self):
        entry = self.path("usr/share/applications/ordwell.desktop")
        checked = run(["desktop-file-validate", entry])
        self.assertEqual(checked.returncode, 0, checked.stdout + checked.stderr)
        self.assertEqual(checked.stdout + checked.stderr, "")
        text = read(entry)
        self.assertIn("\nExec=ordwell %F\n", text)
        self.assertIn("\nIcon=ordwell\n", text)
        declared = re.search(r"^MimeType=(.*)$", text, re.M).group(1).rstrip(";").split(";")
        mime = read(self.path("usr/share/mime/packages/ordwell.xml"))
        for mime_type in declared:
            with self.subTest(mime_type=mime_type):
                self.assertIn(f'<mime-type type="{mime_type}">', mime)

    def test_file_types_reach_the_mime_database(self):
        data = os.path.join(self.work, "share")
        database = os.path.join(data, "mime")
        os.makedirs(os.path.join(database, "packages"))
        shutil.copy(self.path("usr/share/mime/packages/ordwell.xml"), os.path.join(database, "packages"))
        env = dict(os.environ, XDG_DATA_HOME=data, XDG_DATA_DIRS=data)
        built = run(["update-mime-database", database], env=env)
        self.assertEqual(built.returncode, 0, built.stderr)
        self.assertEqual(built.stderr, "")
        globs = read(os.path.join(database, "globs2"))
        for pattern, mime_type in (("*.datx", "application/x-tavik-fnirs"),
                                   ("*.snirf", "application/x-snirf")):
            with self.subTest(pattern=pattern):
                self.assertRegex(globs, rf"(?m)^\d+:{re.escape(mime_type)}:{re.escape(pattern)}$")
        magic = read(os.path.join(database, "magic"), "rb")
        self.assertIn(b"[Header]", magic)

    def test_manual_pages_render_without_warnings(self):
        env = dict(os.environ, MANWIDTH="80", LC_ALL="C.UTF-8")
        # What each page must tell: its commands, exit statuses, files, the position library.
        needed = {
            "ordwell": ["ordwell convert", "ordwell look", "ordwell bids", "Opens the window",
                        "EXIT STATUS", "FILES", "/usr/share/ordwell/STD_POS3D", "--user ORIGIN OTHERS",
                        "--format", "--task LABEL", "129, 130, 143"],
            "Brenlow": ["Brenlow [DIR]", "tavik_data_3d.snirf", "EXIT STATUS", "FILES", "--version"],
        }
        for page, phrases in needed.items():
            with self.subTest(page=page):
                shown = run(["man", "--warnings", "-l", self.path(f"usr/share/man/man1/{page}.1.gz")], env=env)
                self.assertEqual(shown.returncode, 0, shown.stderr)
                self.assertEqual(shown.stderr, "")
                text = re.sub(r".\x08", "", shown.stdout)  # overstrike, when man writes to a pipe
                flat = " ".join(text.replace("\u2010\n", "").split())
                for phrase in phrases:
                    self.assertIn(phrase, flat)

    def test_lintian_finds_no_error(self):
        checked = run(["lintian", "--no-tag-display-limit", self.deb])
        errors = [line for line in checked.stdout.splitlines() if line.startswith("E:")]
        self.assertEqual(errors, [], checked.stdout)

    def test_bash_completion(self):
        completion = self.path("usr/share/bash-completion/completions/ordwell")
        folder = tempfile.mkdtemp(dir=self.work)
        for name in ("a.datx", "b.dat", "c.snirf", "d.csv", "e.txt"):
            open(os.path.join(folder, name), "w").close()
        os.mkdir(os.path.join(folder, "sub"))
        cases = [
            ("ordwell ", "--help --version bids convert look"),
            ("ordwell co", "convert"),
            ("ordwell convert --", "-- --help --look --output --user"),
            ("ordwell convert ", "a.datx b.dat sub"),
            ("ordwell convert -o ", "sub"),
            ("ordwell convert --user ", "d.csv sub"),
            ("ordwell convert --user d.csv ", "d.csv sub"),
            ("ordwell convert --user d.csv d.csv ", "a.datx b.dat sub"),
            ("ordwell look ", "c.snirf sub"),
            ("ordwell look --format ", "pdf png svg"),
            ("ordwell look --", "-- --format --help --output"),
            ("ordwell bids ", "sub"),
            ("ordwell bids root --task x ", "a.datx b.dat sub"),
            ("ordwell bids root --", "-- --acq --description --help --run --ses --sub --task --user"),
            ("Brenlow ", "sub"),
            ("Brenlow -", "--help --version"),
        ]
        script = f"""
source /usr/share/bash-completion/bash_completion
source {completion}
while IFS= read -r COMP_LINE; do
  COMP_POINT=${{#COMP_LINE}}
  read -ra COMP_WORDS <<<"$COMP_LINE"
  [[ $COMP_LINE == *" " ]] && COMP_WORDS+=("")
  COMP_CWORD=$((${{#COMP_WORDS[@]}} - 1))
  COMPREPLY=()
  spec=$(complete -p "${{COMP_WORDS[0]}}")
  fn=${{spec#*-F }}; fn=${{fn%% *}}
  "$fn" "${{COMP_WORDS[0]}}" "${{COMP_WORDS[COMP_CWORD]}}" "${{COMP_WORDS[COMP_CWORD-1]}}"
  printf '%s\\n' "${{COMPREPLY[@]}}" | sort | tr '\\n' ' '; echo
done
"""
        lines = "".join(line + "\n" for line, _ in cases)
        done = run(["bash", "-c", script], input=lines, cwd=folder)
        self.assertEqual(done.stderr, "")
        got = done.stdout.splitlines()
        self.assertEqual(len(got), len(cases), done.stdout)
        for (line, expected), answer in zip(cases, got):
            with self.subTest(line=line):
                self.assertEqual(answer.split(), expected.split())


if __name__ == "__main__":
    unittest.main(verbosity=2)
