/*
 * Shows a single dish, read by its code from ItemView, with its picture and an optional button for
 * the order. The code, the order, the add flag and the delegate must be set before the view loads,
 * since viewDidLoad reads the first three once to fill the labels and the button. Pressing the
 * button passes the dish code to the delegate and then closes the popup; the order itself is only
 * read here.
 */
#include "ordering/screens/Server_AddOrder_ItemDetails.h"
#include "link/transfer/ImageCaches.h"
#include "ordering/models/ItemOrder.h"
#include "ordering/styles/OrderStyleDelegate.h"
#include "platform/Paths.h"
#include "system/DBHelper.h"
#include "system/KOVASystem.h"
#include "ui_Server_AddOrder_ItemDetails.h"
#include <QFile>

Server_AddOrder_ItemDetails::Server_AddOrder_ItemDetails(QObject* parent) : BaseViewController(parent)
{
    setObjectName(QStringLiteral("Server_AddOrder_ItemDetails"));
}

Server_AddOrder_ItemDetails::Server_AddOrder_ItemDetails(int requestCode, ControllerReturnDelegate* controllerReturnDelegate, QObject* parent)
    : BaseViewController(requestCode, controllerReturnDelegate, parent)
{
    setObjectName(QStringLiteral("Server_AddOrder_ItemDetails"));
}

// Defined here, where the generated Ui class is complete, because the unique_ptr in the header
// sees only its forward declaration.
Server_AddOrder_ItemDetails::~Server_AddOrder_ItemDetails() = default;

void Server_AddOrder_ItemDetails::setupLayout(QWidget* view)
{
    ui = std::make_unique<Ui::Server_AddOrder_ItemDetails>();
    ui->setupUi(view);
    connect(ui->btnOK, &QPushButton::clicked, this, [this] { btnOKClicked(); });
    connect(ui->btnClose, &QPushButton::clicked, this, [this] { CloseView(); });
}

// These accessors answer null until setupLayout has created the ui.
QLabel* Server_AddOrder_ItemDetails::itemImg() const { return ui ? ui->itemImg : nullptr; }
QLabel* Server_AddOrder_ItemDetails::lblItemName() const { return ui ? ui->lblItemName : nullptr; }
QLabel* Server_AddOrder_ItemDetails::lblItemPrice() const { return ui ? ui->lblItemPrice : nullptr; }
QPushButton* Server_AddOrder_ItemDetails::btnOK() const { return ui ? ui->btnOK : nullptr; }

QString Server_AddOrder_ItemDetails::pictureFile(bool demo, const QString& cItemCode)
{
    // Demo and normal mode search separate pairs of paths and never mix. If a demo dish has only a
    // small picture, the first path fails the exists test and the second is returned.
    const QStringList candidates = demo ? QStringList{ImageCaches::demoBigImagePath(cItemCode), ImageCaches::demoSmallImagePath(cItemCode)}
                                        : QStringList{ImageCaches::bigImagePath(cItemCode), ImageCaches::smallImagePath(cItemCode)};
    for (const QString& path : candidates)
        if (QFile::exists(path))
            return path;
    return kova::Paths::bundleFile(QStringLiteral("images/item_def_big.png"));
}

void Server_AddOrder_ItemDetails::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    // Always the plain dish view, also in the custom add mode.
    if (DBHelper* helper = kvSystem() ? kvSystem()->getDataHelper() : nullptr) {
        DBResultSet rs = helper->queryData(QStringLiteral("SELECT cCode, cName, mStdPr, cUnitName FROM ItemView WHERE cCode = ?"), {m_cItemCode});
        if (rs.next()) {
            // Code A12, name Tofu, price 18.5 and unit 份 give "A12-Tofu  单价: ￥18.50/份". When no
            // record matches, the label and picture keep what the layout gave them.
            ui->lblItemName->setText(QStringLiteral("%1-%2  单价: ￥%3/%4")
                                         .arg(rs.stringValue(0), rs.stringValue(1))
                                         .arg(rs.doubleValue(2), 0, 'f', 2)
                                         .arg(rs.stringValue(3)));
            const QString file = pictureFile(kvSystem()->LoginMode() == 1, m_cItemCode);
            // The path is kept as a property because a pixmap does not remember the file it came
            // from.
            ui->itemImg->setProperty("pictureFile", file);
            ui->itemImg->setPixmap(QPixmap(file));
        }
    }
    // Leaving here means the order is not consulted for a plain view.
    if (!m_bAddOrder) {
        ui->btnOK->hide();
        return;
    }
    // A null order counts as not holding the dish, so the button then offers to add it.
    const bool ordered = m_itemOrder && m_itemOrder->existsItemByCode(m_cItemCode);
    ui->btnOK->setText(ordered ? QStringLiteral("删除") : QStringLiteral("加单"));
    if (ordered)
        ui->btnOK->setStyleSheet(QStringLiteral("QPushButton{background:#b8362a;border:none;border-radius:10px;font-size:20px;"
                                                "font-weight:bold;color:white;}QPushButton:pressed{background:#962b21;}"));
}

bool Server_AddOrder_ItemDetails::shouldAutorotateToInterfaceOrientation(int orientation) const { return isLandscape(orientation); }

void Server_AddOrder_ItemDetails::btnOKClicked()
{
    // The delegate's handler may delete this popup. The guarded pointer then turns null and the
    // close is skipped, instead of running on a destroyed object.
    QPointer<Server_AddOrder_ItemDetails> self(this);
    if (m_delegate)
        m_delegate->itemChecked(QString(m_cItemCode));
    if (self)
        popupViewClose();
}
