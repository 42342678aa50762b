#pragma once
#include "platform/TableView.h"

class QLabel;
class QPushButton;

// A row of the class pickers: a class picture, the class name as the button that takes the
// touch, and the "more" marker of the big-class rows. The left and right ends stay outside the
// button (a touch there is the row's own).
class ItemClass_Cell : public kova::TableViewCell {
    Q_OBJECT
public:
    static const QString& reuseIdentifier(); // "ItemClass_CellIdent"
    static constexpr int RowHeight = 56;

    explicit ItemClass_Cell(const QString& reuseIdentifier = QString(), QWidget* parent = nullptr);

    // Shows the class name on the name button, which carries the row as its "tag".
    void refreshView(const QString& className, int row);

    QLabel* imgClass() const { return m_imgClass; }
    QPushButton* btnClassName() const { return m_btnClassName; }
    QLabel* imgMore() const { return m_imgMore; }

protected:
    void layoutSubviews() override;

private:
    QLabel* m_imgClass;
    QPushButton* m_btnClassName;
    QLabel* m_imgMore;
};
