// SPDX-License-Identifier: MIT
#include "pdfsaver.h"

#include "common/messageboxes.h"
#include "common/savefiledialog.h"

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QSaveFile>
#include <QTemporaryDir>

namespace PdfSaver {

bool Write(const QString &fileName, const QPageLayout &layout, const PaintFunction &paint, QString *error)
{
    // The message names the file with native separators. The lambda returns false so that each
    // check can return it directly.
    const auto failed = [&](const QString &why) {
        *error = QStringLiteral("Не могу записать файл %1: %2").arg(QDir::toNativeSeparators(fileName), why);
        return false;
    };
    // The target is opened first, so that a folder that cannot be written is reported
    // before the pages are painted.
    QSaveFile target(fileName);
    if (!target.open(QIODevice::WriteOnly))
        return failed(target.errorString());
    // The scratch folder is removed with its contents when it goes out of scope.
    QTemporaryDir scratch;
    if (!scratch.isValid())
        return failed(scratch.errorString());
    const QString pages = scratch.filePath(QStringLiteral("print.pdf"));
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pages);
        printer.setPageLayout(layout);
        paint(&printer);
    }
    QFile painted(pages);
    // No file here means the paint function produced no pages.
    if (!painted.open(QIODevice::ReadOnly))
        return failed(QStringLiteral("страницы не получились"));
    const QByteArray bytes = painted.readAll();
    // Without a successful commit, QSaveFile discards its temporary, and an earlier file of that
    // name stays unchanged.
    if (target.write(bytes) != bytes.size() || !target.commit())
        return failed(target.errorString());
    return true;
}

bool Save(QWidget *parent, const QString &proposedName, const QPageLayout &layout, const PaintFunction &paint)
{
    const QString fileName = ChooseSaveFile(parent, kCaption, proposedName + QStringLiteral(".pdf"),
                                            QStringLiteral("Документ PDF (*.pdf)"), QStringLiteral("pdf"));
    // An empty name means the choice was cancelled; nothing is written and no message is shown.
    if (fileName.isEmpty())
        return false;
    QString error;
    if (Write(fileName, layout, paint, &error))
        return true;
    MessageBoxes::ShowError(parent, error);
    return false;
}

}   // namespace PdfSaver
