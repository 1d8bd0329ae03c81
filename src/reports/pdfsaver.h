// SPDX-License-Identifier: MIT
#pragma once

#include <QPageLayout>
#include <QString>

#include <functional>

class QPrinter;
class QWidget;

// Saving a print as a PDF file, with no printer needed: the same paint function as the
// print, on a PDF printer with the print's page layout. The file replaces an earlier
// one only when it is complete.
namespace PdfSaver {
using PaintFunction = std::function<void(QPrinter *printer)>;

inline const QString kCaption = QStringLiteral("Сохранить в PDF…");

// Paints into the file; false with the reason when it cannot be written.
bool Write(const QString &fileName, const QPageLayout &layout, const PaintFunction &paint, QString *error);
// Asks for the file (proposing `proposedName`, ".pdf" added), then writes it; an
// error box says why a file could not be written. True when a file was written.
bool Save(QWidget *parent, const QString &proposedName, const QPageLayout &layout, const PaintFunction &paint);
}   // namespace PdfSaver
