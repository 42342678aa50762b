#pragma once
#include <QWidget>
#include <memory>

namespace Ui {
class AddOrder_MakeMeth_Header;
}
class MakeMeth_Cell_HeaderDelegate;
class QLabel;
class QPushButton;

// Header of a making-method section: a tap anywhere on it flips the disclosure button and
// reports the section opened (now selected) or closed.
class AddOrder_MakeMeth_Header : public QWidget {
    Q_OBJECT
public:
    explicit AddOrder_MakeMeth_Header(QWidget* parent = nullptr);
    ~AddOrder_MakeMeth_Header() override;

    QLabel* lblName() const;
    // Checked = the section is open.
    QPushButton* btnDisclosure() const;
    MakeMeth_Cell_HeaderDelegate* delegate() const { return m_delegate; }
    void setDelegate(MakeMeth_Cell_HeaderDelegate* delegate) { m_delegate = delegate; }
    int section() const { return m_section; }
    void setSection(int section) { m_section = section; }

    void toggleAction();

private:
    std::unique_ptr<Ui::AddOrder_MakeMeth_Header> ui;
    MakeMeth_Cell_HeaderDelegate* m_delegate = nullptr;
    int m_section = 0;
};
