// SPDX-License-Identifier: MIT
#pragma once

#include <QHeaderView>

class GridTitleLayout;

// A horizontal grid header that shows "Group|Title" column titles on two levels: one
// band with the group title over the neighbouring columns of that group, each column's
// own title below it; titles wrap and the header grows to the tallest title.
class GroupHeaderView : public QHeaderView
{
    Q_OBJECT

public:
    explicit GroupHeaderView(QWidget *parent = nullptr);

    QSize sizeHint() const override;
    // The title cells of the visible columns at their places on the viewport.
    GridTitleLayout Layout() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void SectionsChanged();
};
