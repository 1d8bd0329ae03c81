// SPDX-License-Identifier: MIT
#include "trendprinter.h"

#include "common/folderpath.h"
#include "common/formatdatetime.h"
#include "common/programstate.h"
#include "elements/core/elementcanvas.h"
#include "elements/plant/arrow.h"
#include "elements/plant/label.h"
#include "formgraphbase.h"
#include "trendchart/levelgraph.h"

#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QRegularExpression>

#include <cmath>

namespace {
// The print of one window: its template, the prefix of its picture files and the
// labels whose captions title the charts on the page, in the order of the template's
// "LabelName" keys.
struct PrintLayout
{
    // Matched exactly, case included, against the window's objectName() by LayoutOf.
    const char *window;
    const char *templateName;
    // Start of the picture file names: Prepare appends the chart's zero-based index and ".bmp", so
    // the second chart of FormGraphSuspLevel goes to SL_pic1.bmp.
    const char *picturePrefix;
    QStringList titleLabels;
};

// Finds a window's print description by its object name. It returns a pointer into the static
// table, which stays valid for the program's life, or nullptr when the window has no print.
const PrintLayout *LayoutOf(const QString &window)
{
    static const PrintLayout layouts[] = {
        {"FormGraphHardParams", "PrintWeb3.html", "pic", {"LabelTitle2", "LabelTitle1", "LabelTitle4"}},
        {"FormGraphSuspLevel", "PrintWeb2.html", "SL_pic", {"LabelTitle1", "LabelTitle4"}},
        {"FormGraphDSUS", "PrintWeb1.html", "DIV_pic", {}},
    };
    for (const PrintLayout &layout : layouts) {
        if (window == QLatin1String(layout.window))
            return &layout;
    }
    return nullptr;
}

// A chart title: the label of that name standing on one of the window's charts.
QString TitleCaption(const TFormGraphBase &window, const QString &name)
{
    for (const TLevelGraph *chart : window.Charts()) {
        if (const auto *label = chart->findChild<TLabel *>(name, Qt::FindDirectChildrenOnly))
            return label->GetCaption();
    }
    return QString();
}

QString PeriodDateText(const TFormGraphBase &window)
{
    // Before the first reload the period is the one the date box shows.
    const QDate date = window.PeriodDate().isValid() ? window.PeriodDate() : window.DateTimePicker1()->date();
    return FormatDateTime(QStringLiteral("dd.mm.yyyy"), QDateTime(date, QTime(0, 0)));
}

// Draws one legend caption at the picture's scale, keeping the label's horizontal alignment
// against its scaled width. With sx 2.5, a centred label at x 100 and width 80 with a 60-pixel
// text lands at 250 + (200 - 60) / 2 = 320.
void DrawLegendLabel(ElementCanvas &canvas, const TLabel &label, double sx, double sy, int minTextPixels,
                     int pictureWidth)
{
    const ElementFont &font = *label.GetFont();
    QFont shown = font.ToQFont();
    // Only enlarges: a smaller font is raised to minTextPixels, and a larger one keeps its size.
    if (shown.pixelSize() < minTextPixels)
        shown.setPixelSize(minTextPixels);
    canvas.SetFont(shown, font.GetColor());
    const QSize text = canvas.TextExtent(label.GetCaption());
    double x = label.x() * sx;
    if (label.GetAlignment() == TLabel::taCenter)
        x += (label.width() * sx - text.width()) / 2;
    else if (label.GetAlignment() == TLabel::taRightJustify)
        x += label.width() * sx - text.width() - 2;
    // A caption enlarged for the print stays inside the picture.
    x = std::max(0.0, std::min(x, double(pictureWidth - text.width() - 2)));
    // Vertically only tlCenter is adjusted; any other layout draws the text from the scaled top.
    double y = label.y() * sy;
    if (label.GetLayout() == TLabel::tlCenter)
        y += (label.height() * sy - text.height()) / 2;
    canvas.TextOut(int(x), int(y), label.GetCaption());
}

// Draws a legend arrow as a horizontal line across its scaled width at its vertical middle, in its
// own colour and width; no head is drawn.
void DrawLegendArrow(ElementCanvas &canvas, const TArrow &arrow, double sx, double sy)
{
    canvas.SetPen(arrow.GetColor(), arrow.GetArrowWidth());
    const int y = int((arrow.y() + arrow.height() * 0.5) * sy);
    const double x0 = arrow.x() * sx;
    canvas.Line(QPoint(int(x0), y), QPoint(int(x0 + arrow.width() * sx), y));
}
}

namespace TrendPrinter {

void DrawLegends(QImage &picture, const TLevelGraph &chart, int minTextPixels)
{
    // A chart with no size leaves the picture as exported, and the return avoids dividing by zero
    // below.
    if (chart.width() <= 0 || chart.height() <= 0)
        return;
    // Scale from widget to picture: a 400 x 200 chart on a 1000 x 500 picture gives sx = sy = 2.5.
    const double sx = double(picture.width()) / chart.width();
    const double sy = double(picture.height()) / chart.height();
    QPainter painter(&picture);
    ElementCanvas canvas(painter);
    // Only direct children are taken, so legends inside nested widgets are not drawn.
    const auto children = chart.findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    for (const QWidget *child : children) {
        if (!child->objectName().contains(QLatin1String("Legend")))
            continue;
        // Children that are neither labels nor arrows are skipped, even when their name contains
        // "Legend".
        if (const auto *label = qobject_cast<const TLabel *>(child))
            DrawLegendLabel(canvas, *label, sx, sy, minTextPixels, picture.width());
        else if (const auto *arrow = qobject_cast<const TArrow *>(child))
            DrawLegendArrow(canvas, *arrow, sx, sy);
    }
}

QImage ChartPicture(TLevelGraph &chart, int minTextPixels)
{
    QImage picture = chart.ExportImage(kPictureWidth, kPictureHeight, true, minTextPixels);
    // Legends are drawn after the export, over the chart's own picture.
    DrawLegends(picture, chart, minTextPixels);
    return picture;
}

// Scans the <img> tags in document order and takes the first whose text contains the key, so <img
// src="pic1.BMP" width="600"> gives 600. A matching tag without a width attribute gives 0, and
// later tags are not tried. The key match is case-sensitive, while the tag and attribute matches
// are not.
int PlacedWidth(const QString &templateText, const QString &pictureKey)
{
    const QRegularExpression image(QStringLiteral("<img\\b[^>]*>"), QRegularExpression::CaseInsensitiveOption);
    const QRegularExpression width(QStringLiteral("\\bwidth\\s*=\\s*[\"']?(\\d+)"),
                                   QRegularExpression::CaseInsensitiveOption);
    for (auto it = image.globalMatch(templateText); it.hasNext();) {
        const QString tag = it.next().captured(0);
        if (!tag.contains(pictureKey))
            continue;
        const QRegularExpressionMatch found = width.match(tag);
        return found.hasMatch() ? found.captured(1).toInt() : 0;
    }
    return 0;
}

int MinTextPixelsFor(int placedWidth)
{
    // 8 pt at 96 pixels an inch is 10.67 layout pixels. A picture placed at width 600 must then
    // carry 10.67 * 1000 / 600 = 17.8 pixels, rounded up to 18. Without a placed width the result
    // is 11.
    const double placed = placedWidth > 0 ? placedWidth : kPictureWidth;
    const double layoutPixels = kMinPrintedPoints * 96.0 / 72.0;
    return int(std::ceil(layoutPixels * kPictureWidth / placed));
}

TrendPrintJob Prepare(TFormGraphBase &window)
{
    TrendPrintJob job;
    const PrintLayout *layout = LayoutOf(window.objectName());
    if (!layout) {
        job.error = QStringLiteral("Окно %1 не печатается.").arg(window.objectName());
        return job;
    }
    // Charts are laid out before export, so each picture and legend scale comes from the full
    // layout.
    window.LayoutCharts();
    const TClientSettings &settings = ClientSettings();
    job.templatePath = FolderWithSeparator(settings.TemplateDir) + QLatin1String(layout->templateName);

    const QString tempDir = FolderWithSeparator(settings.TempDir);
    // The result is not checked; an unusable folder shows up as the save error below.
    QDir().mkpath(tempDir);
    QString templateText;
    QFile templateFile(job.templatePath);
    // An unreadable template leaves the text empty, so every picture falls back to the 11-pixel
    // minimum; the template path is still handed on.
    if (templateFile.open(QIODevice::ReadOnly))
        templateText = QString::fromUtf8(templateFile.readAll());
    QStringList pictures;
    const QList<TLevelGraph *> &charts = window.Charts();
    for (int i = 0; i < charts.size(); ++i) {
        const QString path =
            tempDir + QLatin1String(layout->picturePrefix) + QString::number(i) + QStringLiteral(".bmp");
        // Files count from 0 and keys from 1, so pic0.bmp is placed where the template has
        // pic1.BMP.
        const int minText = MinTextPixelsFor(PlacedWidth(templateText, QStringLiteral("pic%1.BMP").arg(i + 1)));
        // On failure the job has its template path and error but no keys; pictures written before
        // the failure stay on disk.
        if (!ChartPicture(*charts.at(i), minText).save(path, "BMP")) {
            job.error = QStringLiteral("Не могу записать файл %1.").arg(QDir::toNativeSeparators(path));
            return job;
        }
        pictures.append(path);
    }

    // Keys and values are appended in pairs, so index i of one matches index i of the other.
    job.keys << QStringLiteral("QRLabelTitle") << QStringLiteral("QRLabelDate");
    const auto *labelTop = window.findChild<TLabel *>(QStringLiteral("LabelTop"));
    // Without a LabelTop the title value is empty.
    job.values << (labelTop ? labelTop->GetCaption() : QString()) << PeriodDateText(window);
    for (int i = 0; i < layout->titleLabels.size(); ++i) {
        job.keys << QStringLiteral("LabelName%1").arg(i + 1);
        job.values << TitleCaption(window, layout->titleLabels.at(i));
    }
    // One key per chart picture, in chart order.
    for (int i = 0; i < pictures.size(); ++i) {
        job.keys << QStringLiteral("pic%1.BMP").arg(i + 1);
        job.values << pictures.at(i);
    }
    return job;
}

}   // namespace TrendPrinter
