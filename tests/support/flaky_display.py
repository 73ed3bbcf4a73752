#!/usr/bin/env python3
"""A display on loopback that closes its first connection and passes the rest on to a real one.

A display's server under load now and then closes a new connection before it is set up; this stands in for it, so
that a test can show what the game does then. Usage: flaky_display.py DISPLAY_NUMBER. It prints the number of the
display it offers (TCP, on 127.0.0.1) once it listens, and ends by itself after a minute.
"""
import os
import socket
import sys
import threading

REAL = f"/tmp/.X11-unix/X{sys.argv[1]}"
LIFETIME_S = 60


def pump(source, sink):
    try:
        while chunk := source.recv(65536):
            sink.sendall(chunk)
    except OSError:
        pass
    finally:
        for end in (source, sink):
            try:
                end.shutdown(socket.SHUT_RDWR)
            except OSError:
                pass


def main():
    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    for number in range(150, 250):
        try:
            listener.bind(("127.0.0.1", 6000 + number))
            break
        except OSError:
            continue
    else:
        sys.exit("no free display number on loopback")
    listener.listen(8)
    print(number, flush=True)
    threading.Timer(LIFETIME_S, lambda: os._exit(0)).start()

    first = True
    while True:
        client, _ = listener.accept()
        if first:
            first = False
            client.close()
            continue
        server = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        server.connect(REAL)
        for source, sink in ((client, server), (server, client)):
            threading.Thread(target=pump, args=(source, sink), daemon=True).start()


main()
