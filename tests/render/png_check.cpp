// Checks a window screenshot against what the scene put on screen. Usage:
//   zorvel_png_check FILE CHECK...
// Each CHECK is one word with its numbers, separated by commas (positions are canvas px; the
// tests run the window at the 1280 x 720 reference size, so a canvas px is a picture px):
//   size,W,H                     the picture is W x H
//   not-blank                    more than one colour covers a real share of the picture
//   color,X,Y,R,G,B,TOL          the pixel at X,Y is within TOL of R,G,B (0..255) on each channel
//   not-color,X,Y,R,G,B,TOL      it is not
//   grey,X,Y,TOL                 the pixel is a grey: its channels differ by at most TOL
//   text,X,Y,W,H                 the box holds a light text on a dark ground: both kinds of pixel
//   share,X,Y,W,H,R,G,B,TOL,MIN  at least MIN percent of the box's pixels are within TOL of R,G,B
//   same-as,FILE2,X,Y,W,H        the box is the same in both pictures (within 8 per channel)
//   contrast,X,Y,W,H,R,G,B,MIN   the text of colour R,G,B in the box stands out from what is right
//                                around its strokes by a contrast ratio of at least MIN (the ratio of
//                                relative luminances plus 0.05, as readability guidelines define it):
//                                the ground is read 2 to 5 px off the strokes, past their soft edge,
//                                and the figure is the tenth percentile, so stray pixels do not decide
//   one-body,X,Y,W,H,R,G,B,TOL,MIN  the pixels of the box not within TOL of the ground colour R,G,B
//                                form one 8-connected shape of at least MIN pixels, which keeps off
//                                the box's edges (a figure in pieces, or two, fails); specks of at
//                                most 3 pixels, where an edge thinner than a pixel crosses the grid,
//                                do not count as pieces
//   differs,FILE2,X,Y,W,H        the box differs between the pictures somewhere
//   darker,X1,Y1,X2,Y2,PERCENT   the brightness at X1,Y1 is at most PERCENT percent of that at X2,Y2
//   varied,X,Y,W,H,MIN           the box's brightness spreads by at least MIN (standard deviation, 0..255)
//   flat,X,Y,W,H,MAX             it spreads by at most MAX
// Prints one line a check and exits 0 when all hold, 1 otherwise, 2 on bad use.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#endif
#include <stb/stb_image.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace
{
struct Picture
{
    int w = 0;
    int h = 0;
    std::vector<unsigned char> rgb;
    const unsigned char* at(int x, int y) const { return &rgb[static_cast<std::size_t>((y * w + x) * 3)]; }
};

bool load(const std::string& file, Picture& p)
{
    int channels = 0;
    unsigned char* data = stbi_load(file.c_str(), &p.w, &p.h, &channels, 3);
    if (!data)
    {
        std::printf("cannot read %s: %s\n", file.c_str(), stbi_failure_reason());
        return false;
    }
    p.rgb.assign(data, data + static_cast<std::size_t>(p.w) * static_cast<std::size_t>(p.h) * 3);
    stbi_image_free(data);
    return true;
}

std::vector<std::string> split(const std::string& s)
{
    std::vector<std::string> out;
    std::stringstream in(s);
    for (std::string part; std::getline(in, part, ',');)
        out.push_back(part);
    return out;
}

int brightness(const unsigned char* px)
{
    return (px[0] * 3 + px[1] * 6 + px[2]) / 10;
}

bool near(const unsigned char* px, int r, int g, int b, int tol)
{
    return std::abs(px[0] - r) <= tol && std::abs(px[1] - g) <= tol && std::abs(px[2] - b) <= tol;
}

/// Relative luminance of an sRGB colour, 0..1.
double luminance(int r, int g, int b)
{
    auto lin = [](int c)
    {
        const double v = c / 255.0;
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(r) + 0.7152 * lin(g) + 0.0722 * lin(b);
}

double contrastRatio(double a, double b)
{
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

std::string describe(const unsigned char* px)
{
    // Appended: `"(" + std::to_string(...)` makes GCC 12 at -O3 warn of an overlapping copy (-Wrestrict).
    std::string out = "(";
    for (int i = 0; i < 3; ++i)
    {
        out += std::to_string(px[i]);
        out += i < 2 ? ", " : ")";
    }
    return out;
}

class Checker
{
public:
    explicit Checker(Picture p) : m_p(std::move(p)) {}

    /// True when the check held; `why` tells what was seen either way.
    bool run(const std::vector<std::string>& c, std::string& why, bool& badUse)
    {
        badUse = false;
        auto num = [&](std::size_t i) { return i < c.size() ? std::atoi(c[i].c_str()) : 0; };
        auto need = [&](std::size_t n)
        {
            if (c.size() == n)
                return true;
            why = "expects " + std::to_string(n - 1) + " values";
            badUse = true;
            return false;
        };
        auto inside = [&](int x, int y)
        {
            if (x >= 0 && y >= 0 && x < m_p.w && y < m_p.h)
                return true;
            why = "point " + std::to_string(x) + "," + std::to_string(y) + " is outside the picture";
            badUse = true;
            return false;
        };
        auto box = [&](int x, int y, int w, int h)
        { return inside(x, y) && inside(x + w - 1, y + h - 1) && w > 0 && h > 0; };
        const std::string& kind = c[0];

        if (kind == "size")
        {
            if (!need(3))
                return false;
            why = std::to_string(m_p.w) + "x" + std::to_string(m_p.h);
            return m_p.w == num(1) && m_p.h == num(2);
        }
        if (kind == "not-blank")
        {
            if (!need(1))
                return false;
            std::map<int, long> counts;
            for (int i = 0; i < m_p.w * m_p.h; ++i)
            {
                const unsigned char* px = &m_p.rgb[static_cast<std::size_t>(i) * 3];
                counts[(px[0] >> 4) << 8 | (px[1] >> 4) << 4 | (px[2] >> 4)]++;
            }
            long top = 0;
            for (const auto& [k, n] : counts)
                top = std::max(top, n);
            const double share = static_cast<double>(top) / (static_cast<double>(m_p.w) * m_p.h);
            why =
                std::to_string(counts.size()) + " colours, the commonest covers " + std::to_string(share * 100.0) + "%";
            return counts.size() >= 3 && share < 0.97;
        }
        if (kind == "color" || kind == "not-color")
        {
            if (!need(7) || !inside(num(1), num(2)))
                return false;
            const unsigned char* px = m_p.at(num(1), num(2));
            why = "pixel " + describe(px);
            const bool close = near(px, num(3), num(4), num(5), num(6));
            return kind == "color" ? close : !close;
        }
        if (kind == "grey")
        {
            if (!need(4) || !inside(num(1), num(2)))
                return false;
            const unsigned char* px = m_p.at(num(1), num(2));
            why = "pixel " + describe(px);
            const int tol = num(3);
            return std::abs(px[0] - px[1]) <= tol && std::abs(px[1] - px[2]) <= tol && std::abs(px[0] - px[2]) <= tol;
        }
        if (kind == "text")
        {
            if (!need(5) || !box(num(1), num(2), num(3), num(4)))
                return false;
            long light = 0, dark = 0;
            for (int y = num(2); y < num(2) + num(4); ++y)
                for (int x = num(1); x < num(1) + num(3); ++x)
                {
                    const unsigned char* px = m_p.at(x, y);
                    const int lum = (px[0] * 3 + px[1] * 6 + px[2]) / 10;
                    light += lum > 200;
                    dark += lum < 60;
                }
            const long all = static_cast<long>(num(3)) * num(4);
            why =
                std::to_string(light) + " light and " + std::to_string(dark) + " dark pixels of " + std::to_string(all);
            // Glyph strokes cover a few percent of a label's box; the ground most of the rest.
            return light * 100 >= all * 2 && dark * 100 >= all * 30;
        }
        if (kind == "share")
        {
            if (!need(10) || !box(num(1), num(2), num(3), num(4)))
                return false;
            long hits = 0;
            for (int y = num(2); y < num(2) + num(4); ++y)
                for (int x = num(1); x < num(1) + num(3); ++x)
                    hits += near(m_p.at(x, y), num(5), num(6), num(7), num(8));
            const long all = static_cast<long>(num(3)) * num(4);
            why = std::to_string(hits * 100 / all) + "% of the box";
            return hits * 100 >= all * num(9);
        }
        if (kind == "contrast")
        {
            if (!need(9) || !box(num(1), num(2), num(3), num(4)))
                return false;
            const int x0 = num(1), y0 = num(2), w = num(3), h = num(4);
            const int r = num(5), g = num(6), b = num(7);
            const double wanted = std::atof(c[8].c_str());
            auto stroke = [&](int x, int y) { return near(m_p.at(x, y), r, g, b, 48); };
            std::vector<char> mask(static_cast<std::size_t>(w * h), 0);
            long strokes = 0;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    if (stroke(x0 + x, y0 + y))
                    {
                        mask[static_cast<std::size_t>(y * w + x)] = 1;
                        ++strokes;
                    }
            // Distance in px (the larger axis) to the nearest stroke, up to 6.
            auto distance = [&](int x, int y)
            {
                int best = 7;
                for (int dy = -6; dy <= 6; ++dy)
                    for (int dx = -6; dx <= 6; ++dx)
                    {
                        const int xx = x + dx, yy = y + dy;
                        if (xx >= 0 && yy >= 0 && xx < w && yy < h && mask[static_cast<std::size_t>(yy * w + xx)])
                            best = std::min(best, std::max(std::abs(dx), std::abs(dy)));
                    }
                return best;
            };
            const double text = luminance(r, g, b);
            std::vector<double> ratios;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    if (const int d = distance(x, y); d >= 2 && d <= 5)
                    {
                        const unsigned char* px = m_p.at(x0 + x, y0 + y);
                        ratios.push_back(contrastRatio(text, luminance(px[0], px[1], px[2])));
                    }
            if (strokes < 20 || ratios.empty())
            {
                why = "no text of that colour in the box (" + std::to_string(strokes) + " pixels)";
                return false;
            }
            std::sort(ratios.begin(), ratios.end());
            const double figure = ratios[ratios.size() / 10];
            char buf[96];
            std::snprintf(buf, sizeof buf, "contrast %.2f:1 (lowest %.2f, %ld stroke pixels)", figure, ratios.front(),
                          strokes);
            why = buf;
            return figure >= wanted;
        }
        if (kind == "one-body")
        {
            if (!need(10) || !box(num(1), num(2), num(3), num(4)))
                return false;
            const int bx = num(1), by = num(2), bw = num(3), bh = num(4);
            std::vector<int> label(static_cast<std::size_t>(bw) * static_cast<std::size_t>(bh), 0);
            auto solid = [&](int x, int y) { return !near(m_p.at(bx + x, by + y), num(5), num(6), num(7), num(8)); };
            std::vector<long> sizes;
            std::vector<std::pair<int, int>> firsts; ///< a pixel of each shape, to say where the pieces are
            bool touchesEdge = false;
            std::vector<std::pair<int, int>> stack;
            for (int y = 0; y < bh; ++y)
                for (int x = 0; x < bw; ++x)
                {
                    if (label[static_cast<std::size_t>(y * bw + x)] || !solid(x, y))
                        continue;
                    sizes.push_back(0);
                    firsts.emplace_back(bx + x, by + y);
                    const int id = static_cast<int>(sizes.size());
                    stack.assign(1, {x, y});
                    label[static_cast<std::size_t>(y * bw + x)] = id;
                    while (!stack.empty())
                    {
                        const auto [cx, cy] = stack.back();
                        stack.pop_back();
                        ++sizes.back();
                        touchesEdge = touchesEdge || cx == 0 || cy == 0 || cx == bw - 1 || cy == bh - 1;
                        for (int dy = -1; dy <= 1; ++dy)
                            for (int dx = -1; dx <= 1; ++dx)
                            {
                                const int nx = cx + dx, ny = cy + dy;
                                if (nx < 0 || ny < 0 || nx >= bw || ny >= bh)
                                    continue;
                                int& l = label[static_cast<std::size_t>(ny * bw + nx)];
                                if (!l && solid(nx, ny))
                                {
                                    l = id;
                                    stack.emplace_back(nx, ny);
                                }
                            }
                    }
                }
            constexpr long kSpeck = 3;
            long biggest = 0;
            std::size_t pieces = 0;
            for (long n : sizes)
            {
                biggest = std::max(biggest, n);
                pieces += n > kSpeck ? 1 : 0;
            }
            why = std::to_string(pieces) + " shapes, the largest " + std::to_string(biggest) + " px" +
                  (touchesEdge ? ", touching the box's edge" : "");
            for (std::size_t i = 0; i < sizes.size() && pieces > 1; ++i)
                if (sizes[i] > kSpeck)
                    why += "; " + std::to_string(sizes[i]) + " px at " + std::to_string(firsts[i].first) + "," +
                           std::to_string(firsts[i].second);
            return pieces == 1 && biggest >= num(9) && !touchesEdge;
        }
        if (kind == "same-as" || kind == "differs")
        {
            if (!need(6) || !box(num(2), num(3), num(4), num(5)))
                return false;
            Picture other;
            if (!load(c[1], other) || other.w != m_p.w || other.h != m_p.h)
            {
                why = "cannot compare with " + c[1];
                badUse = true;
                return false;
            }
            long changed = 0;
            for (int y = num(3); y < num(3) + num(5); ++y)
                for (int x = num(2); x < num(2) + num(4); ++x)
                {
                    const unsigned char* a = m_p.at(x, y);
                    if (!near(other.at(x, y), a[0], a[1], a[2], 8))
                        ++changed;
                }
            why = std::to_string(changed) + " pixels differ";
            return kind == "same-as" ? changed == 0 : changed > 0;
        }
        if (kind == "darker")
        {
            if (!need(6) || !inside(num(1), num(2)) || !inside(num(3), num(4)))
                return false;
            const int a = brightness(m_p.at(num(1), num(2))), b = brightness(m_p.at(num(3), num(4)));
            why = "brightness " + std::to_string(a) + " against " + std::to_string(b);
            return a * 100 <= b * num(5);
        }
        if (kind == "varied" || kind == "flat")
        {
            if (!need(6) || !box(num(1), num(2), num(3), num(4)))
                return false;
            double sum = 0.0, squares = 0.0;
            for (int y = num(2); y < num(2) + num(4); ++y)
                for (int x = num(1); x < num(1) + num(3); ++x)
                {
                    const double v = brightness(m_p.at(x, y));
                    sum += v;
                    squares += v * v;
                }
            const double n = static_cast<double>(num(3)) * num(4);
            const double spread = std::sqrt(std::max(0.0, squares / n - (sum / n) * (sum / n)));
            why = "brightness spreads by " + std::to_string(spread);
            return kind == "varied" ? spread >= num(5) : spread <= num(5);
        }
        why = "unknown check \"" + kind + "\"";
        badUse = true;
        return false;
    }

private:
    Picture m_p;
};
} // namespace

int main(int argc, char** argv)
{
    if (argc < 3)
    {
        std::printf("usage: zorvel_png_check FILE CHECK...\n");
        return 2;
    }
    Picture p;
    if (!load(argv[1], p))
        return 2;
    Checker checker(std::move(p));
    int failed = 0;
    for (int i = 2; i < argc; ++i)
    {
        const std::vector<std::string> c = split(argv[i]);
        if (c.empty())
            continue;
        std::string why;
        bool badUse = false;
        const bool ok = checker.run(c, why, badUse);
        std::printf("%s %s: %s\n", ok ? "ok" : badUse ? "BAD" : "FAIL", argv[i], why.c_str());
        if (badUse)
            return 2;
        failed += ok ? 0 : 1;
    }
    return failed ? 1 : 0;
}
