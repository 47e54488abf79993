#!/usr/bin/python3
"""`qorvex read` on every sample card the tool renders, as scripts/demo.sh makes them.

Each strip sample must be located and print an item, a level and a local level for every pad
the renderer drew, with both colour vectors and the corrected one; colloidal-gold samples grade
no pads and report their test line; the photo without a strip is an error. An item table that
leaves pads without an item makes those pads errors (exit 1), a malformed one a usage error
(exit 2). Over-exposed by half a stop, the white reference clips and no pad is graded (exit 1);
under a warm lamp the local levels are those of the photo in daylight.
"""
import argparse
import json
import subprocess
import sys
from pathlib import Path

FEATURES = 11


def run(qorvex, *args):
    done = subprocess.run([qorvex, *args], capture_output=True, text=True, timeout=120)
    return done.returncode, done.stdout, done.stderr


def check(condition, message, failures):
    if not condition:
        failures.append(message)


def check_vector(values, what, failures):
    check(isinstance(values, list) and len(values) == FEATURES and all(isinstance(v, (int, float)) for v in values),
          f"{what}: not {FEATURES} numbers: {values}", failures)


def check_strip(card, report, truth, failures):
    pads = report.get("pads", [])
    check(len(pads) == len(truth["pads"]) and pads, f"{card}: {len(pads)} pads graded, {len(truth['pads'])} drawn",
          failures)
    for pad in pads:
        check(isinstance(pad.get("item"), int) and isinstance(pad.get("level"), int) and "error" not in pad,
              f"{card}: pad {pad.get('pad')} has no item and level: {pad}", failures)
        check_vector(pad.get("features"), f"{card} pad {pad.get('pad')}", failures)
        local = pad.get("local", {})
        check(isinstance(local.get("level"), int) and "error" not in local and local.get("light", 0) > 0.9,
              f"{card}: pad {pad.get('pad')} has no local level: {local}", failures)
        check_vector(local.get("features"), f"{card} pad {pad.get('pad')} corrected", failures)
    check_vector(report.get("localWhite", {}).get("features"), f"{card} local white", failures)
    check(report.get("whiteReference", {}).get("clipped") is False, f"{card}: white reference clipped", failures)
    white = report.get("whiteReference", {}).get("features")
    check_vector(white, f"{card} white reference", failures)
    if white:
        # Balanced against itself: grey, so blue, green and red agree.
        check(max(white[:3]) - min(white[:3]) <= 2, f"{card}: white reference not grey: {white[:3]}", failures)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--qorvex", required=True)
    parser.add_argument("--work", required=True)
    args = parser.parse_args()
    work = Path(args.work)
    work.mkdir(parents=True, exist_ok=True)
    failures = []

    code, listing, _ = run(args.qorvex, "render", "--list")
    samples = [line.split() for line in listing.splitlines() if line.strip()]
    check(code == 0 and samples, "render --list gave no samples", failures)
    for card, request in samples:
        photo = work / f"{card}.png"
        code, _, err = run(args.qorvex, "render", card, "--out", str(photo))
        if code != 0:
            failures.append(f"{card}: cannot render: {err}")
            continue
        truth = json.loads(photo.with_suffix(".json").read_text())
        code, out, err = run(args.qorvex, "read", str(photo), "--type", request, "--json")
        report = json.loads(out)
        if truth["family"] in ("eleven-pad", "dry-chemistry"):
            check(code == 0, f"{card}: exit {code}: {err}", failures)
            check_strip(card, report, truth, failures)
        elif truth["family"] == "gold":
            check(code == 0 and "pads" not in report, f"{card}: exit {code}, {report}", failures)
            check(report.get("negative") == card.endswith("negative"), f"{card}: negative {report.get('negative')}",
                  failures)
        else:
            check(code == 1 and not report.get("located") and "error" in report, f"{card}: exit {code}, {report}",
                  failures)

    eleven = str(work / "eleven-pad.png")
    code, out, _ = run(args.qorvex, "read", eleven)
    rows = [line for line in out.splitlines() if line.split()[:1] and line.split()[0].isdigit()]
    corrected = [line for line in out.splitlines() if line.split()[:1] and line.split()[0].endswith("'")]
    check(code == 0 and len(rows) == 12 and len(corrected) == 13,
          f"text: exit {code}, {len(rows)} pad rows, {len(corrected)} corrected rows", failures)

    over = str(work / "eleven-pad-over.png")
    run(args.qorvex, "render", "eleven-pad", "--tint", "1.42,1.42,1.42", "--out", over)
    code, out, _ = run(args.qorvex, "read", over, "--json")
    report = json.loads(out)
    pads = report.get("pads", [])
    check(code == 1 and report.get("whiteReference", {}).get("clipped") is True and len(pads) == 12,
          f"over-exposed: exit {code}, {report.get('whiteReference')}", failures)
    check(all("clipped" in p.get("error", "") and "clipped" in p["local"].get("error", "") and "level" not in p
              for p in pads), "over-exposed: a pad graded against the clipped white", failures)

    def local_levels(photo):
        _, out, _ = run(args.qorvex, "read", photo, "--json")
        return [p["local"].get("level") for p in json.loads(out).get("pads", [])]

    warm = str(work / "dry-chemistry-green-warm.png")
    run(args.qorvex, "render", "dry-chemistry-green", "--tint", "0.393,0.702,1", "--out", warm)
    daylight = local_levels(str(work / "dry-chemistry-green.png"))
    check(len(daylight) == 15 and local_levels(warm) == daylight,
          f"2,700 K: local levels {local_levels(warm)}, in daylight {daylight}", failures)
    code, out, _ = run(args.qorvex, "read", eleven, "--items", "4,-,12", "--json")
    pads = json.loads(out).get("pads", [])
    check(code == 1 and len(pads) == 12 and "level" in pads[0] and pads[0]["item"] == 4, f"--items: exit {code}",
          failures)
    check(all("error" in p and "level" not in p for p in pads[1:]), "--items: ungraded pads not errors", failures)
    code, _, _ = run(args.qorvex, "read", eleven, "--items", "4,x")
    check(code == 2, f"malformed --items: exit {code}", failures)

    for failure in failures:
        print("FAIL:", failure)
    print(f"{len(samples)} samples read, {len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
