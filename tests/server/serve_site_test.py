#!/usr/bin/env python3
"""The page's server (scripts/serve_site.py) answers every request with a
status, cuts requests whose headers do not come, serves a bounded number of
connections at once with a long listen queue, and listens on 127.0.0.1."""
import http.client
import os
import pathlib
import shutil
import socket
import subprocess
import sys
import tempfile
import threading
import time
import unittest

SERVER = pathlib.Path(__file__).resolve().parents[2] / "scripts" / "serve_site.py"
HEADER_SECONDS = 10
MAX_THREADS = 32


class ServeSite(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        site = pathlib.Path(self.folder.name)
        (site / "index.html").write_text("<p>page</p>")
        (site / "zorvatika.wasm").write_bytes(b"\0asm")
        (site / "page.js").write_text("let a;")
        (site / "site.webmanifest").write_text("{}")
        (site / "examples").mkdir()
        (site / "examples" / "koch.svg").write_text("<svg/>")
        (site / "examples" / "with-index").mkdir()
        (site / "examples" / "with-index" / "index.html").write_text("<p>inner</p>")
        self.errors = open(site / "server.err", "w+")
        self.server = subprocess.Popen([sys.executable, str(SERVER), str(site)], stdout=subprocess.PIPE,
                                       stderr=self.errors, text=True)
        address = self.server.stdout.readline().strip()
        self.assertRegex(address, r"^http://127\.0\.0\.1:\d+/$")
        self.port = int(address.rsplit(":", 1)[1].rstrip("/"))

    def tearDown(self):
        self.server.terminate()
        self.server.wait(10)
        self.server.stdout.close()
        self.errors.close()
        self.folder.cleanup()

    def get(self, path, timeout=5):
        connection = http.client.HTTPConnection("127.0.0.1", self.port, timeout=timeout)
        try:
            connection.request("GET", path)
            response = connection.getresponse()
            return response.status, response.getheader("Content-Type"), response.read()
        finally:
            connection.close()

    def half_sent(self):
        s = socket.create_connection(("127.0.0.1", self.port))
        s.sendall(b"GET /index.html HTTP/1.1\r\nHost: x\r\n")
        return s

    def stderr(self):
        self.errors.seek(0)
        return self.errors.read()

    def test_bad_paths_answer_400_without_a_traceback(self):
        for path in ["/a%00b", "/%00", "/index.html%00.png", "/%ED%A0%80/x", "/%00/../index.html",
                     "/%zz", "/%", "/index.html%", "/index.htm%6", "/%g1/index.html", "/%6zindex.html"]:
            with self.subTest(path=path):
                self.assertEqual(self.get(path)[0], 400)
        # Whole escapes name files as ever, and the query is not the path.
        for path in ["/index.html", "/index%2Ehtml", "/%69ndex.html", "/index.html?seed=%zz", "/?clock=%"]:
            with self.subTest(path=path):
                self.assertEqual(self.get(path)[0], 200)
        self.assertEqual(self.get("/../../etc/passwd")[0], 404)
        self.assertEqual(self.stderr(), "")

    def test_folders_are_not_listed(self):
        for path in ["/examples/", "/examples/?x=1", "/examples/%2e/"]:
            with self.subTest(path=path):
                status, _, body = self.get(path)
                self.assertEqual(status, 404)
                self.assertNotIn(b"koch.svg", body)
        self.assertEqual(self.get("/examples/koch.svg")[0], 200)
        self.assertEqual(self.get("/examples/with-index/"), (200, "text/html", b"<p>inner</p>"))
        self.assertEqual(self.get("/")[2], b"<p>page</p>")

    def test_types_of_the_page_files(self):
        for path, kind in [("/zorvatika.wasm", "application/wasm"), ("/page.js", "text/javascript"),
                           ("/site.webmanifest", "application/manifest+json"), ("/", "text/html")]:
            with self.subTest(path=path):
                status, content_type, _ = self.get(path)
                self.assertEqual(status, 200)
                self.assertEqual(content_type.split(";")[0], kind)

    def test_listens_on_loopback_with_a_long_queue(self):
        if not shutil.which("ss"):
            self.skipTest("ss is not installed")
        lines = subprocess.run(["ss", "-Hltn", f"sport = :{self.port}"], capture_output=True, text=True,
                               check=True).stdout.split()
        # State, Recv-Q, Send-Q (the listen queue's length), local address.
        self.assertEqual(lines[0], "LISTEN")
        self.assertGreaterEqual(int(lines[2]), 128)
        self.assertEqual(lines[3], f"127.0.0.1:{self.port}")

    def test_requests_whose_headers_do_not_come_are_cut(self):
        quiet = self.half_sent()
        # A header a byte a second: each read is quick, the whole never ends.
        trickle = self.half_sent()
        cut = threading.Event()

        def drip():
            for _ in range(3 * HEADER_SECONDS):
                try:
                    trickle.sendall(b"a")
                except OSError:
                    cut.set()
                    return
                time.sleep(1)

        dripper = threading.Thread(target=drip)
        dripper.start()
        quiet.settimeout(HEADER_SECONDS + 5)
        try:
            self.assertEqual(quiet.recv(100), b"", "the half-sent request was not cut")
        finally:
            quiet.close()
        dripper.join()
        trickle.close()
        self.assertTrue(cut.is_set(), "the trickling request was not cut")
        self.assertEqual(self.stderr(), "")

    def test_threads_are_bounded_and_the_rest_wait_their_turn(self):
        held = [self.half_sent() for _ in range(100)]
        try:
            time.sleep(1)
            status = pathlib.Path(f"/proc/{self.server.pid}/status").read_text()
            threads = int(next(line.split()[1] for line in status.splitlines() if line.startswith("Threads:")))
            self.assertLessEqual(threads, MAX_THREADS + 2)
            # Served once the held ones time out.
            self.assertEqual(self.get("/index.html", timeout=4 * HEADER_SECONDS)[0], 200)
        finally:
            for s in held:
                s.close()


class Ports(unittest.TestCase):
    """--port N serves at N; with --next-free a taken port is said so and the
    next free one is used, without it a taken port is refused."""

    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        (pathlib.Path(self.folder.name) / "index.html").write_text("<p>page</p>")
        self.servers = []
        self.holders = []

    def tearDown(self):
        for server in self.servers:
            server.terminate()
            server.wait(10)
            server.stdout.close()
            server.stderr.close()
        for holder in self.holders:
            holder.close()
        self.folder.cleanup()

    def hold_free_ports(self, count):
        """`count` neighbouring ports, listened on here; the first of them."""
        for _ in range(50):
            first = socket.socket()
            first.bind(("127.0.0.1", 0))
            base = first.getsockname()[1]
            held = [first]
            try:
                for port in range(base + 1, base + count):
                    s = socket.socket()
                    held.append(s)
                    s.bind(("127.0.0.1", port))
            except OSError:
                for s in held:
                    s.close()
                continue
            for s in held:
                s.listen()
            self.holders.extend(held)
            return base
        self.skipTest("no run of free ports found")

    def serve(self, *options):
        server = subprocess.Popen([sys.executable, str(SERVER), self.folder.name, *options], stdout=subprocess.PIPE,
                                  stderr=subprocess.PIPE, text=True)
        self.servers.append(server)
        return server

    def free_port(self):
        with socket.socket() as s:
            s.bind(("127.0.0.1", 0))
            return s.getsockname()[1]

    def test_the_port_asked_for(self):
        port = self.free_port()
        server = self.serve("--port", str(port), "--next-free")
        self.assertEqual(server.stdout.readline().strip(), f"http://127.0.0.1:{port}/")
        connection = http.client.HTTPConnection("127.0.0.1", port, timeout=5)
        connection.request("GET", "/index.html")
        self.assertEqual(connection.getresponse().status, 200)
        connection.close()

    def test_a_taken_port_gives_way_to_the_next_free_one(self):
        base = self.hold_free_ports(2)
        server = self.serve("--port", str(base), "--next-free")
        address = server.stdout.readline().strip()
        port = int(address.rsplit(":", 1)[1].rstrip("/"))
        self.assertGreaterEqual(port, base + 2)
        self.assertIn(f"port {base} is taken; serving at port {port} instead", server.stderr.readline())

    def test_a_taken_port_is_refused_without_next_free(self):
        base = self.hold_free_ports(1)
        server = self.serve("--port", str(base))
        self.assertEqual(server.wait(10), 1)
        self.assertEqual(server.stdout.read(), "")
        self.assertIn(f"port {base} is taken", server.stderr.read())

    def test_a_port_out_of_range_is_refused(self):
        server = self.serve("--port", "70000")
        self.assertEqual(server.wait(10), 2)
        self.assertIn("not a port", server.stderr.read())


if __name__ == "__main__":
    unittest.main()
