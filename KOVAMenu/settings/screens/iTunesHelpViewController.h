#pragma once
#include "ui/base/BaseViewController.h"
#include <QString>
#include <memory>

namespace Ui {
class iTunesHelpViewController;
}
class QLabel;
class QPdfDocument;
class QPdfView;

// The help page "通过iTunes更新档案帮助": the shipped help document "iTunesHelp.pdf", shown
// page after page in the page's own view, fitted to its width.
class iTunesHelpViewController : public BaseViewController {
    Q_OBJECT
public:
    explicit iTunesHelpViewController(QObject* parent = nullptr);
    ~iTunesHelpViewController() override;

    QPdfView* webView() const;
    QPdfDocument* document() const { return m_document; }
    // Shown instead of the document when it is missing or cannot be read.
    QLabel* lblMissing() const;

    void viewDidLoad() override;
    bool shouldAutorotateToInterfaceOrientation(int orientation) const override;

    void btnDoneClicked();

    // The document in the bundle.
    static QString documentPath();

protected:
    void setupLayout(QWidget* view) override;

private:
    std::unique_ptr<Ui::iTunesHelpViewController> ui;
    QPdfDocument* m_document = nullptr;
};
