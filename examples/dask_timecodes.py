#!/usr/bin/env python3
"""Converts a CSV column of timecodes to frame numbers on a Dask cluster.

    python3 examples/dask_timecodes.py LOG.csv --make-log 100000 --rate 29.97
    python3 examples/dask_timecodes.py LOG.csv --column timecode --rate 29.97
    python3 examples/dask_timecodes.py LOG.csv --scheduler tcp://10.0.0.5:8786
    python3 examples/dask_timecodes.py LOG.csv --output frames.csv

dask.dataframe reads the CSV in blocks, one partition each; every partition
is converted by one vectorised call, ck.TimecodeFormat.frames, on a worker
of a dask.distributed cluster. The call runs its loop in C++ without the
GIL, and with errors="coerce" a bad row never stops the good ones: it gets
ck.NO_FRAME and its result code instead.

Each row of the result has the timecode as read, its frame number, the code
(0 for a good row, ck.Code for the others) and the label written back in
the format (so "00.01.00,02" comes back as "00:01:00;02", a bad row as "").

Without --scheduler, the script starts a LocalCluster of --workers worker
processes on this machine. With --scheduler it connects to a running
cluster instead; every worker there needs the module ck (the python3-ck
package, or PYTHONPATH pointing at a build) and the CSV at the same path,
or a path all of them reach (a shared file system, s3://, ...).

With --make-log ROWS the script first writes LOG.csv itself: ROWS random
timecodes of the format, one row in a thousand one that does not read, so
there is something to convert on a machine that has no log of its own.

convert() is the whole of the Dask part; convert_partition() the whole of
the CK part, and convert_serial() the same work in one process with pandas
alone, for comparison; make_log() writes the sample input.
"""

import argparse
import sys

import pandas

import ck

RESULT_COLUMNS = ("frame", "code", "label")


def convert_partition(partition, column, fmt):
    """One partition (a pandas DataFrame) -> its frames, codes and labels."""
    frames, codes = fmt.frames(partition[column].to_numpy(), errors="coerce")
    labels, _ = fmt.labels(frames, errors="coerce")
    return pandas.DataFrame(
        {column: partition[column], "frame": frames, "code": codes,
         "label": labels.astype(object)},
        index=partition.index)


# Rows of a sample log that do not read, each for its own reason: a label
# drop-frame skips (at 29.97 and 59.94), text, an empty field, frames past
# the rate.
SAMPLE_BAD_ROWS = ("00:01:00;00", "bogus", "", "00:00:00;99")


def make_log(path, rows, fmt, column="timecode", seed=2026):
    """Writes a CSV of an id column and `rows` timecodes of fmt, at random
    frames of a day; row 7 and every thousandth row after it are one of
    SAMPLE_BAD_ROWS instead. Returns the frames of the good rows' labels
    (those of the bad rows are left as drawn)."""
    import numpy

    rng = numpy.random.default_rng(seed)
    frames = rng.integers(0, fmt.frames_per_day, rows)
    texts = fmt.labels(frames).astype(object)
    bad_at = numpy.arange(7, rows, 1000)
    texts[bad_at] = [SAMPLE_BAD_ROWS[k % len(SAMPLE_BAD_ROWS)]
                     for k in range(len(bad_at))]
    pandas.DataFrame({"id": numpy.arange(rows), column: texts}).to_csv(
        path, index=False)
    return frames


def result_meta(column):
    """The empty frame Dask is told the partitions' results look like."""
    return pandas.DataFrame({
        column: pandas.Series(dtype=object),
        "frame": pandas.Series(dtype="int64"),
        "code": pandas.Series(dtype="int32"),
        "label": pandas.Series(dtype=object),
    })


def read_csv(path, column, blocksize):
    import dask.dataframe as dd

    # The timecodes stay text: pandas would read "12" as a number.
    return dd.read_csv(path, dtype={column: object}, blocksize=blocksize,
                       keep_default_na=False, na_values=[])


def convert(frame, column, fmt):
    """A dask.dataframe.DataFrame -> the lazy result of convert_partition on
    every partition. fmt travels to the workers pickled."""
    return frame.map_partitions(convert_partition, column, fmt,
                                meta=result_meta(column))


def convert_serial(path, column, fmt):
    """The same conversion in this process: one pandas frame, one call."""
    frame = pandas.read_csv(path, dtype={column: object},
                            keep_default_na=False, na_values=[])
    return convert_partition(frame, column, fmt)


def start_client(scheduler=None, workers=4):
    """A client of the cluster at scheduler, or of a new LocalCluster of
    worker processes (one thread each: the conversion releases the GIL, but
    processes also keep pandas' own Python work apart)."""
    from dask.distributed import Client, LocalCluster

    if scheduler:
        return Client(scheduler)
    cluster = LocalCluster(n_workers=workers, threads_per_worker=1,
                           processes=True, host="127.0.0.1",
                           dashboard_address=None)
    return Client(cluster)


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("csv", help="the CSV file (a path all workers reach)")
    parser.add_argument("--column", default="timecode",
                        help="the column of timecodes (default: timecode)")
    parser.add_argument("--rate", default="29.97",
                        help='the rate, as ck.Rate reads it: "29.97", '
                             '"25", "59.94ndf", "30000/1001" (default 29.97)')
    parser.add_argument("--hours", choices=["wrap", "run-on"], default="wrap",
                        help="labels wrap at 24 hours, or hours run on")
    parser.add_argument("--scheduler", metavar="ADDRESS",
                        help="a running cluster's scheduler, such as "
                             "tcp://10.0.0.5:8786 (default: a local cluster)")
    parser.add_argument("--workers", type=int, default=4,
                        help="worker processes of the local cluster")
    parser.add_argument("--blocksize", default="16MB",
                        help="bytes of CSV per partition (default 16MB)")
    parser.add_argument("--output", help="write the result here as one CSV; "
                                         "without it, print a summary")
    parser.add_argument("--make-log", type=int, metavar="ROWS",
                        help="first write the CSV: ROWS random timecodes "
                             "of the format (replacing the file)")
    args = parser.parse_args(argv)

    fmt = ck.TimecodeFormat(args.rate, hours=args.hours)
    if args.make_log is not None:
        if args.make_log < 0:
            parser.error("--make-log takes a number of rows, 0 or more")
        make_log(args.csv, args.make_log, fmt, args.column)
        print(f"wrote {args.make_log} rows of {args.rate} timecodes to "
              f"{args.csv}")
    with start_client(args.scheduler, args.workers) as client:
        result = convert(read_csv(args.csv, args.column, args.blocksize),
                         args.column, fmt)
        if args.output:
            result.to_csv(args.output, single_file=True, index=False)
            print(f"wrote {args.output}")
            return 0
        codes = result["code"].value_counts().compute()
        print(f"{codes.sum()} rows in {result.npartitions} partitions on "
              f"{len(client.scheduler_info()['workers'])} workers")
        for code, count in codes.sort_index().items():
            name = ck.Code(code).name if code in set(ck.Code) else hex(code)
            print(f"  {name:<22} {count}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
