"""What `vantrel --import` does for a plain export, as a short pandas script: read the CSV,
take the time to the minute (the last row of a minute wins), and write one file per day,
named as the logger names them, with lines H:MM:00,T,RH,P and CR LF in minute order.

    python3 bench/import_pandas.py EXPORT.csv FOLDER
"""
import os
import sys

import pandas as pd

source, folder = sys.argv[1], sys.argv[2]
os.makedirs(folder, exist_ok=True)
table = pd.read_csv(source)
table["minute"] = pd.to_datetime(table.iloc[:, 0]).dt.floor("min")
table = table.drop_duplicates("minute", keep="last").sort_values("minute")
minute = table["minute"]
# The shortest text of each value, as Vantrel writes it ("15", not "15.0"); empty when missing.
values = [
    table[c].map(lambda v: "" if pd.isna(v) else repr(float(v)).removesuffix(".0"))
    for c in table.columns[1:4]
]
lines = minute.dt.hour.astype(str) + minute.dt.strftime(":%M:00")
for column in values:
    lines = lines + "," + column
for day, rows in lines.groupby(minute.dt.strftime("%Y%m%d")):
    with open(os.path.join(folder, f"vantrel{day}.csv"), "w", newline="") as out:
        out.write("\r\n".join(rows) + "\r\n")
