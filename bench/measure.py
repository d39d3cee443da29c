# SPDX-License-Identifier: MIT
"""Runs a command and measures what it cost: CPU seconds (user + system, the command and
every child it waited for), wall seconds and peak resident memory, optionally under an
address-space limit and a timeout. Shared by bench/peers.py and bench/hostile.py; standard
library only."""

import os
import resource
import signal
import statistics
import subprocess
import tempfile
import time
from dataclasses import dataclass, field


@dataclass
class Run:
    cpu: float = 0.0          # user + system seconds
    wall: float = 0.0         # seconds
    peak_mb: float = 0.0      # peak resident memory, MB (1024 * 1024 bytes)
    status: int = 0           # exit status, or -signal
    timed_out: bool = False
    cpu_limited: bool = False  # ran under a CPU time limit that it reached
    stderr: str = ""          # the last part of standard error

    @property
    def ok(self):
        return self.status == 0 and not self.timed_out

    def outcome(self):
        """How the run ended, in words: "exit 0", "exit 1", "killed at 300 s (timeout)"…"""
        if self.timed_out:
            return f"killed at {self.wall:.0f} s (timeout)"
        if self.status in (-signal.SIGXCPU, -signal.SIGKILL) and self.cpu_limited:
            return f"killed at {self.cpu:.0f} s CPU (CPU limit), {self.wall:.0f} s wall"
        if self.status < 0:
            name = signal.Signals(-self.status).name
            if self.status == -signal.SIGABRT:
                return f"aborted ({name}) at {self.wall:.1f} s"
            return f"killed by {name} at {self.wall:.1f} s"
        return f"exit {self.status}"


def run(command, *, env=None, cwd=None, memory_limit=None, timeout=None, cpu_limit=None,
        stdout=subprocess.DEVNULL, stdin=subprocess.DEVNULL):
    """Runs `command` (a list) to its end and gives a Run. `memory_limit` is an address
    space limit in bytes (ulimit -v), `cpu_limit` a CPU time limit in seconds (ulimit -t;
    on a shared machine a fairer cap than wall time), `timeout` in wall seconds, after
    which the command and its process group are killed."""

    def limit():
        os.setpgid(0, 0)
        if memory_limit:
            resource.setrlimit(resource.RLIMIT_AS, (memory_limit, memory_limit))
        if cpu_limit:
            seconds = int(cpu_limit)
            resource.setrlimit(resource.RLIMIT_CPU, (seconds, seconds + 5))

    with tempfile.TemporaryFile() as errors:
        start = time.monotonic()
        process = subprocess.Popen(command, env=env, cwd=cwd, stdin=stdin, stdout=stdout,
                                   stderr=errors, preexec_fn=limit)
        timed_out = False
        while True:
            pid, status, usage = os.wait4(process.pid, os.WNOHANG)
            if pid:
                break
            if timeout is not None and time.monotonic() - start > timeout and not timed_out:
                timed_out = True
                try:
                    os.killpg(process.pid, signal.SIGKILL)
                except ProcessLookupError:
                    pass
            time.sleep(0.01)
        wall = time.monotonic() - start
        process.returncode = os.waitstatus_to_exitcode(status)
        errors.seek(0, os.SEEK_END)
        size = errors.tell()
        errors.seek(max(0, size - 2000))
        tail = errors.read().decode("utf-8", "replace").strip()
    cpu = usage.ru_utime + usage.ru_stime
    return Run(cpu=cpu, wall=wall, peak_mb=usage.ru_maxrss / 1024.0,
               status=process.returncode, timed_out=timed_out,
               cpu_limited=bool(cpu_limit) and cpu >= int(cpu_limit) - 1, stderr=tail)


def median(values):
    values = [v for v in values if v is not None]
    return statistics.median(values) if values else None


def seconds(value):
    """A time for a table: "0.42 s", "12.3 s", "—"."""
    if value is None:
        return "—"
    if value < 0.1:
        return f"{value * 1000:.0f} ms"
    if value < 10:
        return f"{value:.2f} s"
    return f"{value:.1f} s"


def megabytes(value):
    if value is None:
        return "—"
    if value >= 1024:
        return f"{value / 1024:.2f} GB"
    return f"{value:.0f} MB"
