// SPDX-License-Identifier: MIT
#pragma once

#include "plantdata/processcolumns.h"

#include <QList>
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>

class QTimer;
class TFormGraphBase;
class TLinkBanner;
class TOutField;

// The point window of a trend window (the process parameters' "FormHardParamsPoint",
// the collector levels' "FormSuspLevelPoint", each given by its Spec): a small window
// that stays above the others and shows, ten times a second, the
// values of the curves of its trend window at the time cursor, each in a field framed
// in the colour and width of its curve, with the cursor time below them and two
// buttons that step the cursors of all the window's charts by one slot. It hides
// itself when its trend window is no longer the main window's active view. Like the
// diagram it shows the link to the control server: a banner across its top while the
// data is late or the link lost (the window grows by the banner's height), and its
// value fields marked as not live (a grey dash) while the link is lost. Its timer runs
// only while the window is shown.
class TFormPoint : public QWidget
{
    Q_OBJECT

public:
    // A value field of the layout and the process value it shows, read from the chart
    // series of the trend window that the value feeds.
    struct Field
    {
        QString name;
        ProcessValue value;
    };
    struct Spec
    {
        QString name;
        QString layoutFile;
        QSize clientSize;
        QList<Field> fields;
        QRect butGoLeft;
        QRect butGoRight;
    };

    TFormPoint(TFormGraphBase *owner, const Spec &spec);

    TFormGraphBase *Owner() const { return m_owner; }
    TLinkBanner *LinkBanner() const { return m_linkBanner; }
    QList<TOutField *> ValueFields() const;
    static constexpr int kBannerHeight = 40;

public slots:
    void Timer1Timer();
    // One slot (a minute) back or forward, unless that leaves the charts' interval.
    void ButGoLeftClick();
    void ButGoRightClick();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void StepCursors(int direction);
    void ShowLink();

    TFormGraphBase *m_owner;
    struct Shown
    {
        TOutField *field;
        int chart;
        int series;
    };
    QList<Shown> m_fields;
    TOutField *m_outFieldDateTime;
    QTimer *m_refreshTimer;
    QSize m_clientSize;
    TLinkBanner *m_linkBanner;
};
