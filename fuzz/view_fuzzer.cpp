// Drives a full day, period and long-range paint into the recording canvas with whatever
// integers an edited profile may hold (heights, altitude, pressure mode), any scroll position,
// zoom and client size, and arbitrary float readings.
#include "child_view.h"
#include "hand_built_readings.h"
#include "long_range_zoom.h"
#include "profile_store.h"
#include "recording_canvas.h"

#include <QApplication>

#include <cstdint>
#include <cstring>
#include <memory>

namespace {

// Hands out the input front to back as fixed-size values. Past the end it supplies zero bytes
// instead of failing, so even an empty input runs every paint below.
class Bytes
{
public:
    Bytes(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}

    template <typename T> T Take()
    {
        // T must be trivially copyable, as raw bytes are copied over it. With only 01 02 03 left,
        // an int gets 01 02 03 00 and later calls give zero.
        T value{};
        std::uint8_t raw[sizeof(T)] = {};
        for (std::size_t i = 0; i < sizeof(T) && m_offset < m_size; ++i)
            raw[i] = m_data[m_offset++];
        std::memcpy(&value, raw, sizeof(T));
        return value;
    }
    bool Empty() const { return m_offset >= m_size; }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_offset = 0;
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // Qt reads the platform when the application object is built, so this has to come first. The
    // object is static because widgets of every later input need it alive.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(*argc, *argv);
    return 0;
}

// Makes no checks of its own: an input fails only if the code it drives crashes or trips a
// sanitizer. The view is built anew each time, so inputs do not affect one another.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Bytes in(data, size);
    SelectionState frame;
    frame.m_dataFolder = QStringLiteral("/nonexistent");
    ProfileStore profile(ProfileStore::Backing::Detached);
    CChildView view(profile);

    // The order of these reads is the input's format; moving one changes what a saved input means.
    const int heightTemperature = in.Take<int>();
    const int heightHumidity = in.Take<int>();
    const int heightPressure = in.Take<int>();
    view.SetBandHeights(heightTemperature, heightHumidity, heightPressure);
    const int altitude = in.Take<int>();
    view.SetAltitude(altitude);
    view.SetPressMode(in.Take<int>());
    const int width = in.Take<std::uint16_t>() % 4096;
    const int height = in.Take<std::uint16_t>() % 4096;
    const int dayScroll = in.Take<std::uint8_t>() % 13;
    const int days = 1 + in.Take<std::uint8_t>() % kMaxPeriodDays;
    // days is at least 1, so the modulo is defined and the scroll stays within 0 to days - 1.
    const int periodScroll = in.Take<std::uint8_t>() % days;

    // One day: samples at minutes chosen by the input.
    LoadedReadings loaded;
    loaded.m_period.assign(std::size_t(days) * kBinsPerDay, PeriodBin{});
    // A sample uses 14 bytes. Each goes into the one day series, while the period takes them in
    // turn: with 3 days, samples 0 to 3 land on days 0, 1, 2 and 0.
    for (int n = 0; n < 64 && !in.Empty(); ++n) {
        const int minute = in.Take<std::uint16_t>() % kMinutesPerDay;
        const float t = in.Take<float>();
        const float h = in.Take<float>();
        const float p = in.Take<float>();
        StoreMinuteSample(minute / 60, minute % 60, t, h, p, altitude, *loaded.m_day);
        FoldPeriodSample(n % days, minute / 60, minute % 60, t, h, p, altitude,
                         loaded.m_periodExtremes, loaded.m_period);
    }
    loaded.m_loadStatus = Loaded;
    loaded.m_dayCount = days;

    RecordingCanvas dc;
    frame.m_dateMode = DateMode::OneDay;
    view.TakeReadings(frame, loaded);
    view.SetScrollPos(dayScroll);
    view.Paint(dc, width, height);

    frame.m_dateMode = DateMode::Period;
    frame.m_firstDate = MakeDate(2018, 8, 1);
    // The last date is inclusive, so a period of one day starts and ends on the same date.
    frame.m_secondDate = frame.m_firstDate + std::chrono::days{days - 1};
    view.TakeReadings(frame, loaded);
    view.SetScrollPos(periodScroll);
    view.Paint(dc, width, height);

    // A long range of any daily summaries (NaN and infinities too) at any zoom and shift, and
    // its readout anywhere.
    const int rangeDays = 1 + in.Take<std::uint16_t>() % 4000;
    // One value more than there are steps: 0 means the whole range, and k picks step k - 1.
    const int zoomStep = in.Take<std::uint8_t>() % (int(kZoomSteps.size()) + 1);
    const int rangeShift = in.Take<std::uint16_t>();
    LongRange range{MakeDate(2016, 1, 1), rangeDays,
                    std::vector<DaySummary>(std::size_t(rangeDays))};
    // Skips 1 to 256 days at a time, leaving default summaries as gaps between the filled days.
    for (int i = 0; i < rangeDays && !in.Empty(); i += 1 + in.Take<std::uint8_t>()) {
        DaySummary& d = range.days[std::size_t(i)];
        d.minutes = in.Take<std::uint16_t>() % 1441;
        // Braces evaluate the reads left to right. Nothing orders the values, so a minimum may
        // exceed its maximum.
        for (QuantitySummary* q : {&d.temperature, &d.humidity, &d.pressure, &d.seaLevelPressure})
            *q = QuantitySummary{in.Take<float>(), in.Take<float>(), in.Take<float>(), d.minutes};
    }
    LoadedReadings longRange;
    longRange.TakeLongRange(std::move(range), LongRangeStatus::Loaded);
    frame.m_dateMode = DateMode::LongRange;
    frame.m_firstDate = MakeDate(2016, 1, 1);
    frame.m_secondDate = frame.m_firstDate + std::chrono::days{rangeDays - 1};
    view.TakeReadings(frame, longRange);
    view.SetZoomLevel(zoomStep == 0 ? kWholeRange : kZoomSteps[std::size_t(zoomStep - 1)]);
    view.SetScrollPos(rangeShift);
    view.Paint(dc, width, height);
    // The point is independent of the client size, so it may lie outside the painted area.
    view.ReadoutAt(QPoint(in.Take<std::uint16_t>() % 4096, in.Take<std::uint16_t>() % 4096), width,
                   height);
    return 0;
}
