#!/usr/bin/env python3
"""Small seeds for fuzz_chm_reader from a compiled book: the same objects in a
directory of small chunks and with a #SYSTEM of the four records the reader
uses, so that a run reads a few kilobytes instead of tens.

    fuzz/make_chm_seeds.py BOOK.chm OUT_FOLDER

Writes one-chunk.chm (one listing chunk) and many-chunks.chm (listing chunks
of 256 bytes, one index chunk among them). The seeds were made from
tests/data/helpbook/Book.chm and from a two-page book compiled by chmcmd."""
import struct
import sys


def enc(value):
    out = [value & 0x7F]
    value >>= 7
    while value:
        out.insert(0, 0x80 | (value & 0x7F))
        value >>= 7
    return bytes(out)


def dec(b, i):
    v = 0
    while True:
        c = b[i]
        i += 1
        v = (v << 7) | (c & 0x7F)
        if not c & 0x80:
            return v, i


def read(book):
    b = open(book, "rb").read()
    dir_ofs = struct.unpack("<Q", b[0x48:0x50])[0]
    chunk = struct.unpack("<I", b[dir_ofs + 0x10:dir_ofs + 0x14])[0]
    count = struct.unpack("<I", b[dir_ofs + 0x2C:dir_ofs + 0x30])[0]
    content = struct.unpack("<Q", b[0x58:0x60])[0]
    entries = []
    for k in range(count):
        c = dir_ofs + 0x54 + k * chunk
        if b[c:c + 4] != b"PMGL":
            continue
        end = c + chunk - struct.unpack("<I", b[c + 4:c + 8])[0]
        i = c + 20
        while i < end:
            n, i = dec(b, i)
            name = b[i:i + n]
            i += n
            s, i = dec(b, i)
            o, i = dec(b, i)
            ln, i = dec(b, i)
            entries.append([name, s, o, ln])
    return b, content, entries


def small_system(system):
    out = bytearray(system[:4])
    at = 4
    while at + 4 <= len(system):
        code, length = struct.unpack("<HH", system[at:at + 4])
        if code in (0, 1, 2, 3):
            out += system[at:at + 4 + length]
        at += 4 + length
    return bytes(out)


def chunks_of(entries, size):
    chunks, current = [], b""
    for name, s, o, ln in entries:
        item = enc(len(name)) + name + enc(s) + enc(o) + enc(ln)
        if current and 0x14 + len(current) + len(item) + 2 > size:
            chunks.append(current)
            current = b""
        current += item
    chunks.append(current)
    return chunks


def write(path, header, hs0, entries, section0, section1, size, with_index):
    listings = chunks_of(entries, size)
    blocks = []
    for k, body in enumerate(listings):
        prev = k - 1 if k > 0 else 0xFFFFFFFF
        nxt = k + 1 if k + 1 < len(listings) else 0xFFFFFFFF
        free = size - 0x14 - len(body)
        chunk = b"PMGL" + struct.pack("<IIII", free, 0, prev, nxt) + body
        chunk += b"\0" * (size - len(chunk) - 2) + struct.pack("<H", 0)
        blocks.append(chunk)
    if with_index:
        # An index chunk naming the first entry of each listing chunk.
        body = b""
        for k, listing in enumerate(listings):
            n, i = dec(listing, 0)
            body += enc(n) + listing[i:i + n] + enc(k)
        chunk = b"PMGI" + struct.pack("<I", size - 8 - len(body)) + body
        chunk += b"\0" * (size - len(chunk))
        blocks.append(chunk)
    itsp = bytearray(0x54)
    itsp[0:4] = b"ITSP"
    struct.pack_into("<IIIIiiiIIII", itsp, 4, 1, 0x54, 0x0A, size, 2,
                     1 if with_index else 0, len(listings) if with_index else -1,
                     0, len(listings) - 1, 0, 0)
    struct.pack_into("<I", itsp, 0x2C, len(blocks))
    struct.pack_into("<I", itsp, 0x30, 0x409)
    itsp[0x34:0x44] = bytes.fromhex("6a92025d2e21d0119df900a0c922e6ec")
    struct.pack_into("<Iiii", itsp, 0x44, 0x54, -1, -1, -1)
    directory = bytes(itsp) + b"".join(blocks)
    dir_ofs = 0x60 + 0x18
    content = dir_ofs + len(directory)
    total = content + len(section0)
    head = bytearray(header[:0x60])
    struct.pack_into("<QQQQQ", head, 0x38, 0x60, 0x18, dir_ofs, len(directory), content)
    hs = bytearray(hs0)
    struct.pack_into("<Q", hs, 8, total)
    open(path, "wb").write(bytes(head) + bytes(hs) + directory + section0)


def main():
    book, out = sys.argv[1], sys.argv[2]
    b, content, entries = read(book)
    # Section 0 again, end to end, with the short #SYSTEM.
    placed = sorted((e for e in entries if e[1] == 0 and e[3] > 0), key=lambda e: e[2])
    section0 = b""
    for e in placed:
        data = b[content + e[2]:content + e[2] + e[3]]
        if e[0] == b"/#SYSTEM":
            data = small_system(data)
        e[2], e[3] = len(section0), len(data)
        section0 += data
    entries.sort(key=lambda e: e[0].lower())
    write(out + "/one-chunk.chm", b, b[0x60:0x78], entries, section0, None, 1024, False)
    write(out + "/many-chunks.chm", b, b[0x60:0x78], entries, section0, None, 256, True)


if __name__ == "__main__":
    main()
