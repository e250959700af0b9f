// SPDX-License-Identifier: MIT
// Draws shapes before and after the library's transformations into an SVG file:
//   norvex_math_svg_example [output.svg]      (default: norvex_math_example.svg)
// Four panels, each with its own axes in library units, a caption with the calls that made
// the picture as a host writes them, and labelled coordinates. The library's y axis grows
// upward and SVG's downward, so every world point goes through its panel's mapping to screen.
// A label that would leave its panel, touch a drawn line or point, or come near another label
// makes the program fail, so the picture cannot silently regain text that collides.
#include <Norvex_Math/boundedcurve2d.h>
#include <Norvex_Math/brokenline2d.h>
#include <Norvex_Math/circle2d.h>
#include <Norvex_Math/geometry_functions.h>
#include <Norvex_Math/line2d.h>
#include <Norvex_Math/matrix3.h>
#include <Norvex_Math/point2d.h>
#include <Norvex_Math/rect2d.h>
#include <Norvex_Math/vector2d.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

const char* const kBefore = "#80868b";
const char* const kPolyline = "#1a73e8";
const char* const kCircle = "#e8710a";
const char* const kLine = "#188038";
const char* const kRects = "#a142f4";
const char* const kMarker = "#d93025";
const char* const kText = "#202124";

// Every panel shows world x in [0, 8] and y in [0, 7] at 45 pixels per unit.
constexpr double kWorldWidth = 8;
constexpr double kWorldHeight = 7;
constexpr double kPixelsPerUnit = 45;
constexpr double kCellWidth = 460;
constexpr double kCellHeight = 480;
constexpr double kCaptionHeight = 117;
constexpr double kAxisMargin = 34;
constexpr double kMargin = 16;
constexpr double kLegendWidth = 250;
constexpr double kWidth = kMargin + 2 * kCellWidth + kLegendWidth;
constexpr double kHeight = kMargin + 2 * kCellHeight;

// Fixed notation, so the file is the same on every run and every compiler.
std::string num(double v, int digits = 3)
{
    std::ostringstream out;
    out << std::fixed << std::setprecision(digits) << v;
    const std::string text = out.str();
    // A negative value that rounds to zero prints as "-0.000"; drop the sign.
    const bool negativeZero = text[0] == '-' && text.find_first_not_of("-0.") == std::string::npos;
    return negativeZero ? text.substr(1) : text;
}

// A coordinate pair as a label: "(4.5, 3)" rather than "(4.500, 3.000)".
std::string coordinates(const Point2D& p)
{
    const auto shortest = [](double v) {
        std::string text = num(v, 3);
        while (text.back() == '0') {
            text.pop_back();
        }
        if (text.back() == '.') {
            text.pop_back();
        }
        return text;
    };
    return "(" + shortest(p.x) + ", " + shortest(p.y) + ")";
}

std::string escaped(const std::string& text)
{
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '&':
            out += "&amp;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

enum class Anchor { start, middle, end };

// A screen rectangle: a label's estimated extent, or a dot.
struct Box {
    double left;
    double top;
    double right;
    double bottom;

    [[nodiscard]] bool contains(const Point2D& s, double clearance) const
    {
        return s.x >= left - clearance && s.x <= right + clearance && s.y >= top - clearance &&
               s.y <= bottom + clearance;
    }
    [[nodiscard]] bool near(const Box& other, double clearance) const
    {
        return left - clearance <= other.right && other.left <= right + clearance &&
               top - clearance <= other.bottom && other.top <= bottom + clearance;
    }
};

// Pixels kept free around a label: from a line or point, and from another label.
constexpr double kLineClearance = 3;
constexpr double kLabelClearance = 6;

// One panel: a caption and a plot with axes; world points map into the plot.
class Panel {
public:
    Panel(std::ostringstream& out, int column, int row)
        : out_(out), left_(kMargin + column * kCellWidth), top_(kMargin + row * kCellHeight),
          plotLeft_(left_ + kAxisMargin), plotTop_(top_ + kCaptionHeight)
    {
    }

    Point2D screen(const Point2D& world) const
    {
        return Point2D{plotLeft_ + world.x * kPixelsPerUnit,
                       plotTop_ + (kWorldHeight - world.y) * kPixelsPerUnit};
    }

    // The title in bold, then each call on a line of its own in monospace.
    void caption(const std::string& title, const std::vector<std::string>& code)
    {
        textAt(Point2D{left_, top_ + 16}, title, 15, "bold", false, Anchor::start);
        double y = top_ + 38;
        for (const std::string& line : code) {
            textAt(Point2D{left_, y}, line, 13, "", true, Anchor::start);
            y += 17;
        }
    }

    // A unit grid, the axes along the bottom and left edges, a tick at each unit and its value.
    void axes()
    {
        drawingAxes_ = true;
        for (int i = 0; i <= static_cast<int>(kWorldWidth); ++i) {
            line(Point2D{double(i), 0}, Point2D{double(i), kWorldHeight}, "#e8eaed", 1);
        }
        for (int i = 0; i <= static_cast<int>(kWorldHeight); ++i) {
            line(Point2D{0, double(i)}, Point2D{kWorldWidth, double(i)}, "#e8eaed", 1);
        }
        line(Point2D{0, 0}, Point2D{kWorldWidth, 0}, "#5f6368", 1.2);
        line(Point2D{0, 0}, Point2D{0, kWorldHeight}, "#5f6368", 1.2);
        for (int i = 0; i <= static_cast<int>(kWorldWidth); ++i) {
            const Point2D s = screen(Point2D{double(i), 0});
            raw("<line x1=\"" + num(s.x) + "\" y1=\"" + num(s.y) + "\" x2=\"" + num(s.x) +
                "\" y2=\"" + num(s.y + 5) + "\" stroke=\"#5f6368\" stroke-width=\"1.2\"/>");
            textAt(Point2D{s.x, s.y + 18}, std::to_string(i), 11, "", false, Anchor::middle);
        }
        for (int i = 0; i <= static_cast<int>(kWorldHeight); ++i) {
            const Point2D s = screen(Point2D{0, double(i)});
            raw("<line x1=\"" + num(s.x - 5) + "\" y1=\"" + num(s.y) + "\" x2=\"" + num(s.x) +
                "\" y2=\"" + num(s.y) + "\" stroke=\"#5f6368\" stroke-width=\"1.2\"/>");
            textAt(Point2D{s.x - 8, s.y + 4}, std::to_string(i), 11, "", false, Anchor::end);
        }
        const Point2D xEnd = screen(Point2D{kWorldWidth, 0});
        textAt(Point2D{xEnd.x + 6, xEnd.y + 4}, "x", 12, "italic", false, Anchor::start);
        const Point2D yEnd = screen(Point2D{0, kWorldHeight});
        textAt(Point2D{yEnd.x - 4, yEnd.y - 8}, "y", 12, "italic", false, Anchor::middle);
        drawingAxes_ = false;
    }

    void line(const Point2D& a, const Point2D& b, const char* colour, double width,
              bool dashed = false)
    {
        polyline({a, b}, colour, width, dashed, false);
    }

    void polyline(const std::vector<Point2D>& points, const char* colour, double width, bool dashed,
                  bool closed)
    {
        if (!drawingAxes_) {
            for (std::size_t i = 0; i + 1 < points.size(); ++i) {
                segments_.push_back({screen(points[i]), screen(points[i + 1])});
            }
            if (closed && points.size() > 2) {
                segments_.push_back({screen(points.back()), screen(points.front())});
            }
        }
        std::string list;
        for (const Point2D& p : points) {
            const Point2D s = screen(p);
            list += num(s.x) + "," + num(s.y) + " ";
        }
        raw(std::string("<") + (closed ? "polygon" : "polyline") + " points=\"" + list +
            "\" fill=\"none\" stroke=\"" + colour + "\" stroke-width=\"" + num(width) + "\"" +
            (dashed ? " stroke-dasharray=\"6 4\"" : "") + " stroke-linejoin=\"round\"/>");
    }

    void rect(const Rect2D& r, const char* colour)
    {
        const Point2D topLeft = screen(r.topLeft());
        const Point2D bottomRight = screen(r.bottomRight());
        const Point2D topRight{bottomRight.x, topLeft.y};
        const Point2D bottomLeft{topLeft.x, bottomRight.y};
        segments_.push_back({topLeft, topRight});
        segments_.push_back({topRight, bottomRight});
        segments_.push_back({bottomRight, bottomLeft});
        segments_.push_back({bottomLeft, topLeft});
        raw("<rect x=\"" + num(topLeft.x) + "\" y=\"" + num(topLeft.y) + "\" width=\"" +
            num(bottomRight.x - topLeft.x) + "\" height=\"" + num(bottomRight.y - topLeft.y) +
            "\" fill=\"" + colour + "\" fill-opacity=\"0.18\" stroke=\"" + colour +
            "\" stroke-width=\"2\"/>");
    }

    void dot(const Point2D& p, const char* colour, double radius = 4)
    {
        const Point2D s = screen(p);
        dots_.push_back(Box{s.x - radius, s.y - radius, s.x + radius, s.y + radius});
        raw("<circle cx=\"" + num(s.x) + "\" cy=\"" + num(s.y) + "\" r=\"" + num(radius) +
            "\" fill=\"" + colour + "\"/>");
    }

    // The mark of an anchor: the point a scale or rotate keeps fixed.
    void cross(const Point2D& p, const char* colour)
    {
        const Point2D s = screen(p);
        crossAt(out_, s, colour);
        const double h = 7;
        segments_.push_back({Point2D{s.x - h, s.y - h}, Point2D{s.x + h, s.y + h}});
        segments_.push_back({Point2D{s.x - h, s.y + h}, Point2D{s.x + h, s.y - h}});
    }

    // The mark of a computed centre.
    void diamond(const Point2D& p, const char* colour)
    {
        const Point2D s = screen(p);
        diamondAt(out_, s, colour);
        dots_.push_back(Box{s.x - 7, s.y - 7, s.x + 7, s.y + 7});
    }

    // A label beside a world point, offset in pixels (positive dy is down the screen).
    void label(const Point2D& at, double dx, double dy, const std::string& text,
               Anchor anchor = Anchor::start, const char* colour = kText)
    {
        const Point2D s = screen(at);
        labels_.push_back(
            {text, textAt(Point2D{s.x + dx, s.y + dy}, text, 12, "", false, anchor, colour)});
    }

    // Every label inside the plot, clear of every line and point drawn in it and of every other
    // label. The estimate of a text's extent is generous, so a label that passes is clear on
    // screen.
    void checkLabels() const
    {
        const Box plot{plotLeft_, plotTop_, plotLeft_ + kWorldWidth * kPixelsPerUnit,
                       plotTop_ + kWorldHeight * kPixelsPerUnit};
        for (std::size_t i = 0; i < labels_.size(); ++i) {
            const Box& box = labels_[i].second;
            if (box.left < plot.left || box.right > plot.right || box.top < plot.top ||
                box.bottom > plot.bottom) {
                throw std::runtime_error("label outside the plot: " + labels_[i].first);
            }
            for (const auto& [a, b] : segments_) {
                const double length = std::hypot(b.x - a.x, b.y - a.y);
                const int steps = std::max(1, static_cast<int>(std::ceil(length)));
                for (int k = 0; k <= steps; ++k) {
                    const double t = static_cast<double>(k) / steps;
                    if (box.contains(Point2D{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t},
                                     kLineClearance)) {
                        throw std::runtime_error("label on a line: " + labels_[i].first);
                    }
                }
            }
            for (const Box& dot : dots_) {
                if (box.near(dot, kLineClearance)) {
                    throw std::runtime_error("label on a point: " + labels_[i].first);
                }
            }
            for (std::size_t j = i + 1; j < labels_.size(); ++j) {
                if (box.near(labels_[j].second, kLabelClearance)) {
                    throw std::runtime_error("labels too close: " + labels_[i].first + " and " +
                                             labels_[j].first);
                }
            }
        }
    }

    static void crossAt(std::ostringstream& out, const Point2D& s, const char* colour)
    {
        const double h = 7;
        out << "  <path d=\"M" << num(s.x - h) << "," << num(s.y - h) << " L" << num(s.x + h) << ","
            << num(s.y + h) << " M" << num(s.x - h) << "," << num(s.y + h) << " L" << num(s.x + h)
            << "," << num(s.y - h) << "\" stroke=\"" << colour << "\" stroke-width=\"2.5\"/>\n";
    }

    static void diamondAt(std::ostringstream& out, const Point2D& s, const char* colour)
    {
        const double h = 7;
        out << "  <path d=\"M" << num(s.x) << "," << num(s.y - h) << " L" << num(s.x + h) << ","
            << num(s.y) << " L" << num(s.x) << "," << num(s.y + h) << " L" << num(s.x - h) << ","
            << num(s.y) << " Z\" fill=\"" << colour << "\"/>\n";
    }

private:
    void raw(const std::string& element)
    {
        out_ << "  " << element << "\n";
    }

    // Text at a screen position (the baseline's start, middle or end). Its extent is estimated
    // from the font size (sans-serif about 0.6 em a character on average, monospace 0.6 em
    // exactly; 0.8 em above the baseline, 0.25 below) and must lie inside the panel's cell.
    Box textAt(const Point2D& s, const std::string& text, int size, const std::string& style,
               bool monospace, Anchor anchor, const char* colour = kText)
    {
        const double width = 0.6 * size * static_cast<double>(text.size());
        const double start = anchor == Anchor::start    ? s.x
                             : anchor == Anchor::middle ? s.x - width / 2
                                                        : s.x - width;
        if (start < left_ - 2 || start + width > left_ + kCellWidth - 8 || s.y - size < top_ ||
            s.y > top_ + kCellHeight - 4) {
            throw std::runtime_error("label outside its panel: " + text);
        }
        out_ << "  <text x=\"" << num(s.x) << "\" y=\"" << num(s.y) << "\" font-size=\"" << size
             << "\" fill=\"" << colour << "\""
             << (anchor == Anchor::middle ? " text-anchor=\"middle\""
                 : anchor == Anchor::end  ? " text-anchor=\"end\""
                                          : "")
             << (monospace ? " font-family=\"monospace\"" : "")
             << (style == "bold"     ? " font-weight=\"bold\""
                 : style == "italic" ? " font-style=\"italic\""
                                     : "")
             << ">" << escaped(text) << "</text>\n";
        return Box{start, s.y - 0.8 * size, start + width, s.y + 0.25 * size};
    }

    std::ostringstream& out_;
    double left_;
    double top_;
    double plotLeft_;
    double plotTop_;
    bool drawingAxes_ = false;
    std::vector<std::pair<Point2D, Point2D>> segments_;
    std::vector<Box> dots_;
    std::vector<std::pair<std::string, Box>> labels_;
};

std::vector<Point2D> sample(const ICurve2D& curve, double from, double to, int steps)
{
    std::vector<Point2D> points;
    for (int i = 0; i <= steps; ++i) {
        points.push_back(curve.getPoint(from + (to - from) * i / steps));
    }
    return points;
}

// A polyline scaled by 1.5 and then turned by 30 degrees, both about its bounding-box centre.
void drawPolyline(Panel& panel)
{
    BrokenLine2D polyline({Point2D{2, 2.4}, Point2D{4.5, 2.4}, Point2D{4.5, 1.8}, Point2D{6, 3},
                           Point2D{4.5, 4.2}, Point2D{4.5, 3.6}, Point2D{2, 3.6}});
    const std::vector<Point2D> before = polyline.getPoints();
    const Point2D centre = polyline.center();
    polyline.scale(1.5, 1.5);
    polyline.rotate(degreesToRadians(30));

    panel.caption("BrokenLine2D, about its bounding-box centre",
                  {"polyline.scale(1.5, 1.5);", "polyline.rotate(degreesToRadians(30));",
                   "// both about polyline.center(), " + coordinates(centre)});
    panel.axes();
    panel.polyline(before, kBefore, 1.6, true, true);
    panel.polyline(polyline.getPoints(), kPolyline, 2.8, false, true);
    panel.cross(centre, kMarker);
    // The centre's coordinates are in the caption: inside the arrows there is room for a word.
    panel.label(centre, -12, 4, "centre", Anchor::end, kMarker);
    const Point2D tip = polyline.getPoints()[3];
    panel.dot(tip, kPolyline);
    panel.label(tip, 4, -26, "tip " + coordinates(tip), Anchor::end, kPolyline);
    panel.label(before[3], 8, 14, coordinates(before[3]), Anchor::start, kBefore);
}

// A circle moved by (2, -1), then scaled by 1.6 about its new centre.
void drawCircle(Panel& panel)
{
    const Point2D oldCentre{3, 4.2};
    Circle2D circle(oldCentre, 1.2);
    const std::vector<Point2D> before = sample(circle, 0, 6.283185307179586, 72);
    circle.move(Vector2D{2, -1});
    circle.scale(1.6, 1.6);
    // The centre is halfway between the points at angles 0 and pi.
    const Point2D left = circle.getPoint(3.141592653589793);
    const Point2D centre = left + (circle.getPoint(0) - left) * 0.5;

    const double radius = distance(centre, circle.getPoint(0));
    panel.caption("Circle2D, scaled about its centre",
                  {"circle.move(Vector2D{2, -1});", "circle.scale(1.6, 1.6);",
                   "// radius 1.2 becomes " + num(radius, 2)});
    panel.axes();
    panel.polyline(before, kBefore, 1.6, true, true);
    panel.dot(oldCentre, kBefore);
    // Above the old circle: inside it, the new circle crosses where the label would stand.
    panel.label(Point2D{oldCentre.x, oldCentre.y + 1.2}, 0, -8, "centre " + coordinates(oldCentre),
                Anchor::middle, kBefore);
    panel.polyline(sample(circle, 0, 6.283185307179586, 96), kCircle, 2.8, false, true);
    panel.cross(centre, kMarker);
    panel.label(centre, 12, 22, coordinates(centre), Anchor::start, kMarker);
    const Point2D rim = circle.getPoint(0);
    panel.line(centre, rim, kCircle, 1.2, true);
    panel.dot(rim, kCircle);
    panel.label(Point2D{(centre.x + rim.x) / 2, centre.y}, 0, -8, "r = " + num(radius, 2),
                Anchor::middle, kCircle);
}

// A line turned by 40 degrees about its point through a bounded curve that shares it, the
// piece t in [-1, 4.5], and a point's distance from the line with the foot of the perpendicular.
void drawLine(Panel& panel)
{
    const Point2D anchor{1.5, 1.5};
    const auto line = std::make_shared<Line2D>(anchor, Vector2D{1, 0});
    BoundedCurve2D piece(line, -1, 4.5);
    const std::vector<Point2D> before = sample(*line, -1.5, 6.5, 1);
    piece.rotate(degreesToRadians(40)); // forwarded to the shared line
    const Point2D p{6.5, 1.5};
    const double d = distance(p, *line);

    panel.caption("Line2D shared by a BoundedCurve2D",
                  {"BoundedCurve2D piece(line, -1, 4.5);", "piece.rotate(degreesToRadians(40));",
                   "// turned the piece and the line it shares",
                   "distance(p, *line); // " + num(d)});
    panel.axes();
    panel.polyline(before, kBefore, 1.6, true, false);
    panel.polyline(sample(*line, -1.8, 7, 1), kLine, 1.6, true, false);
    const Point2D first = piece.getPoint(piece.getMinT());
    const Point2D last = piece.getPoint(piece.getMaxT());
    panel.line(first, last, kLine, 3.2);
    panel.dot(first, kLine);
    panel.dot(last, kLine);
    panel.label(first, 6, 18, "t = -1", Anchor::start, kLine);
    panel.label(last, -10, -4, "t = 4.5", Anchor::end, kLine);
    panel.cross(anchor, kMarker);
    panel.label(anchor, 4, 22, "point " + coordinates(anchor), Anchor::start, kMarker);

    const Point2D origin = line->getPoint(0);
    const Vector2D direction = line->getPoint(1) - origin;
    const Point2D foot = line->getPoint((p - origin).dotProduct(direction));
    panel.line(p, foot, kMarker, 1.6, true);
    panel.dot(p, kMarker);
    panel.dot(foot, kMarker, 3);
    panel.label(p, -6, 20, "p " + coordinates(p), Anchor::middle, kMarker);
    panel.label(Point2D{(p.x + foot.x) / 2, (p.y + foot.y) / 2}, 16, 0, "d = " + num(d),
                Anchor::start, kMarker);
}

// Three rectangles, their own centres, and the area-weighted centre of all three.
void drawRectangles(Panel& panel)
{
    const std::vector<Rect2D> rects{Rect2D(Point2D{0.5, 0.5}, Point2D{4.5, 3.5}),
                                    Rect2D(Point2D{4.5, 3.5}, Point2D{7.5, 6.5}),
                                    Rect2D(Point2D{1, 4.5}, Point2D{2, 6.5})};
    const Point2D centre = calculateCompositeCenter(rects);

    panel.caption("Rect2D, weighted by area", {"Point2D centre = calculateCompositeCenter(rects);",
                                               "// " + coordinates(centre)});
    panel.axes();
    for (const Rect2D& r : rects) {
        panel.rect(r, kRects);
        panel.dot(r.center(), kRects);
        // Below the centre where the label fits across the rectangle, else beside it.
        const double widthInPixels = (r.right() - r.left()) * kPixelsPerUnit;
        if (widthInPixels > 80) {
            panel.label(r.center(), 0, 18, coordinates(r.center()), Anchor::middle, kRects);
        } else {
            panel.label(r.center(), widthInPixels / 2 + 6, 4, coordinates(r.center()),
                        Anchor::start, kRects);
        }
    }
    panel.diamond(centre, kMarker);
    panel.label(centre, -12, -12, coordinates(centre), Anchor::end, kMarker);
}

void drawLegend(std::ostringstream& out)
{
    const double x = kMargin + 2 * kCellWidth;
    double y = kMargin + 16;
    const auto text = [&out](double tx, double ty, const std::string& content, int size,
                             bool bold = false) {
        out << "  <text x=\"" << num(tx) << "\" y=\"" << num(ty) << "\" font-size=\"" << size
            << "\" fill=\"" << kText << "\"" << (bold ? " font-weight=\"bold\"" : "") << ">"
            << escaped(content) << "</text>\n";
    };
    const auto entry = [&](const char* colour, bool dashed, double width,
                           const std::string& meaning) {
        y += 26;
        out << "  <line x1=\"" << num(x) << "\" y1=\"" << num(y - 4) << "\" x2=\"" << num(x + 30)
            << "\" y2=\"" << num(y - 4) << "\" stroke=\"" << colour << "\" stroke-width=\""
            << num(width) << "\"" << (dashed ? " stroke-dasharray=\"6 4\"" : "") << "/>\n";
        text(x + 40, y, meaning, 13);
    };
    text(x, y, "Legend", 15, true);
    entry(kBefore, true, 1.6, "before the calls");
    entry(kPolyline, false, 2.8, "polyline after");
    entry(kCircle, false, 2.8, "circle after");
    entry(kLine, true, 1.6, "rotated line");
    entry(kLine, false, 3.2, "bounded piece");
    entry(kMarker, true, 1.6, "p to the line");
    y += 26;
    Panel::crossAt(out, Point2D{x + 15, y - 4}, kMarker);
    text(x + 40, y, "anchor of scale or rotate", 13);
    y += 26;
    Panel::diamondAt(out, Point2D{x + 15, y - 4}, kMarker);
    text(x + 40, y, "composite centre", 13);
    y += 26;
    out << "  <circle cx=\"" << num(x + 15) << "\" cy=\"" << num(y - 4) << "\" r=\"4\" fill=\""
        << kText << "\"/>\n";
    text(x + 40, y, "point, in the colour of", 13);
    y += 17;
    text(x + 40, y, "its shape", 13);
    y += 34;
    text(x, y, "Library units, y up;", 12);
    text(x, y + 17, "angles counter-clockwise.", 12);
}

} // namespace

int main(int argc, char** argv)
{
    const std::string path = argc > 1 ? argv[1] : "norvex_math_example.svg";
    std::ostringstream body;
    try {
        Panel polyline(body, 0, 0);
        drawPolyline(polyline);
        Panel circle(body, 1, 0);
        drawCircle(circle);
        Panel line(body, 0, 1);
        drawLine(line);
        Panel rects(body, 1, 1);
        drawRectangles(rects);
        for (const Panel* panel : {&polyline, &circle, &line, &rects}) {
            panel->checkLabels();
        }
        drawLegend(body);
    } catch (const std::exception& e) {
        std::cerr << e.what() << '\n';
        return 1;
    }

    std::ofstream file(path);
    file << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << num(kWidth) << "\" height=\""
         << num(kHeight) << "\" viewBox=\"0 0 " << num(kWidth) << " " << num(kHeight)
         << "\" font-family=\"sans-serif\">\n"
         << "  <rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n"
         << body.str() << "</svg>\n";
    if (!file) {
        std::cerr << "cannot write " << path << '\n';
        return 1;
    }
    std::cout << "wrote " << path << '\n';
    return 0;
}
