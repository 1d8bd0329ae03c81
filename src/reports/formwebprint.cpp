// SPDX-License-Identifier: MIT
#include "formwebprint.h"

#include "common/folderpath.h"
#include "common/messageboxes.h"
#include "common/programstate.h"
#include "pdfsaver.h"
#include "reportview.h"
#include "templatefiller.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringDecoder>
#include <QTextDocument>
#include <QUrl>
#include <QVBoxLayout>

#include <optional>

namespace {
// InstallDefaultTemplates copies these from ":/templates/" into the template folder.
const char *const kTemplateNames[] = {"PrintWeb1.html", "PrintWeb2.html", "PrintWeb3.html"};
const QColor kNavy(0, 0, 128);
// Page size of the printed document in the units the document is laid out in.
constexpr double kLayoutDpi = 96.0;

// A template may name the paper orientation its page is laid out for:
// <meta name="page-orientation" content="portrait"> (or "landscape").
std::optional<QPageLayout::Orientation> OrientationHint(const QString &html)
{
    // Compiled once. The match is case-insensitive, "name" must come before "content", and any
    // value other than portrait or landscape gives nothing, which leaves the printer's orientation
    // as it is.
    static const QRegularExpression meta(
        QStringLiteral(R"(<meta\s+name\s*=\s*["']page-orientation["']\s+content\s*=\s*["'](\w+)["'])"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = meta.match(html);
    if (!match.hasMatch())
        return std::nullopt;
    const QString value = match.captured(1).toLower();
    if (value == QLatin1String("portrait"))
        return QPageLayout::Portrait;
    if (value == QLatin1String("landscape"))
        return QPageLayout::Landscape;
    return std::nullopt;
}

// The template's lines, or nothing when there is no readable file at the path.
std::optional<QStringList> ReadTemplate(const QString &path)
{
    QFile file(path);
    // The isFile check also turns away a directory at the path; the contents are decoded as UTF-8
    // before being split into lines.
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QStringDecoder decode(QStringDecoder::Utf8);
    return TemplateFiller::SplitLines(decode(file.readAll()));
}

QPushButton *AddButton(QHBoxLayout *strip, const char *name, const QString &caption)
{
    auto *button = new QPushButton(caption);
    button->setObjectName(QLatin1String(name));
    // Without auto-default, Enter in the dialog does not press whichever button has focus.
    button->setAutoDefault(false);
    strip->addWidget(button);
    return button;
}
}

TFormWebPrint::TFormWebPrint(QWidget *parent)
    : QDialog(parent)
    , m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    setObjectName(QStringLiteral("FormWebPrint"));
    setWindowTitle(QStringLiteral("Печать графиков работы"));
    setModal(true);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(13);
    font.setBold(true);
    setFont(font);
    QPalette palette = this->palette();
    palette.setColor(QPalette::ButtonText, kNavy);
    palette.setColor(QPalette::WindowText, kNavy);
    setPalette(palette);

    m_printer->setPageSize(QPageSize(QPageSize::A4));
    m_printer->setPageOrientation(QPageLayout::Landscape);
    // These defaults stand until a template's orientation hint or the page setup dialog changes
    // them.
    m_printer->setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
    CreateControls();

    const QString templateDir = ClientSettings().TemplateDir;
    if (!templateDir.isEmpty())
        InstallDefaultTemplates(templateDir);
}

TFormWebPrint::~TFormWebPrint() = default;

void TFormWebPrint::CreateControls()
{
    m_buttonStrip = new QWidget(this);
    m_buttonStrip->setObjectName(QStringLiteral("Panel1"));
    m_buttonStrip->setFixedHeight(kPanelHeight);
    auto *strip = new QHBoxLayout(m_buttonStrip);
    strip->setContentsMargins(4, 2, 4, 2);
    m_butPrint = AddButton(strip, "ButPrint", QStringLiteral("Печать"));
    m_butPageSetup = AddButton(strip, "ButPageSetup", QStringLiteral("Параметры страницы"));
    m_butPreview = AddButton(strip, "ButPreview", QStringLiteral("Предварительный просмотр"));
    m_butSavePdf = AddButton(strip, "ButSavePdf", PdfSaver::kCaption);
    m_butClose = AddButton(strip, "ButClose", QStringLiteral("Закрыть"));
    strip->addStretch();

    // The document keeps its own fonts: the view does not take the window's bold font.
    m_reportView = new TReportView(this);
    m_reportView->setObjectName(QStringLiteral("CppWebBrowser1"));
    m_reportView->setFont(QFont(QStringLiteral("Arial")));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_buttonStrip);
    layout->addWidget(m_reportView, 1);

    connect(m_butPrint, &QPushButton::clicked, this, &TFormWebPrint::ButPrintClick);
    connect(m_butPageSetup, &QPushButton::clicked, this, &TFormWebPrint::ButPageSetupClick);
    connect(m_butPreview, &QPushButton::clicked, this, &TFormWebPrint::ButPreviewClick);
    connect(m_butSavePdf, &QPushButton::clicked, this, &TFormWebPrint::ButSavePdfClick);
    connect(m_butClose, &QPushButton::clicked, this, &QDialog::reject);
}

bool TFormWebPrint::PrintFromTemplate(const QString &templatePath, const QStringList &keys, const QStringList &values)
{
    // Mismatched lists return false without a message and leave the window's previous document
    // untouched.
    if (keys.size() != values.size())
        return false;
    std::optional<QStringList> lines = ReadTemplate(templatePath);
    if (!lines) {
        MessageBoxes::ShowError(this, QStringLiteral("Не могу открыть файл шаблона."));
        return false;
    }
    m_document = *lines;
    m_keys = keys;
    // Values are HTML-escaped before they are filled into the template, and the escaped list is
    // kept in m_values.
    m_values = TemplateFiller::EscapeValues(values);
    m_document = TemplateFiller::FillLines(m_document, m_keys, m_values);

    // NextCounter steps 0→1→2→3→0, so a window cycles through Type1, Type2, Type3 and Type0, then
    // reuses them.
    const QString fileName = OutputFileName(ClientSettings().TempDir, NextCounter());
    if (!WriteDocument(fileName))
        return false;
    m_lastFile = fileName;
    // An orientation taken from a template stays on the printer for later prints whose templates
    // have no hint.
    if (const auto orientation = OrientationHint(TemplateFiller::JoinLines(m_document)))
        m_printer->setPageOrientation(*orientation);
    // History is cleared so the view shows only the new file.
    m_reportView->clearHistory();
    m_reportView->setSource(QUrl::fromLocalFile(fileName));

    // The window opens maximised and modal; true is returned once it has been closed.
    setWindowState(windowState() | Qt::WindowMaximized);
    MessageBoxes::ExecModal(this);
    return true;
}

bool TFormWebPrint::WriteDocument(const QString &fileName)
{
    // QSaveFile writes to a temporary file and replaces the target only if commit succeeds. A
    // failure to open or commit shows the path with native separators.
    QDir().mkpath(QFileInfo(fileName).absolutePath());
    QSaveFile file(fileName);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(TemplateFiller::JoinLines(m_document).toUtf8());
        if (file.commit())
            return true;
    }
    MessageBoxes::ShowError(this,
                            QStringLiteral("Не могу записать файл отчёта %1.").arg(QDir::toNativeSeparators(fileName)));
    return false;
}

int TFormWebPrint::NextCounter()
{
    const int current = m_counter;
    m_counter = current > 2 ? 0 : current + 1;
    return m_counter;
}

QString TFormWebPrint::OutputFileName(const QString &folder, int counter)
{
    return FolderWithSeparator(folder) + QStringLiteral("Type%1.html").arg(counter);
}

int TFormWebPrint::InstallDefaultTemplates(const QString &folder)
{
    // Files already in the folder are skipped, so an edited copy is never overwritten.
    QDir().mkpath(folder);
    int copied = 0;
    for (const char *name : kTemplateNames) {
        const QString target = FolderWithSeparator(folder) + QLatin1String(name);
        if (QFileInfo::exists(target))
            continue;
        if (QFile::copy(QStringLiteral(":/templates/") + QLatin1String(name), target)) {
            // Resource files are read-only; the operator may edit the copy.
            QFile::setPermissions(target, QFile::permissions(target) | QFile::WriteOwner);
            ++copied;
        }
    }
    return copied;
}

void TFormWebPrint::PrintDocument(QPrinter *printer) const
{
    // A copy laid out on the printer's page: the view keeps its own layout, and a
    // document with a page size prints inside the printer's margins without page numbers.
    std::unique_ptr<QTextDocument> copy(m_reportView->document()->clone(m_reportView));
    // The paint rect is in printer pixels; it is converted to 96-per-inch units because the
    // document is laid out in those units.
    const QRect page = printer->pageLayout().paintRectPixels(printer->resolution());
    copy->setPageSize(
        QSizeF(page.width() * kLayoutDpi / printer->resolution(), page.height() * kLayoutDpi / printer->resolution()));
    copy->print(printer);
}

void TFormWebPrint::ButPrintClick()
{
    // The dialog edits the window's own printer, so the chosen settings persist after the print.
    QPrintDialog dialog(m_printer.get(), this);
    if (MessageBoxes::ExecModal(&dialog) == QDialog::Accepted)
        PrintDocument(m_printer.get());
}

void TFormWebPrint::ButPageSetupClick()
{
    QPageSetupDialog dialog(m_printer.get(), this);
    MessageBoxes::ExecModal(&dialog);
}

void TFormWebPrint::ButPreviewClick()
{
    QPrintPreviewDialog dialog(m_printer.get(), this);
    // The preview asks for painting on its own printer, and PrintDocument lays the copy out on
    // that printer's page.
    connect(&dialog, &QPrintPreviewDialog::paintRequested, this, &TFormWebPrint::PrintDocument);
    MessageBoxes::ExecModal(&dialog);
}

// The pages the print would give, in the page layout of the window's printer.
void TFormWebPrint::ButSavePdfClick()
{
    // The proposed name is m_pdfFileName, set through SetPdfFileName.
    PdfSaver::Save(this, m_pdfFileName, m_printer->pageLayout(), [this](QPrinter *printer) { PrintDocument(printer); });
}
