// SPDX-License-Identifier: MIT
#pragma once

#include "diagramappearance.h"
#include "formarrowedit.h"
#include "formeditbarrel.h"
#include "formeditpoligon.h"
#include "formeditpump.h"
#include "formoutfieldedit.h"

#include <QObject>
#include <QPointer>

class QWidget;
class TElement;
class TLevelGraph;
class TLabel;

// The appearance edit mode's router: it owns the property editors (created once and
// reused), binds a window's elements to them while Program().colorConfigMode is on and
// unbinds them when it is off, and opens the editor that fits a clicked element, by its
// exact class:
//
//   TArrow    pipe editor             the look then goes to the group (same Tag)
//   TBarrel   barrel editor
//   TLabel    font chooser            the font is saved in the caption's font file
//   TOutField value field editor      the look then goes to the group
//   TPump     pump editor             the look then goes to the group
//   TPoligon  polygon editor          the look then goes to the group
//
// A bound element has the cross cursor and its click opens the editor; unbinding
// removes only clicks that this router set for the same window, so an element with an
// action of its own keeps it. Charts (TLevelGraph) are bound so that the right button
// opens the scale dialog instead of moving the cursor.
class TEditRouter : public QObject
{
    Q_OBJECT

public:
    // The editors are modal tool windows of `dialogParent` (the main window).
    explicit TEditRouter(QWidget *dialogParent = nullptr);
    ~TEditRouter() override;

    // The hook of the diagram's appearance pass (TFormMnemo::SetEditBinding): binds or
    // unbinds one element of the window as the mode asks.
    DiagramAppearance::EditBinding Binding();
    void BindElement(TElement *element, QWidget *window);
    void BindChart(TLevelGraph *chart, QWidget *window);
    // A trend window's pass: its pipes (the legend arrows), its captions and its charts.
    void BindTrendWindow(QWidget *window);

    // The click action of a bound element: opens its editor; does nothing for a class
    // without one.
    void Edit(TElement *element, QWidget *window);

    TFormArrowEdit *ArrowEditor() const { return m_arrowEdit; }
    TFormOutFieldEdit *OutFieldEditor() const { return m_outFieldEdit; }
    TFormEditPump *PumpEditor() const { return m_pumpEdit; }
    TFormEditPoligon *PoligonEditor() const { return m_poligonEdit; }
    TFormEditBarrel *BarrelEditor() const { return m_barrelEdit; }

private:
    void EditCaption(TLabel *label, QWidget *window);

    QPointer<TFormArrowEdit> m_arrowEdit;
    QPointer<TFormOutFieldEdit> m_outFieldEdit;
    QPointer<TFormEditPump> m_pumpEdit;
    QPointer<TFormEditPoligon> m_poligonEdit;
    QPointer<TFormEditBarrel> m_barrelEdit;
};
