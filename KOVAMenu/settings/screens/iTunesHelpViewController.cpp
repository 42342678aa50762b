/*
 * Shows a PDF from the application bundle in a scrolling view, or a label in its place when the
 * file cannot be shown. setupLayout creates the empty document and configures the view, so it has
 * to run before viewDidLoad loads the file and decides which of the two widgets is visible.
 */
#include "settings/screens/iTunesHelpViewController.h"
#include "platform/Log.h"
#include "platform/NavigationBar.h"
#include "platform/Paths.h"
#include "ui_iTunesHelpViewController.h"
#include <QLabel>
#include <QPdfDocument>
#include <QPdfView>

iTunesHelpViewController::iTunesHelpViewController(QObject* parent)
    : BaseViewController(parent), ui(std::make_unique<Ui::iTunesHelpViewController>())
{
    setObjectName(QStringLiteral("iTunesHelpViewController"));
}

iTunesHelpViewController::~iTunesHelpViewController() = default;

void iTunesHelpViewController::setupLayout(QWidget* view)
{
    ui->setupUi(view);
    // The document belongs to the page's view, so it goes with the view that shows it.
    m_document = new QPdfDocument(view);
    // QPdfView shows a single page by default; this mode lets the reader scroll through the whole
    // document.
    ui->webView->setPageMode(QPdfView::PageMode::MultiPage);
    ui->webView->setZoomMode(QPdfView::ZoomMode::FitToWidth);
    ui->webView->setPageSpacing(12);
    ui->webView->setDocumentMargins(QMargins(10, 10, 10, 10));
}

QPdfView* iTunesHelpViewController::webView() const { return ui->webView; }
QLabel* iTunesHelpViewController::lblMissing() const { return ui->lblMissing; }

QString iTunesHelpViewController::documentPath() { return kova::Paths::bundleFile(QStringLiteral("iTunesHelp.pdf")); }

void iTunesHelpViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    setTitle(QStringLiteral("通过iTunes更新档案帮助"));
    navigationItem()->setTitle(QStringLiteral("通过iTunes更新档案帮助"));
    auto* done = new kova::BarButtonItem(QStringLiteral("完成"), kova::BarButtonItem::Plain);
    connect(done, &kova::BarButtonItem::triggered, this, [this] { btnDoneClicked(); });
    navigationItem()->setRightBarButtonItem(done);

    const QPdfDocument::Error error = m_document->load(documentPath());
    // A file that loads without an error but has no pages counts as missing too, so the user sees
    // the label and not a blank view. The log line then reports the error value for None.
    const bool loaded = error == QPdfDocument::Error::None && m_document->pageCount() > 0;
    if (!loaded)
        kova::log(QStringLiteral("help document %1 not shown (error %2)").arg(documentPath()).arg(int(error)));
    ui->webView->setDocument(loaded ? m_document : nullptr);
    ui->webView->setVisible(loaded);
    ui->lblMissing->setVisible(!loaded);
}

bool iTunesHelpViewController::shouldAutorotateToInterfaceOrientation(int orientation) const
{
    // Only upright portrait is accepted, not the upside-down one.
    return orientation == kova::InterfaceOrientationPortrait;
}

void iTunesHelpViewController::btnDoneClicked() { popupViewClose(); }
