#pragma once
#include <QWidget>
#include <memory>

namespace Ui {
class AddOrder_Request_Header;
}
class RequestHeaderDelegate;
class QLabel;
class QPushButton;

// Header of a taste or request section: a tap anywhere on it flips the disclosure button and
// reports the section opened (now selected) or closed.
class AddOrder_Request_Header : public QWidget {
    Q_OBJECT
public:
    explicit AddOrder_Request_Header(QWidget* parent = nullptr);
    ~AddOrder_Request_Header() override;

    QLabel* lblName() const;
    // Checked = the section is open.
    QPushButton* btnDisclosure() const;
    RequestHeaderDelegate* delegate() const { return m_delegate; }
    void setDelegate(RequestHeaderDelegate* delegate) { m_delegate = delegate; }
    int section() const { return m_section; }
    void setSection(int section) { m_section = section; }

    void toggleAction();

private:
    std::unique_ptr<Ui::AddOrder_Request_Header> ui;
    RequestHeaderDelegate* m_delegate = nullptr;
    int m_section = 0;
};
