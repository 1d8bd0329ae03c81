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
// three charts on a page): the texts of the picture are drawn at least as high as
// makes 8 pt on the page laid out at 96 pixels an inch (an 11-pixel legend would
// otherwise print at 5 pt).
namespace TrendPrinter {

constexpr int kPictureWidth = 1000;
constexpr int kPictureHeight = 500;

// Runs the full layout, writes the pictures (replacing those of the previous print)
// and returns the job. A window without a print description, or a picture that cannot
// be written, gives a job with an error and no keys.
TrendPrintJob Prepare(TFormGraphBase &window);

constexpr double kMinPrintedPoints = 8.0;

// The chart's print picture: ExportImage(1000, 500, white, minTextPixels) plus its legends.
QImage ChartPicture(TLevelGraph &chart, int minTextPixels = 0);
// Draws the legend labels and arrows standing on the chart (its direct children whose
// name contains "Legend") onto a picture of the chart, placed by picture size / chart
// size, the captions at least minTextPixels high and kept inside the picture.
void DrawLegends(QImage &picture, const TLevelGraph &chart, int minTextPixels = 0);
// The width at which the template shows the picture of a key ("pic1.BMP"): the width
// attribute of its <img>, or 0 when the template gives none.
int PlacedWidth(const QString &templateText, const QString &pictureKey);
// The least text height in the picture that prints at kMinPrintedPoints when the
// picture is placed at that width (at its own width when the template gives none).
int MinTextPixelsFor(int placedWidth);

}   // namespace TrendPrinter
