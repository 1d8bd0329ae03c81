// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>

class PlantGateway;
class QTableView;
class TConstantsModel;

// The page "Константы" of the configuration dialog: the plant constants in a grid with a
// record navigator. Every edit, insert and delete is written at once, in the background;
// "Сохранить изменения" writes what is still pending. A refused edit or write says why.
class TConstantsPage : public QWidget
{
    Q_OBJECT

public:
    explicit TConstantsPage(PlantGateway &gateway, QWidget *parent = nullptr);

    // Reads the constants on the first call made on a connected session.
    void OpenConstants();
    // The constants copy (null until it was opened).
    TConstantsModel *Constants() const { return m_constants; }

private:
    void GoToConstant(int row);
    void InsertConstant();
    void DeleteConstant();
    void ConstantEdited(int row);
    void ConstantRowLeft(int row);
    void ApplyConstants();
    void ConstantsApplied();
    void RestorePosition(const QString &name, int column);
    void ButSaveConstClick();

    PlantGateway &m_gateway;
    QTableView *m_grid = nullptr;
    TConstantsModel *m_constants = nullptr;
    bool m_applyingConstants = false;
    bool m_applyQueued = false;
    // Where the grid stood when the constants were written, to stand there again after.
    QString m_currentConstant;
    int m_currentColumn = 0;
};
