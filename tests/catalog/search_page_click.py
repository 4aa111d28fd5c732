#!/usr/bin/env python3
"""Opens a catalog search page from disk in headless Chromium and clicks
every link's icon with the mouse, as a reader would.

    search_page_click.py CHROMIUM PAGE [HOLDING]

With HOLDING only the links whose address holds that text are clicked. Uses
the DevTools client of tests/e2e/browser_click.py. Output, one fact a line:

    IMAGE URL WIDTHxHEIGHT COMPLETE    every image of the page as loaded
    LINK n URL                         link n (from 0) as the page resolves it
    CLICK n open URL                   clicking link n's icon opened URL in the tab
    CLICK n download URL               ... began a download of URL
    CLICK n timeout                    nothing happened in time
    ERROR TEXT                         a script or console error
    DONE
"""

import json
import os
import pathlib
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from browser_click import Browser, Reader  # noqa: E402

FACTS = """JSON.stringify([document.readyState, location.href,
    Array.from(document.images, function (i) { return [i.src, i.complete, i.naturalWidth, i.naturalHeight]; }),
    Array.from(document.links, function (a) { return a.href; })])"""

# The middle of link n's icon (the link itself when it has none), in view.
POINT = """(function () {
    var a = document.links[%d];
    a.scrollIntoView({block: "center"});
    var r = (a.querySelector("img") || a).getBoundingClientRect();
    return [r.left + r.width / 2, r.top + r.height / 2];
})()"""


def top(reader):
    return reader.frames()[""]


def loaded(reader, url):
    """The page's facts once it has loaded at url."""
    def facts():
        try:
            value = json.loads(reader.evaluate(top(reader), FACTS) or "null")
        except (RuntimeError, KeyError):
            return None
        return value if value and value[0] == "complete" and value[1] == url else None
    return reader.wait(facts)


def main():
    chromium, page = sys.argv[1:3]
    holding = sys.argv[3] if len(sys.argv) > 3 else ""
    url = pathlib.Path(os.path.abspath(page)).as_uri()
    browser = Browser(chromium)
    try:
        reader = Reader(browser)
        reader.b.call("Page.navigate", {"url": url}, session=reader.page)
        facts = loaded(reader, url)
        if not facts:
            print("TIMEOUT page")
            print("DONE")
            return
        for src, complete, width, height in facts[2]:
            print("IMAGE %s %dx%d %s" % (src, width, height, "complete" if complete else "incomplete"))
        links = facts[3]
        for n, href in enumerate(links):
            print("LINK %d %s" % (n, href))
        clicked = 0
        for n, href in enumerate(links):
            if holding not in href:
                continue
            clicked += 1
            if clicked > 1:
                reader.b.call("Page.navigate", {"url": url}, session=reader.page)
                if not loaded(reader, url):
                    print("CLICK %d timeout page" % n)
                    continue
            navigations, downloads = len(reader.navigations), len(reader.downloads)
            x, y = reader.evaluate(top(reader), POINT % n)
            reader.mouse("mouseMoved", x, y)
            reader.mouse("mousePressed", x, y)
            reader.mouse("mouseReleased", x, y)

            def happened():
                for name, _, target in reader.navigations[navigations:]:
                    if target == href:
                        return "open " + target
                for target in reader.downloads[downloads:]:
                    return "download " + target
                return None
            print("CLICK %d %s" % (n, reader.wait(happened, timeout=20) or "timeout"))
        reader.wait(lambda: False, timeout=0.5)
        for error in reader.errors:
            print("ERROR " + error)
        print("DONE")
    finally:
        browser.close()


if __name__ == "__main__":
    main()
