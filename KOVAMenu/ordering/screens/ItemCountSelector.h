#pragma once
#include "ui/base/BaseViewController.h"
#include <memory>

namespace Ui {
class ItemCountSelector;
}
class QLineEdit;
class QPushButton;

// The keypad on which a line's count is typed: above 0, at most 1000, at most two decimals.
// Reports "cSOLDID", "ItemCount" and "ItemZS" (the free-given count, unchanged) with result 1.
class ItemCountSelector : public BaseViewController {
    Q_OBJECT
public:
    enum Key { KeyPoint = 10, KeyBack = 11, KeyClear = 12 };
    static constexpr int SheetWidth = 330;
    static constexpr int SheetHeight = 340;

    explicit ItemCountSelector(QObject* parent = nullptr);
    ItemCountSelector(int requestCode, ControllerReturnDelegate* controllerReturnDelegate, QObject* parent = nullptr);
    ~ItemCountSelector() override;

    void viewDidLoad() override;
    // Shown in every orientation.
    bool shouldAutorotateToInterfaceOrientation(int orientation) const override;
    bool textFieldShouldReturn(QLineEdit* textField) override;

    // 0..9 digits, 10 ".", 11 backspace, 12 clear; anything else does nothing.
    void btnOperClicked(int tag);
    void btnOKClicked();
    // The text after a key, from the text before it (the keypad's rules, without the screen).
    static QString applyKey(const QString& text, int tag);

    QString cID() const { return m_cID; }
    void setCID(const QString& id) { m_cID = id; }
    QString cCount() const { return m_cCount; }
    void setCCount(const QString& count) { m_cCount = count; }
    QString cZS() const { return m_cZS; }
    void setCZS(const QString& zs) { m_cZS = zs; }
    QLineEdit* edtItemCount() const;
    QPushButton* keyButton(int tag) const;

protected:
    void setupLayout(QWidget* view) override;

private:
    std::unique_ptr<Ui::ItemCountSelector> ui;
    QString m_cID;
    QString m_cCount;
    QString m_cZS;
};
