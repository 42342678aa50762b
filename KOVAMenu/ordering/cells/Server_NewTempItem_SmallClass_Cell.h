#pragma once
#include "platform/TableView.h"

class QLabel;
class QPushButton;

// A small class row of the temporary dish screen: a tick for the chosen class and "code-name".
class Server_NewTempItem_SmallClass_Cell : public kova::TableViewCell {
    Q_OBJECT
public:
    static constexpr const char* Identifier = "NewTempItem_SmallClass_Cell";
    static constexpr int Height = 48;

    explicit Server_NewTempItem_SmallClass_Cell(const QString& reuseIdentifier, QWidget* parent = nullptr);

    QString cCode;
    QPushButton* btnSelect() const { return m_btnSelect; }
    QLabel* lblName() const { return m_lblName; }

    void layoutSubviews() override;

private:
    QPushButton* m_btnSelect;
    QLabel* m_lblName;
};
