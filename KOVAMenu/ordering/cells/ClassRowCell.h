#pragma once
#include "platform/TableView.h"

class QLabel;

// A sub-class row of a class panel: its name over a hairline at the foot, a hidden chosen mark,
// and the class it stands for.
class ClassRowCell : public kova::TableViewCell {
    Q_OBJECT
public:
    static const QString& reuseIdentifier(); // "SmallClassCellIdentifier"

    QLabel* lblName;
    QLabel* imgbg;
    QLabel* imgSelected;
    QString cItemClasID;
    QString cItemClasName;
    QString cItemBigClasName;
    int itemCount = 0;

protected:
    // A row `height` high whose hairline is `width` wide; the subclass places the mark and the name.
    ClassRowCell(const QString& reuseIdentifier, int height, int width, QWidget* parent);
};
