#pragma once

#include "day_summary.h"
#include "long_range.h"
#include "readings_folder.h"
#include "site_sections.h"

#include <QByteArray>
#include <QString>

#include <map>
#include <string>

// The daily summaries of the readings files a run read for the whole span, kept beside the
// site (a hidden file in its folder) with each file's stamp, so that the next run reads again
// only the files that changed since. A kept summary stands for a file only while the file's
// size and modification time are those kept with it, at the altitude it was made at.

struct KeptSummary
{
    FileStamp stamp; // the file as it was listed before it was read
    DaySummary summary;
};

struct KeptSummaries
{
    int altitude = 0;
    std::map<Date, KeptSummary> days; // by the day of the readings file

    // The summaries kept at `path`; none when there is no such file, or it is not one this
    // version of the program wrote whole.
    static KeptSummaries Read(const QString& path);
    QByteArray ToBytes() const;
};

// The summaries of every day of `span` at `altitude`: a file whose stamp in `files` (the
// folder as listed) is the one kept gives its kept summary, every other file of the span is
// read (on all cores), and a day without a file has no readings. `keep` is given the span's
// files that were read to their end (or kept) with their stamps and summaries, for the next
// run; `unread` the days of the files that could not be (unreadable, or a read that failed
// part-way), ascending, which stand for nothing and are read again next time.
LongRange LoadSpanSummaries(const std::string& folder, DayRange span, int altitude,
                            const ReadingsStamps& files, const KeptSummaries& kept,
                            KeptSummaries& keep, std::vector<Date>& unread);
