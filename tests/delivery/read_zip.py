#!/usr/bin/env python3
"""Reads a ZIP with Python's own zipfile, as an unpacker that shares no code
with the writer, and prints what it finds as JSON: each entry's name, sizes,
method, date, Unix mode and bytes (hex), and the first entry whose checksum
fails, if any."""
import json
import sys
import zipfile

with zipfile.ZipFile(sys.argv[1]) as z:
    entries = [{
        "name": i.filename,
        "size": i.file_size,
        "stored": i.compress_size,
        "method": i.compress_type,
        "date": list(i.date_time),
        "mode": i.external_attr >> 16,
        "system": i.create_system,
        "hex": z.read(i).hex(),
    } for i in z.infolist()]
    json.dump({"entries": entries, "bad": z.testzip()}, sys.stdout)
