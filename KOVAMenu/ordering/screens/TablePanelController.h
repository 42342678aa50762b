#pragma once
#include "platform/TableView.h"
#include "ui/base/BaseViewController.h"

// A side panel of the ordering screen that is one list filling the panel's view.
class TablePanelController : public BaseViewController, public kova::TableViewDataSource, public kova::TableViewDelegate {
    Q_OBJECT
public:
    explicit TablePanelController(QObject* parent = nullptr);

protected:
    // The panel's view, named `name` and `width` wide, with the list (named `tableName`) filling it
    // and kept filling it as the view is resized. The caller styles both and sets the view.
    QWidget* makePanelView(const QString& name, int width, const QString& tableName);
    // Hands the list its rows and taps (once the panel has what the rows are read from).
    void attachTable();
    bool eventFilter(QObject* watched, QEvent* event) override;

    kova::TableView* m_table = nullptr;
};
