#pragma once
#include "ui/base/BaseViewController.h"
#include <QString>
#include <memory>

namespace Ui {
class iTunesHelpViewController;
}
class QPushButton;
class QTextBrowser;

// The help page "通过iTunes更新档案帮助": the shipped help document "iTunesHelp.pdf". No PDF
// renderer is at hand, so the page shows the document's text (shipped beside it) and hands
// the PDF itself to the system's viewer on request.
class iTunesHelpViewController : public BaseViewController {
    Q_OBJECT
public:
    explicit iTunesHelpViewController(QObject* parent = nullptr);
    ~iTunesHelpViewController() override;

    QTextBrowser* webView() const;
    QPushButton* btnOpenDocument() const;

    void viewDidLoad() override;
    bool shouldAutorotateToInterfaceOrientation(int orientation) const override;

    void btnDoneClicked();
    // Hands the PDF to the system's viewer; false when it is missing or was refused.
    bool btnOpenDocumentClicked();

    // The document in the bundle, and the text it was made from.
    static QString documentPath();
    static QString documentTextPath();

protected:
    void setupLayout(QWidget* view) override;

private:
    std::unique_ptr<Ui::iTunesHelpViewController> ui;
};
