#!/usr/bin/env python3
"""Rewrites the picture entries of assets/Addressables/catalog.json from the files the art generator wrote.

Card backgrounds and symbol icons are addressed by the keys the game asks for; backgrounds under Remote/ go
to the downloadable group with their size and SHA-256, so a changed picture can never be served stale.
Entries that are not pictures (configuration assets, templates) are kept as they are, in order.
Run after tools/generate-art.sh; `--check` only reports whether the catalogue is up to date.
"""
import hashlib
import json
import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent / "assets" / "Addressables"
CATALOG = ROOT / "catalog.json"
KEY_PREFIX = "Assets/AddressableResources/"
PICTURES = "Textures/ScratherTextures"


def number_then_name(path):
    stem = path.stem.split("_")[0]
    return (int(stem) if stem.isdigit() else 0, path.name)


def picture_entries():
    entries = []
    for bg in sorted((ROOT / PICTURES / "BG").glob("*.jpg"), key=number_then_name):
        rel = bg.relative_to(ROOT).as_posix()
        entries.append({"key": KEY_PREFIX + rel, "file": rel, "type": ["texture", "sprite"], "group": "Local",
                        "labels": ["ScratchBG"]})
    for bg in sorted((ROOT / "Remote" / PICTURES / "BG").glob("*.jpg"), key=number_then_name):
        rel = bg.relative_to(ROOT).as_posix()
        data = bg.read_bytes()
        entries.append({"key": KEY_PREFIX + bg.relative_to(ROOT / "Remote").as_posix(), "file": rel,
                        "type": ["texture", "sprite"], "group": "Remote", "labels": ["ScratchRemoteBG"],
                        "size": len(data), "sha256": hashlib.sha256(data).hexdigest()})
    for theme in sorted(p for p in (ROOT / PICTURES / "Icons").iterdir() if p.is_dir()):
        for icon in sorted(theme.glob("*.png"), key=number_then_name):
            rel = icon.relative_to(ROOT).as_posix()
            entries.append({"key": KEY_PREFIX + rel, "file": rel, "type": ["texture", "sprite"],
                            "group": "Local"})
    return entries


def is_picture(entry):
    return entry.get("file", "").replace("Remote/", "", 1).startswith(PICTURES + "/")


def main():
    catalog = json.loads(CATALOG.read_text())
    kept = [e for e in catalog.get("entries", []) if not is_picture(e)]
    catalog["entries"] = kept + picture_entries()
    text = json.dumps(catalog, indent=2) + "\n"
    if "--check" in sys.argv:
        if CATALOG.read_text() != text:
            print("catalog.json is out of date: run tools/update-catalog.py", file=sys.stderr)
            return 1
        return 0
    CATALOG.write_text(text)
    print(f"catalog.json: {len(catalog['entries'])} entries")
    return 0


if __name__ == "__main__":
    sys.exit(main())
