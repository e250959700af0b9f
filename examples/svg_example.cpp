// Draws shapes before and after the library's transformations into an SVG file:
//   norvex_math_svg_example [output.svg]      (default: norvex_math_example.svg)
// The library's y axis grows upward and SVG's downward, so the shapes are drawn in world
// coordinates inside one group whose transform flips y; only the text is placed in screen
// coordinates, where it reads the right way up.
#include <Norvex_Math/boundedcurve2d.h>
#include <Norvex_Math/brokenline2d.h>
#include <Norvex_Math/circle2d.h>
#include <Norvex_Math/geometry_functions.h>
#include <Norvex_Math/line2d.h>
#include <Norvex_Math/matrix3.h>
#include <Norvex_Math/point2d.h>
#include <Norvex_Math/rect2d.h>
#include <Norvex_Math/vector2d.h>

#include <fstream>
#include <iomanip>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// World window shown, in library units, and pixels per unit.
constexpr double kMinX = -0.5;
constexpr double kMaxX = 26.5;
constexpr double kMinY = -1.6;
constexpr double kMaxY = 16.0;
constexpr double kScale = 40;
constexpr double kWidth = (kMaxX - kMinX) * kScale;
constexpr double kHeight = (kMaxY - kMinY) * kScale;

const char* const kBefore = "#9aa0a6";
const char* const kPolyline = "#1a73e8";
const char* const kCircle = "#e8710a";
const char* const kLine = "#188038";
const char* const kRects = "#a142f4";
const char* const kMarker = "#d93025";

// Fixed notation, so the file is the same on every run and every compiler.
std::string num(double v)
{
    std::ostringstream out;
    out << std::fixed << std::setprecision(3) << v;
    std::string text = out.str();
    return text == "-0.000" ? "0.000" : text;
}

std::string pointList(const std::vector<Point2D>& points)
{
    std::string text;
    for (const Point2D& p : points) {
        text += num(p.x) + "," + num(p.y) + " ";
    }
    return text;
}

// Screen position of a world point, for text outside the flipped group.
Point2D screen(const Point2D& p)
{
    return Point2D{(p.x - kMinX) * kScale, (kMaxY - p.y) * kScale};
}

class Svg {
public:
    // Stroke widths are in world units: 0.05 is 2 pixels.
    void polyline(const std::vector<Point2D>& points, const char* colour, bool before,
                  bool closed = false)
    {
        shapes_ << "    <" << (closed ? "polygon" : "polyline") << " points=\"" << pointList(points)
                << "\" fill=\"none\" stroke=\"" << colour << "\" stroke-width=\""
                << (before ? "0.04" : "0.07") << "\""
                << (before ? " stroke-dasharray=\"0.15 0.1\"" : "") << "/>\n";
    }
    void gridLine(const Point2D& a, const Point2D& b)
    {
        shapes_ << "    <line x1=\"" << num(a.x) << "\" y1=\"" << num(a.y) << "\" x2=\"" << num(b.x)
                << "\" y2=\"" << num(b.y) << "\" stroke=\"#e8eaed\" stroke-width=\"0.025\"/>\n";
    }
    void rect(const Rect2D& r, const char* colour)
    {
        shapes_ << "    <rect x=\"" << num(r.left()) << "\" y=\"" << num(r.bottom())
                << "\" width=\"" << num(r.right() - r.left()) << "\" height=\""
                << num(r.top() - r.bottom()) << "\" fill=\"" << colour
                << "\" fill-opacity=\"0.18\" stroke=\"" << colour << "\" stroke-width=\"0.05\"/>\n";
    }
    void dot(const Point2D& p, const char* colour, double radius = 0.12)
    {
        shapes_ << "    <circle cx=\"" << num(p.x) << "\" cy=\"" << num(p.y) << "\" r=\""
                << num(radius) << "\" fill=\"" << colour << "\"/>\n";
    }
    void cross(const Point2D& p, const char* colour)
    {
        const double s = 0.22;
        shapes_ << "    <path d=\"M" << num(p.x - s) << "," << num(p.y - s) << " L" << num(p.x + s)
                << "," << num(p.y + s) << " M" << num(p.x - s) << "," << num(p.y + s) << " L"
                << num(p.x + s) << "," << num(p.y - s) << "\" stroke=\"" << colour
                << "\" stroke-width=\"0.07\"/>\n";
    }
    // Text anchored at a world point, drawn in screen coordinates.
    void text(const Point2D& at, const std::string& content, int size = 14, bool bold = false)
    {
        const Point2D s = screen(at);
        text_ << "  <text x=\"" << num(s.x) << "\" y=\"" << num(s.y) << "\" font-size=\"" << size
              << "\"" << (bold ? " font-weight=\"bold\"" : "") << ">" << content << "</text>\n";
    }
    // A legend entry: a short sample of the style, then its meaning.
    void legend(const Point2D& at, const char* colour, bool before, const std::string& meaning)
    {
        polyline({at, at + Vector2D{0.8, 0}}, colour, before);
        text(at + Vector2D{1.1, -0.12}, meaning, 13);
    }

    bool write(const std::string& path) const
    {
        std::ofstream file(path);
        file << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
             << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << num(kWidth)
             << "\" height=\"" << num(kHeight) << "\" viewBox=\"0 0 " << num(kWidth) << " "
             << num(kHeight) << "\" font-family=\"sans-serif\">\n"
             << "  <rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n"
             << "  <!-- world coordinates, y up -->\n"
             << "  <g transform=\"translate(" << num(-kMinX * kScale) << " " << num(kMaxY * kScale)
             << ") scale(" << num(kScale) << " " << num(-kScale)
             << ")\" stroke-linejoin=\"round\">\n"
             << shapes_.str() << "  </g>\n"
             << text_.str() << "</svg>\n";
        return static_cast<bool>(file);
    }

private:
    std::ostringstream shapes_;
    std::ostringstream text_;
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
void drawPolyline(Svg& svg)
{
    BrokenLine2D arrow({Point2D{2.5, 10.4}, Point2D{5, 10.4}, Point2D{5, 9.8}, Point2D{6.5, 11},
                        Point2D{5, 12.2}, Point2D{5, 11.6}, Point2D{2.5, 11.6}});
    svg.polyline(arrow.getPoints(), kBefore, true, true);
    const Point2D c = arrow.center();
    arrow.scale(1.5, 1.5);
    arrow.rotate(degreesToRadians(30));
    svg.polyline(arrow.getPoints(), kPolyline, false, true);
    svg.cross(c, kMarker);
    svg.text(Point2D{0, 15.3}, "BrokenLine2D: scale(1.5, 1.5), rotate(30\u00b0)", 15, true);
    svg.text(Point2D{0, 14.7}, "about the bounding-box centre (" + num(c.x) + ", " + num(c.y) + ")",
             13);
}

// A circle moved by (2, -1) and scaled by 1.6 about its new centre.
void drawCircle(Svg& svg)
{
    Circle2D circle(Point2D{13.5, 11}, 1.2);
    svg.polyline(sample(circle, 0, 6.283185307179586, 72), kBefore, true, true);
    svg.dot(Point2D{13.5, 11}, kBefore, 0.08);
    circle.move(Vector2D{2, -1});
    circle.scale(1.6, 1.6);
    svg.polyline(sample(circle, 0, 6.283185307179586, 72), kCircle, false, true);
    svg.dot(Point2D{15.5, 10}, kCircle, 0.08);
    svg.text(Point2D{10, 15.3}, "Circle2D: move(2, -1), scale(1.6, 1.6)", 15, true);
    svg.text(Point2D{10, 14.7},
             "about its centre: radius 1.2 becomes " +
                 num(distance(Point2D{15.5, 10}, circle.getPoint(0))),
             13);
}

// A line turned by 40 degrees about its point, the piece t in [-1, 4.5] of it, and a point's
// distance from the line with the foot of the perpendicular.
void drawLine(Svg& svg)
{
    const auto line = std::make_shared<Line2D>(Point2D{1.5, 1.5}, Vector2D{1, 0});
    BoundedCurve2D piece(line, -1, 4.5);
    svg.polyline(sample(*line, -1.5, 7, 1), kBefore, true);
    piece.rotate(degreesToRadians(40)); // forwarded to the shared line
    svg.polyline(sample(*line, -1.5, 7, 1), kLine, true);
    svg.polyline(sample(piece, piece.getMinT(), piece.getMaxT(), 1), kLine, false);
    svg.dot(piece.getPoint(piece.getMinT()), kLine, 0.1);
    svg.dot(piece.getPoint(piece.getMaxT()), kLine, 0.1);

    const Point2D p{6.5, 1.5};
    const Point2D origin = line->getPoint(0);
    const Vector2D direction = line->getPoint(1) - origin;
    const Point2D foot = line->getPoint((p - origin).dotProduct(direction));
    svg.polyline({p, foot}, kMarker, true);
    svg.dot(p, kMarker);
    svg.dot(foot, kMarker, 0.07);
    svg.text(p + Vector2D{0.25, -0.7}, "distance = " + num(distance(p, *line)), 13);
    svg.text(Point2D{0, 7.55}, "Line2D: rotate(40\u00b0) about its point", 15, true);
    svg.text(Point2D{0, 7.0}, "BoundedCurve2D t in [-1, 4.5]; distance from a point", 13);
}

// Three rectangles, their own centres, and the area-weighted centre of all three.
void drawRectangles(Svg& svg)
{
    const std::vector<Rect2D> rects{Rect2D(Point2D{10.5, -0.5}, Point2D{14.5, 2.5}),
                                    Rect2D(Point2D{14.5, 2.5}, Point2D{17.5, 5.5}),
                                    Rect2D(Point2D{11, 3.5}, Point2D{12, 5.5})};
    for (const Rect2D& r : rects) {
        svg.rect(r, kRects);
        svg.dot(r.center(), kRects, 0.08);
    }
    const Point2D centre = calculateCompositeCenter(rects);
    svg.cross(centre, kMarker);
    svg.text(Point2D{10, 7.55}, "Rect2D: calculateCompositeCenter", 15, true);
    svg.text(Point2D{10, 7.0},
             "area-weighted centre (" + num(centre.x) + ", " + num(centre.y) + ")", 13);
}

void drawLegend(Svg& svg)
{
    const double x = 20.3;
    svg.text(Point2D{x, 14.4}, "Legend", 15, true);
    svg.legend(Point2D{x, 13.6}, kBefore, true, "before");
    svg.legend(Point2D{x, 12.9}, kPolyline, false, "polyline after");
    svg.legend(Point2D{x, 12.2}, kCircle, false, "circle after");
    svg.legend(Point2D{x, 11.5}, kLine, true, "rotated line");
    svg.legend(Point2D{x, 10.8}, kLine, false, "bounded piece");
    svg.legend(Point2D{x, 10.1}, kMarker, true, "point to line");
    svg.cross(Point2D{x + 0.4, 9.4}, kMarker);
    svg.text(Point2D{x + 1.1, 9.28}, "anchor, composite centre", 13);
    svg.dot(Point2D{x + 0.4, 8.7}, kRects, 0.08);
    svg.text(Point2D{x + 1.1, 8.58}, "rectangle centre", 13);
    svg.text(Point2D{x, 7.6}, "y grows upward;", 12);
    svg.text(Point2D{x, 7.1}, "grid step 1", 12);
}

void drawGrid(Svg& svg)
{
    // Two rows of two panels, each with its own unit grid.
    for (const double left : {0.0, 10.0}) {
        for (const int row : {0, 1}) {
            const double bottom = row == 0 ? -1 : 8;
            const int height = row == 0 ? 7 : 6;
            for (int i = 0; i <= 9; ++i) {
                svg.gridLine(Point2D{left + i, bottom}, Point2D{left + i, bottom + height});
            }
            for (int i = 0; i <= height; ++i) {
                svg.gridLine(Point2D{left, bottom + i}, Point2D{left + 9, bottom + i});
            }
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    const std::string path = argc > 1 ? argv[1] : "norvex_math_example.svg";
    Svg svg;
    drawGrid(svg);
    drawPolyline(svg);
    drawCircle(svg);
    drawLine(svg);
    drawRectangles(svg);
    drawLegend(svg);
    if (!svg.write(path)) {
        std::cerr << "cannot write " << path << '\n';
        return 1;
    }
    std::cout << "wrote " << path << '\n';
    return 0;
}
