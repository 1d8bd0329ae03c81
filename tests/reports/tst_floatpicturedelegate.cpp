// SPDX-License-Identifier: MIT
#include "reports/floatpicturedelegate.h"

#include <QtTest>

// The cell texts of the report grids: numbers through the column's picture in the
// program's locale, NULL as an empty cell, moments with seconds.
class tst_FloatPictureDelegate : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void text_data();
    void text();
    void moment();
};

void tst_FloatPictureDelegate::cleanup()
{
    // Restores the C default after each test row, so a row that set ru_RU cannot carry its comma
    // decimal into the next row or into moment().
    QLocale::setDefault(QLocale::c());
}

void tst_FloatPictureDelegate::text_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("expected");

    // The point in the output follows the locale ('.' for C, ',' for ru_RU), while the blank group
    // mark of the picture stays in the text.
    const QString tonnes = QStringLiteral("### ##0.00");
    const QString value = QStringLiteral("### ##0.0");
    const QString flag = QStringLiteral("#0.#");
    QTest::newRow("tonnes zero") << "C" << tonnes << QVariant(0.0) << "0.00";
    QTest::newRow("tonnes small") << "C" << tonnes << QVariant(12.5) << "12.50";
    QTest::newRow("tonnes thousands") << "C" << tonnes << QVariant(1234.567) << "1 234.57";
    // The picture holds one group mark, so only the last three integer digits are split off:
    // 1234567.891 rounds to 1234567.89 and prints as 1234 567.89.
    QTest::newRow("tonnes millions") << "C" << tonnes << QVariant(1234567.891) << "1234 567.89";
    QTest::newRow("tonnes Russian") << "ru_RU" << tonnes << QVariant(1234.5) << "1 234,50";
    QTest::newRow("density") << "C" << value << QVariant(1456.04) << "1 456.0";
    QTest::newRow("negative level") << "C" << value << QVariant(-3.25) << "-3.3";
    // With '#' as the only fraction digit, an int 1 gets no decimal point, while 0.25 in the next
    // row is kept to one decimal as 0.3.
    QTest::newRow("flag integer") << "C" << flag << QVariant(int(1)) << "1";
    QTest::newRow("flag fraction") << "C" << flag << QVariant(0.25) << "0.3";
    // A null double gives an empty cell, unlike the tonnes zero row, which prints 0.00.
    QTest::newRow("NULL number") << "C" << value << QVariant(QMetaType(QMetaType::Double)) << "";
    QTest::newRow("text stays") << "C" << QString() << QVariant(QStringLiteral("01:01")) << "01:01";
}

void tst_FloatPictureDelegate::text()
{
    QFETCH(QString, locale);
    QFETCH(QString, picture);
    QFETCH(QVariant, value);
    QFETCH(QString, expected);
    // The default is set before the delegate is built, and QLocale() below hands that same default
    // to displayText.
    QLocale::setDefault(QLocale(locale));
    const FloatPictureDelegate delegate(picture);
    QCOMPARE(delegate.displayText(value, QLocale()), expected);
}

void tst_FloatPictureDelegate::moment()
{
    // Braces stop delegate(QString()) from being parsed as a function declaration.
    const FloatPictureDelegate delegate{QString()};
    const QDateTime moment(QDate(2009, 1, 7), QTime(7, 5, 9));
    // The locale is passed explicitly, so the C default plays no part; the date reads
    // day.month.year and the time keeps its seconds.
    QCOMPARE(delegate.displayText(moment, QLocale(QStringLiteral("ru_RU"))), QStringLiteral("07.01.2009 07:05:09"));
}

QTEST_MAIN(tst_FloatPictureDelegate)
#include "tst_floatpicturedelegate.moc"
