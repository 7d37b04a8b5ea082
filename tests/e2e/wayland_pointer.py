# SPDX-License-Identifier: GPL-3.0-or-later
"""A pointer for the headless sway session, which has no input device: a
client of the compositor's virtual pointer protocol (zwlr_virtual_pointer_v1),
spoken on the Wayland socket directly. Moving it and pressing its buttons is
what a mouse does: panels and programs get the events as from a mouse."""

import socket
import struct
import time

MOVE_STEPS = 10
BUTTONS = {1: 0x110, 2: 0x112, 3: 0x111}  # left, middle, right (linux/input-event-codes.h)


class VirtualPointer:
    def __init__(self, wayland_display, width, height):
        self.width, self.height = width, height
        self.position = None
        self.socket = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.socket.connect(wayland_display)
        self.buffer = b""
        self.next_id = 2
        self.globals = {}
        self.registry = self._new_id()
        self._send(1, 1, struct.pack("<I", self.registry))  # wl_display.get_registry
        self._roundtrip()
        seat = self._bind("wl_seat", 1)
        manager = self._bind("zwlr_virtual_pointer_manager_v1", 1)
        self.pointer = self._new_id()
        self._send(manager, 0, struct.pack("<II", seat, self.pointer))  # create_virtual_pointer
        self._roundtrip()

    def move(self, x, y):
        """Moves to (x, y) in a few steps, as a hand does: programs tell a
        pointer that jumped from one that moves (Qt's menus take a click with
        a pointer that has not moved since they opened for no choice)."""
        start = self.position or (x, y)
        for step in range(1, MOVE_STEPS + 1):
            at = [round(a + (b - a) * step / MOVE_STEPS) for a, b in zip(start, (x, y))]
            # motion_absolute, then frame
            self._send(self.pointer, 1, struct.pack("<IIIII", self._time(), at[0], at[1],
                                                     self.width, self.height))
            self._send(self.pointer, 4, b"")
        self.position = (x, y)
        self._roundtrip()

    def click(self, button, x=None, y=None):
        """Clicks a button (1 left, 2 middle, 3 right), at (x, y) if given."""
        if x is not None:
            self.move(x, y)
        for state in (1, 0):
            self._send(self.pointer, 2, struct.pack("<III", self._time(), BUTTONS[button], state))
            self._send(self.pointer, 4, b"")
            self._roundtrip()

    def close(self):
        self.socket.close()

    # -- the wire --------------------------------------------------------------

    @staticmethod
    def _time():
        return int(time.monotonic() * 1000) & 0xFFFFFFFF

    def _new_id(self):
        self.next_id += 1
        return self.next_id - 1

    def _send(self, target, opcode, arguments):
        size = 8 + len(arguments)
        self.socket.sendall(struct.pack("<II", target, size << 16 | opcode) + arguments)

    def _bind(self, interface, version):
        name, offered = self.globals[interface]
        text = interface.encode() + b"\0"
        text += b"\0" * (-len(text) % 4)
        new = self._new_id()
        self._send(self.registry, 0, struct.pack("<I", name)
                   + struct.pack("<I", len(interface) + 1) + text
                   + struct.pack("<II", min(version, offered), new))
        return new

    def _roundtrip(self):
        callback = self._new_id()
        self._send(1, 0, struct.pack("<I", callback))  # wl_display.sync
        while True:
            target, opcode, body = self._event()
            if target == 1 and opcode == 0:  # wl_display.error
                raise RuntimeError("the compositor refused a request: %r" % body)
            if target == self.registry and opcode == 0:  # wl_registry.global
                name, length = struct.unpack_from("<II", body)
                interface = body[8:8 + length - 1].decode()
                version = struct.unpack_from("<I", body, 8 + length + (-length % 4))[0]
                self.globals[interface] = (name, version)
            if target == callback:  # wl_callback.done
                return

    def _event(self):
        while len(self.buffer) < 8 or len(self.buffer) < self._size():
            data = self.socket.recv(65536)
            if not data:
                raise RuntimeError("the compositor closed the connection")
            self.buffer += data
        size = self._size()
        target, word = struct.unpack_from("<II", self.buffer)
        body = self.buffer[8:size]
        self.buffer = self.buffer[size:]
        return target, word & 0xFFFF, body

    def _size(self):
        return struct.unpack_from("<II", self.buffer)[1] >> 16
