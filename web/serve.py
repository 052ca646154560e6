#!/usr/bin/env python3
"""Serves babble's web page as it should be served: with its
Content-Security-Policy and the other headers it needs, compressed, and
with the programs' hashed files kept by browsers for good.

    python3 serve.py [--bind ADDRESS] [--port PORT] [DIRECTORY]

DIRECTORY is the page's folder: the one this script is in when it holds
index.html, as in the release zip. PORT 0 takes a free port. The server
prints the address it serves on, then a line for each request. It uses
Python's standard library alone.
"""

import argparse
import email.utils
import gzip
import hashlib
import http.server
import os
import re
import sys
import threading
import urllib.parse

# The headers of every answer: the same as _headers and nginx.conf beside
# this script give other servers.
POLICY = ("default-src 'none'; script-src 'self' 'wasm-unsafe-eval'; worker-src 'self'; "
          "style-src 'self'; img-src 'self' data:; connect-src 'self'; base-uri 'none'; "
          "form-action 'none'; frame-ancestors 'none'")
HEADERS = {
    'Content-Security-Policy': POLICY,
    'X-Content-Type-Options': 'nosniff',
    'Referrer-Policy': 'no-referrer',
    'Cross-Origin-Opener-Policy': 'same-origin',
    'Cross-Origin-Resource-Policy': 'same-origin',
}

TYPES = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.mjs': 'text/javascript; charset=utf-8',
    '.css': 'text/css; charset=utf-8',
    '.txt': 'text/plain; charset=utf-8',
    '.json': 'application/json',
    '.wasm': 'application/wasm',
    '.png': 'image/png',
    '.svg': 'image/svg+xml',
}
COMPRESSED = ('.html', '.js', '.mjs', '.css', '.txt', '.json', '.wasm', '.svg')

# The programs' files and the worker's carry a hash of their bytes in their
# names (babble.0123456789ab.wasm): new bytes come under a new name, so these are
# kept for a year; every other file is asked after each time (and answered
# 304 when it has not changed).
HASHED = re.compile(r'\.[0-9a-f]{12}\.(js|wasm)$')
KEEP_HASHED = 'public, max-age=31536000, immutable'
KEEP_OTHERS = 'no-cache'


class Cache:
    """Each file's bytes, gzipped bytes and tag, read once for each
    version of the file on disk."""

    def __init__(self):
        self.lock = threading.Lock()
        self.files = {}

    def get(self, path):
        status = os.stat(path)
        key = (status.st_mtime_ns, status.st_size)
        with self.lock:
            found = self.files.get(path)
            if found and found['key'] == key:
                return found
        with open(path, 'rb') as file:
            data = file.read()
        entry = {
            'key': key,
            'data': data,
            'gzip': None,
            'etag': '"%s"' % hashlib.sha256(data).hexdigest()[:20],
            'modified': email.utils.formatdate(status.st_mtime, usegmt=True),
        }
        if path.endswith(COMPRESSED) and len(data) > 256:
            entry['gzip'] = gzip.compress(data, compresslevel=9, mtime=0)
        with self.lock:
            self.files[path] = entry
        return entry


# The server's own files, in the folder beside the page, are not the page's.
OWN = ('serve.py', 'nginx.conf', '_headers')


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = 'HTTP/1.1'
    # The headers and the body go out in two writes: without this the
    # second waits for the browser's delayed acknowledgement of the first,
    # some 40 ms a file.
    disable_nagle_algorithm = True

    def version_string(self):
        return 'babble-serve'

    def do_GET(self):
        self.answer(body=True)

    def do_HEAD(self):
        self.answer(body=False)

    def path_on_disk(self):
        path = urllib.parse.unquote(urllib.parse.urlsplit(self.path).path)
        parts = [part for part in path.split('/') if part not in ('', '.')]
        if '..' in parts or any(part.startswith('.') for part in parts):
            return None
        if len(parts) == 1 and parts[0] in OWN:
            return None
        full = os.path.join(self.server.root, *parts)
        if os.path.isdir(full):
            full = os.path.join(full, 'index.html')
        return full if os.path.isfile(full) else None

    def answer(self, body):
        path = self.path_on_disk()
        if path is None:
            self.fail(404, 'Not Found')
            return
        entry = self.server.cache.get(path)
        name = os.path.basename(path)
        headers = dict(HEADERS)
        headers['Content-Type'] = TYPES.get(os.path.splitext(name)[1], 'application/octet-stream')
        headers['Cache-Control'] = KEEP_HASHED if HASHED.search(name) else KEEP_OTHERS
        headers['ETag'] = entry['etag']
        headers['Last-Modified'] = entry['modified']
        data = entry['data']
        if entry['gzip'] is not None:
            headers['Vary'] = 'Accept-Encoding'
            if 'gzip' in self.headers.get('Accept-Encoding', ''):
                headers['Content-Encoding'] = 'gzip'
                data = entry['gzip']
        if entry['etag'] in self.headers.get('If-None-Match', ''):
            self.send_response(304)
            for key, value in headers.items():
                if key not in ('Content-Type', 'Content-Encoding'):
                    self.send_header(key, value)
            self.send_header('Content-Length', '0')
            self.end_headers()
            return
        self.send_response(200)
        for key, value in headers.items():
            self.send_header(key, value)
        self.send_header('Content-Length', str(len(data)))
        self.end_headers()
        if body:
            self.wfile.write(data)

    def fail(self, code, reason):
        text = ('%d %s\n' % (code, reason)).encode()
        self.send_response(code)
        for key, value in HEADERS.items():
            self.send_header(key, value)
        self.send_header('Content-Type', 'text/plain; charset=utf-8')
        self.send_header('Content-Length', str(len(text)))
        self.end_headers()
        if self.command != 'HEAD':
            self.wfile.write(text)

    def log_message(self, format, *args):
        sys.stderr.write('%s - %s\n' % (self.address_string(), format % args))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    default = here if os.path.isfile(os.path.join(here, 'index.html')) else None
    parser = argparse.ArgumentParser(description="Serve babble's web page with the headers it needs.")
    parser.add_argument('directory', nargs='?', default=default,
                        help="the page's folder (default: this script's, when it holds index.html)")
    parser.add_argument('--bind', default='127.0.0.1', help='the address to listen on (default: 127.0.0.1)')
    parser.add_argument('--port', type=int, default=8000, help='the port (default: 8000; 0 for a free one)')
    options = parser.parse_args()
    if options.directory is None or not os.path.isfile(os.path.join(options.directory, 'index.html')):
        parser.error('no index.html in %s: name the folder of the page' % (options.directory or 'the folder'))
    server = http.server.ThreadingHTTPServer((options.bind, options.port), Handler)
    server.daemon_threads = True
    server.root = os.path.abspath(options.directory)
    server.cache = Cache()
    host, port = server.server_address[:2]
    shown = '[%s]' % host if ':' in host else host
    print('Serving %s on http://%s:%d/' % (server.root, shown, port), flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()


if __name__ == '__main__':
    main()
