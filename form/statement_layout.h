#pragma once

// The fee statement set on A4 pages, once, for every window: the lines of form/statement.h
// wrapped, placed and paged into text runs and rules at positions in points. A window measures
// texts through FontMetrics in the faces it chose and then only paints the runs, into its
// preview, on paper and into a PDF, so that both windows break their pages alike.

#include "form/keys.h"
#include "form/statement.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace form {

/// The faces a statement is set in; each window picks its own face for each.
enum class FontRole {
    Body,   ///< the lines and the table's cells
    Bold,   ///< the parts' headings, the table's header and the band used
    Title,  ///< 司法评估费计算单
    Small,  ///< the footnote and the page numbers, one size for both
};

inline constexpr std::size_t fontRoleCount = 4;

/// A role's size in points: 五号 (10.5) for the body, 小二 (18) for the title, 小五 (9) for the
/// small print.
double fontPoints(FontRole role);

/// Whether a role's face is bold.
bool isBold(FontRole role);

/// What the typesetter asks of a window's faces, every figure in points.
class FontMetrics {
public:
    virtual ~FontMetrics() = default;
    /// How wide a UTF-8 text is when set on one line in the role's face.
    virtual double width(FontRole role, std::string_view text) const = 0;
    /// The height of one line of the role's face, from the top of its ascent to the bottom of
    /// its descent, leading included.
    virtual double lineHeight(FontRole role) const = 0;
};

/// The page: A4 portrait, 20 mm margins all round, in points (1/72 inch).
inline constexpr double pointsPerMm = 72 / 25.4;
inline constexpr double pageWidth = 210 * pointsPerMm;
inline constexpr double pageHeight = 297 * pointsPerMm;
inline constexpr double pageMargin = 20 * pointsPerMm;

enum class RunAlign { Left, Centre };

/// One line of text on a page: drawn in its role's face inside the box from (left, top),
/// `width` wide and `height` high, vertically centred, at its left or centred.
struct TextRun {
    FontRole role = FontRole::Body;
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
    std::string text;  ///< UTF-8, never empty
    RunAlign align = RunAlign::Left;
    friend bool operator==(const TextRun&, const TextRun&) = default;
};

/// A rule of the schedule's table, a hairline from (x1, y1) to (x2, y2).
struct PageRule {
    double x1 = 0;
    double y1 = 0;
    double x2 = 0;
    double y2 = 0;
    friend bool operator==(const PageRule&, const PageRule&) = default;
};

/// What one page holds: its runs, its page number's last, and its rules.
struct LaidOutPage {
    std::vector<TextRun> runs;
    std::vector<PageRule> rules;
};

/// The statement on A4 pages, measured by `metrics`. Long lines wrap between words and Han
/// characters, never inside a figure (one longer than a line breaks after a group separator);
/// every line lies whole on one page, inside the margins; a heading stays with the line after
/// it; the schedule moves whole to the next page when it does not fit what is left of one, and
/// a schedule longer than a page repeats its header on each page it goes on to. Every page is
/// numbered in the middle of its bottom margin, pageNumberText(page, pages), in Small.
std::vector<LaidOutPage> layOutStatement(const Statement& statement, const FontMetrics& metrics);

/// A page's text as it reads: its runs from the top down, those on one level from the left,
/// one line each.
std::string pageText(const LaidOutPage& page);

/// The preview's zoom, as a factor of the page's actual size on the screen (1: a point on
/// the page is a point on the screen).
class PreviewZoom {
public:
    /// The steps that zooming in and out goes through.
    static constexpr std::array<double, 12> steps{0.5,  0.67, 0.8,  0.9, 1.0, 1.1,
                                                  1.25, 1.5,  1.75, 2.0, 2.5, 3.0};
    /// The least factor at which the body reads comfortably: 10.5 pt at 0.8 is 11 pixels at
    /// 96 dpi.
    static constexpr double legible = 0.8;

    /// The factor to draw at, given the one at which a page fills the preview's width. At
    /// first it is the width's, but never less than `legible`; after fitWidth() the width's
    /// exactly; after zooming in or out, a step.
    double factor(double fitting) const;
    /// One step up or down from the factor now shown, and kept there; at the last step, stays.
    void zoomIn(double fitting);
    void zoomOut(double fitting);
    /// `notches` turns of a mouse wheel with Ctrl held: up zooms in, a step a notch.
    void wheel(int notches, double fitting);
    /// The page's width, whatever the preview's width becomes.
    void fitWidth();
    /// Does what a zoom key's action says (ZoomIn, ZoomOut, FitWidth); false for any other
    /// action, which the preview leaves to the window.
    bool take(KeyAction action, double fitting);

    /// The factor at which a page `pageWidth` points wide fills `viewWidth` pixels with
    /// `gap` pixels each side, on a screen of `pixelsPerPoint` at factor 1.
    static double fittingFactor(double viewWidth, double gap, double pixelsPerPoint);

private:
    enum class Mode { Legible, FitWidth, Fixed };
    Mode m_mode = Mode::Legible;
    double m_factor = 1;
};

}  // namespace form
