# Lists a ZIP archive as Python's zipfile reads it: entries in order with method, date and data.
import base64
import json
import sys
import zipfile

with zipfile.ZipFile(sys.argv[1]) as archive:
    print(json.dumps({
        "bad": archive.testzip(),
        "entries": [{
            "name": info.filename,
            "method": info.compress_type,
            "date": list(info.date_time),
            "utf8": bool(info.flag_bits & 0x800),
            "data": base64.b64encode(archive.read(info)).decode("ascii"),
        } for info in archive.infolist()],
    }))
