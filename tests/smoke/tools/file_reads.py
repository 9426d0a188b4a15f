#!/usr/bin/env python3
"""Counts how often a file is opened or read during a number of seconds, through the kernel's
file notifications (inotify): a program that runs no SQL on a database file neither opens nor
reads it.

    file_reads.py FILE SECONDS [READY_FILE]

Prints the count. READY_FILE, when given, is written once the watch is in place.
"""
import ctypes
import os
import select
import struct
import sys
import time

IN_ACCESS = 0x001
IN_OPEN = 0x020

libc = ctypes.CDLL("libc.so.6", use_errno=True)
path, seconds = sys.argv[1], float(sys.argv[2])
fd = libc.inotify_init1(os.O_NONBLOCK)
if fd < 0 or libc.inotify_add_watch(fd, path.encode(), IN_ACCESS | IN_OPEN) < 0:
    sys.exit("cannot watch " + path)
if len(sys.argv) > 3:
    with open(sys.argv[3], "w") as ready:
        ready.write("ready\n")
count = 0
end = time.monotonic() + seconds
while (left := end - time.monotonic()) > 0:
    if not select.select([fd], [], [], left)[0]:
        continue
    data = os.read(fd, 65536)
    offset = 0
    while offset < len(data):
        _, mask, _, length = struct.unpack_from("iIII", data, offset)
        count += bool(mask & (IN_ACCESS | IN_OPEN))
        offset += 16 + length
print(count)
