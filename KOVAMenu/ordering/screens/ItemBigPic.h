#pragma once
#include "ordering/screens/ItemView.h"
#include "ui/base/BaseViewController.h"
#include <QList>
#include <QMap>
#include <memory>

class QLabel;
namespace Ui {
class ItemBigPic;
}

// The big pictures of the menu's current list side by side, one dish per screen width, from the
// dish asked for. Three pages serve any list: the one in view and its neighbours; a page that
// falls two places behind is reused for the new neighbour. A tap on a picture closes the screen.
class ItemBigPic : public BaseViewController, public kova::ScrollViewDelegate, public ItemViewDelegate {
    Q_OBJECT
public:
    explicit ItemBigPic(QObject* parent = nullptr);
    ItemBigPic(int requestCode, ControllerReturnDelegate* controllerReturnDelegate, QObject* parent = nullptr);
    ~ItemBigPic() override;

    QString& cWhere() { return m_cWhere; }
    QString& cOrderBy() { return m_cOrderBy; }
    int iItemIndex() const { return m_iItemIndex; }
    int iItemCount() const { return m_iItemCount; }
    const QList<QMap<QString, QString>>& arrayItemCodes() const { return m_arrayItemCodes; }
    ItemView* prevItemView() const { return m_prevItemView; }
    ItemView* currentItemView() const { return m_currentItemView; }
    ItemView* nextItemView() const { return m_nextItemView; }
    kova::ScrollView* scrollView() const;
    QLabel* lblName() const;

    // Reads the list and the start position (before the view loads).
    void initView(int index);
    void viewDidLoad() override;
    void refreshView();
    bool shouldAutorotateToInterfaceOrientation(int orientation) const override { return isLandscape(orientation); }

    void scrollViewDidScroll(kova::ScrollView* scrollView) override;
    void itemZoomed(ItemView* page) override;
    void itemSelected() override;

protected:
    void setupLayout(QWidget* view) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showDish(ItemView* page, int k);
    void layoutStrip();

    std::unique_ptr<Ui::ItemBigPic> ui;
    QString m_cWhere;
    QString m_cOrderBy;
    int m_iItemIndex = 0;
    int m_iItemCount = 0;
    QList<QMap<QString, QString>> m_arrayItemCodes;
    ItemView* m_prevItemView = nullptr;
    ItemView* m_currentItemView = nullptr;
    ItemView* m_nextItemView = nullptr;
    bool m_closing = false;
};
