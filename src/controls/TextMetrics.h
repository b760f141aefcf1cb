// The kit's line height: lines of text are set as far apart as the design's platform sets them,
// from the font's own Windows metrics (the OS/2 table's usWinAscent and usWinDescent), each
// scaled to the pixel size and rounded to whole pixels. Tahoma at 8 points and 96 dpi (11
// pixels) gives 13. Standard library only; the HTML label reads the font tables and calls it.
#pragma once

namespace hovlo {

// Line height in pixels; 0 when the metrics are unusable (then the font's own spacing applies).
int WindowsLineHeight(int winAscent, int winDescent, int unitsPerEm, double pixelSize);

} // namespace hovlo
