/*
 * Runs a numeric keypad whose keys all pass through applyKey(), a pure function from the old text
 * and a key tag to the new text. The OK button puts the typed count and the line's identifiers
 * into the result data, sets return code 1 and closes the popup. The identifiers and the old count
 * must be set before the view loads or is confirmed.
 */
#include "ordering/screens/ItemCountSelector.h"
#include "ui_ItemCountSelector.h"

ItemCountSelector::ItemCountSelector(QObject* parent) : BaseViewController(parent) { setObjectName(QStringLiteral("ItemCountSelector")); }

ItemCountSelector::ItemCountSelector(int requestCode, ControllerReturnDelegate* controllerReturnDelegate, QObject* parent)
    : BaseViewController(requestCode, controllerReturnDelegate, parent)
{
    setObjectName(QStringLiteral("ItemCountSelector"));
}

ItemCountSelector::~ItemCountSelector() = default;

void ItemCountSelector::setupLayout(QWidget* view)
{
    ui = std::make_unique<Ui::ItemCountSelector>();
    ui->setupUi(view);
    for (int tag = 0; tag <= KeyClear; ++tag)
        if (QPushButton* key = keyButton(tag))
            connect(key, &QPushButton::clicked, this, [this, tag] { btnOperClicked(tag); });
    connect(ui->btnOK, &QPushButton::clicked, this, [this] { btnOKClicked(); });
    connect(ui->btnClose, &QPushButton::clicked, this, [this] { CloseView(); });
    connect(ui->edtItemCount, &QLineEdit::returnPressed, this, [this] { textFieldShouldReturn(ui->edtItemCount); });
}

QLineEdit* ItemCountSelector::edtItemCount() const { return ui ? ui->edtItemCount : nullptr; }

QPushButton* ItemCountSelector::keyButton(int tag) const
{
    if (!ui)
        return nullptr;
    // Buttons are found by object name, so the form must call them btnKey0 to btnKey12, matching
    // the digits and the Key enum.
    return ui->btnOK->parentWidget()->findChild<QPushButton*>(QStringLiteral("btnKey%1").arg(tag));
}

bool ItemCountSelector::shouldAutorotateToInterfaceOrientation(int orientation) const
{
    Q_UNUSED(orientation);
    return true;
}

void ItemCountSelector::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    // The old count is only a placeholder: the first digit starts a new number, and OK without
    // typing does nothing.
    ui->edtItemCount->setPlaceholderText(m_cCount);
    ui->edtItemCount->clear();
}

bool ItemCountSelector::textFieldShouldReturn(QLineEdit* textField)
{
    textField->clearFocus();
    return true;
}

QString ItemCountSelector::applyKey(const QString& text, int tag)
{
    if (tag >= 0 && tag <= 9) {
        const int point = text.indexOf(QLatin1Char('.'));
        // "12.34" has size 5 and its point at 2, so 5 - 2 - 1 = 2 decimals and another digit is
        // refused.
        if (point >= 0 && text.size() - point - 1 >= 2)
            return text;
        const QString next = text + QString::number(tag);
        // "100" and 0 give 1000, which is accepted; "1000" and 1 would give 10001, so the old text
        // stays.
        return next.toDouble() > 1000 ? text : next;
    }
    switch (tag) {
    case KeyPoint:
        // A point needs a digit before it and may occur once.
        return text.isEmpty() || text.contains(QLatin1Char('.')) ? text : text + QLatin1Char('.');
    case KeyBack:
        return text.left(qMax(0, int(text.size()) - 1));
    case KeyClear:
        return QString();
    default:
        return text;
    }
}

void ItemCountSelector::btnOperClicked(int tag) { ui->edtItemCount->setText(applyKey(ui->edtItemCount->text(), tag)); }

void ItemCountSelector::btnOKClicked()
{
    const QString text = ui->edtItemCount->text();
    if (text.isEmpty() || !(text.toDouble() > 0))
        return;
    _data().insert(QStringLiteral("cSOLDID"), m_cID);
    _data().insert(QStringLiteral("ItemCount"), text);
    _data().insert(QStringLiteral("ItemZS"), m_cZS);
    set_returnCode(1);
    popupViewClose();
}
