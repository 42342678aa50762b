#pragma once
#include <QAbstractButton>
#include <QStringList>
#include <QWidget>

class QButtonGroup;
class QPushButton;

namespace kova {

// An on/off switch. valueChanged() fires only when the user flips it (as a tap does);
// setOn() in code stays quiet.
class Switch : public QAbstractButton {
    Q_OBJECT
public:
    explicit Switch(QWidget* parent = nullptr);
    bool isOn() const { return isChecked(); }
    void setOn(bool on, bool animated = false);
    QSize sizeHint() const override { return QSize(79, 27); }

signals:
    void valueChanged(bool on);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A row of segments, one selected (or none: -1). valueChanged() fires when the user picks
// a segment, not when the index is set in code. Segments are buttons named "segment0",
// "segment1", ... so tests can tap them. A momentary control shows no lasting selection.
class SegmentedControl : public QWidget {
    Q_OBJECT
public:
    explicit SegmentedControl(const QStringList& items = {}, QWidget* parent = nullptr);
    explicit SegmentedControl(QWidget* parent) : SegmentedControl(QStringList(), parent) {}

    int numberOfSegments() const { return m_buttons.size(); }
    int selectedSegmentIndex() const { return m_selected; }
    void setSelectedSegmentIndex(int index);
    QString titleForSegmentAtIndex(int index) const;
    void setTitleForSegmentAtIndex(const QString& title, int index);
    void insertSegmentWithTitle(const QString& title, int index);
    void removeAllSegments();
    bool isEnabledForSegmentAtIndex(int index) const;
    void setEnabledForSegmentAtIndex(bool enabled, int index);
    bool isMomentary() const { return m_momentary; }
    void setMomentary(bool on) { m_momentary = on; refresh(); }

    QSize sizeHint() const override;

signals:
    void valueChanged(int index);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void picked(int index);
    void refresh();
    void relayout();

    QList<QPushButton*> m_buttons;
    int m_selected = -1;
    bool m_momentary = false;
};

} // namespace kova
