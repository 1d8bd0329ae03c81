// SPDX-License-Identifier: MIT
#pragma once

#include <QDialog>

// The about box: the program's name, version and the service to call; fades in.
class TFormAbout : public QDialog
{
    Q_OBJECT

public:
    explicit TFormAbout(QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;
};
