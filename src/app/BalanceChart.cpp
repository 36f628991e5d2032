/*
 * Draws one fixed-size chart in memory with cairo and writes it out as a PNG. DrawBalanceChart
 * derives a single ChartScale from the levels and hands it to the drawing steps, so bars, line and
 * axis marks agree on where a value lies. Each step sets its own colour and, where it strokes, its
 * line width on the shared context, while the font face is chosen once before the first text. The
 * steps paint over one another, so their order decides what stays visible.
 */
#include "app/BalanceChart.h"

#include "app/BalanceTables.h"
#include "platform/files/WholeFileWriter.h"

#include <algorithm>
#include <cairo.h>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>

namespace roomfall {

namespace {

// Sizes are in pixels with y growing downwards. The plot area runs from x 80 to 880 and from y 60
// to 470, so it is 800 wide and 410 high; the margins hold the labels and titles.
constexpr int Width = 960;
constexpr int Height = 540;
constexpr double Left = 80.0;
constexpr double Right = Width - 80.0;
constexpr double Top = 60.0;
constexpr double Bottom = Height - 70.0;

struct SurfaceDeleter {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct ContextDeleter {
    void operator()(cairo_t* context) const { cairo_destroy(context); }
};

enum class Anchor { Left, Centre, Right };

// Draws text with its inked box, not its baseline, placed at (x, y): centred vertically on y, and
// starting, centred or ending at x by the anchor. The font size must be set before the measuring,
// since the extents depend on it.
void Text(cairo_t* context, double x, double y, const std::string& text, Anchor anchor, double size = 14.0) {
    cairo_set_font_size(context, size);
    cairo_text_extents_t extents;
    cairo_text_extents(context, text.c_str(), &extents);
    const double shift = anchor == Anchor::Left     ? 0.0
                         : anchor == Anchor::Centre ? extents.width / 2.0
                                                    : extents.width;
    // The bearings lead from the drawing origin to the corner of the ink. With a height of 10 and
    // a y bearing of -10 the baseline lands at y + 5, so the ink spans y - 5 to y + 5.
    cairo_move_to(context, x - shift - extents.x_bearing, y - extents.height / 2.0 - extents.y_bearing);
    cairo_show_text(context, text.c_str());
}

// Moves the origin to (x, y) and turns it a quarter anticlockwise, so the text reads upwards and
// is centred on that point. The save and restore keep the turn from reaching later drawing.
void VerticalText(cairo_t* context, double x, double y, const std::string& text) {
    cairo_save(context);
    cairo_translate(context, x, y);
    cairo_rotate(context, -M_PI / 2.0);
    Text(context, 0.0, 0.0, text, Anchor::Centre, 15.0);
    cairo_restore(context);
}

// A round step for an axis from 0 to `top` with about five marks.
double AxisStep(double top) {
    const double raw = top / 5.0;
    // The largest power of ten not above the raw step. The logarithm needs a top above 0, which
    // ScaleFor ensures by starting from one minute.
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    // The first factor that reaches the raw step wins. A top of 13.2 gives a raw step of 2.64 and
    // a magnitude of 1, so 2.5 is too small and the step is 5.
    for (double factor : {1.0, 2.0, 2.5, 5.0}) {
        if (raw <= factor * magnitude) {
            return factor * magnitude;
        }
    }
    return 10.0 * magnitude;
}

// Where the chart puts a win rate, a number of minutes and a level's slot.
struct ChartScale {
    double TopMinutes;
    double MinuteStep;
    double Slot;

    // A share is 0 to 1, not a percentage: 0 lies on the bottom edge, 1 on the top edge, and 0.5
    // at 470 - 205 = 265.
    double RateY(double share) const { return Bottom - share * (Bottom - Top); }
    double MinutesY(double minutes) const { return Bottom - minutes / TopMinutes * (Bottom - Top); }
    // The half puts the result in the middle of the slot. With ten levels a slot is 80 wide, so
    // index 0 lies at 120 and index 9 at 840.
    double SlotX(std::size_t index) const { return Left + Slot * (static_cast<double>(index) + 0.5); }
};

// The minutes' axis reaches a round mark a tenth above the longest median; one slot per level.
ChartScale ScaleFor(const std::vector<LevelSummary>& levels) {
    // Starting at one minute keeps the axis usable when no level has a median or when the medians
    // are very short.
    double topMinutes = 1.0;
    for (const LevelSummary& level : levels) {
        if (!std::isnan(level.MedianSeconds)) {
            topMinutes = std::max(topMinutes, level.MedianSeconds / 60.0);
        }
    }
    const double minuteStep = AxisStep(topMinutes * 1.1);
    // Rounds up to a whole number of steps so that the top edge carries a mark. A longest median
    // of 12 minutes gives 13.2, a step of 5 and a top of 15.
    topMinutes = std::ceil(topMinutes * 1.1 / minuteStep) * minuteStep;
    // Counting at least one level avoids a division by zero for an empty list.
    return {topMinutes, minuteStep, (Right - Left) / std::max<std::size_t>(1, levels.size())};
}

// Grid and the win rate's axis on the left, the minutes' axis on the right.
void DrawAxes(cairo_t* context, const ChartScale& scale) {
    cairo_set_line_width(context, 1.0);
    for (int percent = 0; percent <= 100; percent += 20) {
        const double y = scale.RateY(percent / 100.0);
        cairo_set_source_rgb(context, 0.88, 0.88, 0.88);
        cairo_move_to(context, Left, y);
        cairo_line_to(context, Right, y);
        cairo_stroke(context);
        cairo_set_source_rgb(context, 0.15, 0.35, 0.65);
        Text(context, Left - 8.0, y, std::to_string(percent) + " %", Anchor::Right);
    }
    cairo_set_source_rgb(context, 0.8, 0.35, 0.1);
    // The small tolerance keeps the topmost mark when repeated adding leaves the sum slightly
    // above the top.
    for (double minutes = 0.0; minutes <= scale.TopMinutes + 1e-9; minutes += scale.MinuteStep) {
        Text(context, Right + 8.0, scale.MinutesY(minutes), NumberText(minutes, 1), Anchor::Left);
    }
}

// Win rate bars with their intervals, and each level's number below its bar.
void DrawWinBars(cairo_t* context, const ChartScale& scale, const std::vector<LevelSummary>& levels) {
    for (std::size_t index = 0; index < levels.size(); ++index) {
        const LevelSummary& level = levels[index];
        const double x = scale.SlotX(index);
        // Bars take up to 60 % of their slot and stop growing at 60 pixels. Ten levels give a half
        // width of 24; with eight or fewer the limit of 30 applies.
        const double half = std::min(30.0, scale.Slot * 0.3);
        cairo_set_source_rgb(context, 0.45, 0.62, 0.85);
        cairo_rectangle(context, x - half, scale.RateY(level.WinRate), 2.0 * half,
                        Bottom - scale.RateY(level.WinRate));
        cairo_fill(context);
        cairo_set_source_rgb(context, 0.05, 0.15, 0.35);
        cairo_set_line_width(context, 1.5);
        const double low = scale.RateY(level.WinInterval.Low);
        const double high = scale.RateY(level.WinInterval.High);
        // The vertical line and both caps are gathered into one path and drawn by the single
        // stroke below.
        cairo_move_to(context, x, low);
        cairo_line_to(context, x, high);
        cairo_move_to(context, x - half / 2.0, low);
        cairo_line_to(context, x + half / 2.0, low);
        cairo_move_to(context, x - half / 2.0, high);
        cairo_line_to(context, x + half / 2.0, high);
        cairo_stroke(context);
        cairo_set_source_rgb(context, 0.1, 0.1, 0.1);
        Text(context, x, Bottom + 14.0, std::to_string(level.Level), Anchor::Centre);
    }
}

// Median minutes as a line with points; a level with no ended run breaks it.
void DrawMedianLine(cairo_t* context, const ChartScale& scale, const std::vector<LevelSummary>& levels) {
    cairo_set_source_rgb(context, 0.8, 0.35, 0.1);
    cairo_set_line_width(context, 2.5);
    bool drawing = false;
    for (std::size_t index = 0; index < levels.size(); ++index) {
        const double seconds = levels[index].MedianSeconds;
        if (std::isnan(seconds)) {
            // The next level with a median then starts a new piece with a move, so no line crosses
            // the gap.
            drawing = false;
            continue;
        }
        const double x = scale.SlotX(index);
        const double y = scale.MinutesY(seconds / 60.0);
        drawing ? cairo_line_to(context, x, y) : cairo_move_to(context, x, y);
        drawing = true;
    }
    cairo_stroke(context);
    // The dots come in a second pass so that they lie on top of the line. They also show a level
    // between two gaps, whose lone move strokes nothing.
    for (std::size_t index = 0; index < levels.size(); ++index) {
        if (!std::isnan(levels[index].MedianSeconds)) {
            cairo_arc(context, scale.SlotX(index), scale.MinutesY(levels[index].MedianSeconds / 60.0), 4.5,
                      0.0, 2.0 * M_PI);
            // Filling clears the path, so the next arc is not joined to this one by a line.
            cairo_fill(context);
        }
    }
}

// Frame, axis titles and the title.
void DrawFrameAndTitles(cairo_t* context) {
    cairo_set_source_rgb(context, 0.2, 0.2, 0.2);
    cairo_set_line_width(context, 1.0);
    cairo_rectangle(context, Left, Top, Right - Left, Bottom - Top);
    cairo_stroke(context);
    Text(context, (Left + Right) / 2.0, Bottom + 40.0, "Level", Anchor::Centre, 15.0);
    cairo_set_source_rgb(context, 0.15, 0.35, 0.65);
    VerticalText(context, 22.0, (Top + Bottom) / 2.0, "Win rate (bars, 95 % interval)");
    cairo_set_source_rgb(context, 0.8, 0.35, 0.1);
    VerticalText(context, Width - 22.0, (Top + Bottom) / 2.0, "Median time of ended runs (line, minutes)");
    cairo_set_source_rgb(context, 0.1, 0.1, 0.1);
    Text(context, Width / 2.0, 28.0, "Autopilot win rate and time per level", Anchor::Centre, 18.0);
}

void WritePng(cairo_surface_t* surface, const std::filesystem::path& path) {
    std::string png;
    // Cairo calls this with successive pieces of the PNG. It captures nothing, so that it converts
    // to a plain function pointer, and the string arrives through `closure`.
    const auto append = [](void* closure, const unsigned char* data, unsigned int length) {
        static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
        return CAIRO_STATUS_SUCCESS;
    };
    // The picture is encoded wholly in memory first, so a failed encoding throws before anything
    // is written at `path`. An error the surface already holds is reported here too.
    if (cairo_surface_write_to_png_stream(surface, append, &png) != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error("cannot draw the chart for " + path.string());
    }
    WriteWholeFile(path, png);
}

} // namespace

void DrawBalanceChart(const std::filesystem::path& path, const std::vector<LevelSummary>& levels) {
    std::unique_ptr<cairo_surface_t, SurfaceDeleter> surface(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, Width, Height));
    std::unique_ptr<cairo_t, ContextDeleter> owned(cairo_create(surface.get()));
    cairo_t* context = owned.get();
    cairo_select_font_face(context, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    // A new ARGB surface is fully transparent, so it is painted white before anything else.
    cairo_set_source_rgb(context, 1.0, 1.0, 1.0);
    cairo_paint(context);

    const ChartScale scale = ScaleFor(levels);
    // The grid goes first so that bars cover it, the median line lies over the bars, and the frame
    // is drawn last over the edges of the plot.
    DrawAxes(context, scale);
    DrawWinBars(context, scale, levels);
    DrawMedianLine(context, scale, levels);
    DrawFrameAndTitles(context);
    WritePng(surface.get(), path);
}

} // namespace roomfall
