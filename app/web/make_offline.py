#!/usr/bin/env python3
"""Writes the page's service worker and version from the files of the built page.

usage: make_offline.py PAGE_FOLDER SERVICE_WORKER_TEMPLATE

Lists every file below PAGE_FOLDER (but the worker itself, and the licence texts and the WAV
sounds, which it keeps once they are read), names the version by a hash of all their names and
contents, and writes PAGE_FOLDER/service_worker.js from the template and
PAGE_FOLDER/version.json, which the page compares with the version it saw last.
"""

import hashlib
import json
import os
import re
import sys

OWN = {"service_worker.js", "version.json"}
# Kept when first read, not fetched ahead: the licence texts, which play does not need, and the
# WAV sounds, which only a browser without Opus asks for.
WHEN_READ = re.compile(r"(^|/)(LICENSE[^/]*|README\.md|lizenz\.html|sound\d\d\.wav)$")


def main():
    if len(sys.argv) != 3:
        raise SystemExit(__doc__)
    folder, template = sys.argv[1], sys.argv[2]
    files = []
    for root, _, names in os.walk(folder):
        for name in names:
            path = os.path.relpath(os.path.join(root, name), folder).replace(os.sep, "/")
            if path not in OWN:
                files.append(path)
    files.sort()
    digest = hashlib.sha256()
    for path in files:
        digest.update(path.encode("utf-8") + b"\0")
        with open(os.path.join(folder, path), "rb") as f:
            digest.update(hashlib.sha256(f.read()).digest())
    version = digest.hexdigest()[:16]
    with open(template, encoding="utf-8") as f:
        worker = f.read()
    listed = [f for f in files if not WHEN_READ.search(f)] + ["version.json"]
    later = [f for f in files if WHEN_READ.search(f)]
    worker = (worker.replace("'@VERSION@'", json.dumps(version))
              .replace("'@FILES@'", json.dumps(listed)).replace("'@LATER@'", json.dumps(later)))
    with open(os.path.join(folder, "service_worker.js"), "w", encoding="utf-8") as f:
        f.write(worker)
    with open(os.path.join(folder, "version.json"), "w", encoding="utf-8") as f:
        json.dump({"version": version}, f)
        f.write("\n")


if __name__ == "__main__":
    main()
