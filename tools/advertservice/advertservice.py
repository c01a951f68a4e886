#!/usr/bin/env python3
"""A stand-in for the maker's cross-promotion advert service on 127.0.0.1, for trying the
advert dialog on the desktop. It answers the two requests the game sends and serves the
advert's picture:

  POST /api/Adv/get_adv         form app_id, udid         -> one advert record, the kinds
                                                              (1 install, 2 view) taking turns
  POST /api/Adv/get_adv_reward  form app_id, udid, adv_id -> {"reward": true} the first time
                                                              an advert is claimed, false after
  GET  /advert.png                                         -> the advert's picture (drawn here)

  advertservice.py [--port 8765]

Only the standard library; every request is printed.
"""
import argparse
import json
import struct
import threading
import zlib
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import parse_qs

WIDTH, HEIGHT = 640, 360


def draw_picture():
    """A 16:9 advert picture: a blue-to-green gradient with a small solved nonogram on it."""
    heart = ["01010", "11111", "11111", "01110", "00100"]
    cell, left, top = 40, (WIDTH - 5 * 40) // 2, (HEIGHT - 5 * 40) // 2
    rows = []
    for y in range(HEIGHT):
        row = bytearray([0])  # filter: none
        for x in range(WIDTH):
            t = x / (WIDTH - 1)
            r, g, b = int(61 + (47 - 61) * t), int(123 + (182 - 123) * t), int(247 + (124 - 247) * t)
            cx, cy = (x - left) // cell, (y - top) // cell
            if 0 <= cx < 5 and 0 <= cy < 5:
                inset = (x - left) % cell in (0, cell - 1) or (y - top) % cell in (0, cell - 1)
                if inset:
                    r, g, b = 213, 219, 230
                elif heart[cy][cx] == "1":
                    r, g, b = 229, 72, 77
                else:
                    r, g, b = 255, 255, 255
            row += bytes((r, g, b))
        rows.append(bytes(row))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", WIDTH, HEIGHT, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) + chunk(b"IEND", b""))


class AdvertService(BaseHTTPRequestHandler):
    picture = b""
    lock = threading.Lock()
    served = 0
    claimed = set()

    def reply(self, status, content_type, body):
        self.send_response(status)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def answer(self, data):
        self.reply(200, "application/json",
                   json.dumps({"code": 1, "msg": "", "data": data}).encode("utf-8"))

    def do_GET(self):
        if self.path == "/advert.png":
            self.reply(200, "image/png", self.picture)
        else:
            self.reply(404, "text/plain", b"not here")

    def do_POST(self):
        length = int(self.headers.get("Content-Length", "0") or 0)
        form = {k: v[0] for k, v in parse_qs(self.rfile.read(length).decode("utf-8")).items()}
        base = "http://%s:%d" % self.server.server_address[:2]
        if self.path == "/api/Adv/get_adv":
            with self.lock:
                AdvertService.served += 1
                number = AdvertService.served
            advert_id = 100 + number
            self.answer({"id": advert_id, "type": 1 if number % 2 else 2,
                         "url": "https://example.com/games/%d" % advert_id,
                         "img": base + "/advert.png",
                         "rewarded": str(advert_id) in self.claimed})
        elif self.path == "/api/Adv/get_adv_reward":
            advert = form.get("adv_id", "")
            with self.lock:
                first = advert not in AdvertService.claimed
                AdvertService.claimed.add(advert)
            self.answer({"reward": first})
        else:
            self.reply(200, "application/json",
                       json.dumps({"code": 0, "msg": "unknown request"}).encode("utf-8"))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--port", type=int, default=8765)
    args = parser.parse_args()
    AdvertService.picture = draw_picture()
    server = ThreadingHTTPServer(("127.0.0.1", args.port), AdvertService)
    print("advert service on http://127.0.0.1:%d" % args.port, flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
