"""examples/dask_timecodes.py on a LocalCluster of several worker
processes, over a generated CSV of a million rows with bad rows among the
good, against the same conversion done serially, row for row."""

import os
import pathlib
import sys

import pytest

import ck

np = pytest.importorskip("numpy", reason="NumPy is not installed "
                         "(python3-numpy)")
pandas = pytest.importorskip("pandas", reason="pandas is not installed "
                             "(python3-pandas)")
pytest.importorskip("dask.dataframe", reason="Dask is not installed "
                    "(python3-dask)")
distributed = pytest.importorskip("dask.distributed", reason="Dask "
                                  "distributed is not installed "
                                  "(python3-distributed)")

EXAMPLES = pathlib.Path(__file__).resolve().parents[2] / "examples"
sys.path.insert(0, str(EXAMPLES))
import dask_timecodes  # noqa: E402

ROWS = 1_000_000
WORKERS = 3

if os.environ.get("CK_SANITIZER"):
    pytest.skip("worker processes are not started under a sanitizer "
                f"({os.environ['CK_SANITIZER']})", allow_module_level=True)


@pytest.fixture(scope="module")
def log_csv(tmp_path_factory):
    """A CSV of ROWS timecodes at 29.97 drop-frame, with every separator
    the reader takes, and one row in a thousand bad in a different way."""
    fmt = ck.TimecodeFormat("29.97")
    rng = np.random.default_rng(2026)
    frames = rng.integers(0, fmt.frames_per_day, ROWS)
    texts = fmt.labels(frames).astype(object)
    dotted = rng.random(ROWS) < 0.1
    texts[dotted] = [t.replace(":", ".") for t in texts[dotted]]
    bad = ["00:01:00;00", "bogus", "", "00:00:00;30", "25:00:00;00",
           "1:2:3:4:5"]
    at = np.arange(7, ROWS, 1000)
    texts[at] = [bad[k % len(bad)] for k in range(len(at))]
    path = tmp_path_factory.mktemp("dask") / "log.csv"
    pandas.DataFrame({"id": np.arange(ROWS), "timecode": texts}).to_csv(
        path, index=False)
    return path, frames, at


def test_cluster_result_equals_the_serial_result(log_csv):
    path, frames, bad_at = log_csv
    fmt = ck.TimecodeFormat("29.97")
    serial = dask_timecodes.convert_serial(str(path), "timecode", fmt)
    assert len(serial) == ROWS

    # The serial result is itself right: the good rows read back to the
    # generated frames, the bad ones carry their codes.
    good = np.ones(ROWS, bool)
    good[bad_at] = False
    assert (serial["frame"].to_numpy()[good] == frames[good]).all()
    assert (serial["code"].to_numpy()[good] == 0).all()
    assert (serial["code"].to_numpy()[bad_at] != 0).all()
    assert (serial["frame"].to_numpy()[bad_at] == ck.NO_FRAME).all()

    with dask_timecodes.start_client(workers=WORKERS) as client:
        assert len(client.scheduler_info()["workers"]) == WORKERS
        lazy = dask_timecodes.convert(
            dask_timecodes.read_csv(str(path), "timecode", "4MB"),
            "timecode", fmt)
        assert lazy.npartitions >= WORKERS
        with distributed.get_task_stream(client) as stream:
            result = lazy.compute()
        workers_used = {task["worker"] for task in stream.data}

    assert len(workers_used) > 1, "every partition ran on one worker"
    result = result.reset_index(drop=True)
    pandas.testing.assert_frame_equal(result, serial)
    assert result["label"].to_numpy()[good].tolist() == \
        fmt.labels(frames[good]).tolist()


def test_main_prints_a_summary(log_csv, capsys):
    path, _, bad_at = log_csv
    small = path.with_name("small.csv")
    pandas.read_csv(path, dtype=str, keep_default_na=False,
                    nrows=20000).to_csv(small, index=False)
    assert dask_timecodes.main([str(small), "--workers", "2"]) == 0
    out = capsys.readouterr().out
    assert "20000 rows" in out and "on 2 workers" in out
    assert "PARSE_NO_SUCH_LABEL" in out and "NONE" in out
