// SPDX-License-Identifier: MIT
#include "formatfloat.h"

#include <QLocale>
#include <QStringList>

#include <cmath>

namespace {

// Splits the picture at ";" outside quotes.
QStringList SplitSections(const QString &picture)
{
    // The list starts with one empty section, so an empty picture or a leading ";" still gives
    // sections[0]. Quotes stay in the text for Analyse and Render, and a ";" inside quotes does
    // not split; "0.00;(0.00)" gives two sections.
    QStringList sections{QString()};
    QChar quote;
    for (const QChar c : picture) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
        } else if (c == QLatin1Char(';')) {
            sections.append(QString());
            continue;
        }
        sections.last() += c;
    }
    return sections;
}

struct PictureShape
{
    int integerPlaceholders = 0;
    int minIntegerDigits = 0;   // placeholders from the first "0" of the integer part on
    int maxDecimals = 0;
    int minDecimals = 0;   // up to the last "0" after the separator
    bool grouping = false;
    bool hasDigits = false;
};

// Quoted characters are skipped. A "," anywhere outside quotes turns on grouping. Every "." after
// the first changes nothing here. E.g. "#,##0.0#" gives 4 integer placeholders, minIntegerDigits
// 1, maxDecimals 2, minDecimals 1, grouping on.
PictureShape Analyse(const QString &section)
{
    PictureShape shape;
    bool afterPoint = false;
    bool seenZero = false;
    QChar quote;
    for (const QChar c : section) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
        } else if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
            shape.hasDigits = true;
            if (afterPoint) {
                ++shape.maxDecimals;
                if (c == QLatin1Char('0'))
                    shape.minDecimals = shape.maxDecimals;
            } else {
                ++shape.integerPlaceholders;
                seenZero = seenZero || c == QLatin1Char('0');
                if (seenZero)
                    ++shape.minIntegerDigits;
            }
        } else if (c == QLatin1Char('.')) {
            afterPoint = true;
        } else if (c == QLatin1Char(',')) {
            shape.grouping = true;
        }
    }
    return shape;
}

// Decimal digits of |value| rounded half away from zero to `decimals` places: the
// integer digits (without leading zeros) and exactly `decimals` fraction digits.
void RoundedDigits(double value, int decimals, QString *integerDigits, QString *fractionDigits)
{
    // 15 significant digits, as a double carries, then decimal rounding on that text.
    const QString scientific = QString::number(std::fabs(value), 'e', 14);
    const qsizetype e = scientific.indexOf(QLatin1Char('e'));
    QString mantissa = scientific.left(e);
    mantissa.remove(QLatin1Char('.'));
    const int exponent = scientific.mid(e + 1).toInt();
    // Position of the decimal point within `mantissa`: exponent + 1 digits before it.
    const int pointPos = exponent + 1;
    QString digits = mantissa;
    int point = pointPos;
    // For a small value the leading zeros are added in front. E.g. 0.004 with 2 decimals has
    // exponent -3, so digits becomes "00400…" with point 0. The kept digits are "00", and the
    // digit after them, 4, does not round up.
    if (point < 0) {
        digits.prepend(QString(-point, QLatin1Char('0')));
        point = 0;
    }
    if (digits.size() < point + decimals + 1)
        digits.append(QString(point + decimals + 1 - digits.size(), QLatin1Char('0')));
    // E.g. 2.345 with 2 decimals gives the mantissa "234500000000000" with point 1. The digit at
    // index 3 is "5", so it rounds up, and "234" becomes "235", which is integer "2" and fraction
    // "35".
    const bool roundUp = digits.at(point + decimals) >= QLatin1Char('5');
    digits.truncate(point + decimals);
    if (roundUp) {
        int i = digits.size() - 1;
        for (; i >= 0; --i) {
            if (digits[i] == QLatin1Char('9')) {
                digits[i] = QLatin1Char('0');
            } else {
                digits[i] = QChar(digits[i].unicode() + 1);
                break;
            }
        }
        // A carry past the first digit adds a new leading "1": 9.996 with 2 decimals makes "999"
        // into "000", then "1000" with point 2, which is integer "10" and fraction "00".
        if (i < 0) {
            digits.prepend(QLatin1Char('1'));
            ++point;
        }
    }
    QString integer = digits.left(point);
    // A zero integer part becomes the empty string. RoundsToZero relies on this, and Render pads
    // it back to minIntegerDigits.
    while (integer.startsWith(QLatin1Char('0')))
        integer.remove(0, 1);
    *integerDigits = integer;
    *fractionDigits = digits.mid(point);
}

// A separator goes before each digit that has a multiple of three digits after it, e.g. "1234567"
// gives "1 234 567" with a space separator. An empty string stays empty.
QString Grouped(const QString &digits, const QString &separator)
{
    QString result;
    const qsizetype n = digits.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            result += separator;
        result += digits[i];
    }
    return result;
}

// This is true when every kept digit is zero at the section's decimals, e.g. -0.004 at 2 decimals,
// so that such a value is not shown as "-0.00".
bool RoundsToZero(double value, int decimals)
{
    QString integer, fraction;
    RoundedDigits(value, decimals, &integer, &fraction);
    for (const QChar c : fraction) {
        if (c != QLatin1Char('0'))
            return false;
    }
    return integer.isEmpty();
}

// Writes the integer digits right-aligned into the integer placeholders (digits beyond
// them go with the first placeholder), so that text between placeholders ("### ##0.00")
// lands between digits; such text is left out while no digit has been written yet. With
// "," grouping the whole grouped integer goes to the first placeholder. Fraction digits
// go one per fraction placeholder.
QString Render(const QString &section, const PictureShape &shape, double value)
{
    const QLocale locale;
    QString integer, fraction;
    RoundedDigits(value, shape.maxDecimals, &integer, &fraction);
    // The integer is padded to minIntegerDigits: "000" with 7 gives "007". With "#" only, zero
    // gives no integer digits at all.
    if (integer.size() < shape.minIntegerDigits)
        integer.prepend(QString(shape.minIntegerDigits - integer.size(), QLatin1Char('0')));
    if (shape.grouping)
        integer = Grouped(integer, locale.groupSeparator());
    // Trailing zeros are dropped down to minDecimals, so "0.0#" with 1.50 writes "1.5".
    while (fraction.size() > shape.minDecimals && fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);

    // With grouping, the grouped integer counts as one placeholder and is written whole at the
    // first one.
    const int placeholders = shape.grouping ? 1 : shape.integerPlaceholders;
    // A positive extra is the number of digits beyond the placeholders; these go with the first
    // placeholder, so "00" with 123 gives "12" then "3". A negative extra means the leading
    // placeholders get no digit.
    const int extra = int(integer.size()) - placeholders;
    QString out;
    bool afterPoint = false;
    bool digitWritten = false;
    int integerIndex = 0;
    int fractionIndex = 0;
    QChar quote;
    const auto writeIntegerRest = [&] {
        if (integerIndex == 0 && !integer.isEmpty())
            out += integer;
        integerIndex = placeholders;
    };
    for (const QChar c : section) {
        // Literal text after the first integer placeholder is dropped while no digit has been
        // written. With "# ##0", 5 gives "5", but 12345 gives "12", the space, then "345".
        const bool betweenPlaceholders =
            !afterPoint && integerIndex > 0 && integerIndex < placeholders && !digitWritten;
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            else if (!betweenPlaceholders)
                out += c;
            continue;
        }
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
        } else if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
            if (afterPoint) {
                // Fraction placeholders past the kept digits write nothing.
                if (fractionIndex < fraction.size())
                    out += fraction[fractionIndex];
                ++fractionIndex;
            } else if (integerIndex < placeholders) {
                const int position = integerIndex + extra;
                if (integerIndex == 0 && extra > 0)
                    out += integer.left(extra + 1);
                else if (position >= 0)
                    out += integer[position];
                digitWritten = digitWritten || position >= 0;
                ++integerIndex;
            }
        } else if (c == QLatin1Char('.') && !afterPoint) {
            afterPoint = true;
            writeIntegerRest();
            if (!fraction.isEmpty())
                out += locale.decimalPoint();
        } else if (c != QLatin1Char(',') && !betweenPlaceholders) {
            out += c;
        }
    }
    return out;
}

QString NotFinite(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
}

}   // namespace

QString FormatFloat(const QString &picture, double value)
{
    if (!std::isfinite(value))
        return NotFinite(value);
    if (picture.isEmpty()) {
        // The general form uses no grouping. Only its "." is swapped for the locale's separator,
        // e.g. 1234.5 gives "1234,5" where the separator is ",".
        QString general = QString::number(value, 'g', 15);
        return general.replace(QLatin1Char('.'), QLocale().decimalPoint());
    }
    const QStringList sections = SplitSections(picture);
    const PictureShape first = Analyse(sections[0]);

    int index = 0;
    // The negative section is used only when it exists and is not empty.
    if (value < 0 && sections.size() >= 2 && !sections[1].isEmpty())
        index = 1;
    // The zero test uses the chosen section's decimals. When there is no zero section, the value
    // becomes 0 and section 0 is used, so no minus sign appears.
    if (RoundsToZero(value, Analyse(sections[index]).maxDecimals)) {
        value = 0.0;
        index = sections.size() >= 3 && !sections[2].isEmpty() ? 2 : 0;
    }
    const QString &section = sections[index];
    const PictureShape shape = index == 0 ? first : Analyse(section);
    // A section with no digit placeholders is written as its literal text alone, e.g. a negative
    // section "'loss'".
    if (!shape.hasDigits)
        return Render(section, shape, 0.0);
    const QString text = Render(section, shape, value);
    // RoundedDigits works on the magnitude, so a minus is added only for section 0. A negative
    // section writes its own sign, e.g. "0;(0)" gives "(5)" for -5.
    return (value < 0 && index == 0) ? QLatin1Char('-') + text : text;
}
