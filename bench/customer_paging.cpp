// Swiping through designed menu pages: the paging view's three recycled page views against
// a pager that reloads all three page views at every step (what a view without rotation
// would do), over the same page pictures in the picture cache. Prints pictures loaded, the
// time until every picture read of the run is done, the longest main-thread step, and the ratio.
//   customer_paging [pages=60] [rounds=3]
#include "customer/panes/MenuView.h"
#include "customer/panes/PagesView.h"
#include "customer/panes/PagesViewDataSource.h"
#include "link/transfer/ImageCaches.h"
#include "platform/Paths.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QThreadPool>
#include <algorithm>
#include <cstdio>

namespace {

class Pages : public PagesViewDataSource {
public:
    int count = 0;
    QString pageIDAtIndex(int index) override { return index >= 0 && index < count ? QStringLiteral("BP%1").arg(index) : QString(); }
    void pageIndexChanged(int) override {}
};

struct Result {
    int loads = 0;
    qint64 totalMs = 0;
    qint64 worstStepUs = 0;
};

int arrived = 0;

// Every background read done and its hand-over run (late ones are dropped by the views).
void waitForPictures(int)
{
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    QCoreApplication::sendPostedEvents();
}

Result runPaging(int pages)
{
    Pages source;
    source.count = pages;
    PagesView view(QRect(0, 0, 1024, 748), &source);
    for (MenuView* v : {view.prevMenuView(), view.currentMenuView(), view.nextMenuView()})
        QObject::connect(v, &MenuView::pictureChanged, [] { ++arrived; });
    arrived = 0;
    QElapsedTimer all;
    all.start();
    view.reloadViewWithParameters(pages, 0);
    Result r;
    for (int i = 1; i < pages; ++i) {
        QElapsedTimer step;
        step.start();
        view.pageScrollView()->setContentOffset(QPoint(1024 * i, 0));
        r.worstStepUs = std::max(r.worstStepUs, step.nsecsElapsed() / 1000);
    }
    r.loads = view.prevMenuView()->loadsStarted() + view.currentMenuView()->loadsStarted() + view.nextMenuView()->loadsStarted();
    waitForPictures(r.loads);
    r.totalMs = all.elapsed();
    return r;
}

Result runNoRotation(int pages)
{
    Pages source;
    source.count = pages;
    arrived = 0;
    QElapsedTimer all;
    all.start();
    Result r;
    MenuView* views[3] = {new MenuView(), new MenuView(), new MenuView()};
    for (MenuView* v : views) {
        v->resize(1024, 748);
        QObject::connect(v, &MenuView::pictureChanged, [] { ++arrived; });
    }
    for (int i = 0; i < pages; ++i) {
        QElapsedTimer step;
        step.start();
        // Fixed slots: each slot's page changes at every step, so each one loads again.
        for (int k = 0; k < 3; ++k)
            views[k]->reloadView(source.pageIDAtIndex(i - 1 + k));
        r.worstStepUs = std::max(r.worstStepUs, step.nsecsElapsed() / 1000);
    }
    for (MenuView* v : views)
        r.loads += v->loadsStarted();
    waitForPictures(r.loads);
    r.totalMs = all.elapsed();
    for (MenuView* v : views)
        delete v;
    return r;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int pages = argc > 1 ? std::max(3, atoi(argv[1])) : 60;
    const int rounds = argc > 2 ? std::max(1, atoi(argv[2])) : 3;
    QTemporaryDir home;
    kova::Paths::setHome(home.path());
    QDir().mkpath(ImageCaches::cacheFolder() + QStringLiteral("/MenuImages"));
    for (int i = 0; i < pages; ++i) {
        QImage page(1024, 748, QImage::Format_RGB32);
        page.fill(QColor::fromHsv((i * 37) % 360, 120, 160));
        QPainter p(&page);
        p.setPen(Qt::white);
        p.drawText(page.rect(), Qt::AlignCenter, QString::number(i));
        p.end();
        page.save(ImageCaches::menuImagePath(QStringLiteral("BP%1").arg(i)), "JPG", 85);
    }
    qint64 paged = 0, plain = 0;
    Result a, b;
    for (int round = 0; round < rounds; ++round) {
        a = runPaging(pages);
        b = runNoRotation(pages);
        paged += a.totalMs;
        plain += b.totalMs;
    }
    std::printf("%d pages, %d rounds\n", pages, rounds);
    std::printf("paging view:  %d pictures, %lld ms per run, longest swipe step %lld us\n", a.loads,
                static_cast<long long>(paged / rounds), static_cast<long long>(a.worstStepUs));
    std::printf("no rotation:  %d pictures, %lld ms per run, longest step %lld us\n", b.loads,
                static_cast<long long>(plain / rounds), static_cast<long long>(b.worstStepUs));
    std::printf("ratio (no rotation / paging view): %.2fx\n", paged > 0 ? double(plain) / double(paged) : 0.0);
    return 0;
}
