#!/usr/bin/env python3
"""Runs every example of the manual pages and the README on a fixture tree.

Usage: doc-examples-check.py QUORVANE_CLI SOURCE_DIR

The examples are taken from the files themselves, so that they cannot drift:
from the manual pages every no-fill block (.nf ... .fi) as man shows it, from
the README every indented code block but the two set-up commands and the
Debian package commands. Each runs
in bash with the built quorvane-cli first on PATH, HOME in a fixture tree
(~/photos) and every absolute path moved below the fixture (/media/backup/photos,
/data, ...); ssh runs its command here. An example runs clean when every
command of its pipeline exits 0, quorvane-cli compare also 1 (differences)."""
import os
import re
import shlex
import shutil
import subprocess
import sys
import tempfile

SETUP_COMMANDS = ["bash scripts/run.sh", "bash scripts/test.sh"]
MARKER = "QUORVANEEXAMPLEBLOCK"
TIME = 1700000000


def rendered_man_examples(page):
    """The no-fill blocks of a manual page, as man renders them."""
    blocks, block = [], None
    for line in open(page, encoding="utf-8"):
        line = line.rstrip("\n")
        if line.startswith(".nf"):
            block = []
        elif line.startswith(".fi") and block is not None:
            blocks.append(block)
            block = None
        elif block is not None:
            block.append(line)
    if not blocks:
        return []
    source = ".TH EXAMPLES 1\n" + "".join(".SH %s\n.nf\n%s\n.fi\n" % (MARKER, "\n".join(b)) for b in blocks)
    with tempfile.NamedTemporaryFile("w", suffix=".1", encoding="utf-8", delete=False) as roff:
        roff.write(source)
    env = dict(os.environ, LC_ALL="C.UTF-8", MANWIDTH="250", MAN_KEEP_FORMATTING="")
    try:
        text = subprocess.run(["man", "-E", "UTF-8", "-l", roff.name], env=env, check=True, capture_output=True,
                              text=True).stdout
    finally:
        os.unlink(roff.name)
    examples = []
    for part in text.split(MARKER)[1:]:
        lines = [l.strip() for l in part.split("\n")]
        # The page's footer follows the last block.
        lines = [l for l in lines if l and not l.startswith("EXAMPLES(1)")]
        examples.extend(joined(lines))
    return examples


def joined(lines):
    """Lines with their continuations ('\\' at the end) joined."""
    commands, pending = [], ""
    for line in lines:
        if line.endswith("\\"):
            pending += line[:-1].rstrip() + " "
        else:
            commands.append(pending + line)
            pending = ""
    return commands


def readme_examples(readme):
    """The indented code blocks of the README by section."""
    sections, section, previous_blank, code_continues = {}, "", True, False
    for line in open(readme, encoding="utf-8"):
        line = line.rstrip("\n")
        if line.startswith("#"):
            section = line.lstrip("# ")
        if line.startswith("    ") and line.strip() and (previous_blank or code_continues):
            sections.setdefault(section, []).append(line.strip())
            code_continues = True
        else:
            code_continues = False
        previous_blank = not line.strip()
    return sections


def write(path, data, mtime=TIME):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)
    os.utime(path, (mtime, mtime))


def make_fixture(root):
    """~/photos with duplicates (names with a space, a line feed and a byte that
    is not UTF-8 among them), a .git folder and a .tmp file; copies of it on
    a backup disk (one file of other content, one missing) and on a FAT stick
    (times a second off); /data and /backup for the stream example."""
    photos = os.path.join(root, "home", "photos")
    big = bytes(range(256)) * 8192  # 2 MiB
    files = {
        "a.jpg": big,
        "copy of a.jpg": big,
        b"line\nfeed \xff.jpg": big,
        "trip/b.jpg": b"b" * 5000,
        "trip/b2.jpg": b"b" * 5000,
        "trip/c.jpg": b"c" * 300,
        "notes.tmp": b"scratch",
        ".git/config": b"[core]\n",
    }
    for name, data in files.items():
        name = name if isinstance(name, bytes) else name.encode()
        write(os.path.join(photos.encode(), name), data)
    backup = os.path.join(root, "media", "backup", "photos")
    stick = os.path.join(root, "media", "usbstick", "photos")
    shutil.copytree(photos, backup, copy_function=shutil.copy2)
    shutil.copytree(photos, stick, copy_function=shutil.copy2)
    write(os.path.join(backup, "trip", "c.jpg"), b"C" * 300)
    os.unlink(os.path.join(backup, "trip", "b2.jpg"))
    for folder, _, names in os.walk(stick):
        for name in names:
            os.utime(os.path.join(folder, name), (TIME + 1, TIME + 1))
    shutil.copytree(os.path.join(photos, "trip"), os.path.join(root, "data"), copy_function=shutil.copy2)
    shutil.copytree(os.path.join(photos, "trip"), os.path.join(root, "backup"), copy_function=shutil.copy2)
    fake = os.path.join(root, "fake-bin")
    os.makedirs(fake)
    # ssh HOST COMMAND...: the remote shell runs the words as one command line.
    with open(os.path.join(fake, "ssh"), "w") as f:
        f.write('#!/bin/sh\nshift\nexec sh -c "$*"\n')
    os.chmod(os.path.join(fake, "ssh"), 0o755)
    return fake


def stages(command):
    """The commands of a pipeline, each as its words."""
    lexer = shlex.shlex(command, posix=True, punctuation_chars=True)
    lexer.whitespace_split = True
    result = [[]]
    for token in lexer:
        if token == "|":
            result.append([])
        else:
            result[-1].append(token)
    return result


def allowed_statuses(words):
    while words and words[0] == "ssh":
        words = words[2:]
    if words[:2] == ["quorvane-cli", "compare"]:
        return {0, 1}
    return {0}


def run_examples(label, examples, root, cli_dir, fake):
    work = os.path.join(root, "work-" + label)
    os.makedirs(work)
    env = dict(os.environ, HOME=os.path.join(root, "home"), PATH=cli_dir + ":" + fake + ":" + os.environ["PATH"],
               TZ="UTC", LC_ALL="C.UTF-8")
    env.pop("LANGUAGE", None)
    failures = 0
    for example in examples:
        here = re.sub(r"(?<=[\s=])/(?=\w)", root + "/", example)
        status_file = os.path.join(root, "status")
        script = here + '\nprintf "%s\\n" "${PIPESTATUS[*]}" > "$EXAMPLE_STATUS"\n'
        env["EXAMPLE_STATUS"] = status_file
        run = subprocess.run(["bash", "-c", script], cwd=work, env=env, capture_output=True, timeout=120)
        statuses = [int(s) for s in open(status_file).read().split()]
        words = stages(example)
        clean = len(statuses) == len(words) and all(
            status in allowed_statuses(w) for status, w in zip(statuses, words))
        print("%s: %s -> %s" % (label, example, " ".join(map(str, statuses))))
        if not clean:
            failures += 1
            print("  FAILED (ran as: %s)\n  stdout: %r\n  stderr: %r" % (here, run.stdout[-2000:], run.stderr[-2000:]))
    return failures


def main():
    cli, source = sys.argv[1], sys.argv[2]
    cli_dir = os.path.dirname(os.path.abspath(cli))
    failures = 0
    with tempfile.TemporaryDirectory() as root:
        fake = make_fixture(root)
        man = rendered_man_examples(os.path.join(source, "man", "quorvane-cli.1"))
        man += rendered_man_examples(os.path.join(source, "man", "quorvane.1"))
        readme = readme_examples(os.path.join(source, "README.md"))
        setup = readme.pop("Set-up (Debian 12, as root)", [])
        if setup != SETUP_COMMANDS:
            print("README: the set-up commands are %r, not %r" % (setup, SETUP_COMMANDS))
            failures += 1
        # The package commands install packages on the machine; the package
        # stage of the test script builds the packages as they say.
        readme.pop("Debian packages", None)
        readme_commands = [c for block in readme.values() for c in block]
        if not man or not readme_commands:
            print("no examples found (manual: %d, README: %d)" % (len(man), len(readme_commands)))
            return 1
        failures += run_examples("manual", man, root, cli_dir, fake)
        failures += run_examples("README", readme_commands, root, cli_dir, fake)
    print("%d example(s) failed" % failures if failures else "every example runs clean")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
