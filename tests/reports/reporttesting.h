// SPDX-License-Identifier: MIT
#pragma once

// Helpers shared by the report window tests.

#include "common/messageboxes.h"
#include "plantdata/plantgateway.h"
#include "reports/gridprinter.h"
#include "testdatabase.h"

#include <QAbstractItemView>
#include <QPageLayout>
#include <QPrinter>
#include <QProcess>
#include <QStyledItemDelegate>
#include <QTemporaryDir>
#include <QtTest>

namespace ReportTesting {

// The test server as a report window sees it: the station's session opened on it, the
// message boxes recorded instead of shown, and a table that a test moved away ("X" to
// "X_away", to make the window's statement fail) put back.
class ReportDatabase
{
public:
    // In initTestCase, after making sure there is a test server.
    bool Open()
    {
        QLocale::setDefault(QLocale::c());
        MessageBoxes::SetHandler([this](const MessageRequest &request) {
            m_messages.append(request);
            return QMessageBox::Ok;
        });
        return TestDatabase::OpenGateway(m_gateway);
    }
    // In init: the plant tables empty, no message recorded.
    void Reset()
    {
        TestDatabase::Reset();
        m_messages.clear();
    }
    void PutBack(const QString &table)
    {
        TestDatabase::Exec(QStringLiteral("create table if not exists %1 like %1_away").arg(table));
        TestDatabase::Exec(QStringLiteral("drop table if exists %1_away").arg(table));
    }
    PlantGateway &Gateway() { return m_gateway; }
    const QList<MessageRequest> &Messages() const { return m_messages; }

private:
    PlantGateway m_gateway;
    QList<MessageRequest> m_messages;
};

// Waits until the window's load under way, if any, has ended.
template <class Window>
bool Settled(const Window &window)
{
    return QTest::qWaitFor([&window] { return !window.IsLoading(); }, 15000);
}

// What a print produced: the page layout it was given and the text of the PDF pages.
struct PrintResult
{
    QPageLayout layout;
    QStringList pages;
    QString Text() const { return pages.join(QLatin1Char('\n')); }
};

// Runs `print` with the preview replaced by printing to a PDF file, then extracts the
// text with pdftotext (one entry per page).
inline PrintResult PrintToPdf(const std::function<void()> &print)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("print.pdf"));
    PrintResult result;
    GridPrinter::SetPreviewHandler([&](QPrinter *printer, const GridPrinter::PaintFunction &paint) {
        result.layout = printer->pageLayout();
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(pdf);
        paint(printer);
        printer->setOutputFileName(QString());
    });
    print();
    GridPrinter::SetPreviewHandler({});
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!pdftotext.waitForFinished(30000) || pdftotext.exitCode() != 0)
        qWarning("pdftotext failed: %s", pdftotext.readAllStandardError().constData());
    result.pages = QString::fromUtf8(pdftotext.readAllStandardOutput()).split(QLatin1Char('\f'));
    if (!result.pages.isEmpty() && result.pages.last().trimmed().isEmpty())
        result.pages.removeLast();
    return result;
}

// The text a grid cell shows on screen.
inline QString CellText(const QAbstractItemView &view, int row, int column)
{
    const QModelIndex index = view.model()->index(row, column);
    const auto *delegate = qobject_cast<const QStyledItemDelegate *>(view.itemDelegateForIndex(index));
    return delegate ? delegate->displayText(index.data(), view.locale()) : index.data().toString();
}

}   // namespace ReportTesting
