// SPDX-License-Identifier: MIT
// Laid-out text runs: a run draws the very pixels QPainter::drawText draws for the same
// string and font, turned or not, in the fonts the diagram and the clock use, with
// Cyrillic units and a dash; a held string is not laid out again, a new font is, and a
// full cache lets go of its oldest run.
#include "common/textruncache.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QTest>

namespace {
QFont Font(const QString &family, int pixels, bool bold)
{
    QFont font(family);
    font.setPixelSize(pixels);
    font.setWeight(bold ? QFont::DemiBold : QFont::Normal);
    return font;
}

// The text drawn with its baseline at the font's ascent below origin, turned by degrees
// about origin: by the run when one is given, else by QPainter::drawText.
QImage Drawn(const QString &text, const QFont &font, qreal degrees, const TextRunCache::Run *run)
{
    QImage image(160, 160, QImage::Format_RGB32);
    image.fill(Qt::darkBlue);
    QPainter painter(&image);
    painter.setPen(Qt::white);
    painter.setFont(font);
    painter.translate(70, 70);
    painter.rotate(degrees);
    const int baseline = QFontMetrics(font).ascent();
    if (run)
        run->Draw(painter, QPointF(0, baseline));
    else
        painter.drawText(QPoint(0, baseline), text);
    return image;
}
}

class tst_TextRunCache : public QObject
{
    Q_OBJECT

private slots:
    void drawsWhatDrawTextDraws_data();
    void drawsWhatDrawTextDraws();
    void keepsRunsUntilTheFontChanges();
    void letsGoOfTheOldestRun();
};

void tst_TextRunCache::drawsWhatDrawTextDraws_data()
{
    QTest::addColumn<QFont>("font");
    QTest::addColumn<QString>("text");
    QTest::addColumn<qreal>("degrees");
    const QList<QFont> fonts = {Font(QStringLiteral("Arial"), 17, true), Font(QStringLiteral("Times New Roman"), 13, false),
                                Font(QStringLiteral("Liberation Sans"), 19, true)};
    const QStringList texts = {QStringLiteral("1480 кг/м3"), QStringLiteral("78 %"), QStringLiteral("\u2014"),
                               QStringLiteral("12:02:48"), QStringLiteral("1 234 567.8 "), QStringLiteral("AVAT.")};
    for (const QFont &font : fonts)
        for (const QString &text : texts)
            for (const qreal degrees : {0.0, -90.0, 30.0})
                QTest::addRow("%s %d px, \"%s\", %g°", qPrintable(font.family()), font.pixelSize(), qPrintable(text),
                              degrees)
                    << font << text << degrees;
}

void tst_TextRunCache::drawsWhatDrawTextDraws()
{
    QFETCH(QFont, font);
    QFETCH(QString, text);
    QFETCH(qreal, degrees);
    TextRunCache cache(4);
    const TextRunCache::Run &run = cache.Find(text, font);
    QCOMPARE(qRound(run.Advance()), QFontMetrics(font).horizontalAdvance(text));
    QCOMPARE(Drawn(text, font, degrees, &run), Drawn(text, font, degrees, nullptr));
}

void tst_TextRunCache::keepsRunsUntilTheFontChanges()
{
    const QFont small = Font(QStringLiteral("Arial"), 12, false);
    const QFont large = Font(QStringLiteral("Arial"), 24, false);
    TextRunCache cache(2);
    const TextRunCache::Run *first = &cache.Find(QStringLiteral("12.5"), small);
    QCOMPARE(&cache.Find(QStringLiteral("12.5"), small), first);
    QCOMPARE(cache.LaidOut(), 1);
    const qreal smallAdvance = first->Advance();
    QCOMPARE(cache.Find(QStringLiteral("12.5"), large).Advance(), QFontMetricsF(large).horizontalAdvance(QStringLiteral("12.5")));
    QVERIFY(cache.Find(QStringLiteral("12.5"), large).Advance() > smallAdvance);
}

// A full cache lets go of its oldest run only: a value wandering over a few more texts
// than it holds does not lay them all out again.
void tst_TextRunCache::letsGoOfTheOldestRun()
{
    const QFont font = Font(QStringLiteral("Arial"), 12, false);
    TextRunCache cache(2);
    const QStringList texts = {QStringLiteral("1"), QStringLiteral("22"), QStringLiteral("333"), QStringLiteral("22"),
                               QStringLiteral("1"), QStringLiteral("333")};
    const int laidOut[] = {1, 2, 3, 3, 4, 4};
    for (int i = 0; i < texts.size(); ++i) {
        QCOMPARE(cache.Find(texts[i], font).Advance(), QFontMetricsF(font).horizontalAdvance(texts[i]));
        QCOMPARE(cache.LaidOut(), laidOut[i]);
    }
}

QTEST_MAIN(tst_TextRunCache)
#include "tst_textruncache.moc"
