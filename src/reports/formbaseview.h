// SPDX-License-Identifier: MIT
#pragma once

#include "plantdata/processexport.h"

#include <QDateTime>
#include <QWidget>

#include <memory>

class PlantGateway;
class QAction;
class QTimer;
class QDateEdit;
class QTimeEdit;
class ReportGrid;
class TWaitPanel;

// The raw minute rows of the process table between two chosen moments (both inclusive,
// at first the bounds of the shift day running now), oldest first, one column per
// stored value. Loads on the button or Enter only; the rows are read in the background
// while the wait panel shows, and a load asked for while one runs is not made.
// "Экспорт в CSV…" (context menu) writes the rows of the period on show (of the chosen
// one before the first load) to a CSV file: read and written a week at a time on a
// database thread, so the window goes on while a year of rows is exported.
class TFormBaseView : public QWidget
{
    Q_OBJECT

public:
    explicit TFormBaseView(PlantGateway &gateway, QWidget *parent = nullptr);

    QDateTime From() const;
    QDateTime To() const;
    // Sets the date and time fields of both bounds.
    void SetPeriod(const QDateTime &from, const QDateTime &to);
    ReportGrid &Grid() { return *m_grid; }

    bool IsLoading() const { return m_loading; }
    bool IsExporting() const { return bool(m_export); }
    QAction *ExportAction() const { return m_exportAction; }
    // The period an export writes, and the name it proposes, e.g.
    // "База_07.11.2026_07.00-08.11.2026_06.59".
    QDateTime ExportFrom() const;
    QDateTime ExportTo() const;
    QString ExportFileName() const;

public slots:
    void Load();
    // Asks for a file and starts the export into it.
    void ExportCsv();
    // Writes the export period into a file without asking; false (with the error
    // shown) when it could not be started. Exported() tells the end.
    bool ExportTo(const QString &fileName);

signals:
    // A load has ended (with rows, or with the error shown).
    void Loaded();
    // An export has ended: written, or not (the error shown).
    void Exported(bool written);

public:
    ~TFormBaseView() override;

private:
    QWidget *CreatePeriodPanel();
    void ShowExportProgress();

    PlantGateway &m_gateway;
    QDateEdit *m_fromDate = nullptr;
    QTimeEdit *m_fromTime = nullptr;
    QDateEdit *m_toDate = nullptr;
    QTimeEdit *m_toTime = nullptr;
    ReportGrid *m_grid = nullptr;
    TWaitPanel *m_waitPanel = nullptr;
    bool m_loading = false;
    QDateTime m_shownFrom;
    QDateTime m_shownTo;
    QAction *m_exportAction = nullptr;
    QTimer *m_exportTimer = nullptr;
    std::shared_ptr<ProcessExport::Progress> m_export;
};
