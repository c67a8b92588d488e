/*
 * Steps between zoom levels by searching the ascending kZoomSteps. The whole range has no fixed
 * place among them: StepZoom ranks it by the column width it gets in the current window, or by 0
 * where days share columns.
 */
#include "long_range_zoom.h"

#include <algorithm>
#include <cstdint>

bool IsZoomLevel(int zoom)
{
    return zoom == kWholeRange ||
           std::find(kZoomSteps.begin(), kZoomSteps.end(), zoom) != kZoomSteps.end();
}

int StepZoom(int zoom, int direction, int dayCount, int clientRight)
{
    // The whole range shows its days this wide; 0 when they share columns.
    const LongRangeColumns whole = WholeRangeColumns(dayCount, clientRight);
    const int wholeWidth = whole.spread > 0 ? 0 : whole.width;
    const int current = zoom == kWholeRange ? wholeWidth : zoom;
    if (direction > 0) {
        // With the whole range at 3 pixels a day, one step closer is 4; with shared columns it is
        // 1.
        const auto closer = std::upper_bound(kZoomSteps.begin(), kZoomSteps.end(), current);
        return closer == kZoomSteps.end() ? zoom : *closer;
    }
    if (direction < 0 && zoom != kWholeRange) {
        const auto back = std::lower_bound(kZoomSteps.begin(), kZoomSteps.end(), zoom);
        if (back == kZoomSteps.begin() || *(back - 1) <= wholeWidth)
            return kWholeRange;
        return *(back - 1);
    }
    return zoom;
}

int YearLabelStep(double pixelsPerYear, int labelWidth)
{
    // At 12 pixels a year, a 30-pixel label needs 32, so the step is 5.
    for (const int step : {1, 2, 5, 10})
        if (pixelsPerYear * step >= labelWidth + 2)
            return step;
    return 0;
}
