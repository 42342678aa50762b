#pragma once
#include <QList>
#include <QObject>
#include <QPixmap>
#include <QString>
#include <QStringList>
#include <QWidget>

class QToolButton;

namespace kova {

class TabBar;

// One tab: a title, a tag chosen by the layout, an optional picture and a badge text (a
// small red mark at the top right; empty: no badge).
class TabBarItem : public QObject {
    Q_OBJECT
public:
    TabBarItem(const QString& title, int tag, QObject* parent = nullptr) : QObject(parent), m_title(title), m_tag(tag) {}
    QString title() const { return m_title; }
    int tag() const { return m_tag; }
    QString badgeValue() const { return m_badge; }
    void setBadgeValue(const QString& value);
    QPixmap image() const { return m_image; }
    void setImage(const QPixmap& image);

signals:
    void changed();

private:
    QString m_title;
    int m_tag = 0;
    QString m_badge;
    QPixmap m_image;
};

class TabBarDelegate {
public:
    virtual ~TabBarDelegate() = default;
    // A tap on an item (also on the item already selected).
    virtual void tabBarDidSelectItem(TabBar* tabBar, TabBarItem* item) = 0;
};

// A row of tabs of equal width, one of them selected, each with an optional badge. Items
// come from code (setItems) or from a layout through the "itemSpecs" property, one
// "title=tag" text per item:
//     <property name="itemSpecs" stdset="0"><stringlist><string>全部=0</string>...
class TabBar : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QStringList itemSpecs READ itemSpecs WRITE setItemSpecs)
public:
    explicit TabBar(QWidget* parent = nullptr);
    ~TabBar() override;

    TabBarDelegate* delegate() const { return m_delegate; }
    void setDelegate(TabBarDelegate* delegate) { m_delegate = delegate; }

    // Items, left to right (owned by the bar).
    QList<TabBarItem*> items() const { return m_items; }
    TabBarItem* itemAt(int index) const { return index >= 0 && index < m_items.size() ? m_items[index] : nullptr; }
    void addItem(const QString& title, int tag);
    void clearItems();
    QStringList itemSpecs() const;
    void setItemSpecs(const QStringList& specs);

    TabBarItem* selectedItem() const { return m_selected; }
    // Marks the item selected without telling the delegate.
    void setSelectedItem(TabBarItem* item);
    // The button standing for an item (tests tap it, screenshots show it).
    QToolButton* buttonFor(const TabBarItem* item) const;

    QSize sizeHint() const override { return QSize(320, 49); }

signals:
    void didSelectItem(kova::TabBarItem* item);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void relayout();
    void refreshButtons();
    void tapped(TabBarItem* item);

    TabBarDelegate* m_delegate = nullptr;
    QList<TabBarItem*> m_items;
    QList<QToolButton*> m_buttons;
    TabBarItem* m_selected = nullptr;
};

} // namespace kova
