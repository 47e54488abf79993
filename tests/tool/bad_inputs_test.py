#!/usr/bin/python3
"""The tool's answers to bad inputs, one table of cases run as a person runs them.

Each case gives the command, the exit code, what standard error must say (what is wrong and
where) and what standard output must still hold: the rest of the batch, done. No case may end
the process by a signal or show the libraries' internals.
usage: bad_inputs_test.py QORVEX SCRATCH_DIR
"""
import json
import shutil
import struct
import subprocess
import sys
import zlib
from pathlib import Path

qorvex, work = sys.argv[1], Path(sys.argv[2])
GOOD = "good.png"
REF = "245,246,248,30,3,248,250,128,129,128,130"
PAD = "150,190,200,25,64,200,200,122,150,130,160"


def run(*args, stdin=None):
    return subprocess.run([qorvex, *args], cwd=work, input=stdin, capture_output=True, text=True, check=False)


def png_chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


def make_fixtures():
    shutil.rmtree(work, ignore_errors=True)
    work.mkdir(parents=True)
    for args in [["dry-chemistry-green", "--out", GOOD], ["dry-chemistry-green", "--out", "good.jpg"],
                 ["gold-green-positive", "--out", "gold.png"],
                 ["dry-chemistry-green", "--tilt", "14", "--out", "left.png"],
                 ["dry-chemistry-green", "--tilt", "-14", "--out", "right.png"]]:
        r = run("render", *args)
        if r.returncode != 0:
            sys.exit(f"render {args}: {r.stderr}")
    (work / "notes.png").write_text("not a picture")
    whole_jpeg, whole_png = (work / "good.jpg").read_bytes(), (work / GOOD).read_bytes()
    (work / "cut.jpg").write_bytes(whole_jpeg[: len(whole_jpeg) // 2])
    (work / "cut.png").write_bytes(whole_png[: len(whole_png) // 2])
    # A header that claims 20000 x 20000 pixels: refused before a byte of it is decoded.
    ihdr = struct.pack(">IIBBBBB", 20000, 20000, 8, 2, 0, 0, 0)
    (work / "huge.png").write_bytes(b"\x89PNG\r\n\x1a\n" + png_chunk(b"IHDR", ihdr) +
                                    png_chunk(b"IDAT", zlib.compress(b"\0" * 1000)) + png_chunk(b"IEND", b""))
    (work / "folder.png").mkdir()
    shutil.copy(work / GOOD, work / "sp ace.png")
    (work / "bad-list.txt").write_text('"sp ace.png"\n# a comment\n\ngood.png --type nine-pad\na.png b.png\n'
                                       '"open.png\nmissing2.png\n')
    good = {"item": 4, "pad": [float(v) for v in PAD.split(",")], "ref": [float(v) for v in REF.split(",")]}
    (work / "entries.json").write_text(json.dumps([good, dict(good, item=11), dict(good, ref=[0] * 11), 7]))
    (work / "lines.jsonl").write_text(json.dumps(good) + '\n{"item": 4,\n' + json.dumps(dict(good, item=0)) + "\n")
    (work / "broken.json").write_text('[\n  {"item": 4,\n   "pad": [1, 2,, 3]}\n]\n')
    return json.dumps(good)


LEVEL = '{"item":4,"level":'
# (command, exit code, on standard error, on standard output)
CASES = [
    (["locate", "missing.png", GOOD], 1, ["cannot read missing.png: no such file"], [GOOD + ": dry-chemistry located"]),
    (["locate", "notes.png", GOOD], 1, ["cannot read notes.png: not a readable PNG or JPEG image"], [GOOD + ":"]),
    (["locate", "cut.jpg", GOOD], 1, ["cannot read cut.jpg: the JPEG file is cut short (truncated"], [GOOD + ":"]),
    (["check", "cut.png", GOOD], 1, ["cannot read cut.png: the PNG file is cut short (truncated"], [GOOD + ": ok"]),
    (["locate", "huge.png", GOOD], 1,
     ["cannot read huge.png: 20000 x 20000 pixels (400.0 megapixels) is more than the limit of 100 megapixels"],
     [GOOD + ":"]),
    (["locate", GOOD, "--max-megapixels", "0.5"], 1, ["(0.6 megapixels) is more than the limit of 0.5 megapixels"], []),
    (["locate", "folder.png", GOOD], 1, ["cannot read folder.png: it is a folder"], [GOOD + ":"]),
    (["locate", GOOD, "--roi", "10,10,99999,50"], 1, ["region 10,10,99999,50 lies outside the photo good.png"], []),
    (["locate", "--list", "bad-list.txt"], 1,
     ["bad-list.txt, line 4: unknown --type 'nine-pad'", "bad-list.txt, line 5: one photo a line",
      "bad-list.txt, line 6: a quote (\") is not closed", "missing2.png: no such file (bad-list.txt, line 7)"],
     ["sp ace.png: dry-chemistry located"]),
    (["locate", "--list", "no-list.txt", GOOD], 1, ["cannot read the list no-list.txt: no such file"], [GOOD + ":"]),
    (["colors", "gold.png", "--type", "gold-green"], 0, [], ["gold.png: gold-green located, positive"]),
    (["check", "left.png", "--type", "dry-chemistry"], 0, [],
     ["tilt: 13.5 degrees, at most 10.8 degrees", "level in the frame: anticlockwise, as you look at the screen"]),
    (["check", "right.png", "--type", "dry-chemistry"], 0, [], ["level in the frame: clockwise, as you look"]),
    (["grade", "--item", "11", "--pad", PAD, "--ref", REF], 2, ["item 11 is not a test item (0 to 10)"], []),
    (["grade", "--item", "-1", "--pad", PAD, "--ref", REF], 2, ["item -1 is not a test item (0 to 10)"], []),
    (["grade", "--item", "4", "--pad", PAD, "--ref", "0,0,0,0,0,0,0,0,0,0,0"], 2, ["ref: B is 0"], []),
    (["grade", "--item", "4", "--pad", "300" + PAD[3:], "--ref", REF], 2, ["--pad: B is 300, outside 0 to 255"], []),
    (["grade", "similarity", "--color", "10,20,30", "--k", "9"], 2, ["--k: 9 is not a reference colour"], []),
    (["grade", "--json", "entries.json"], 1,
     ["entries.json, entry 2: item 11 is not a test item", "entries.json, entry 3: ref: B is 0",
      "entries.json, entry 4: expected an object"],
     [LEVEL, '"entry":2', '"entry":4']),
    (["grade", "--json", "lines.jsonl"], 1, ["lines.jsonl, line 2, column"], [LEVEL, '{"item":0,"level":']),
    (["grade", "--json", "broken.json"], 1, ["broken.json, line 3, column 17: not valid JSON"], []),
    (["grade", "--json", "missing.json"], 1, ["cannot read missing.json: no such file"], []),
    (["grade", "--json", "folder.png"], 1, ["cannot read folder.png: it is a folder"], []),
    (["render", "dry-chemistry-red", "--out", "no-folder/x.png"], 1, ["cannot write no-folder/x.png: there is no folder"],
     []),
    (["render", "dry-chemistry-red", "--out", "x.bmp"], 2, ["--out x.bmp: the name must end in .png or .jpg"], []),
]


def main():
    good_request = make_fixtures()
    failures = []
    stdin_case = (["grade", "--json", "-"], 0, [], [LEVEL])
    for args, code, errors, outputs in CASES + [stdin_case]:
        r = run(*args, stdin=good_request if args[-1] == "-" else None)
        what = " ".join(args)
        if r.returncode != code:
            failures.append(f"{what}: exit {r.returncode}, expected {code}\n{r.stderr}")
        for text in errors:
            if text not in r.stderr:
                failures.append(f"{what}: standard error lacks {text!r}:\n{r.stderr}")
        for text in outputs:
            if text not in r.stdout:
                failures.append(f"{what}: standard output lacks {text!r}:\n{r.stdout}")
        if "json.exception" in r.stderr or "cv::" in r.stderr or "what()" in r.stderr:
            failures.append(f"{what}: the libraries' internals shown:\n{r.stderr}")
    failures += reused_folder_problems()
    for f in failures:
        print("FAIL:", f)
    print(f"{len(CASES) + 1} cases, {len(failures)} failures")
    return 1 if failures else 0


def reused_folder_problems():
    """A second run into the same --out folder leaves that run's report and the user's own files."""
    run("locate", "--out", "report", GOOD, "gold.png", "--type", "gold-green")
    (work / "report" / "notes.txt").write_text("mine")
    (work / "report" / "001-mine.png").write_text("mine too")
    r = run("locate", "--out", "report", GOOD)
    names = sorted(p.name for p in (work / "report").iterdir())
    problems = [] if r.returncode == 0 else [f"second report: exit {r.returncode}\n{r.stderr}"]
    if any(n.startswith("002-") for n in names):
        problems.append(f"the first run's files stay: {names}")
    if "notes.txt" not in names or "001-mine.png" not in names or "001-good-annotated.png" not in names:
        problems.append(f"files missing after the second run: {names}")
    return problems


if __name__ == "__main__":
    sys.exit(main())
