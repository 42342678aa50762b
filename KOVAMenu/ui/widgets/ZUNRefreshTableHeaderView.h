#pragma once
#include <QImage>
#include <QPointer>
#include <QWidget>
#include <functional>

class QLabel;
class ZUNRefreshArrowLayer;
class ZUNRefreshTableHeaderDelegate;
namespace kova {
class ActivityIndicatorView;
class ScrollView;
}

// The pull-to-refresh header of a list. The owner places it above the list's content, its
// bottom edge at the list's top:
//     auto* header = new ZUNRefreshTableHeaderView(QRect(0, 0, table->width(), 460));
//     table->addSubview(header, QRect(0, -460, table->width(), 460));
// and forwards the list's scroll callbacks: scrollViewDidScroll -> zunRefreshScrollViewDidScroll,
// scrollViewDidEndDragging -> zunRefreshScrollViewDidEndDragging, and calls
// zunRefreshScrollViewDataSourceDidFinishedLoading when its reload is done.
class ZUNRefreshTableHeaderView : public QWidget {
    Q_OBJECT
public:
    enum PullRefreshState { ZUNPullRefreshPulling = 0, ZUNPullRefreshNormal = 1, ZUNPullRefreshLoading = 2 };
    // Pull (in points) beyond which a release refreshes, and the top inset kept while loading.
    static constexpr int TriggerDistance = 65;
    static constexpr int LoadingInset = 60;
    static constexpr const char* LastRefreshKey = "ZUNRefreshTableView_LastRefresh";

    explicit ZUNRefreshTableHeaderView(const QRect& frame, QWidget* parent = nullptr);
    ~ZUNRefreshTableHeaderView() override;

    ZUNRefreshTableHeaderDelegate* delegate() const { return _delegate; }
    void setDelegate(ZUNRefreshTableHeaderDelegate* delegate) { _delegate = delegate; }

    void refreshLastUpdatedDate();
    int state() const { return _state; }
    void setState(int state);

    void zunRefreshScrollViewDidScroll(kova::ScrollView* scrollView);
    void zunRefreshScrollViewDidEndDragging(kova::ScrollView* scrollView);
    // Starts a refresh without a drag (first load of a list).
    void zunRefreshScrollViewDidEndDraggingEx(kova::ScrollView* scrollView);
    void zunRefreshScrollViewDataSourceDidFinishedLoading(kova::ScrollView* scrollView);

    QLabel* lastUpdatedLabel() const { return _lastUpdatedLabel; }
    QLabel* statusLabel() const { return _statusLabel; }
    kova::ActivityIndicatorView* activityView() const { return _activityView; }
    // The arrow's turn in degrees (0 upright, 180 turned) and whether it shows.
    qreal arrowRotation() const;
    bool isArrowVisible() const;


protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    bool delegateIsLoading();
    void startLoading(kova::ScrollView* scrollView);
    void slideTo(kova::ScrollView* scrollView, int top, int durationMs, std::function<void()> done);
    void placeChildren();

    QLabel* _lastUpdatedLabel = nullptr;
    QLabel* _statusLabel = nullptr;
    ZUNRefreshArrowLayer* _arrowImage = nullptr;
    kova::ActivityIndicatorView* _activityView = nullptr;
    ZUNRefreshTableHeaderDelegate* _delegate = nullptr;
    int _state = ZUNPullRefreshNormal;
    bool m_initialised = false;
};
