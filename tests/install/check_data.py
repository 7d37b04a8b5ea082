#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks of the program's data files, its installed tree and its Debian package.

    check_data.py readme <ReadMe.txt> <ReadMe.utf8.txt>
    check_data.py bitmaps <bmp files...>
    check_data.py tree <build dir> <data source dir>
    check_data.py deb <build dir>
"""

import os
import struct
import subprocess
import sys
import tempfile

failures = []


def expect(condition, message):
    if not condition:
        failures.append(message)


def check_readme(path, source):
    data = open(path, "rb").read()
    expect(data, f"{path} is empty")
    # Windows-1250 leaves five bytes undefined; a decoder refuses them.
    try:
        text = data.decode("cp1250")
    except UnicodeDecodeError as error:
        failures.append(f"{path} is not Windows-1250: {error}")
        return
    expect(data.endswith(b"\r\n"), f"{path} does not end with CR LF")
    expect(data.count(b"\n") == data.count(b"\r\n"), f"{path} has a line feed without a carriage return")
    expect(data.count(b"\r") == data.count(b"\r\n"), f"{path} has a carriage return without a line feed")
    with open(source, encoding="utf-8") as f:
        expect(text.replace("\r\n", "\n") == f.read(), f"{path} does not carry the text of {source}")
    expect("Večernice" not in text and "budík" in text, f"{path} lost its Czech letters")


def check_bitmap(path):
    data = open(path, "rb").read()
    if len(data) < 54 or data[:2] != b"BM":
        failures.append(f"{path} is not a Windows BMP file")
        return
    file_size, _, offset, header_size, width, height, planes, bits, compression = struct.unpack_from(
        "<IIIIiiHHI", data, 2)
    expect(file_size == len(data), f"{path}: the size in the header is {file_size}, the file has {len(data)}")
    expect(header_size == 40, f"{path}: header of {header_size} bytes, not BITMAPINFOHEADER")
    expect((width, abs(height)) == (16, 16), f"{path} is {width}x{abs(height)}, not 16x16")
    expect(planes == 1 and bits == 24 and compression == 0, f"{path} is not uncompressed 24-bit")
    expect(len(data) >= offset + 16 * 16 * 3, f"{path} has fewer pixels than 16x16")


EXPECTED_TREE = [
    "lib/vecernice/vecernice",
    "lib/vecernice/ReadMe.txt",
    "lib/vecernice/bmp/obnovit.bmp",
    "lib/vecernice/bmp/minimalizovat.bmp",
    "share/applications/cz.vecernice.Vecernice.desktop",
    "share/metainfo/cz.vecernice.Vecernice.metainfo.xml",
    "share/icons/hicolor/scalable/apps/vecernice.svg",
] + [f"share/icons/hicolor/{n}x{n}/apps/vecernice.png" for n in (16, 22, 24, 32, 48, 64, 128, 256)] + [
    "lib/vecernice/libvecernice_sound.so",
    "share/doc/vecernice/copyright",
    "share/doc/vecernice/changelog.gz",
    "share/man/man1/vecernice.1.gz",
]


def run(command, **kwargs):
    return subprocess.run(command, capture_output=True, text=True, **kwargs)


def check_tree(build, data):
    with tempfile.TemporaryDirectory() as prefix:
        result = run(["cmake", "--install", build, "--prefix", prefix])
        if result.returncode != 0:
            failures.append("cmake --install failed:\n" + result.stdout + result.stderr)
            return
        for name in EXPECTED_TREE:
            expect(os.path.isfile(os.path.join(prefix, name)), f"{name} is not installed")
        program = os.path.join(prefix, "lib/vecernice/vecernice")
        expect(os.access(program, os.X_OK), "the program file is not executable")
        link = os.path.join(prefix, "bin/vecernice")
        expect(os.path.islink(link), "bin/vecernice is not a symbolic link")
        expect(not os.path.isabs(os.readlink(link)), "bin/vecernice points by an absolute path")
        expect(os.path.realpath(link) == os.path.realpath(program), "bin/vecernice does not lead to the program")
        # The program finds its sound module beside itself and calls one function of it.
        module = os.path.join(prefix, "lib/vecernice/libvecernice_sound.so")
        symbols = run(["nm", "-D", "--defined-only", module]).stdout.split()
        expect("vecernice_create_sound_player" in symbols,
               "the sound module does not export vecernice_create_sound_player")
        if os.path.exists(os.path.join(data, "names.dat")):
            expect(os.path.isfile(os.path.join(prefix, "lib/vecernice/names.dat")), "names.dat is not installed")
        desktop = os.path.join(prefix, EXPECTED_TREE[4])
        result = run(["desktop-file-validate", desktop])
        expect(result.returncode == 0 and not result.stdout.strip(),
               "desktop-file-validate: " + result.stdout + result.stderr)
        # The program picks its Qt platform itself; an entry that set one would
        # override the user's own QT_QPA_PLATFORM.
        with open(desktop, encoding="utf-8") as entry:
            execs = [line for line in entry if line.startswith(("Exec=", "TryExec="))]
        expect(not any("QT_QPA_PLATFORM" in line or "-platform" in line for line in execs),
               "the desktop entry chooses a Qt platform: %r" % execs)
        result = run(["appstreamcli", "validate", "--no-net", os.path.join(prefix, EXPECTED_TREE[5])])
        expect(result.returncode == 0, "appstreamcli validate: " + result.stdout + result.stderr)


REQUIRED_DEPENDS = [
    "libqt6widgets6", "libqt6dbus6", "libqt6svg6", "qt6-qpa-plugins",
    "gstreamer1.0-plugins-good", "gstreamer1.0-plugins-bad", "gstreamer1.0-libav",
    "qt6-translations-l10n", "timgm6mb-soundfont",
]


def check_deb(build):
    with tempfile.TemporaryDirectory() as out:
        result = run(["cpack", "-G", "DEB", "--config", os.path.join(build, "CPackConfig.cmake"), "-B", out])
        debs = [f for f in os.listdir(out) if f.endswith(".deb")]
        if result.returncode != 0 or len(debs) != 1:
            failures.append("cpack failed:\n" + result.stdout + result.stderr)
            return
        deb = os.path.join(out, debs[0])
        info = run(["dpkg-deb", "-I", deb]).stdout
        fields = {}
        for line in info.splitlines():
            key, _, value = line.strip().partition(": ")
            fields.setdefault(key, value)
        expect(fields.get("Package") == "vecernice", "the package is not named vecernice:\n" + info)
        expect(fields.get("Section") == "utils", "the package is not in section utils")
        expect(fields.get("Maintainer"), "the package has no maintainer")
        depends = {d.strip().split(" ")[0] for d in fields.get("Depends", "").split(",")}
        for name in REQUIRED_DEPENDS:
            expect(name in depends, f"the package does not depend on {name}: {fields.get('Depends')}")
        expect("libc6" in depends, "dpkg-shlibdeps did not run (no libc6 in Depends)")
        # Native Wayland where a session has no XWayland, which the program prefers.
        recommends = {d.strip() for d in fields.get("Recommends", "").split(",")}
        expect("qt6-wayland" in recommends, f"the package does not recommend qt6-wayland: {recommends}")
        suggests = {d.strip() for d in fields.get("Suggests", "").split(",")}
        expect("xwayland" in suggests, f"the package does not suggest xwayland: {suggests}")
        contents = run(["dpkg-deb", "-c", deb]).stdout
        for name in EXPECTED_TREE:
            expect(f" ./usr/{name}" in contents, f"the package lacks /usr/{name}")
        expect("./usr/bin/vecernice -> ../lib/vecernice/vecernice" in contents,
               "the package lacks the link /usr/bin/vecernice")
        check_lintian(deb)


# Lintian's warnings that the package keeps, each for a reason:
# maintscript-calls-ldconfig: CPack adds ldconfig to postinst and postrm for
#   any shared object under /usr/lib/<folder>/, here the program's private
#   sound module, which nothing finds through the linker's cache.
ACCEPTED_LINTIAN_TAGS = {"maintscript-calls-ldconfig"}


def check_lintian(deb):
    result = run(["lintian", "--tag-display-limit", "0", deb])
    # 2: errors found, which the tags below report.
    if result.returncode not in (0, 2):
        failures.append("lintian did not run:\n" + result.stdout + result.stderr)
        return
    for line in result.stdout.splitlines():
        severity, _, rest = line.partition(": ")
        tag = rest.partition(": ")[2].split(" ")[0]
        if severity == "E" or (severity == "W" and tag not in ACCEPTED_LINTIAN_TAGS):
            failures.append("lintian: " + line)


def main(argv):
    command, args = argv[1], argv[2:]
    if command == "readme":
        check_readme(*args)
    elif command == "bitmaps":
        for path in args:
            check_bitmap(path)
    elif command == "tree":
        check_tree(*args)
    elif command == "deb":
        check_deb(*args)
    else:
        sys.exit(f"unknown check {command}")
    for failure in failures:
        print("FAIL:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
