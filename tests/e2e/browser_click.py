#!/usr/bin/env python3
"""Clicks through a reading page in headless Chromium, as a reader would.

    browser_click.py CHROMIUM PAGE STEPS [--serve ROOT]

PAGE is a file path, or with --serve a path below ROOT that a loopback HTTP
server started here serves. STEPS holds one click a line, tab-separated:

    menu  FRAME  SELECTOR          a link that loads another page into a frame
    pdf   FRAME  SELECTOR  PAGE    a page link: the frame "main" shows PAGE in
                                   Chromium's own PDF viewer
    djvu  FRAME  SELECTOR          a page link of a DjVu book (nothing can show it):
                                   the frame "main" tells so, its text is read
    hover FRAME  SELECTOR  PAGE    like pdf, with the mouse moved over the link

The link is the first match of the CSS selector in the frame of that name
("" for the page itself); it is clicked with the mouse at its middle. Nothing
of the browser is replaced; what the frames show is read through the DevTools
protocol (--remote-debugging-pipe). Output, one fact a line:

    STEP n main URL                      the frame "main" after the click
    STEP n embed TYPE SRC [page=P]       each embed of its document
    STEP n viewer PAGE of TOTAL URL      the PDF viewer's page field, its document
    STEP n text TEXT                     (djvu) the text the frame "main" shows, lines joined by " | "
    STEP n link HREF                     (djvu) each link of its document, as written
    STEP n timeout WHAT                  what did not happen in time (n 0: the
                                         reading page); the run stops there
    ERROR TEXT                           a script error or console error
    DOWNLOAD URL                         a download the browser began
    DONE                                 every step ran (exit status 0)

Every wait has a deadline of its own (see below), so a page that never shows
what a step waits for ends the run in seconds, with status 1 and the wait named.
"""

import functools
import http.server
import json
import os
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time

PDF_VIEWER = "chrome-extension://mhjfbmdgcfjbbpaeojofohoefgiehjai/"
STARTED = time.monotonic()


def trace(what):
    """A line with the time since the start on standard error (shown when a test fails)."""
    print("%7.2f %s" % (time.monotonic() - STARTED, what), file=sys.stderr, flush=True)


# Deadlines in seconds, one per kind of wait. Each is several times what the
# wait takes on a machine that runs the rest of the test suite beside Chromium;
# one that runs out is a fault of the pages (or a hung browser), not of load.
ANSWER = 30.0      # an answer of the DevTools protocol (the first comes once Chromium has started)
PAGE = 30.0        # the reading page's frames, and the start page in "main"
LINK = 15.0        # a frame's document loaded, with the link to click in it
NAVIGATION = 15.0  # the click navigates its frame
DOCUMENT = 20.0    # the document the click opened in "main" has loaded
VIEWER = 30.0      # the PDF viewer shows the page (it takes the longest: 4 to 7 s on a loaded machine)
WAIT = 30.0        # any other wait (the scripts that import this module)


class Timeout(Exception):
    """A wait that ran out; its text names what was awaited."""


# Chromium on a closed network: no background requests, and no host name is
# ever looked up (the loopback server is addressed by number), so nothing
# waits for a name server that may never answer. The same flags as
# chromium_command() of tests/support/browser.cpp.
CHROMIUM_FLAGS = ["--headless", "--no-sandbox", "--disable-gpu", "--disable-background-networking",
                  "--disable-component-update", "--disable-sync", "--disable-default-apps", "--no-first-run",
                  "--no-default-browser-check", "--password-store=basic",
                  "--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1"]


# Chromium keeps its singleton socket in a folder "org.chromium.Chromium.*"
# of TMPDIR, which a browser that is ended leaves behind; the socket's path
# must be shorter than a socket's address (107 bytes).
SOCKET_IN_TMPDIR = len("/org.chromium.Chromium.XXXXXX/SingletonSocket")
SOCKET_PATH_MAX = 107


def chromium_environment(home):
    """The browser's home and temporary folder `home`, its XDG folders in it
    (made here), so that nothing of the browser is left outside it. As
    chromium_environment() of tests/support/browser.cpp."""
    if len(os.fsencode(home)) + SOCKET_IN_TMPDIR > SOCKET_PATH_MAX:
        raise RuntimeError("the browser's temporary folder %s is too long a path for its socket" % home)
    environment = {"HOME": home, "TMPDIR": home}
    for name, sub in (("XDG_CONFIG_HOME", "config"), ("XDG_CACHE_HOME", "cache"), ("XDG_DATA_HOME", "data"),
                      ("XDG_RUNTIME_DIR", "runtime")):
        environment[name] = os.path.join(home, sub)
        os.makedirs(environment[name], mode=0o700, exist_ok=True)
    return environment


class Browser:
    """Headless Chromium driven over --remote-debugging-pipe (NUL-ended JSON).
    Everything of it lies in one temporary folder, removed when it closes."""

    def __init__(self, chromium):
        # The browser's home and temporary folder, its profile in it.
        self.folder = tempfile.mkdtemp(prefix="chromium-")
        self.profile = os.path.join(self.folder, "profile")
        to_browser = os.pipe()
        from_browser = os.pipe()

        def child_pipes():
            read_end, write_end = os.dup(to_browser[0]), os.dup(from_browser[1])
            os.dup2(read_end, 3)
            os.dup2(write_end, 4)

        self.process = subprocess.Popen(
            [chromium] + CHROMIUM_FLAGS +
            ["--user-data-dir=" + self.profile, "--remote-debugging-pipe", "--window-size=1200,900", "about:blank"],
            preexec_fn=child_pipes, close_fds=False, start_new_session=True,
            env=dict(os.environ, **chromium_environment(self.folder)),
            stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(to_browser[0])
        os.close(from_browser[1])
        self.out, self.inp = to_browser[1], from_browser[0]
        self.buffer = b""
        self.next_id = 0
        self.events = []

    def close(self):
        """Ends the browser and removes its folder. A singleton folder it kept
        elsewhere is removed too, and named: "ERROR browser kept FOLDER"."""
        try:
            os.killpg(self.process.pid, signal.SIGKILL)
        except OSError:
            pass
        self.process.wait()
        socket = os.path.join(self.profile, "SingletonSocket")
        if os.path.islink(socket):
            kept = os.path.dirname(os.readlink(socket))
            if os.path.commonpath([kept, self.folder]) != self.folder:
                print("ERROR browser kept %s outside its folder" % kept, flush=True)
                shutil.rmtree(kept, ignore_errors=True)
        shutil.rmtree(self.folder, ignore_errors=True)

    def send(self, method, params=None, session=None):
        self.next_id += 1
        message = {"id": self.next_id, "method": method, "params": params or {}}
        if session:
            message["sessionId"] = session
        os.write(self.out, json.dumps(message).encode() + b"\0")
        return self.next_id

    def receive(self, timeout):
        end = time.monotonic() + timeout
        while b"\0" not in self.buffer:
            left = end - time.monotonic()
            if left <= 0 or not select.select([self.inp], [], [], left)[0]:
                return None
            data = os.read(self.inp, 1 << 20)
            if not data:
                raise RuntimeError("chromium closed its DevTools pipe")
            self.buffer += data
        message, _, self.buffer = self.buffer.partition(b"\0")
        return json.loads(message)

    def call(self, method, params=None, session=None, timeout=ANSWER):
        number = self.send(method, params, session)
        end = time.monotonic() + timeout
        while True:
            message = self.receive(max(0.0, end - time.monotonic()))
            if message is None:
                raise Timeout("answer to %s within %.0f s" % (method, timeout))
            if message.get("id") == number:
                if "error" in message:
                    raise RuntimeError(method + ": " + json.dumps(message["error"]))
                return message.get("result", {})
            if "method" in message:
                self.events.append(message)

    def pump(self, timeout):
        """Collects the events that arrive within timeout seconds."""
        message = self.receive(timeout)
        while message is not None:
            if "method" in message:
                self.events.append(message)
            message = self.receive(0)


class Reader:
    def __init__(self, browser):
        self.b = browser
        self.sessions = {}  # sessionId -> targetInfo
        self.errors = []
        self.downloads = []
        self.b.call("Browser.setDownloadBehavior", {"behavior": "deny", "eventsEnabled": True})
        target = self.b.call("Target.createTarget", {"url": "about:blank"})["targetId"]
        self.page = self.b.call("Target.attachToTarget", {"targetId": target, "flatten": True})["sessionId"]
        self.sessions[self.page] = {"type": "page", "targetId": target, "url": "about:blank"}
        self.prepare(self.page)
        self.navigations = []  # (frame name, frame id, url) of every committed navigation
        self.step = 0  # the step under way, named when a wait runs out

    def prepare(self, session):
        """Errors, navigations and frames of a target are reported before it runs."""
        calls = [("Page.enable", {}), ("Runtime.enable", {}), ("Log.enable", {}),
                 ("Target.setAutoAttach", {"autoAttach": True, "waitForDebuggerOnStart": True, "flatten": True}),
                 ("Runtime.runIfWaitingForDebugger", {})]
        for method, params in calls:
            try:
                self.b.call(method, params, session=session)
            except RuntimeError:
                pass  # a target without that domain, or one already gone

    def handle_events(self):
        while self.b.events:
            event = self.b.events.pop(0)
            method, params = event["method"], event.get("params", {})
            # What the PDF viewer itself logs is Chromium's, not the pages'.
            viewer = self.sessions.get(event.get("sessionId"), {}).get("url", "").startswith(PDF_VIEWER)
            if method == "Target.attachedToTarget":
                session = params["sessionId"]
                self.sessions[session] = params["targetInfo"]
                self.prepare(session)
            elif method == "Target.detachedFromTarget":
                self.sessions.pop(params.get("sessionId"), None)
            elif method == "Target.targetInfoChanged":
                info = params["targetInfo"]
                for session, known in self.sessions.items():
                    if known.get("targetId") == info["targetId"]:
                        self.sessions[session] = info
            elif method == "Page.frameNavigated":
                frame = params["frame"]
                self.navigations.append((frame.get("name", ""), frame["id"], frame["url"]))
            elif viewer:
                pass
            elif method == "Runtime.exceptionThrown":
                details = params["exceptionDetails"]
                text = details.get("exception", {}).get("description") or details.get("text", "")
                self.errors.append(text.splitlines()[0] + " at " + details.get("url", ""))
            elif method == "Runtime.consoleAPICalled" and params.get("type") in ("error", "assert"):
                self.errors.append(" ".join(str(a.get("value", a.get("description", ""))) for a in params["args"]))
            elif method == "Log.entryAdded" and params["entry"].get("level") == "error":
                entry = params["entry"]
                self.errors.append(entry.get("text", "") + " at " + entry.get("url", ""))
            elif method in ("Browser.downloadWillBegin", "Page.downloadWillBegin"):
                self.downloads.append(params.get("url", ""))

    def wait(self, condition, timeout=WAIT, what=None):
        """The first true value of condition(), polled until timeout seconds
        have passed; then its last value, or with `what` a Timeout naming it."""
        end = time.monotonic() + timeout
        while True:
            self.handle_events()
            found = condition()
            if found or time.monotonic() > end:
                if not found and what:
                    raise Timeout("%s (%.0f s)" % (what, timeout))
                return found
            self.b.pump(0.1)

    def frames(self):
        """name -> frame id, over the whole frame tree of the page."""
        names = {}

        def walk(node):
            frame = node["frame"]
            names.setdefault(frame.get("name", ""), frame["id"])
            for child in node.get("childFrames", []):
                walk(child)

        walk(self.b.call("Page.getFrameTree", session=self.page)["frameTree"])
        for session, info in list(self.sessions.items()):
            if info.get("type") == "iframe" and not info.get("url", "").startswith(PDF_VIEWER):
                try:
                    walk(self.b.call("Page.getFrameTree", session=session)["frameTree"])
                except RuntimeError:
                    pass
        return names

    def evaluate(self, frame_id, expression):
        """The value of expression in a world of its own in that frame."""
        session = self.page
        for s, info in self.sessions.items():
            if info.get("targetId") == frame_id:
                session = s
        world = self.b.call("Page.createIsolatedWorld", {"frameId": frame_id, "worldName": "reader"},
                            session=session)["executionContextId"]
        result = self.b.call("Runtime.evaluate", {"expression": expression, "contextId": world,
                                                  "returnByValue": True}, session=session)
        return result.get("result", {}).get("value")

    def link_point(self, frame_name, selector):
        """The middle of the link in page coordinates, scrolled into view, once
        the frame's document has loaded; a Timeout if it does not appear in time."""
        script = """(function () {
            if (document.readyState != "complete") return null;
            var a = document.querySelector(%s);
            if (!a) return null;
            a.scrollIntoView({block: "nearest"});
            var r = a.getClientRects()[0];
            return [r.left + Math.min(r.width / 2, 8), r.top + r.height / 2];
        })()""" % json.dumps(selector)

        def found():
            frames = self.frames()
            if frame_name not in frames:
                return None
            try:
                inside = self.evaluate(frames[frame_name], script)
                if inside is None or not frame_name:
                    return inside
                offset = self.evaluate(frames[""], """(function () {
                    var f = document.getElementsByName(%s)[0], r = f.getBoundingClientRect();
                    return [r.left + f.clientLeft, r.top + f.clientTop];
                })()""" % json.dumps(frame_name))
                return inside[0] + offset[0], inside[1] + offset[1]
            except RuntimeError:
                return None  # the frame is between two documents

        return self.wait(found, LINK, "link %s in frame %s" % (selector, frame_name))

    def mouse(self, kind, x, y):
        params = {"type": kind, "x": x, "y": y, "button": "left" if kind != "mouseMoved" else "none",
                  "clickCount": 1 if kind != "mouseMoved" else 0}
        self.b.call("Input.dispatchMouseEvent", params, session=self.page)

    def within(self, frame_id):
        """The ids of that frame and of every frame below it."""
        parents = {}

        def walk(node, parent):
            parents[node["frame"]["id"]] = parent
            for child in node.get("childFrames", []):
                walk(child, node["frame"]["id"])

        walk(self.b.call("Page.getFrameTree", session=self.page)["frameTree"], None)
        inside = set()
        for frame in parents:
            f = frame
            while f is not None and f != frame_id:
                f = parents.get(f)
            if f == frame_id:
                inside.add(frame)
        return inside

    def viewer_sessions(self, main_id):
        """Sessions of the PDF viewers embedded in that frame."""
        self.handle_events()
        inside = self.within(main_id)
        return [s for s, info in self.sessions.items()
                if info.get("url", "").startswith(PDF_VIEWER) and info.get("parentFrameId") in inside]

    def documents_of(self, session):
        """The addresses of the frames a viewer shows (the PDF file)."""
        target = self.sessions[session]["targetId"]
        return [info["url"] for info in self.sessions.values() if info.get("parentId") == target]


VIEWER_FIELDS = r"""(function () {
    function find(root, selector) {
        var hit = root.querySelector(selector);
        if (hit) return hit;
        for (var e of root.querySelectorAll("*"))
            if (e.shadowRoot && (hit = find(e.shadowRoot, selector))) return hit;
        return null;
    }
    var field = find(document, "#pageSelector"), total = find(document, "#pagelength");
    return [field ? field.value : "", total ? total.textContent.trim() : ""];
})()"""

MAIN_EMBEDS = r"""JSON.stringify([location.href, document.readyState,
    Array.from(document.embeds, function (e) { return [e.type, e.getAttribute("src"), e.getAttribute("page")]; })])"""


def loaded_state(reader, frame_id):
    """[address, readyState, embeds] of the frame once its document has loaded."""
    try:
        state = json.loads(reader.evaluate(frame_id, MAIN_EMBEDS) or "null")
    except RuntimeError:
        return None  # between two documents
    return state if state and state[1] == "complete" else None


def run(reader, page_url, steps):
    """Clicks the steps in turn; a wait that runs out raises Timeout, with
    reader.step the step it belongs to."""
    reader.step = 0
    reader.b.call("Page.navigate", {"url": page_url}, session=reader.page)
    reader.wait(lambda: any(n[0] == "main" for n in reader.navigations) and "menu" in reader.frames(),
                PAGE, "frames menu and main of the reading page")
    trace("reading page loaded")
    # The viewer of the start page as the reading page opens it is no answer to a click.
    main_id = reader.frames().get("main")
    state = reader.wait(lambda: loaded_state(reader, main_id), PAGE, "start page loaded in main")
    if any(embed[0] == "application/pdf" for embed in state[2]):
        reader.wait(lambda: reader.viewer_sessions(main_id), PAGE, "PDF viewer of the start page")
    seen_viewers = set(reader.viewer_sessions(main_id))
    trace("start page shown")
    for number, (kind, frame, selector, page) in enumerate(steps, 1):
        reader.step = number
        trace("step %d: %s %s %s" % (number, kind, frame, selector))
        before = len(reader.navigations)
        x, y = reader.link_point(frame, selector)
        reader.mouse("mouseMoved", x, y)
        if kind != "hover":
            reader.mouse("mousePressed", x, y)
            reader.mouse("mouseReleased", x, y)
        trace("step %d: mouse at %.0f,%.0f" % (number, x, y))
        target = "menu" if kind == "menu" else "main"
        reader.wait(lambda: any(n[0] == target for n in reader.navigations[before:]), NAVIGATION,
                    "navigation of %s" % target)
        trace("step %d: %s navigated" % (number, target))
        if kind == "menu":
            continue  # the next step waits for the link in the new document
        main_id = reader.frames().get("main")
        state = reader.wait(lambda: loaded_state(reader, main_id), DOCUMENT, "main loaded")
        trace("step %d: main loaded" % number)
        print("STEP %d main %s" % (number, state[0]))
        for embed_type, src, page_attribute in state[2]:
            print("STEP %d embed %s %s%s" % (number, embed_type, src,
                                             " page=" + page_attribute if page_attribute else ""))
        if kind == "djvu":
            shown = reader.evaluate(main_id, "document.body ? document.body.innerText : ''") or ""
            print("STEP %d text %s" % (number, " | ".join(l.strip() for l in shown.splitlines() if l.strip())))
            links = reader.evaluate(main_id, "JSON.stringify(Array.from(document.links, "
                                             "function (a) { return a.getAttribute('href'); }))")
            for href in json.loads(links or "[]"):
                print("STEP %d link %s" % (number, href))
            reader.wait(lambda: False, timeout=1.5)  # a download would begin by now
            continue

        def shown():
            for session in reader.viewer_sessions(main_id):
                if session in seen_viewers:
                    continue
                try:
                    value = reader.b.call("Runtime.evaluate", {"expression": VIEWER_FIELDS, "returnByValue": True},
                                          session=session)["result"].get("value")
                except RuntimeError:
                    continue
                if value and value[1] and value[0] == page:
                    return session, value
            return None

        try:
            session, (value, total) = reader.wait(shown, VIEWER, "viewer showing page %s" % page)
        except Timeout as timeout:
            fields = []
            for session in reader.viewer_sessions(main_id):
                try:
                    fields.append(reader.b.call("Runtime.evaluate", {"expression": VIEWER_FIELDS,
                                                                     "returnByValue": True},
                                                session=session)["result"].get("value"))
                except RuntimeError:
                    pass
            raise Timeout("%s (viewers: %s)" % (timeout, json.dumps(fields)))
        trace("step %d: viewer shows page %s" % (number, value))
        seen_viewers.add(session)
        documents = reader.documents_of(session)
        print("STEP %d viewer %s of %s %s" % (number, value, total, documents[0] if documents else "?"))


def main():
    args = sys.argv[1:]
    root = None
    if "--serve" in args:
        at = args.index("--serve")
        root = args[at + 1]
        del args[at:at + 2]
    chromium, page, steps_file = args
    steps = []
    with open(steps_file, encoding="utf-8") as f:
        for line in f:
            if line.strip():
                fields = line.rstrip("\n").split("\t")
                steps.append((fields[0], fields[1], fields[2], fields[3] if len(fields) > 3 else ""))

    server = None
    if root:
        class Quiet(http.server.SimpleHTTPRequestHandler):
            def log_message(self, *args):
                pass

            def do_GET(self):
                if self.path == "/favicon.ico":  # no icon, and no error logged for it
                    self.send_response(204)
                    self.end_headers()
                    return
                super().do_GET()

        handler = functools.partial(Quiet, directory=root)
        server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        threading.Thread(target=server.serve_forever, daemon=True).start()
        url = "http://127.0.0.1:%d/%s" % (server.server_address[1], page.lstrip("/"))
    else:
        url = "file://" + os.path.abspath(page)

    browser = Browser(chromium)
    failed = False
    try:
        reader = Reader(browser)
        try:
            run(reader, url, steps)
        except Timeout as timeout:
            # The steps after it would only wait on the same page in vain.
            print("STEP %d timeout %s" % (reader.step, timeout))
            trace("stopped: %s" % timeout)
            failed = True
        reader.wait(lambda: False, timeout=0.5)
        for error in reader.errors:
            print("ERROR " + error)
        for download in reader.downloads:
            print("DOWNLOAD " + download)
        if not failed:
            print("DONE")
    finally:
        browser.close()
        if server:
            server.shutdown()
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
