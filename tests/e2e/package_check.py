"""Installs the game's Debian package as a player would, plays it to the main menu, and removes it.

    PYTHONPATH=tests python3 -m e2e.package_check build/package/corvane-chess_1.1_<arch>.deb

First looks into the package: the metainfo and the desktop entry agree, the entry's program and
icon (in every size) and the manual pages are there. Then, with apt-get, as root (or through sudo
without a password), from a fresh temporary folder: installs the package, checks that the game and corvane-analyze are where Debian keeps games, starts
the installed game in a virtual X display (Xvfb) and waits for the main menu (its banners come from
the installed data), ends it with SIGTERM and expects exit code 0 and no complaint on stderr about
a missing picture, sound or font, runs `corvane-analyze perft start 3`, then removes the package and
checks that none of the paths it brought is left. The last line printed is the result:
"package_check: passed: ...", "package_check: FAILED: ..." (exit code 1), or
"package_check: not run: ..." (exit code 77) where the package cannot be installed (no apt-get,
not root and no sudo, or the package already installed on this machine, which the check would
remove).
"""

import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time
from fnmatch import fnmatch

from e2e import driver
from e2e.driver import CheckFailed

PACKAGE = "corvane-chess"
GAME = "/usr/games/corvane-chess"
ANALYZE = "/usr/games/corvane-analyze"
ICON_SIZES = (48, 64, 128, 256)
PERFT_START_3 = "leaves=8902"   # as the test suite's analyze_perft_start expects
NOT_RUN = 77
TAG = "package_check"


class NotRun(Exception):
    pass


def note(text):
    print(f"{TAG}: {text}", flush=True)


def as_root():
    """The command prefix that runs a command as root: nothing for root, sudo (never asking for a
    password) otherwise."""
    if os.geteuid() == 0:
        return []
    if shutil.which("sudo") and subprocess.run(["sudo", "-n", "true"], stdout=subprocess.DEVNULL,
                                               stderr=subprocess.DEVNULL).returncode == 0:
        return ["sudo", "-n"]
    raise NotRun("installing a package needs root, and sudo is not available without a password")


def installed(package):
    status = subprocess.run(["dpkg-query", "-W", "-f", "${Status}", package], stdout=subprocess.PIPE,
                            stderr=subprocess.DEVNULL, text=True)
    return status.returncode == 0 and status.stdout.strip().endswith(" installed")


def apt_get(root, *args, cwd=None):
    env = dict(os.environ, DEBIAN_FRONTEND="noninteractive")
    result = subprocess.run([*root, "apt-get", *args], env=env, cwd=cwd, stdout=subprocess.PIPE,
                            stderr=subprocess.STDOUT, text=True)
    if result.returncode != 0:
        print(result.stdout, file=sys.stderr)
        raise CheckFailed(f"apt-get {' '.join(args)} failed with exit code {result.returncode}")


def package_paths(deb):
    """Every path in the package, as it will be on the disk (directories included)."""
    listing = subprocess.run(["dpkg-deb", "--fsys-tarfile", deb], stdout=subprocess.PIPE, check=True).stdout
    names = subprocess.run(["tar", "-t"], input=listing, stdout=subprocess.PIPE, check=True).stdout.decode()
    paths = []
    for name in names.splitlines():
        path = "/" + name.strip().lstrip("./").rstrip("/")
        if path != "/":
            paths.append(path)
    return paths


def inspect(deb, work):
    """The package's own files, unpacked: the metainfo and the desktop entry agree (appstreamcli
    validate-tree), the entry's program is one of the package's games, its icon comes in every size,
    and each game has its manual page."""
    tree = os.path.join(work, "unpacked")
    subprocess.run(["dpkg-deb", "-x", deb, tree], check=True)
    if shutil.which("appstreamcli"):
        result = subprocess.run(["appstreamcli", "validate-tree", "--no-net", tree], stdout=subprocess.PIPE,
                                stderr=subprocess.STDOUT, text=True)
        if result.returncode != 0:
            print(result.stdout, file=sys.stderr)
            raise CheckFailed("appstreamcli validate-tree refuses the package's files")
    applications = os.path.join(tree, "usr/share/applications")
    entries = os.listdir(applications) if os.path.isdir(applications) else []
    if len(entries) != 1:
        raise CheckFailed(f"the package has {len(entries)} desktop entries, not one")
    with open(os.path.join(applications, entries[0]), encoding="utf-8") as entry:
        keys = dict(line.rstrip("\n").split("=", 1) for line in entry if "=" in line)
    program = keys.get("Exec", "").split(" ")[0]
    if not os.path.isfile(os.path.join(tree, "usr/games", program)):
        raise CheckFailed(f"the desktop entry starts {program!r}, which is not in /usr/games")
    for size in ICON_SIZES:
        icon = os.path.join(tree, f"usr/share/icons/hicolor/{size}x{size}/apps/{keys.get('Icon', '')}.png")
        if not os.path.isfile(icon):
            raise CheckFailed(f"no {size} px icon {keys.get('Icon')!r} for the desktop entry")
    for game in (GAME, ANALYZE):
        if not os.path.isfile(os.path.join(tree, f"usr/share/man/man6/{os.path.basename(game)}.6.gz")):
            raise CheckFailed(f"no manual page for {os.path.basename(game)}")
    shutil.rmtree(tree)


def left_out_by_dpkg():
    """The path-exclude and path-include filters of dpkg's configuration (slim container images
    leave out manual pages so): a test that tells whether dpkg keeps a path off the disk."""
    excludes, includes = [], []
    files = ["/etc/dpkg/dpkg.cfg"]
    if os.path.isdir("/etc/dpkg/dpkg.cfg.d"):
        files += [os.path.join("/etc/dpkg/dpkg.cfg.d", name) for name in sorted(os.listdir("/etc/dpkg/dpkg.cfg.d"))]
    for name in files:
        try:
            with open(name, encoding="utf-8", errors="replace") as config:
                for line in config:
                    key, _, pattern = line.strip().partition("=")
                    if key == "path-exclude":
                        excludes.append(pattern.strip())
                    elif key == "path-include":
                        includes.append(pattern.strip())
        except OSError:
            pass
    return lambda path: any(fnmatch(path, p) for p in excludes) and not any(fnmatch(path, p) for p in includes)


def play_to_the_menu(work):
    """The installed game under Xvfb: to the main menu, then SIGTERM. Returns the seconds it took
    to show the menu."""
    home = os.path.join(work, "home")
    os.makedirs(home)
    session = driver.Session(GAME, work, home, TAG)
    try:
        session.start_xvfb()
        started = time.monotonic()
        session.start_game()
        driver.Walk(session).title_and_menu()
        menu_after = time.monotonic() - started
        session.process.send_signal(signal.SIGTERM)
        code = session.wait_for_exit(10)
        if code != 0:
            raise CheckFailed(f"the installed game ended with exit code {code} on SIGTERM, not 0")
    finally:
        session.stop()
    with open(os.path.join(work, "game.log"), encoding="utf-8", errors="replace") as log:
        complaints = [line.strip() for line in log if line.startswith("Corvane Chess")]
    # A first run has no settings yet, and says so once; anything else is a complaint.
    first_run = (f"Corvane Chess: {os.path.join(session.data_folder(), 'Settings.txt')}: not there yet; "
                 "the default settings are used")
    if first_run not in complaints:
        raise CheckFailed(f"the installed game's first run did not say it has no settings yet: {complaints}")
    complaints.remove(first_run)
    if complaints:
        raise CheckFailed(f"the installed game complained: {complaints[0]}")
    return menu_after


def check(deb):
    for tool in ("apt-get", "dpkg-deb", "dpkg-query"):
        if not shutil.which(tool):
            raise NotRun(f"{tool} is not installed: not a Debian system")
    missing = [tool for tool in ("Xvfb", "xdotool", "import") if not shutil.which(tool)]
    if missing:
        raise CheckFailed(f"{', '.join(missing)} not installed (tools/bootstrap installs them)")
    root = as_root()
    if installed(PACKAGE):
        raise NotRun(f"{PACKAGE} is already installed here; remove it first (the check removes what it installs)")

    paths = package_paths(deb)
    existed = {path for path in paths if os.path.lexists(path)}
    work = tempfile.mkdtemp(prefix="corvane-package-")
    os.chmod(work, 0o755)   # apt reads the package as its own unprivileged user
    figures = []
    passed = False
    try:
        inspect(deb, work)
        local = os.path.join(work, os.path.basename(deb))
        shutil.copy(deb, local)
        os.chmod(local, 0o644)
        start = time.monotonic()
        apt_get(root, "install", "-y", "--no-install-recommends", "./" + os.path.basename(deb), cwd=work)
        figures.append(f"installed in {time.monotonic() - start:.1f} s")

        left_out = left_out_by_dpkg()
        absent = [path for path in paths if not os.path.lexists(path) and not left_out(path)]
        if absent:
            raise CheckFailed(f"{len(absent)} of the package's paths are not on the disk, e.g. {absent[0]}")
        for program in (GAME, ANALYZE):
            if not os.access(program, os.X_OK):
                raise CheckFailed(f"{program} is not installed as an executable")

        figures.append(f"the menu after {play_to_the_menu(work):.1f} s, exit code 0 on SIGTERM")

        perft = subprocess.run([ANALYZE, "perft", "start", "3"], stdout=subprocess.PIPE, text=True, timeout=60)
        if perft.returncode != 0 or perft.stdout.strip() != PERFT_START_3:
            raise CheckFailed(f"{ANALYZE} perft start 3 gave {perft.stdout.strip()!r} "
                                  f"(exit code {perft.returncode}), not {PERFT_START_3}")
        figures.append(f"perft start 3 {PERFT_START_3}")
        passed = True
    finally:
        if installed(PACKAGE):
            start = time.monotonic()
            apt_get(root, "remove", "-y", PACKAGE)
            figures.append(f"removed in {time.monotonic() - start:.1f} s")
        if passed:
            shutil.rmtree(work, ignore_errors=True)
        else:
            note(f"the game's output and screenshots are in {work}")

    left = [path for path in paths if path not in existed and os.path.lexists(path)]
    if left:
        raise CheckFailed(f"after apt-get remove {len(left)} of its paths are left: {', '.join(left[:5])}")
    figures.append(f"nothing of its {len(paths)} paths left")
    return figures


def main():
    if len(sys.argv) != 2 or not os.path.isfile(sys.argv[1]):
        print("usage: PYTHONPATH=tests python3 -m e2e.package_check <corvane-chess_VERSION_ARCH.deb>", file=sys.stderr)
        return 2
    deb = os.path.realpath(sys.argv[1])
    started = time.monotonic()
    try:
        figures = check(deb)
    except NotRun as reason:
        note(f"not run: {reason}")
        return NOT_RUN
    except (CheckFailed, subprocess.CalledProcessError, subprocess.TimeoutExpired) as failure:
        note(f"FAILED: {failure}")
        return 1
    size = os.path.getsize(deb) / 1e6
    note(f"passed in {time.monotonic() - started:.0f} s: {os.path.basename(deb)} ({size:.1f} MB) {'; '.join(figures)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
