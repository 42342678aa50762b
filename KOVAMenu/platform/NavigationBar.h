#pragma once
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;

namespace kova {

// A button of a navigation bar; triggered() fires when it is tapped.
class BarButtonItem : public QObject {
    Q_OBJECT
public:
    enum Style { Plain, Bordered, Done };
    explicit BarButtonItem(const QString& title = QString(), Style style = Plain, QObject* parent = nullptr);

    QString title() const { return m_title; }
    void setTitle(const QString& title);
    Style style() const { return m_style; }
    void setStyle(Style style) { m_style = style; emit changed(); }
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }
    // A custom widget shown instead of the plain button (not owned until shown in a bar).
    QWidget* customView() const { return m_customView; }
    void setCustomView(QWidget* view);

    // Taps the item as the user would.
    void trigger() { if (m_enabled) emit triggered(); }

signals:
    void triggered();
    void changed();

private:
    QString m_title;
    Style m_style;
    bool m_enabled = true;
    int m_tag = 0;
    QPointer<QWidget> m_customView;
};

// What a navigation bar shows for one screen: a title (or a title widget), left and right
// buttons and whether the back button is hidden. Bar buttons set here become children of
// the item (owned).
class NavigationItem : public QObject {
    Q_OBJECT
public:
    explicit NavigationItem(const QString& title = QString(), QObject* parent = nullptr);

    QString title() const { return m_title; }
    void setTitle(const QString& title);
    BarButtonItem* leftBarButtonItem() const { return m_left; }
    void setLeftBarButtonItem(BarButtonItem* item);
    BarButtonItem* rightBarButtonItem() const { return m_right; }
    void setRightBarButtonItem(BarButtonItem* item);
    // Title shown on the back button of the screen pushed above (default: the title).
    QString backTitle() const { return m_backTitle; }
    void setBackTitle(const QString& title) { m_backTitle = title; emit changed(); }
    bool hidesBackButton() const { return m_hidesBack; }
    void setHidesBackButton(bool hides) { m_hidesBack = hides; emit changed(); }

signals:
    void changed();

private:
    void adopt(BarButtonItem* item);

    QString m_title;
    QString m_backTitle;
    QPointer<BarButtonItem> m_left;
    QPointer<BarButtonItem> m_right;
    bool m_hidesBack = false;
};

// The bar at the top of a navigation screen (or placed by a layout): shows one item's title
// and buttons, and a back button when asked. Its buttons are named "leftBarButton",
// "rightBarButton" and "backButton"; the title label is "navigationTitle".
class NavigationBar : public QWidget {
    Q_OBJECT
public:
    explicit NavigationBar(QWidget* parent = nullptr);
    ~NavigationBar() override;

    static constexpr int kHeight = 44;

    // The item shown; a bar placed by a layout has an item of its own from the start.
    NavigationItem* topItem() const { return m_item; }
    void setItem(NavigationItem* item);
    void setBackButton(const QString& title, bool shown);

    QSize sizeHint() const override { return QSize(320, kHeight); }

signals:
    void backTapped();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh();
    void placeButton(QPushButton* button, BarButtonItem* item);
    void relayout();

    QPointer<NavigationItem> m_item;
    NavigationItem* m_ownItem = nullptr;
    QLabel* m_title;
    QPushButton* m_left;
    QPushButton* m_right;
    QPushButton* m_back;
    QPointer<QWidget> m_leftCustom;
    QPointer<QWidget> m_rightCustom;
    QMetaObject::Connection m_itemConn;
    QString m_backTitle;
    bool m_backShown = false;
};

} // namespace kova
