#pragma once
#include <QList>
#include <QRect>
#include <QString>
#include <QWidget>

namespace kova {

class PickerView;

// Rows of a picker, asked by component (wheel column) and row.
class PickerViewDataSource {
public:
    virtual ~PickerViewDataSource() = default;
    virtual int numberOfComponentsInPickerView(PickerView* pickerView) { Q_UNUSED(pickerView); return 1; }
    virtual int numberOfRowsInComponent(PickerView* pickerView, int component) = 0;
};

// Titles and the user's choice. didSelectRow() is told only when the user brings a wheel to
// rest on another row (drag, wheel, tap on a row, keys, pickRow()), never for selectRow().
class PickerViewDelegate {
public:
    virtual ~PickerViewDelegate() = default;
    virtual QString titleForRow(PickerView* pickerView, int row, int component)
    {
        Q_UNUSED(pickerView); Q_UNUSED(row); Q_UNUSED(component);
        return QString();
    }
    virtual void didSelectRow(PickerView* pickerView, int row, int component)
    {
        Q_UNUSED(pickerView); Q_UNUSED(row); Q_UNUSED(component);
    }
};

// A spinning wheel of rows per component, side by side, the chosen row of each in the middle
// band. A mouse or finger drag spins a wheel and it comes to rest on the nearest row; a tap on
// a row above or below the band spins to it; the mouse wheel and the up/down keys step one row.
// Spinning follows the platform clock (at once under a ManualClock). Can be placed in a Designer
// layout (promoted QWidget, header "platform/PickerView.h").
class PickerView : public QWidget {
    Q_OBJECT
public:
    explicit PickerView(QWidget* parent = nullptr);
    ~PickerView() override;

    PickerViewDataSource* dataSource() const { return m_dataSource; }
    void setDataSource(PickerViewDataSource* dataSource) { m_dataSource = dataSource; }
    PickerViewDelegate* delegate() const { return m_delegate; }
    void setDelegate(PickerViewDelegate* delegate) { m_delegate = delegate; }

    int rowHeight() const { return m_rowHeight; }
    void setRowHeight(int height);
    bool showsSelectionIndicator() const { return m_indicator; }
    void setShowsSelectionIndicator(bool on) { m_indicator = on; update(); }

    // Asks the data source again; a selection beyond the new rows moves to the last row.
    void reloadAllComponents();
    void reloadComponent(int component);

    int numberOfComponents() const;
    int numberOfRowsInComponent(int component) const;
    // -1 when the component has no rows.
    int selectedRowInComponent(int component) const;
    // Moves the wheel to the row (clamped to the rows) without telling the delegate.
    void selectRow(int row, int component, bool animated);
    QString titleForRow(int row, int component) const;

    // Spins to the row as the user would and tells the delegate when the wheel comes to rest
    // on a row other than the one it showed; false for a row that does not exist.
    bool pickRow(int row, int component = 0);
    // Where a row is drawn now, in the picker's coordinates (it may lie outside the view).
    QRect rectForRow(int row, int component) const;
    // The middle band the chosen rows sit in.
    QRect selectionBand() const;

    QSize sizeHint() const override { return QSize(320, 216); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct Wheel {
        int rows = 0;
        int selected = -1;
        qreal position = 0;   // row shown in the band, fractional while spinning
        int spin = 0;         // counts spins, so a newer one stops an older one
    };
    void ensureLoaded() const;
    void loadComponent(int component);
    int componentAt(int x) const;
    QRect componentRect(int component) const;
    void spinTo(int component, int row, bool animated, bool byUser);
    void cameToRest(int component, bool byUser);

    PickerViewDataSource* m_dataSource = nullptr;
    PickerViewDelegate* m_delegate = nullptr;
    QList<Wheel> m_wheels;
    bool m_loaded = false;
    int m_rowHeight = 44;
    bool m_indicator = true;
    // Drag state.
    int m_dragComponent = -1;
    int m_pressY = 0;
    qreal m_pressPosition = 0;
    bool m_dragged = false;
};

} // namespace kova
