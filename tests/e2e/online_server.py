"""The real pendori-server for the online end-to-end scripts: started on a free loopback port with its own
SQLite database, driven by its admin commands, stopped at the end; and a listener that never answers."""
import os
import socket
import subprocess
import sys
import threading


def server_binary():
    path = os.environ.get("PENDORI_SERVER_BINARY", "")
    if not path or not os.access(path, os.X_OK):
        print("SKIP: no pendori-server built (PENDORI_SERVER_BINARY)", file=sys.stderr)
        sys.exit(77)
    return path


class Server:
    def __init__(self, directory, tls=None):
        """tls: (certificate file, key file) to serve HTTPS."""
        self.binary = server_binary()
        self.db = "sqlite:" + os.path.join(directory, "server.db")
        extra = ["--tls-cert", tls[0], "--tls-key", tls[1]] if tls else []
        self.p = subprocess.Popen([self.binary, "serve", "--listen", "127.0.0.1:0", "--db", self.db, "--quiet",
                                   "--rate-limit", "0", "--address-rate-limit", "0", *extra],
                                  stdout=subprocess.PIPE, text=True)
        line = self.p.stdout.readline()
        # "pendori-server listening on http://127.0.0.1:PORT (...)"
        at = line.find("127.0.0.1:")
        if at < 0:
            self.stop()
            raise RuntimeError("pendori-server did not start: " + line)
        self.port = int(line[at + 10:].split()[0].rstrip("/"))
        self.base = "%s://127.0.0.1:%d/" % ("https" if tls else "http", self.port)

    def admin(self, *words):
        r = subprocess.run([self.binary, *words, "--db", self.db], capture_output=True, text=True, timeout=30)
        if r.returncode != 0:
            raise RuntimeError("pendori-server %s failed: %s" % (" ".join(words), r.stderr))
        return r.stdout

    def stop(self):
        if self.p.poll() is None:
            self.p.terminate()
            self.p.wait(timeout=30)


class SilentListener:
    """Takes connections on a free loopback port and never answers them."""

    def __init__(self):
        self.sock = socket.socket()
        self.sock.bind(("127.0.0.1", 0))
        self.sock.listen(8)
        self.port = self.sock.getsockname()[1]
        self.base = "http://127.0.0.1:%d/" % self.port
        self.held = []
        self.count = 0
        self.thread = threading.Thread(target=self._accept, daemon=True)
        self.thread.start()

    def _accept(self):
        while True:
            try:
                conn, _ = self.sock.accept()
            except OSError:
                return
            self.count += 1
            self.held.append(conn)

    def stop(self):
        self.sock.close()
        for c in self.held:
            c.close()


def play_levels(pendori, data, count):
    """Wins the first count words levels in data (offline, so nothing is sent), and returns to the home panel."""
    from game_driver import Game, expect
    game = Game(pendori, data, args=["--offline"])
    s = game.start_frontier()
    for n in range(count):
        s = game.solve()
        expect(s["progress"]["Words"] == n + 2, "level %d should be won" % (n + 1), s)
        game.send("wait 0.6")
        for name in game.state()["dialogs"]:
            if name not in ("YouWin",):
                game.send("press @MessageManager.%sMessage(false)" % name)
        game.send("wait 0.3")
        if n + 1 < count:
            game.send("press @LevelManager.GoNextLevel")
            game.send("wait 0.5")
            game.close_text()
    game.quit()


def settle(game, timeout=15.0):
    """Runs frames until no web request is in flight (answers come in real time, the driver's frames do not wait
    for them), then returns the state; gives up after timeout seconds of real time."""
    import time
    from game_driver import fail
    end = time.monotonic() + timeout
    while True:
        s = game.state()
        if not s["pendingRequests"]:
            return s
        if time.monotonic() > end:
            fail("web requests still in flight after %.0f s" % timeout, s)
        game.send("frames 1")
        time.sleep(0.02)
