// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QWidget>

class QAction;

// The start screen: the title "ГЛАВНОЕ МЕНЮ" and six equal rows, each with a picture,
// the caption of a view action (both clickable) and the key that also opens it.
class TFormMainMenu : public QWidget
{
    Q_OBJECT

public:
    struct Row
    {
        QAction *action;
        int pictureIndex;
        QString keyLabel;
    };

    explicit TFormMainMenu(const QList<Row> &rows, QWidget *parent = nullptr);

private:
    QWidget *MakeRow(const Row &row);
};
