# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads the program's saved alarm (registry.reg) and colour (Color.dat) the
way a user or another program would: from the bytes on disk; writes a saved
alarm the same way, as an earlier run would have left it."""

import datetime
import os
import pwd
import re
import struct

KEY = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Brezlan\\Vecernice\\"
# The first line of each form of registry.reg: the older one in Windows-1250,
# the Unicode one in UTF-16LE after its byte order mark.
OLDER_FORM = "REGEDIT4"
UNICODE_FORM = "Windows Registry Editor Version 5.00"
_EPOCH = datetime.datetime(1899, 12, 30)
_VALUE = re.compile(r'^"((?:[^"\\]|\\.)*)"=(.*)$')


def user_name():
    return pwd.getpwuid(os.geteuid()).pw_name


def day_number(moment):
    """A local date and time as days since 30 December 1899."""
    return (moment - _EPOCH) / datetime.timedelta(days=1)


def _unescape(quoted):
    return re.sub(r"\\(.)", r"\1", quoted)


def _value(data):
    if data.startswith("dword:"):
        return struct.unpack("<i", struct.pack("<I", int(data[6:], 16)))[0]
    if data.startswith("hex:"):
        raw = bytes(int(byte, 16) for byte in data[4:].split(","))
        if len(raw) != 8:
            raise ValueError("a date-time value of %d bytes" % len(raw))
        return struct.unpack("<d", raw)[0]
    if data.startswith('"') and data.endswith('"'):
        return _unescape(data[1:-1])
    raise ValueError("unknown value " + data)


def _escape(text):
    return '"' + re.sub(r'(["\\])', r"\\\1", text) + '"'


def _data(value):
    if isinstance(value, int):
        return "dword:%08x" % (value & 0xFFFFFFFF)
    if isinstance(value, float):
        return "hex:" + ",".join("%02x" % byte for byte in struct.pack("<d", value))
    return _escape(value)


def write_registry(config_dir, values):
    """Writes registry.reg with the user's key holding these values: an int is
    a dword, a float a date-time, a str a text."""
    os.makedirs(config_dir, mode=0o700, exist_ok=True)
    lines = [OLDER_FORM, "", "[" + KEY + user_name() + "]"]
    lines += ["%s=%s" % (_escape(name), _data(value)) for name, value in values.items()]
    with open(os.path.join(config_dir, "registry.reg"), "wb") as file:
        file.write(("\r\n".join(lines) + "\r\n\r\n").encode("cp1250"))


def registry_form(config_dir):
    """The first line of registry.reg, which names its form."""
    return _registry_lines(config_dir)[0]


def _registry_lines(config_dir):
    with open(os.path.join(config_dir, "registry.reg"), "rb") as file:
        raw = file.read()
    if raw.startswith(b"\xff\xfe"):
        text, form = raw[2:].decode("utf-16-le"), UNICODE_FORM
    else:
        text, form = raw.decode("cp1250"), OLDER_FORM
    lines = text.split("\r\n")
    if lines[0] != form or "\n" in text.replace("\r\n", ""):
        raise ValueError("registry.reg is no %s file with CR LF lines" % form)
    return lines


def read_registry(config_dir):
    """The values of the user's key in registry.reg, by name."""
    lines = _registry_lines(config_dir)
    wanted = "[" + KEY + user_name() + "]"
    values, inside = {}, False
    for line in lines:
        if line.startswith("["):
            inside = line == wanted
        elif inside and line:
            match = _VALUE.match(line)
            if not match:
                raise ValueError("unreadable line %r" % line)
            values[_unescape(match.group(1))] = _value(match.group(2))
    return values


def read_colour(config_dir):
    with open(os.path.join(config_dir, "Color.dat"), "rb") as file:
        return file.read()
