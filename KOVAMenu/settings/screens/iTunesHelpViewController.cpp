#include "settings/screens/iTunesHelpViewController.h"
#include "platform/NavigationBar.h"
#include "platform/OpenUrl.h"
#include "platform/Paths.h"
#include "resources/help/HelpText.h"
#include "ui_iTunesHelpViewController.h"
#include <QFile>
#include <QFileInfo>
#include <QUrl>

iTunesHelpViewController::iTunesHelpViewController(QObject* parent)
    : BaseViewController(parent), ui(std::make_unique<Ui::iTunesHelpViewController>())
{
    setObjectName(QStringLiteral("iTunesHelpViewController"));
}

iTunesHelpViewController::~iTunesHelpViewController() = default;

void iTunesHelpViewController::setupLayout(QWidget* view)
{
    ui->setupUi(view);
    connect(ui->btnOpenDocument, &QPushButton::clicked, this, [this] { btnOpenDocumentClicked(); });
}

QTextBrowser* iTunesHelpViewController::webView() const { return ui->webView; }
QPushButton* iTunesHelpViewController::btnOpenDocument() const { return ui->btnOpenDocument; }

QString iTunesHelpViewController::documentPath() { return kova::Paths::bundleFile(QStringLiteral("iTunesHelp.pdf")); }
QString iTunesHelpViewController::documentTextPath() { return kova::Paths::bundleFile(QStringLiteral("iTunesHelp.txt")); }

void iTunesHelpViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    setTitle(QStringLiteral("通过iTunes更新档案帮助"));
    navigationItem()->setTitle(QStringLiteral("通过iTunes更新档案帮助"));
    auto* done = new kova::BarButtonItem(QStringLiteral("完成"), kova::BarButtonItem::Plain);
    connect(done, &kova::BarButtonItem::triggered, this, [this] { btnDoneClicked(); });
    navigationItem()->setRightBarButtonItem(done);

    QFile text(documentTextPath());
    if (text.open(QIODevice::ReadOnly)) {
        const QString html = kova::helpTextHtml(QString::fromUtf8(text.readAll()), QStringLiteral("<h2 style='color:#385487;'>%1</h2>"),
                                                QStringLiteral("<p>%1</p>"));
        ui->webView->setHtml(QStringLiteral("<div style='font-size:16px; color:#1e1e1e; line-height:150%;'>") + html
                             + QStringLiteral("</div>"));
    } else {
        ui->webView->setPlainText(QStringLiteral("帮助文档不存在。"));
    }
    ui->btnOpenDocument->setEnabled(QFileInfo::exists(documentPath()));
}

bool iTunesHelpViewController::shouldAutorotateToInterfaceOrientation(int orientation) const
{
    return orientation == kova::InterfaceOrientationPortrait;
}

void iTunesHelpViewController::btnDoneClicked() { popupViewClose(); }

bool iTunesHelpViewController::btnOpenDocumentClicked()
{
    const QString path = documentPath();
    if (!QFileInfo::exists(path))
        return false;
    return kova::openUrl(QUrl::fromLocalFile(path));
}
