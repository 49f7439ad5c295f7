#!/usr/bin/env python3
"""Serves a built web page folder on 127.0.0.1: python3 web/serve.py [--port N] FOLDER.

A file with a gzipped copy beside it (NAME.gz, made by the build) goes out as
that copy to a browser that accepts gzip. Port 0 takes a free one; the first
line on stdout names the address.
"""
import argparse
import http.server
import os
import sys

TYPES = {'.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
         '.data': 'application/octet-stream', '.png': 'image/png'}


class Handler(http.server.SimpleHTTPRequestHandler):
    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path) or not os.path.isfile(path):
            return super().send_head()
        accepted = [e.split(';')[0].strip() for e in self.headers.get('Accept-Encoding', '').split(',')]
        packed = path + '.gz'
        use = 'gzip' in accepted and os.path.isfile(packed)
        f = open(packed if use else path, 'rb')
        self.send_response(200)
        self.send_header('Content-Type', TYPES.get(os.path.splitext(path)[1], 'application/octet-stream'))
        self.send_header('Content-Length', str(os.fstat(f.fileno()).st_size))
        self.send_header('Vary', 'Accept-Encoding')
        if use:
            self.send_header('Content-Encoding', 'gzip')
        self.end_headers()
        return f

    def log_message(self, *args):
        pass


def main():
    parser = argparse.ArgumentParser(description='Serves the built web page with its gzipped files.')
    parser.add_argument('--port', type=int, default=8080)
    parser.add_argument('folder')
    args = parser.parse_args()
    os.chdir(args.folder)
    server = http.server.ThreadingHTTPServer(('127.0.0.1', args.port), Handler)
    print(f'http://127.0.0.1:{server.server_address[1]}/colony.html', flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == '__main__':
    sys.exit(main())
