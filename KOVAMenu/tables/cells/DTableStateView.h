#pragma once
#include <QString>
#include <QWidget>
#include <memory>

class DTableStateViewDelegate;
class QLabel;
namespace kova {
class ImageButton;
}
namespace Ui {
class DTableStateView;
}

// One table tile of the waiter main screen's grid: the table's name on its state picture.
// A tap is reported to the delegate; the tile itself changes nothing.
class DTableStateView : public QWidget {
    Q_OBJECT
public:
    explicit DTableStateView(QWidget* parent = nullptr);
    ~DTableStateView() override;

    // Prepares the texts of a freshly loaded tile (empty code and name).
    void awakeFromNib();
    void btnTableClicked();

    QString cCode() const { return m_cCode; }
    void setCCode(const QString& code) { m_cCode = code; }
    QString cName() const { return m_cName; }
    void setCName(const QString& name) { m_cName = name; }
    int state() const { return m_state; }
    void setState(int state) { m_state = state; }
    DTableStateViewDelegate* delegate() const { return m_delegate; }
    void setDelegate(DTableStateViewDelegate* delegate) { m_delegate = delegate; }

    kova::ImageButton* btnTable() const;
    // The small code in the corner, shown when the screen shows table codes.
    QLabel* lblCode() const;
    // Whether the tile is drawn as the current table.
    bool isHighlighted() const { return m_highlighted; }
    void setHighlighted(bool on);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::unique_ptr<Ui::DTableStateView> ui;
    QString m_cCode;
    QString m_cName;
    int m_state = 0;
    bool m_highlighted = false;
    bool m_fontSet = false;
    DTableStateViewDelegate* m_delegate = nullptr;
};
