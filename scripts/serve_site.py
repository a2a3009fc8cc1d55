#!/usr/bin/env python3
"""Serves a folder until stopped, on 127.0.0.1 unless --bind names another
address, at a free port, or at --port N; with --next-free as well, a port that
is taken is said so and the next free one above it is used. The first line
printed is the address. Only files under the folder are served, and no
folder is listed."""
import argparse
import errno
import functools
import http.server
import io
import re
import socket
import sys
import threading
import time
import urllib.parse

# A request's line and headers must be in within this many seconds, however
# slowly they trickle in; a connection that waits longer is closed.
HEADER_SECONDS = 10
# Connections served at once; more wait in the listen queue.
MAX_THREADS = 32
LISTEN_QUEUE = 128
BROKEN_ESCAPE = re.compile(r"%(?![0-9A-Fa-f]{2})")


class DeadlineSocketReader(io.RawIOBase):
    """Reads the connection, each read bounded by the handler's deadline for
    the request it is reading, if any."""

    def __init__(self, handler):
        self.handler = handler

    def readable(self):
        return True

    def readinto(self, buffer):
        deadline = self.handler.header_deadline
        connection = self.handler.connection
        if deadline is None:
            connection.settimeout(HEADER_SECONDS)
        else:
            left = deadline - time.monotonic()
            if left <= 0:
                raise TimeoutError("the request's headers took too long")
            connection.settimeout(left)
        return connection.recv_into(buffer)


class SiteHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript",
                      ".webmanifest": "application/manifest+json"}
    timeout = HEADER_SECONDS
    header_deadline = None

    def setup(self):
        super().setup()
        self.rfile = io.BufferedReader(DeadlineSocketReader(self))

    def handle_one_request(self):
        self.header_deadline = time.monotonic() + HEADER_SECONDS
        super().handle_one_request()

    def parse_request(self):
        ok = super().parse_request()
        self.header_deadline = None
        self.connection.settimeout(HEADER_SECONDS)
        return ok

    def send_head(self):
        # No file name holds a NUL byte; it and an undecodable escape make the
        # file system calls raise: a bad request, not a dropped connection. A
        # broken escape (% without two hex digits) would be taken literally
        # and answered 404, as if the path were sound.
        path = self.path.split("?", 1)[0].split("#", 1)[0]
        if "\0" in urllib.parse.unquote(self.path) or BROKEN_ESCAPE.search(path):
            self.send_error(400, "Bad path")
            return None
        try:
            return super().send_head()
        except ValueError:
            self.send_error(400, "Bad path")
            return None

    def list_directory(self, path):
        # A folder without its own index.html is no page: its file names are
        # not the server's to tell.
        self.send_error(404, "File not found")
        return None

    def log_message(self, format, *args):
        pass


class SiteServer(http.server.ThreadingHTTPServer):
    request_queue_size = LISTEN_QUEUE

    def __init__(self, address, handler):
        self.slots = threading.BoundedSemaphore(MAX_THREADS)
        if ":" in address[0]:
            self.address_family = socket.AF_INET6
        super().__init__(address, handler)

    def process_request(self, request, client_address):
        self.slots.acquire()
        try:
            super().process_request(request, client_address)
        except BaseException:
            self.slots.release()
            raise

    def process_request_thread(self, request, client_address):
        try:
            super().process_request_thread(request, client_address)
        finally:
            self.slots.release()

    def handle_error(self, request, client_address):
        # Clients that hang up or time out are ordinary; anything else is a fault worth a traceback.
        if not isinstance(sys.exc_info()[1], OSError):
            super().handle_error(request, client_address)


# How many ports above a taken one --next-free tries.
NEXT_FREE_TRIES = 100


def listen(options, handler):
    """The server at the port asked for, or with --next-free at the first free one from it."""
    port = options.port
    last = min(65535, port + NEXT_FREE_TRIES) if options.next_free and port else port
    while True:
        try:
            server = SiteServer((options.bind, port), handler)
            break
        except OSError as error:
            if error.errno != errno.EADDRINUSE:
                sys.exit(f"serve_site.py: cannot listen on {options.bind} port {port}: {error.strerror}")
            if port >= last:
                sys.exit(f"serve_site.py: port {port} is taken" +
                         (f", and so is every port from {options.port}" if port != options.port else ""))
            port += 1
    if port != options.port:
        print(f"serve_site.py: port {options.port} is taken; serving at port {port} instead",
              file=sys.stderr, flush=True)
    return server


def main():
    parser = argparse.ArgumentParser(description="Serves FOLDER over HTTP.")
    parser.add_argument("folder")
    parser.add_argument("--bind", default="127.0.0.1", help="address to listen on (default 127.0.0.1)")
    parser.add_argument("--port", type=int, default=0, help="port to listen on (default: any free one)")
    parser.add_argument("--next-free", action="store_true",
                        help="if the port is taken, take the next free one above it")
    options = parser.parse_args()
    if not 0 <= options.port <= 65535:
        parser.error(f"--port {options.port}: not a port from 0 to 65535")
    handler = functools.partial(SiteHandler, directory=options.folder)
    server = listen(options, handler)
    with server:
        host = options.bind if ":" not in options.bind else f"[{options.bind}]"
        print(f"http://{host}:{server.server_address[1]}/", flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass


if __name__ == "__main__":
    main()
