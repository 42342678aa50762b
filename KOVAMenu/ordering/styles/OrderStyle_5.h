#pragma once
#include "ordering/styles/OrderStyle_Base.h"
#include "platform/CoverFlowView.h"
#include <QImage>
#include <QVariantList>

class QLabel;

// The cover-flow display style: the dish list as a row of rounded pictures whose centred
// cover is the selected dish, with its code and name line beneath. A tap on the centred
// cover opens the big-picture overlay on that dish. The covers stand for the rows of the
// list that the overlay pages through (the dish view under cWhere and cOrderByFilter); each
// picture is read when the carousel asks for it, on a later turn, and nothing is kept here.
//
// Layout of the style's view: the base's sort bar, below it the carousel (coverFlowView) over
// the bar with lblCode and lblName; imgTip when no dish matches.
class OrderStyle_5 : public OrderStyle_Base, public kova::CoverFlowDataSource, public kova::CoverFlowDelegate {
    Q_OBJECT
public:
    explicit OrderStyle_5(QObject* parent = nullptr);
    ~OrderStyle_5() override;

    kova::CoverFlowView* coverFlowView() const { return m_coverFlow; }
    QLabel* lblCode() const { return m_lblCode; }
    QLabel* lblName() const { return m_lblName; }
    QLabel* imgTip() const { return m_imgTip; }

    void reloadData() override;
    void refreshBtnState(int value) override;

    // The picture of cover `index` (a dish row of the list), rounded to 500 x 375.
    void loadFlowViewImage(int index);
    // The answer of a CoverImageOperation: {picture, position}.
    virtual void imageDidLoad(const QVariantList& result);
    // Loads cover `index` on the background queue instead; false when the list has no such row.
    bool loadFlowViewImageInBackground(int index);
    // Counts list reloads; operations started before the last one deliver nothing.
    quint64 coverGeneration() const { return m_coverGeneration; }

    // The carousel.
    int numberOfCovers(kova::CoverFlowView* view) override;
    void requestImage(kova::CoverFlowView* view, int index) override;
    QImage defaultImage(kova::CoverFlowView* view) override;
    void selectionDidChange(kova::CoverFlowView* view, int index) override;
    void coverTapped(kova::CoverFlowView* view, int index) override;

    static constexpr int CoverWidth = 500;
    static constexpr int CoverHeight = 375;

protected:
    void loadView() override;
    void layoutStyle() override;
    QList<int> sortButtonWidths() const override { return {130, 130, 130}; }

private:
    struct Dish {
        QString cItemID, cCode, cName, cUnitName;
        double mStdPr = 0;
    };
    // Row `index` of the list; false without one.
    bool dishAt(int index, Dish* dish);
    void showDish(const Dish& dish);

    kova::CoverFlowView* m_coverFlow = nullptr;
    QWidget* m_viewInfo = nullptr;
    QLabel* m_lblCode = nullptr;
    QLabel* m_lblName = nullptr;
    QLabel* m_imgTip = nullptr;
    quint64 m_coverGeneration = 0;
};
