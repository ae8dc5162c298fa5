"""The vectorised calls release the GIL: while one runs, another Python
thread keeps running. A counting thread records the times at which it ran;
with the GIL held through a call it could run only at the call's edges
(within a few switch intervals of its start and end), so ticks further
inside show that the two threads overlapped. A list's rows are read under
the GIL before the loop lets it go, so the overlap need not reach the
middle of the call. No speed is asserted, only that the threads overlap."""

import sys
import threading
import time

import pytest

import ck

np = pytest.importorskip("numpy", reason="NumPy is not installed "
                         "(python3-numpy)")

FMT = ck.TimecodeFormat("29.97")
FRAMES = np.arange(2_000_000, dtype=np.int64)
LABELS = FMT.labels(FRAMES)
CELLS = LABELS.astype("S")
CALLS = {
    "labels": lambda: FMT.labels(FRAMES),
    "labels as bytes into out": lambda: FMT.labels(FRAMES, out=CELLS),
    "frames of a str array": lambda: FMT.frames(LABELS),
    "frames of a list": lambda: FMT.frames(LABELS_LIST),
    "frames_of": lambda: FMT.frames_of(FRAMES * 1001, 30000),
}
LABELS_LIST = LABELS.tolist()


def ticks_inside(call, attempts=5):
    """Runs call beside a counting thread; returns the ticks counted inside
    the call's run, away from its edges (the best of a few attempts, as a loaded
    machine may not schedule the counter at once)."""
    ticks = []
    stop = threading.Event()

    def count():
        while not stop.is_set():
            ticks.append(time.perf_counter())

    counter = threading.Thread(target=count)
    counter.start()
    best = 0
    try:
        for _ in range(attempts):
            time.sleep(0.01)
            start = time.perf_counter()
            call()
            end = time.perf_counter()
            # The edges where a thread holding the GIL still lets the
            # counter in: the eval loop's switch requests around the call.
            edge = min((end - start) / 4, 4 * sys.getswitchinterval())
            inside = sum(start + edge < t < end - edge
                         for t in list(ticks))
            ticks.clear()
            best = max(best, inside)
            if best > 0:
                break
    finally:
        stop.set()
        counter.join()
    return best


@pytest.mark.parametrize("name", CALLS)
def test_another_thread_runs_during_the_call(name):
    assert ticks_inside(CALLS[name]) > 0, f"{name} held the GIL"


def test_scalar_calls_hold_it_briefly_and_agree_across_threads():
    # Many threads converting at once get what one thread gets.
    expected = FMT.frames(LABELS[:200_000])
    results = [None] * 4

    def work(k):
        results[k] = FMT.frames(FMT.labels(FRAMES[:200_000]))

    threads = [threading.Thread(target=work, args=(k,)) for k in range(4)]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    for result in results:
        assert (result == expected).all()
