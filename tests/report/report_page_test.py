#!/usr/bin/python3
"""The page `qorvex locate --out` writes, loaded in headless Chromium as a person opens it.

A batch of rendered sample photos (every family, a photo without a strip, a missing file and
a file name full of HTML's special characters) is located, then the page is checked in the
browser: one summary row per photo with the failures first, every image loaded, every link
naming a file that is there, names shown as text, numbered pad tables with a level for each
of the eleven-pad card's pads, no raw JSON, every
analysed photo's capture verdict with its reasons, the gold card's result in words, the legend
of what is drawn, and at 1280 and 390 px nothing that scrolls sideways. Screenshots at desktop
and phone widths are saved beside the batch. Three damaged copies of the report (an image
deleted, a name written unescaped, an image that no longer fits a phone) must fail the checks.
"""
import argparse
import base64
import os
import shutil
import subprocess
import sys
import tempfile
import urllib.parse
from pathlib import Path

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

# (sample card, request type) in batch order; the page must put the failures first.
SAMPLES = [
    ("eleven-pad", "any"),
    ("dry-chemistry-green", "any"),
    ("gold-green-positive", "gold-green"),
    ("blank", "any"),
]
# Every character HTML gives a meaning to (a page that does not escape it makes an element), those
# a URL gives a meaning to, and a letter outside ASCII.
ODD_NAME = """x <b id="injected">bold& &amp; "q" 'n' #1 100% é.png"""
MISSING = "missing.png"

# The report's facts read in the browser, after every image has been given the chance to load.
DOM_FACTS = """
const rows = [...document.querySelectorAll('table.summary tbody tr')];
const done = [...document.images].every(i => i.complete);
return {
  done: done,
  statuses: rows.map(r => r.dataset.status),
  names: rows.map(r => r.querySelector('.name').textContent),
  rowImages: rows.map(r => r.querySelectorAll('img').length),
  images: [...document.images].map(i => ({src: i.getAttribute('src'), alt: i.alt, width: i.naturalWidth,
                                           height: i.naturalHeight})),
  links: [...document.querySelectorAll('[href]')].map(a => a.getAttribute('href')),
  resources: performance.getEntriesByType('resource').map(r => r.name),
  injected: document.getElementById('injected') !== null,
  pre: document.querySelectorAll('pre').length,
  text: document.body.innerText,
  padTables: [...document.querySelectorAll('section.photo')].map(s => ({
    id: s.id,
    numbers: [...s.querySelectorAll('table.pads tbody th')].map(th => th.textContent),
    swatches: s.querySelectorAll('table.pads .swatch').length,
  })),
  padCounts: rows.map(r => r.querySelector('td[data-label="pads"]').textContent),
  lead: document.querySelector('p.lead').textContent,
  sections: [...document.querySelectorAll('section.photo')].map(s => ({
    name: s.querySelector('h2 .name').textContent,
    result: s.querySelector('p.result').textContent,
    capture: s.querySelector('.capture p') ? s.querySelector('.capture p').textContent : null,
    reasons: [...s.querySelectorAll('.capture li')].map(li => li.textContent),
    legend: [...s.querySelectorAll('ul.legend li')].map(li => li.textContent),
    keys: [...s.querySelectorAll('ul.legend .key')].filter(k => k.getBoundingClientRect().width > 0).length,
    facts: [...s.querySelectorAll('dl.facts dt')].map(dt => dt.textContent),
    levels: [...s.querySelectorAll('table.pads tbody tr')].map(tr => tr.querySelectorAll('td')[1].textContent),
  })),
  // Whatever is wider than its box and can scroll, the page itself included.
  sideways: [document.documentElement, ...document.querySelectorAll('body *')].filter(e => {
    const overflow = getComputedStyle(e).overflowX;
    return (e === document.documentElement || overflow === 'auto' || overflow === 'scroll') &&
        e.scrollWidth > e.clientWidth + 1;
  }).map(e => e.tagName + (e.className ? '.' + e.className : '') + ' ' + e.scrollWidth + '>' + e.clientWidth),
  summaryAbovePhotos: !!document.querySelector('table.summary') && !!document.querySelector('section.photo') &&
      (document.querySelector('table.summary').compareDocumentPosition(document.querySelector('section.photo')) &
       Node.DOCUMENT_POSITION_FOLLOWING) !== 0,
};
"""

STATUS_RANK = {"error": 0, "not-located": 1, "located": 2}
# What each sample's section must say first, and the reason the photo without a strip is refused for.
RESULTS = {"eleven-pad.png": "Eleven-pad card located", "dry-chemistry-green.png": "Dry-chemistry strip located",
           "gold-green-positive.png": "Colloidal-gold card (green) located: positive", "blank.png": "Not located",
           MISSING: "Could not be analysed"}
BLANK_REASON = "not-found: 0 marks, at least 2 marks. Put the strip on its card inside the frame"


def run(command, **kwargs):
    return subprocess.run(command, check=False, capture_output=True, text=True, **kwargs)


def make_batch(qorvex, work):
    photos = work / "photos"
    photos.mkdir(parents=True)
    batch = []
    for card, request in SAMPLES:
        photo = photos / (card + ".png")
        r = run([qorvex, "render", card, "--out", str(photo)])
        if r.returncode != 0:
            sys.exit(f"render {card}: {r.stderr}")
        batch.append((photo.name, request))
    batch.append((MISSING, "any"))
    (photos / "photos.txt").write_text("".join(f"{name} --type {request}\n" for name, request in batch))
    # A list splits at spaces, so the odd name goes on the command line, which comes first in
    # the batch: a page in batch order would show a located photo before the failures.
    shutil.copy(photos / "eleven-pad.png", photos / ODD_NAME)
    out = work / "report"
    r = run([qorvex, "locate", "--draw", "--out", str(out), ODD_NAME, "--list", "photos.txt"], cwd=photos)
    if r.returncode != 1 or "cannot read missing.png" not in r.stderr:
        sys.exit(f"locate: exit {r.returncode}, expected 1 for the missing photo\n{r.stderr}")
    batch.insert(0, (ODD_NAME, "any"))
    return out, [name for name, _ in batch]


def start_browser(chromium, chromedriver, profile):
    options = webdriver.ChromeOptions()
    options.binary_location = chromium
    # As root Chromium needs --no-sandbox; the background services would try the network.
    for flag in ["--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
                 "--disable-background-networking", "--disable-component-update", "--disable-sync",
                 "--disable-dev-shm-usage", "--hide-scrollbars", f"--user-data-dir={profile}",
                 "--window-size=1280,900"]:
        options.add_argument(flag)
    return webdriver.Chrome(service=Service(executable_path=chromedriver), options=options)


def load(driver, page):
    driver.get(page.as_uri())  # returns after the load event: every image has loaded or failed
    return driver.execute_script(DOM_FACTS)


def problems_of(facts, folder, expected_names):
    """What is wrong with the page as the browser shows it; empty when all is well."""
    problems = [] if facts["done"] else ["the page's images had not finished loading"]
    if len(facts["statuses"]) != len(expected_names):
        problems.append(f"{len(facts['statuses'])} summary rows for {len(expected_names)} photos")
    ranks = [STATUS_RANK.get(s, -1) for s in facts["statuses"]]
    if -1 in ranks or ranks != sorted(ranks):
        problems.append(f"summary rows not failures first: {facts['statuses']}")
    if sorted(facts["names"]) != sorted(expected_names):
        problems.append(f"file names shown as {facts['names']}, expected {expected_names}")
    if facts["injected"]:
        problems.append("a file name became an element of the page")
    for status, count in zip(facts["statuses"], facts["rowImages"]):
        if status != "error" and count != 1:
            problems.append(f"a {status} summary row has {count} thumbnails")
    if not facts["summaryAbovePhotos"]:
        problems.append("the summary table is not above the photos")
    for image in facts["images"]:
        if image["width"] <= 0 or image["height"] <= 0:
            problems.append(f"image {image['src']} did not load")
        if not image["alt"].strip():
            problems.append(f"image {image['src']} has no alt text")
    for link in facts["links"] + [i["src"] for i in facts["images"]]:
        if link.startswith("#"):
            continue
        if urllib.parse.urlsplit(link).scheme or link.startswith("/"):
            problems.append(f"link {link} is not relative")
        elif not (folder / urllib.parse.unquote(link)).is_file():
            problems.append(f"link {link} names no file of the report")
    for resource in facts["resources"]:
        if not resource.startswith(folder.as_uri() + "/"):
            problems.append(f"the page loaded {resource} from outside its folder")
    if facts["pre"] or '"points"' in facts["text"] or '"whiteReference"' in facts["text"]:
        problems.append("raw JSON on the page")
    located_pads = [t for t in facts["padTables"] if t["numbers"]]
    if not located_pads:
        problems.append("no pad table")
    for table in located_pads:
        if table["numbers"] != [str(n) for n in range(1, len(table["numbers"]) + 1)]:
            problems.append(f"{table['id']}: pads numbered {table['numbers']}")
        if table["swatches"] != len(table["numbers"]):
            problems.append(f"{table['id']}: {table['swatches']} swatches for {len(table['numbers'])} pads")
    if sorted(len(t["numbers"]) for t in located_pads) != sorted(
            int(c) for c in facts["padCounts"] if c.strip() not in ("", "0")):
        problems.append(f"pad tables {[len(t['numbers']) for t in located_pads]} against the summary's "
                        f"counts {facts['padCounts']}")
    problems += page_problems(facts)
    return problems


def page_problems(facts):
    """The result in words, the capture verdict, the legend, the counts and the width."""
    problems = [f"scrolls sideways: {e}" for e in facts["sideways"]]
    if not facts["lead"].startswith("5 photos analysed, 1 could not be"):
        problems.append(f"the lead says {facts['lead']!r}")
    for section in facts["sections"]:
        name, expected = section["name"], RESULTS.get(section["name"].split(", line")[0])
        if expected and not section["result"].startswith(expected):
            problems.append(f"{name}: result {section['result']!r}, expected {expected!r} first")
        if section["name"].startswith(MISSING):
            continue
        if section["capture"] is None or not section["capture"].startswith(("ok:", "retake:")):
            problems.append(f"{name}: capture verdict {section['capture']!r}")
        if section["capture"] and section["capture"].startswith("retake") and not section["reasons"]:
            problems.append(f"{name}: retake without reasons")
        if not section["legend"] or section["legend"][0] != "the region searched" or \
                section["keys"] != len(section["legend"]):
            problems.append(f"{name}: legend {section['legend']} with {section['keys']} keys")
        if "score" in section["facts"] or (name != "dry-chemistry-green.png" and "definition" in section["facts"]
                                           and "gold" not in name):
            problems.append(f"{name}: figures of another family {section['facts']}")
    by_name = {s["name"]: s for s in facts["sections"]}
    if BLANK_REASON not in by_name.get("blank.png", {}).get("reasons", []):
        problems.append(f"blank.png: reasons {by_name.get('blank.png', {}).get('reasons')}, expected {BLANK_REASON!r}")
    levels = by_name.get("eleven-pad.png", {}).get("levels", [])
    if len(levels) != 12 or not all(level.isdigit() for level in levels):
        problems.append(f"eleven-pad.png: levels {levels}, expected a level for each of 12 pads")
    for name, keys in [("gold-green-positive.png", "the result window"), ("eleven-pad.png", "a pad found"),
                       ("eleven-pad.png", "W: the white reference")]:
        if not any(item.startswith(keys) for item in by_name.get(name, {}).get("legend", [])):
            problems.append(f"{name}: no {keys!r} in the legend")
    return problems


def at_phone_width(driver, page):
    driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                           {"width": 390, "height": 900, "deviceScaleFactor": 1, "mobile": True})
    try:
        return load(driver, page)
    finally:
        driver.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})


def screenshot(driver, file, width, mobile):
    """The whole page at a width, as a phone (mobile viewport) or a desktop window shows it."""
    driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                           {"width": width, "height": 900, "deviceScaleFactor": 1, "mobile": mobile})
    height = driver.execute_script("return document.documentElement.scrollHeight")
    driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                           {"width": width, "height": height, "deviceScaleFactor": 1, "mobile": mobile})
    shot = driver.execute_cdp_cmd("Page.captureScreenshot", {"format": "png", "captureBeyondViewport": True})
    file.write_bytes(base64.b64decode(shot["data"]))
    driver.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})


def html_escaped(text):
    """The name as the page's template writes it."""
    for raw, escaped in [("&", "&amp;"), ("<", "&lt;"), (">", "&gt;"), ('"', "&quot;"), ("'", "&apos;")]:
        text = text.replace(raw, escaped)
    return text


def main():
    parser = argparse.ArgumentParser()
    for option in ["--qorvex", "--chromium", "--chromedriver", "--work"]:
        parser.add_argument(option, required=True)
    args = parser.parse_args()
    for tool in [args.qorvex, args.chromium, args.chromedriver]:
        if not os.access(tool, os.X_OK):
            sys.exit(f"{tool} not found: scripts/setup.sh installs chromium and chromium-driver")

    work = Path(args.work).resolve()
    shutil.rmtree(work, ignore_errors=True)
    work.mkdir(parents=True)
    out, names = make_batch(str(Path(args.qorvex).resolve()), work)

    failed = False
    profile = tempfile.mkdtemp(prefix="qorvex-chromium-")
    driver = start_browser(args.chromium, args.chromedriver, profile)
    try:
        facts = load(driver, out / "index.html")
        problems = problems_of(facts, out, names)
        problems += [f"at 390 px: {p}" for p in page_problems(at_phone_width(driver, out / "index.html"))]
        for p in problems:
            print("FAIL:", p)
        failed = bool(problems)
        screenshot(driver, work / "report-desktop.png", 1280, False)
        screenshot(driver, work / "report-phone.png", 390, True)
        print(f"{len(facts['statuses'])} summary rows ({', '.join(facts['statuses'])}), "
              f"{len(facts['images'])} images loaded; screenshots: {work}/report-desktop.png, report-phone.png")

        # The checks must see a damaged report: an image gone, a name written as HTML.
        damaged = work / "damaged"
        shutil.copytree(out, damaged / "image")
        gone = next((damaged / "image").glob("*-left.png"))
        gone.unlink()
        if not any(gone.name in p for p in problems_of(load(driver, damaged / "image" / "index.html"),
                                                       damaged / "image", names)):
            print(f"FAIL: the checks do not notice the missing {gone.name}")
            failed = True
        shutil.copytree(out, damaged / "name")
        page = damaged / "name" / "index.html"
        page.write_text(page.read_text(encoding="utf-8").replace(html_escaped(ODD_NAME), ODD_NAME), encoding="utf-8")
        if not problems_of(load(driver, page), damaged / "name", names):
            print("FAIL: the checks do not notice a file name written unescaped")
            failed = True
        shutil.copytree(out, damaged / "wide")
        page = damaged / "wide" / "index.html"
        page.write_text(page.read_text(encoding="utf-8").replace("figure img{display:block;max-width:100%",
                                                                 "figure img{display:block;min-width:640px"),
                        encoding="utf-8")
        if not any("scrolls sideways" in p for p in page_problems(at_phone_width(driver, page))):
            print("FAIL: the checks do not notice a page that scrolls sideways at 390 px")
            failed = True
    finally:
        driver.quit()
        shutil.rmtree(profile, ignore_errors=True)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
