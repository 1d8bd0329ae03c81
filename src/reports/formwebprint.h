// SPDX-License-Identifier: MIT
#pragma once

#include <QDialog>
#include <QStringList>

#include <memory>

class QPrinter;
class QPushButton;
class TReportView;

// The print window of the graphical reports: a template filled with the caller's texts
// and picture paths, written to the temporary folder as "Type" + counter + ".html" and
// shown in an HTML view under a strip with "Печать", "Параметры страницы",
// "Предварительный просмотр", "Сохранить в PDF…" and "Закрыть". Printing, saving as PDF, page setup and preview work on
// the window's own printer (A4, landscape unless the template names its orientation in
// <meta name="page-orientation">), so page settings stay from one print to the next.
// Templates and results are UTF-8 text. Every dialog runs through
// MessageBoxes::ExecModal, so tests can answer them.
class TFormWebPrint : public QDialog
{
    Q_OBJECT

public:
    static constexpr int kPanelHeight = 32;

    explicit TFormWebPrint(QWidget *parent = nullptr);
    ~TFormWebPrint() override;

    // Fills the template at templatePath (a full file path), writes the result to the
    // temporary folder, shows it and runs the window modally. True when the window was
    // shown and closed again; false without showing anything when the lists are of
    // different lengths, or after an error message when the template is missing or the
    // result cannot be written. The values are HTML-escaped before they are put in.
    bool PrintFromTemplate(const QString &templatePath, const QStringList &keys, const QStringList &values);

    // Copies the built-in PrintWeb1.html .. PrintWeb3.html into the folder, each only
    // when the folder has no file of that name; returns how many were copied.
    static int InstallDefaultTemplates(const QString &folder);
    // The file a print writes for the counter value: the folder with a separator added
    // only when it has none, then "Type" + counter + ".html".
    static QString OutputFileName(const QString &folder, int counter);

    // The name "Сохранить в PDF…" proposes (without ".pdf") for the next print.
    void SetPdfFileName(const QString &name) { m_pdfFileName = name; }
    QString PdfFileName() const { return m_pdfFileName; }

    TReportView *Browser() const { return m_reportView; }
    QPrinter *Printer() const { return m_printer.get(); }
    int Counter() const { return m_counter; }
    const QStringList &Document() const { return m_document; }
    QString LastFile() const { return m_lastFile; }

    // Paints the shown document onto the printer's pages inside its margins (the print
    // and the preview both use this).
    void PrintDocument(QPrinter *printer) const;

public slots:
    void ButPrintClick();
    void ButPageSetupClick();
    void ButPreviewClick();
    void ButSavePdfClick();

private:
    void CreateControls();
    bool WriteDocument(const QString &fileName);
    int NextCounter();

    QWidget *m_buttonStrip = nullptr;
    QPushButton *m_butPrint = nullptr;
    QPushButton *m_butPageSetup = nullptr;
    QPushButton *m_butPreview = nullptr;
    QPushButton *m_butSavePdf = nullptr;
    QPushButton *m_butClose = nullptr;
    TReportView *m_reportView = nullptr;
    std::unique_ptr<QPrinter> m_printer;

    QStringList m_keys;
    QStringList m_values;
    QStringList m_document;
    int m_counter = 0;
    QString m_lastFile;
    QString m_pdfFileName = QStringLiteral("Печать_графиков");
};
