#!/usr/bin/env python3
"""Makes a binary resource-table file from its text source: compile_tables.py SOURCE OUTPUT"""
import struct
import sys
from pathlib import Path

HEADER = struct.Struct("<2xH28x")  # number of tables
ENTRY = struct.Struct("<I4xIH2xI8x")  # table id, record size, number of records, offset
RECORDS = {  # element id, code as decimal text
    3000: struct.Struct("<H18x30s2x"),
    3010: struct.Struct("<H70x30s6x"),
}


def read_tables(source):
    tables = {}
    for line in source.read_text(encoding="utf-8").splitlines():
        words = line.partition("#")[0].split()
        if words and words[0].startswith("["):
            rows = tables.setdefault(int(words[0].strip("[]")), [])
        elif words:
            element, code = map(int, words)
            rows.append((element, str(code).encode()))
    return tables


def pack(tables):
    directory, records = HEADER.pack(len(tables)), b""
    start = HEADER.size + ENTRY.size * len(tables)
    for table, rows in tables.items():
        directory += ENTRY.pack(table, RECORDS[table].size, len(rows), start + len(records))
        records += b"".join(RECORDS[table].pack(*row) for row in rows)
    return directory + records


if __name__ == "__main__":
    Path(sys.argv[2]).write_bytes(pack(read_tables(Path(sys.argv[1]))))
