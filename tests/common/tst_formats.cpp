// SPDX-License-Identifier: MIT
#include "common/datetimedays.h"
#include "common/formatdatetime.h"
#include "common/formatfloat.h"
#include "common/normalrandom.h"
#include "common/sqlnumber.h"

#include <QLocale>
#include <QtTest>

#include <cmath>
#include <limits>

class tst_Formats : public QObject
{
    Q_OBJECT

private slots:
    // Each test starts under the C locale, so '.' and ',' are the separators whatever the
    // machine's locale. The tests that switch to Russian rely on this reset for the tests that
    // follow.
    void init() { QLocale::setDefault(QLocale::c()); }

    void formatFloat_data()
    {
        QTest::addColumn<QString>("picture");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("expected");
        // Rounding is half away from zero on the decimal value: 2.675, stored in binary slightly
        // below, still gives 2.68. '#' digits vanish when zero, text and quoted literals are
        // copied, and sections split by ';' give the positive, negative and zero forms.
        QTest::newRow("one decimal") << "###0.0" << 1450.46 << "1450.5";
        QTest::newRow("half away from zero") << "0.00" << 0.125 << "0.13";
        QTest::newRow("decimal not binary rounding") << "0.00" << 2.675 << "2.68";
        QTest::newRow("negative half") << "0.0" << -0.25 << "-0.3";
        QTest::newRow("grouping") << "#,##0.00" << 1234567.891 << "1,234,567.89";
        QTest::newRow("leading zeros") << "00.0" << 5.0 << "05.0";
        QTest::newRow("optional decimals") << "0.##" << 2.5 << "2.5";
        QTest::newRow("optional decimals dropped") << "0.##" << 2.0 << "2";
        QTest::newRow("no integer digit") << "#.##" << 0.5 << ".5";
        QTest::newRow("hash zero is empty") << "#" << 0.0 << "";
        QTest::newRow("unit suffix") << "###0.0 кг/м3" << 1500.0 << "1500.0 кг/м3";
        QTest::newRow("percent literal") << "0 %" << 55.4 << "55 %";
        QTest::newRow("quoted literal") << "0.0 \"t/h\"" << 3.0 << "3.0 t/h";
        QTest::newRow("negative section") << "0.0;(0.0);Zero" << -5.0 << "(5.0)";
        QTest::newRow("zero section") << "0.0;(0.0);Zero" << 0.0 << "Zero";
        QTest::newRow("rounds to zero without sign") << "0" << -0.4 << "0";
        // The zero section is chosen by the rounded value: 0.04 shown with "0" is zero, so "нет"
        // is printed.
        QTest::newRow("rounds to zero uses zero section") << "0;-0;нет" << 0.04 << "нет";
        QTest::newRow("carry into new digit") << "0.0" << 9.96 << "10.0";
        // An empty picture falls back to a plain number text.
        QTest::newRow("empty picture") << "" << 1.5 << "1.5";
        // NaN and infinities ignore the picture and print as fixed words.
        QTest::newRow("not a number") << "0.0" << std::numeric_limits<double>::quiet_NaN() << "NAN";
        QTest::newRow("infinity") << "0.0" << -std::numeric_limits<double>::infinity() << "-INF";
    }
    void formatFloat()
    {
        QFETCH(QString, picture);
        QFETCH(double, value);
        QFETCH(QString, expected);
        QCOMPARE(FormatFloat(picture, value), expected);
    }

    // 1e300 with "###0.0" yields all 301 integer digits plus ".0": the formatter writes the full
    // digit string, not exponent notation.
    void formatFloatHugeValue()
    {
        const QString text = FormatFloat("###0.0", 1e300);
        QCOMPARE(text.size(), 301 + 2);
        QVERIFY(text.startsWith("1000000000000000"));
        QVERIFY(text.endsWith(".0"));
    }

    void formatFloatUsesLocaleSeparators()
    {
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
        QCOMPARE(FormatFloat("###0.0", 1450.46), QString("1450,5"));
        const QString grouped = FormatFloat("#,##0", 1234567);
        // The group separator is taken from QLocale() rather than spelled out.
        QCOMPARE(grouped, QString("1") + QLocale().groupSeparator() + "234" + QLocale().groupSeparator() + "567");
    }

    void formatDateTime_data()
    {
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QString>("expected");
        QTest::newRow("sql") << "yyyy-mm-dd hh:nn:ss"
                             << "2009-01-07 07:05:09";
        QTest::newRow("whole hour start") << "yyyy-mm-dd hh:00:00"
                                          << "2009-01-07 07:00:00";
        QTest::newRow("whole hour end") << "yyyy-mm-dd hh:59:59"
                                        << "2009-01-07 07:59:59";
        QTest::newRow("russian") << "dd.mm.yyyy hh:nn"
                                 << "07.01.2009 07:05";
        QTest::newRow("date") << "dd.mm.yyyy"
                              << "07.01.2009";
        QTest::newRow("clock") << "hh:nn:ss"
                               << "07:05:09";
        // "mm" right after an hour field means minutes; otherwise it means month. "nn" is always
        // minutes.
        QTest::newRow("mm after hh is minutes") << "hh:mm"
                                                << "07:05";
        QTest::newRow("mm alone is month") << "mm"
                                           << "01";
        QTest::newRow("other text copied") << "Смена yyyy"
                                           << "Смена 2009";
    }
    void formatDateTime()
    {
        QFETCH(QString, picture);
        QFETCH(QString, expected);
        const QDateTime moment(QDate(2009, 1, 7), QTime(7, 5, 9));
        QCOMPARE(FormatDateTime(picture, moment), expected);
        // The same picture on the day-number form of the moment must give the same text, so both
        // overloads agree.
        QCOMPARE(FormatDateTime(picture, DateTimeToDays(moment)), expected);
    }

    void daysConversion_data()
    {
        QTest::addColumn<double>("days");
        QTest::addColumn<QDateTime>("moment");
        // Day 0 is 1899-12-30, and the fraction is the time of day: .5 is noon.
        QTest::newRow("zero") << 0.0 << QDateTime(QDate(1899, 12, 30), QTime(0, 0));
        QTest::newRow("known day") << 39820.0 << QDateTime(QDate(2009, 1, 7), QTime(0, 0));
        QTest::newRow("noon") << 39820.5 << QDateTime(QDate(2009, 1, 7), QTime(12, 0));
        QTest::newRow("one minute") << 39820.0 + kOneMinute << QDateTime(QDate(2009, 1, 7), QTime(0, 1));
    }
    void daysConversion()
    {
        QFETCH(double, days);
        QFETCH(QDateTime, moment);
        QCOMPARE(DaysToDateTime(days), moment);
        // The round trip must be exact in both directions for these values.
        QCOMPARE(DateTimeToDays(moment), days);
    }

    // 7 hours plus 43199 seconds is 18:59:59. Adding kOneSecond one by one piles up binary
    // rounding, and the formatter must still land on that whole second.
    void sumsOfSecondsLandOnWholeSeconds()
    {
        double days = 39820.0 + 7.0 / 24.0;
        for (int i = 0; i < 43199; ++i)
            days += kOneSecond;
        QCOMPARE(FormatDateTime("hh:nn:ss", days), QString("18:59:59"));
    }

    void sqlNumber_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("fraction") << 1450.5 << "1450.5";
        QTest::newRow("integer") << 1500.0 << "1500";
        QTest::newRow("negative") << -3.25 << "-3.25";
        // 0.1 + 0.2 is not exactly 0.3 in binary, yet SqlNumber prints 0.3.
        QTest::newRow("binary noise hidden") << 0.1 + 0.2 << "0.3";
        QTest::newRow("huge") << 1e20 << "1e+20";
        QTest::newRow("not a number") << std::nan("") << "";
    }
    void sqlNumber()
    {
        QFETCH(double, value);
        QFETCH(QString, expected);
        QCOMPARE(SqlNumber(value), expected);
    }

    // SQL text needs a '.' decimal point whatever the default locale.
    void sqlNumberIgnoresCommaLocale()
    {
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
        QCOMPARE(SqlNumber(1450.5), QString("1450.5"));
    }

    // With a fixed seed, 20000 draws of RandG(128, 43) must give a sample mean and a standard
    // deviation each within 2 of 128 and 43. The deviation is computed as sqrt(mean of squares −
    // mean²).
    void normalRandomHasMeanAndSpread()
    {
        SeedRandom(12345);
        constexpr int n = 20000;
        double sum = 0, squares = 0;
        for (int i = 0; i < n; ++i) {
            const double v = RandG(128, 43);
            sum += v;
            squares += v * v;
        }
        const double mean = sum / n;
        const double sd = std::sqrt(squares / n - mean * mean);
        QVERIFY2(std::fabs(mean - 128) < 2, qPrintable(QString::number(mean)));
        QVERIFY2(std::fabs(sd - 43) < 2, qPrintable(QString::number(sd)));
    }
};

// No QApplication is created, as these routines need none.
QTEST_APPLESS_MAIN(tst_Formats)
#include "tst_formats.moc"
