#pragma once
#include "platform/TableView.h"
#include <memory>

namespace Ui {
class list_item_multiple_choice;
}
class MultipleCellChackedDelegate;
class QLabel;
class QPushButton;

// A list row with a text and a tick; a tap on the tick toggles it and tells the delegate.
class list_item_multiple_choice : public kova::TableViewCell {
    Q_OBJECT
public:
    static constexpr const char* Identifier = "Identifier";
    explicit list_item_multiple_choice(const QString& reuseIdentifier = QString::fromLatin1(Identifier), QWidget* parent = nullptr);
    ~list_item_multiple_choice() override;

    QString ID() const { return m_ID; }
    void setID(const QString& id) { m_ID = id; }
    QLabel* lblText() const;
    QPushButton* btnChecked() const;
    MultipleCellChackedDelegate* delegate() const { return m_delegate; }
    void setDelegate(MultipleCellChackedDelegate* delegate) { m_delegate = delegate; }

    // The tick (the button's selected state).
    bool isChecked() const;
    void setChecked(bool on);
    void btnCheckedClicked();

private:
    std::unique_ptr<Ui::list_item_multiple_choice> ui;
    QString m_ID;
    MultipleCellChackedDelegate* m_delegate = nullptr;
};
