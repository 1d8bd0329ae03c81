// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

class TFormGraphBase;
class TLevelGraph;

// What a trend window hands to the report print window: the template to fill, the
// placeholder keys and their values in the same order. Error is empty on success and
// otherwise says what stopped the print.
struct TrendPrintJob
{
    QString templatePath;
    QStringList keys;
    QStringList values;
    QString error;
};

// The printing of a trend window: its charts in the full layout, each exported as a
// 1000 x 500 white picture with the window's legend labels and arrows copied onto it
// at the picture's scale, saved as BMP files in the temporary folder ("pic0.bmp" ...),
// and the keys and values of the window's template (title, period date, chart titles,
// picture paths). The template places a picture at a size of its own (600 x 300 for
// three charts on a page): the texts of the picture are drawn larger by the ratio of
// the picture's width to that placed width, so that on the page they keep the pixel
// sizes they have on the screen (an 11-pixel legend prints at 8 pt, not at 5).
namespace TrendPrinter {

constexpr int kPictureWidth = 1000;
constexpr int kPictureHeight = 500;

// Runs the full layout, writes the pictures (replacing those of the previous print)
// and returns the job. A window without a print description, or a picture that cannot
// be written, gives a job with an error and no keys.
TrendPrintJob Prepare(TFormGraphBase &window);

// The chart's print picture: ExportImage(1000, 500, white, textScale) plus its legends.
QImage ChartPicture(TLevelGraph &chart, double textScale = 1.0);
// Draws the legend labels and arrows standing on the chart (its direct children whose
// name contains "Legend") onto a picture of the chart, placed by picture size / chart
// size, their fonts and lines enlarged by textScale.
void DrawLegends(QImage &picture, const TLevelGraph &chart, double textScale = 1.0);
// The width at which the template shows the picture of a key ("pic1.BMP"): the width
// attribute of its <img>, or 0 when the template gives none.
int PlacedWidth(const QString &templateText, const QString &pictureKey);
// The text scale of a picture placed at that width: picture width / placed width, at
// least 1 (a picture shown at full size or larger keeps its texts).
double TextScaleFor(int placedWidth);

}   // namespace TrendPrinter
