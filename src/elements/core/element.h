// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QWidget>

#include <functional>

// What every element of the library shares: the colour group (Tag), the position and
// size as published properties, cursor and hint, the click handler, the appearance
// file (ConfigName with SaveConfig/LoadConfig) and StyleChanged, the change handler of
// the owned pens, brushes, fonts and lists. The two kinds of elements derive from it:
// TGraphicElement (draws on its parent's area) and TPanelElement (own cached surface).
class TElement : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int Tag READ GetTag WRITE SetTag)
    Q_PROPERTY(int Left READ GetLeft WRITE SetLeft)
    Q_PROPERTY(int Top READ GetTop WRITE SetTop)
    Q_PROPERTY(int Width READ GetWidth WRITE SetWidth)
    Q_PROPERTY(int Height READ GetHeight WRITE SetHeight)
    Q_PROPERTY(Qt::CursorShape Cursor READ GetCursor WRITE SetCursor)
    Q_PROPERTY(QString Hint READ GetHint WRITE SetHint)
    Q_PROPERTY(bool Visible READ GetVisible WRITE SetVisible)

public:
    // The click action; the binding tells who installed it, so that a window can later
    // remove only the handlers it set itself.
    using ClickHandler = std::function<void(TElement *sender)>;

    explicit TElement(QWidget *parent = nullptr);

    QString GetName() const { return objectName(); }
    int GetTag() const { return m_tag; }
    void SetTag(int tag) { m_tag = tag; }
    int GetLeft() const { return x(); }
    void SetLeft(int left);
    int GetTop() const { return y(); }
    void SetTop(int top);
    int GetWidth() const { return width(); }
    void SetWidth(int width);
    int GetHeight() const { return height(); }
    void SetHeight(int height);
    Qt::CursorShape GetCursor() const { return cursor().shape(); }
    void SetCursor(Qt::CursorShape shape);
    QString GetHint() const { return toolTip(); }
    void SetHint(const QString &hint);
    bool GetVisible() const { return !isHidden(); }
    void SetVisible(bool visible) { setVisible(visible); }

    void SetOnClick(ClickHandler handler, const QObject *binding = nullptr);
    void ClearOnClick();
    bool HasOnClick() const { return bool(m_onClick); }
    const QObject *OnClickBinding() const { return m_onClickBinding; }

    // Path of the appearance file; published by the classes that save their look.
    QString GetConfigName() const { return m_configName; }
    void SetConfigName(const QString &configName);
    // Writes the look into the section named after the element. Base: nothing to save.
    virtual bool SaveConfig();
    // Reads the look from the given section, or from the element's own one when the
    // argument is empty. Base: nothing to load.
    virtual bool LoadConfig(const QString &section);

    // The change handler of the owned drawing objects and the general entry for any
    // change of the element's look.
    virtual void StyleChanged(QObject *sender);

    static const QString &DefaultConfigName();

signals:
    // A completed left click inside the element; emitted before the click handler runs.
    void Click();

protected:
    // The section LoadConfig reads: the argument, or the element's own Name.
    QString ConfigSection(const QString &section) const;

    // Binds an owned drawing object's change notification to StyleChanged.
    template <class Owned>
    Owned *Own(Owned *object)
    {
        connect(object, &Owned::Changed, this, [this, object] { StyleChanged(object); });
        return object;
    }

    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    int m_tag = 0;
    QString m_configName;
    ClickHandler m_onClick;
    const QObject *m_onClickBinding = nullptr;
    bool m_pressed = false;
};
